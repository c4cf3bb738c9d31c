// The listener adapter of a job's result sink, for the owners of start and join requests.
//
//     CConfJobSinkPtr<COwner> m_spJobSink{this};
//     m_spJobSink->BindOnFeedBack(&COwner::OnFeedBack);
//     CFeedBack::Request(..., m_spJobSink);
//     ...
//     m_spJobSink.Teardown();
#pragma once

#include "IConfJobSink.h"
#include "base/ListenerAdapter.h"

// Lets the owner of a conference job take its results in its own methods instead of implementing
// IConfJobSink. Each callback line ties one sink method to a method the owner may bind, so an
// owner binds just the results it waits for. Bind before handing the sink to a request, because a
// result may arrive as soon as the job runs. The kind is declared without a lock, so keeping
// binding, results and teardown in order is up to the owner.
FOLIO_ADAPTER_KIND(CConfJobSink, IConfJobSink, ::Folio::EAdapterLock::None) {
public:
    // The first list declares the parameters and the second forwards them by name, so both must
    // agree in order and count.
    FOLIO_ADAPTER_CALLBACK(OnCreateDiscResult, (VPCConfJobResult emResult, DWORD dwDiscId), (emResult, dwDiscId))
    FOLIO_ADAPTER_CALLBACK(OnJoinDiscResult, (VPCConfJobResult emResult, DWORD dwDiscId), (emResult, dwDiscId))
    FOLIO_ADAPTER_CALLBACK(OnStartConf, (VPCConfJobResult emResult), (emResult))
    FOLIO_ADAPTER_CALLBACK(OnGetDiscTickByFeedKey, (VPCConfJobResult emResult, const CJMStringW* pTicket),
                           (emResult, pTicket))
    FOLIO_ADAPTER_CALLBACK(OnGetDiscTicketByConfId, (VPCConfJobResult emResult, const CJMStringW* pTicket),
                           (emResult, pTicket))
    FOLIO_ADAPTER_CALLBACK(OnGetDiscTickByDiscId, (VPCConfJobResult emResult, const CJMStringW* pTicket),
                           (emResult, pTicket))
    FOLIO_ADAPTER_CALLBACK(OnFeedBack, (VPCConfJobResult emResult), (emResult))
    FOLIO_ADAPTER_CALLBACK(OnGetConfIdByDiscId,
                           (VPCConfJobResult emResult, ULONGLONG u64DiscId, ULONGLONG u64ConfId, ULONGLONG u64PstnAppId),
                           (emResult, u64DiscId, u64ConfId, u64PstnAppId))
    FOLIO_ADAPTER_CALLBACK(OnUploadMemberName, (VPCConfJobResult emResult), (emResult))
    FOLIO_ADAPTER_CALLBACK(OnGetMemberName,
                           (VPCConfJobResult emResult, ULONGLONG u64DiscId, ULONGLONG u64MemberUin,
                            const CJMStringW& strName, DWORD dwTaskFlags),
                           (emResult, u64DiscId, u64MemberUin, strName, dwTaskFlags))
    // Nothing raises or binds this one.
    HRESULT STDMETHODCALLTYPE OnReserved(VPCConfJobResult, DWORD, DWORD) override { return E_NOTIMPL; }
    // The uin and session type come back beside the room id, so an owner can match the answer to
    // the session it asked about.
    FOLIO_ADAPTER_CALLBACK(OnGetConfRoomID,
                           (VPCConfJobResult emResult, ULONGLONG u64Uin, DWORD dwSessionType, DWORD dwRoomId),
                           (emResult, u64Uin, dwSessionType, dwRoomId))
    FOLIO_ADAPTER_CALLBACK(OnGetHRConfInfo, (VPCConfJobResult emResult, ULONGLONG u64DiscId), (emResult, u64DiscId))
};
// Names the holder CConfJobSinkPtr; its owner tears it down before going away, since a job may
// still hold the sink.
FOLIO_ADAPTER_PTR(CConfJobSink);

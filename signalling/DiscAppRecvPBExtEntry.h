// CDiscAppRecvPBExtEntry: receives the conference banner push (system push 0x210, sub type
// 0x26) of a discussion or a group and stores its application information in that chat's room
// record. Created at the audio/video plug-in level; its listener is bound from construction on.
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVExtensionEntry.h"
#include "calyx/AVPushExt.h"
#include "com/ComObject.h"

FOLIO_DEFINE_GUID(CLSID_DiscAppRecvPBExtEntry, "{52CBF094-FDB0-4EEA-8761-9D3C3A66D8B2}");

struct IDiscAppRecvPBExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(IDiscAppRecvPBExtEntry, "{6C2F8E41-3B7A-4D9C-A15E-2F0B9D4C7E13}");

FOLIO_ADAPTER_KIND(CJMSYSReceiverProtobufExt, IJMSYSReceiverProtobufExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSysDataCome, (WORD wMsgType, DWORD dwSubType, IJMData* pHead, IJMData* pBody),
                           (wMsgType, dwSubType, pHead, pBody))
};
FOLIO_ADAPTER_PTR(CJMSYSReceiverProtobufExt);

class CDiscAppRecvPBExtEntry : public com::CComObjectRootEx, public IDiscAppRecvPBExtEntry {
public:
    static constexpr WORD kMsgType = 0x210;
    static constexpr DWORD kSubType = 0x26;
    static constexpr ULONGLONG kDiscussAppId = 1101194733;
    static constexpr ULONGLONG kGroupAppId = 1104651886;

    CDiscAppRecvPBExtEntry();
    ~CDiscAppRecvPBExtEntry();
    CDiscAppRecvPBExtEntry(const CDiscAppRecvPBExtEntry&) = delete;
    CDiscAppRecvPBExtEntry& operator=(const CDiscAppRecvPBExtEntry&) = delete;

    FOLIO_COM_MAP(CDiscAppRecvPBExtEntry, IDiscAppRecvPBExtEntry, com::Via<IAVExtensionEntry, IDiscAppRecvPBExtEntry>)

    // Its listener, whatever point is asked for.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    HRESULT OnSysDataCome(WORD wMsgType, DWORD dwSubType, IJMData* pHead, IJMData* pBody);

private:
    CJMSYSReceiverProtobufExtPtr<CDiscAppRecvPBExtEntry> m_spReceiver{this};
};

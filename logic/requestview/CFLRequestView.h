// CCFLRequestView: tells the engine's room which members' camera videos this member wants and
// at which size, and whether it wants the shared video. The requests of event 18 are
// collected for 1500 ms and then sent as one list; the size of each member's video follows
// the layout (split view, the member in the first view), the number of videos and the power
// of the machine.
#pragma once

#include <map>
#include <vector>

#include "ConfLogic.h"
#include "base/JMTimerCallback.h"
#include "calyx/AVGRoomLogic.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMString.h"
#include "hearth/SpinLock.h"
#include "logic/base/ConfBaseLogic.h"

class CCFLRequestView : public com::CComObjectRootEx,
                        public TConfBaseLogic<IConfRequestViewLogic>,
                        public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLRequestView, IConfRequestViewLogic, com::Via<IConfBaseLogic, IConfRequestViewLogic>,
                  com::Via<IDispatch, IConfRequestViewLogic>, IProvideClassInfo)

    static constexpr DWORD kTimerRequest = 1;
    static constexpr DWORD kRequestDelayMs = 1500;

    CCFLRequestView();
    ~CCFLRequestView();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE RequestView(BOOL bRequestVideo) override;
    HRESULT STDMETHODCALLTYPE RequestSubView(BOOL bRequestSubVideo) override;

private:
    HRESULT HandleEvt_OnRequestView(IJMData* pData);
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT OnTimer(DWORD dwTimerId);

    // The records of the members whose video is wanted; FALSE without the layout or members.
    BOOL BuildRequestList(std::vector<tagAVGRequestViewInfo>* pList);
    INT VideoTypeOf(ULONGLONG u64Uin);

    CJMComPtr<IJMData> m_pLastReqData;
    std::map<ULONGLONG, INT> m_mapVideoType;
    Util::CJMSpinLock m_lockMap;
    CJMTimerCallbackPtr<CCFLRequestView> m_spTimer{this};
};

// The processor's name as the registry holds it; empty when it cannot be read.
CJMStringW ReadProcessorName();
// Whether this machine may receive big videos in split view: 0 cores counts as capable, a
// processor whose name holds "amd" (any case) needs 5 cores, any other 2.
BOOL IsBigViewAllowed(const CJMStringW& strProcessorName, DWORD dwCores);

FOLIO_DEFINE_GUID(CLSID_CFLRequestView, "{D15A3980-1E42-415B-917C-83B3E86B5CD3}");

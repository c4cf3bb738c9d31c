// CCFLSubVideoLogicBase: the base of the logics that send the sub video (a screen, document or
// whiteboard share) and so need the room's share right. It keeps the right's state, asks the
// state logic for it with event 25 (not on a machine rated below 15 for video), gives it back
// with event 27, and hands the answers of events 26 and 28 to the two virtual callbacks.
//
//     class CCFLShareScreenLogic : public CCFLSubVideoLogicBase, ... {
//         HRESULT OnGetSubVideoRightRet(LONG subType, ULONGLONG result) override;  // 0 granted
//         HRESULT OnReleaseSubVideoRightRet(LONG subType, ULONGLONG result) override;
//         HRESULT OnEvent(LONG n, IJMData* p) override {
//             ... its own events, every other one to CCFLSubVideoLogicBase::OnEvent(n, p)
//         }
//     };
//
// A derived class hears one answer per request that was sent or answered at once, and one per
// release. Below CPU level 15 nothing is asked and no answer comes: the caller must not wait.
// It lives in base/ so that the share logics of the screen and document subsystems derive from
// it. UI thread only.
#pragma once

#include "ConfShareLogic.h"
#include "TConfBaseLogic.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

class CCFLSubVideoLogicBase : public com::CComObjectRootEx,
                              public TConfBaseLogic<IConfSubVideoLogicBase>,
                              public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLSubVideoLogicBase, IConfSubVideoLogicBase, com::Via<IConfBaseLogic, IConfSubVideoLogicBase>,
                  com::Via<IDispatch, IConfSubVideoLogicBase>, IProvideClassInfo)

    enum EGetRightState : INT {
        emGRState_None = 0,
        emGRState_Getting = 1,    // event 25 sent, no answer yet
        emGRState_Got = 2,
        emGRState_Releasing = 3,  // event 27 sent
    };
    // The lowest CPU level (for a 320 x 240 video) at which the right is asked for.
    static constexpr int kMinCPULevel = 15;

    CCFLSubVideoLogicBase() = default;
    virtual ~CCFLSubVideoLogicBase() = default;

    // The derived class's reactions: to a granted (0) or refused right, to a completed release.
    virtual HRESULT OnGetSubVideoRightRet(LONG /*subType*/, ULONGLONG /*result*/) { return S_OK; }
    virtual HRESULT OnReleaseSubVideoRightRet(LONG /*subType*/, ULONGLONG /*result*/) { return S_OK; }

    // 26 and 28; every other event S_OK.
    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    HRESULT GetSubVideoRight(LONG subType);
    HRESULT ReleaseSubVideoRight(LONG subType);

    INT RightState() const { return m_emRightState; }
    LONG SubType() const { return m_subType; }

private:
    HRESULT GetSubVideoRightRet(IJMData* pData);
    HRESULT ReleaseSubVideoRightRet(IJMData* pData);

    LONG m_subType = 0;
    INT m_emRightState = emGRState_None;
};

FOLIO_DEFINE_GUID(CLSID_CFLSubVideoLogicBase, "{4A47FC68-5EEF-4C46-B85C-DE2114B1E203}");

// CFSingleWBoardFrameCtrl: the single whiteboard's frame in the conference window, built from
// "CFSingleWhiteBoardCtrl.xml|CFSingleWhiteBoardCtrl". It shows the loading area or the
// whiteboard area and keeps the whiteboard area 16-aligned in width and even in height through
// its margins, after every size, position and visibility change. UI thread only.
#pragma once

#include "TCFVideoCtrl.h"
#include "WhiteBoardCtrls.h"
#include "base/ZKCustomControl.h"
#include "base/ZKMessageListenerHelper.h"

class CFSingleWBoardFrameCtrl : public TCFVideoCtrl<TZKCustomControl<CFSingleWBoardFrameCtrl, IJMSingleWBoardFrame>> {
public:
    static constexpr LPCWSTR kClassName = L"CFSingleWBoardFrameCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFSingleWBoardFrameCtrl;

    ~CFSingleWBoardFrameCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<IJMSingleWBoardFrame, com::Via<ICFVideoCtrl, IJMSingleWBoardFrame>>(riid, ppv);
    }

    // ICFVideoCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    // The share is left through the panel's exit button.
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) override {
        if (pbNeed == nullptr) return E_FAIL;
        *pbNeed = TRUE;
        return S_OK;
    }
    // IJMSingleWBoardFrame
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) override;
    HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) override;
    HRESULT STDMETHODCALLTYPE AdjustWhiteBoardFrame() override;
    HRESULT STDMETHODCALLTYPE GetFrameElement(INT nId, IZKElement** ppElement) override;
    HRESULT STDMETHODCALLTYPE SetFrameState(INT nState) override;

    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

private:
    INT m_nViewMode = 0;
    CZKMessageListenerHelper<CFSingleWBoardFrameCtrl> m_messageHelper{this};
};

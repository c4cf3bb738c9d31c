// CCFWhiteBoardViewCtrl: the view of a whiteboard in the conference window, built from
// "CFWhiteBoardViewCtrl.xml|CFWhiteBoardViewCtrl": the drawing area ("WhiteBoardFrame"), the
// toolbar panel (shown in the full form of the own whiteboard only) and the panel with the
// member's name (in discussions, for another member's whiteboard). The whiteboard wrapper
// builds the drawing and the toolbar's work inside it. UI thread only.
#pragma once

#include "TCFVideoCtrl.h"
#include "WhiteBoardCtrls.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ZKListeners.h"

class CCFWhiteBoardViewCtrl
    : public TCFVideoCtrl<TZKCustomControl<CCFWhiteBoardViewCtrl, ICFWhiteBoardViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"CFWhiteBoardViewCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFWhiteBoardViewCtrl;

    CCFWhiteBoardViewCtrl();
    ~CCFWhiteBoardViewCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWhiteBoardViewCtrl, com::Via<ICFVideoCtrl, ICFWhiteBoardViewCtrl>>(riid, ppv);
    }

    // ICFVideoCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    // A single whiteboard's view leaves its share through the panel's exit button.
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* pbNeed) override {
        if (pbNeed == nullptr) return E_FAIL;
        *pbNeed = m_bSingleWhiteBoard;
        return S_OK;
    }
    // ICFWhiteBoardViewCtrl
    HRESULT STDMETHODCALLTYPE DestroyView() override;
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) override;
    HRESULT STDMETHODCALLTYPE SetRoomInfo(DWORD dwRoomUin, INT nChatType) override;
    HRESULT STDMETHODCALLTYPE SetMemberUin(DWORD dwUin) override;
    HRESULT STDMETHODCALLTYPE GetMemberUin(DWORD* pdwUin) override;
    HRESULT STDMETHODCALLTYPE GetSingleWhiteBoard(BOOL* pbSingle) override;
    HRESULT STDMETHODCALLTYPE SetSingleWhiteBoard(BOOL bSingle) override;

private:
    HRESULT OnExitClick(IJMData* pParam);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    void UnbindButtons();
    bool IsOwn() const;
    void ApplyViewMode();
    void UpdateUserPanel();
    HRESULT UpdateMemberName();

    BOOL m_bSingleWhiteBoard = FALSE;
    DWORD m_dwMemberUin = 0;
    DWORD m_dwRoomUin = 0;
    INT m_nChatType = -1;
    INT m_nViewMode = 3;
    CZKEventListenerHelper<CCFWhiteBoardViewCtrl> m_listenerHelper{this};
    CZKMessageListenerPtr<CCFWhiteBoardViewCtrl> m_spMessageListener{this};
    // Where the message listener is registered: the own element and the buttons.
    std::vector<CJMComPtr<IZKMessageSupporter>> m_listened;
};

// CJMCFMainWinCtrl: the root of a running conference's frame, built from
// "CFShare.xml|CFMainWinCtrl". Docked into the chat window (nUIMode 1: the chat window's top
// panel and sidebar move into it and the chat becomes a sidebar tab) or inside the independent
// conference window (nUIMode 0: its own member list on the right). It makes the sub-video state
// control, the video layout, the top toolbar and the audio header through the host core, hands
// its parts out by index, queues error tips, keeps the chat tab's unread badge and takes
// presentations dropped on the view.
#pragma once

#include <list>
#include <string>

#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "hearth/JMString.h"
#include "zk/ZKAnimation.h"

struct ChatMsgView;

FOLIO_ADAPTER_KIND(CZKAnimationEvent, IZKAnimationEvent, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnAnimationEvent, (DWORD dwCode), (dwCode))
};
FOLIO_ADAPTER_PTR(CZKAnimationEvent);

FOLIO_ADAPTER_KIND(CYKSidebarSizeChangeSink, IYKSidebarSizeChangeSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSidebarPreSizeChange, (IUnknown* pSender, BOOL* pbFlag), (pSender, pbFlag))
};
FOLIO_ADAPTER_PTR(CYKSidebarSizeChangeSink);

FOLIO_DEFINE_GUID(CLSID_JMCFMainWinCtrl, "{A03BF938-60FD-489B-9831-D652E464E6A6}");

// The name of the chat's tab in the chat window's sidebar.
inline constexpr LPCWSTR kChatTabName = L"{1849EE7E-8A1B-4EE5-823C-BC3CAE30857C}";

class CJMCFMainWinCtrl : public TZKCustomControl<CJMCFMainWinCtrl, IJMCFMainWinCtrl> {
public:
    static constexpr const CLSID& kClassId = CLSID_JMCFMainWinCtrl;
    static constexpr LPCWSTR kClassName = L"CFMainWinCtrl";

    CJMCFMainWinCtrl();
    ~CJMCFMainWinCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFMainWinCtrl>(riid, ppv); }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** ppElement) override;
    HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement** ppContainer, IZKElement** ppTitle) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nModeA, INT nModeB) override;
    HRESULT STDMETHODCALLTYPE SetTitleText(BSTR bsText) override;
    HRESULT STDMETHODCALLTYPE RestoreChatWindow() override;
    HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR bsText, BOOL bAutoHide, BOOL bImmediate) override;
    HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL bReset, DWORD dwAdd) override;
    HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL bShow) override;
    HRESULT STDMETHODCALLTYPE SetForbidden(BOOL bForbidden) override;
    HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD dwUinLow, DWORD dwUinHigh, DWORD dwKindLow,
                                            DWORD dwKindHigh) override;

    // The close confirmation of scheduled conferences is armed once the control stands; the
    // tests read it.
    BOOL IsCloseConfirmArmed() const { return m_bCloseConfirmArmed; }

private:
    struct ErrorTipItem {
        CJMStringW strText;
        BOOL bAutoHide = FALSE;
        DWORD nSeconds = 5;
    };

    void Initialise(IJMData* pData);
    HRESULT ShowOrHideTip(BOOL bShow);
    HRESULT OnTipCloseClick(IJMData* pParam);
    HRESULT OnTimer(DWORD dwTimerId);
    void RefreshBadge();
    HRESULT OnWindowClose(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnDropFile(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnSidebarTabChanged(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

    // Docking into the chat window and back (CFMainWinCtrlDock.cpp).
    BOOL GetChatWindowRect(RECT* pRect, BOOL* pbPlaced) const;
    // The chats the chat window holds (the host's chat-frame manager); 0 when unknown.
    DWORD ChatsInWindow() const;
    // The chat area's message control: its view's docked display (or the normal one) and its
    // docked flag.
    void DockChatMsgView(IZKElement* pChatArea, BOOL bDocked);
    // FALSE for a null view.
    static BOOL SetChatMsgViewDocked(ChatMsgView* pView, BOOL bDocked);
    void DockIntoChatWindow(const RECT& rcTarget);
    void DockSidebar(IZKElement* pClientArea);
    void StyleSidebarTabs(IZKElement* pTabCtrl, BOOL bDocking);
    void ResizeChatWindow(const RECT& rcCurrent, const RECT& rcTarget, BOOL bDocking);
    void UndockSidebar(IZKElement* pClientArea);
    void StartTabPages();
    void StopTabPages();

    CJMComPtr<IZKElement> Find(LPCWSTR pszName) const { return GetElementFromChild(pszName); }
    CJMComPtr<IZKElement> FindInView(LPCWSTR pszName);
    CJMComPtr<IZKElement> ViewPanel();
    CJMComPtr<IUnknown> Part(CJMComPtr<IUnknown>& spHeld, REFIID iid);
    CJMComPtr<IUnknown> SessionToolbar(IZKElement* pParent);

    DWORD m_dwUin = 0;
    INT m_nSessionType = 0;
    INT m_nChatType = -1;
    INT m_nUIMode = 1;

    CJMComPtr<IUnknown> m_spSubVideoState;
    CJMComPtr<IUnknown> m_spTopToolbar;
    CJMComPtr<IUnknown> m_spAudioState;
    CJMComPtr<IUnknown> m_spVideoLayout;
    CJMComPtr<IUnknown> m_spPptView;
    CJMComPtr<IZKElement> m_spViewPanel;
    CJMComPtr<IZKElement> m_spForbidFrame;
    CJMComPtr<IZKElement> m_spPlaceHolderFrame;
    CJMComPtr<IZKElement> m_spTopFrame;
    CJMComPtr<IZKElement> m_spMemberListContainer;
    CJMComPtr<IZKElement> m_spListTitle;

    std::list<ErrorTipItem> m_tips;
    BOOL m_bTipShown = FALSE;

    DWORD m_dwUnreadCount = 0;
    BOOL m_bFirstUsePrompt = FALSE;
    BOOL m_bChatTabSelected = TRUE;
    CJMComPtr<IZKElement> m_spUnreadBadge;
    CJMComPtr<IZKElement> m_spFirstUsePrompt;

    ULONGLONG m_u64SharerUin = 0;
    ULONGLONG m_u64ShareKind = 0;
    BOOL m_bCloseConfirmArmed = FALSE;

    // Docking state.
    LONG m_nSavedWidth = 0;
    LONG m_nSavedHeight = 0;
    SIZE m_szSavedMinView{0, 0};
    SIZE m_szSidebarDocked{0, 0};
    SIZE m_szSidebarUndocked{0, 0};
    CJMComPtr<IZKElement> m_spSidebar;
    BOOL m_bSavedAdHidden = FALSE;
    CJMComPtr<IUnknown> m_spSavedBottomBk;
    CJMComPtr<IZKElement> m_spSidebarHome;
    RECT m_rcSavedDropMargin{0, 0, 0, 0};
    BOOL m_bBusy = FALSE;
    BOOL m_bDocked = FALSE;
    CJMComPtr<IUnknown> m_spTabPages;

    CZKEventListenerHelper<CJMCFMainWinCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CJMCFMainWinCtrl> m_messageHelper{this};
    CJMTimerCallbackPtr<CJMCFMainWinCtrl> m_spTimerCallback{this};
    CZKAnimationEventPtr<CJMCFMainWinCtrl> m_spAnimation{this};
    BOOL m_bAnimating = FALSE;
    HRESULT OnDockAnimationEvent(DWORD dwCode);
    CYKSidebarSizeChangeSinkPtr<CJMCFMainWinCtrl> m_spSizeSink{this};
    HRESULT OnSidebarPreSizeChange(IUnknown* pSender, BOOL* pbFlag);
};

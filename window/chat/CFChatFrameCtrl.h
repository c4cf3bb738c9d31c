// CCFChatFrameCtrl: the conference's chat, built from "CFChatFrame.xml|ChatMsgCtrl": the message
// display "ShowMsgListView", the input edit "EditMsgRichEdit" and the quick bar's frame
// "QuickbarExtFrame". Messages reach the display at a steady pace (one at once after 100 ms
// of quiet, else at most six per 100 ms pass, in arrival order); the display keeps fewer than
// 100. Tip lines go in directly. The send keys raise 0x10001; both edits offer a context
// menu; pictures open the viewer. UI thread only.
#pragma once

#include <list>
#include <map>
#include <utility>

#include "ConfWindowCtrl.h"
#include "base/JMTimerCallback.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/ZKListeners.h"
#include "zk/ChatRichEdit.h"

struct PopupMenu;

class CCFChatFrameCtrl : public TZKCustomControl<CCFChatFrameCtrl, ICFChatFrameCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"CFChatFrameCtrl";
    static constexpr DWORD kMaxMsg = 100;
    static constexpr DWORD kThrottleMs = 100;
    static constexpr DWORD kPassSize = 6;
    static constexpr DWORD kQuickbarTimer = 1;
    static constexpr DWORD kDrainTimer = 2;
    static constexpr DWORD kQuickbarDelayMs = 50;
    static constexpr DWORD kTipShowType = 534;
    static constexpr DWORD kSendEvent = 0x10001;

    CCFChatFrameCtrl();
    ~CCFChatFrameCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFChatFrameCtrl>(riid, ppv); }

    // IZKElement: the own teardown, then the element's.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFChatFrameCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE AddMsg(IJMData* pMsgData, DWORD dwShowType) override;
    HRESULT STDMETHODCALLTYPE AddTipMsg(INT nIcon, BSTR bsText, INT nType) override;
    HRESULT STDMETHODCALLTYPE AddSysFace(INT nFaceIndex) override;
    HRESULT STDMETHODCALLTYPE GetInputMsg(IUnknown** ppMsg) override;
    HRESULT STDMETHODCALLTYPE ClearInput() override;
    HRESULT STDMETHODCALLTYPE SetInputFocus() override;
    HRESULT STDMETHODCALLTYPE OnPicUploadProgress(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnPicInfo(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE ScrollToPos(BOOL bShowEdit, INT nPos) override;
    HRESULT STDMETHODCALLTYPE SetQuickbarConfig(IJMData* pConfig) override;
    HRESULT STDMETHODCALLTYPE GetInputEdit(IUnknown** ppEdit) override;
    HRESULT STDMETHODCALLTYPE UpdateInputFont(LONG nValue) override;

    HRESULT InitControl();

    // Callbacks of the adapters and helpers.
    HRESULT OnControlTimer(DWORD dwTimerId);
    HRESULT OnMsgTimer(DWORD dwTimerId);
    HRESULT OnKeyMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnContextMenuMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                 BOOL* pbHandled);
    HRESULT OnMenuCommand(IJMData* pParam);
    HRESULT OnDbClickToShowRichEdit(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled);
    HRESULT OnDbClickToInputRichEdit(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled);
    HRESULT OnLbClickToShowRichEdit(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled);
    HRESULT OnLbClickToInputRichEdit(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled);

    // What the throttle holds now, for the tests.
    std::size_t PendingCount() const { return m_pending.size(); }
    std::size_t ScheduledCount() const { return m_scheduled.size(); }

private:
    using QueuedMsg = std::pair<CJMComPtr<IJMData>, DWORD>;

    HRESULT AddMsgNow(IJMData* pMsgData, DWORD dwShowType);
    void EndUpdateIfBegun(bool bBegun);
    void ShowEditMoveToEnd();
    void RebuildQuickbar();
    BOOL SendKeyPressed(DWORD dwKey) const;

    // Pictures (CFChatFrameCtrlPictures.cpp).
    HRESULT InitPictrueZoom(IUnknown* pEdit, DWORD dwMode);
    HRESULT OnPictureDbClick(IUnknown* pEdit, tagZKMessage* pMsg, LPCWSTR pszFailText);
    HRESULT OnPictureClick(IUnknown* pEdit, tagZKMessage* pMsg, LPCWSTR pszFailText);
    BOOL OpenPictureViewOfRichEdit(IUnknown* pEdit, POINT pt);
    BOOL OpenPictureViewer(LPCWSTR pszLongPath, IJMData* pData);
    CJMComPtr<IUnknown> ObjectFromPoint(IUnknown* pEdit, POINT pt);

    // The context menu (CFChatFrameCtrlMenu.cpp).
    HRESULT InitialzeMenuProfile(CJMComPtr<PopupMenu>& spMenu, IYKChatRichEdit* pEdit, IJMData* pBag);
    HRESULT InsertSubMenu(IJMData* pItemBag, PopupMenu* pMenu, DWORD dwCommand, LPCWSTR pszText, DWORD dwValue1,
                          DWORD dwValue2, DWORD dwValue3, BOOL bState);

    CJMTimerCallbackPtr<CCFChatFrameCtrl> m_spControlTimer{this};
    CJMTimerCallbackPtr<CCFChatFrameCtrl> m_spMsgTimer{this};
    CZKMessageListenerHelper<CCFChatFrameCtrl> m_UIControlMsgListener{this};
    CZKEventListenerHelper<CCFChatFrameCtrl> m_eventListener{this};
    CZKMessageListenerPtr<CCFChatFrameCtrl> m_spContextMenuListener{this};
    CZKMessageListenerHelper<CCFChatFrameCtrl> m_keyListener{this};
    CJMComPtr<IYKChatInputEdit> m_pInputEdit;
    CJMComPtr<IYKChatRichEdit> m_pShowEdit;
    CJMComPtr<IUnknown> m_spQuickbarFrame;
    DWORD m_dwMaxMsg = kMaxMsg;
    CJMComPtr<IJMData> m_spPendingQuickbarConfig;
    DWORD m_dwLastAddTick = 0;
    DWORD m_dwSequence = 0;
    std::list<QueuedMsg> m_pending;
    std::map<DWORD, QueuedMsg> m_scheduled;
};

// CJMCFProfileCtrl: the header strip of a discussion, built from
// "CFProfileFrame.xml|ConfProfileFrame": the discussion's head image, its long name in an
// inline editor through which the user renames it, the creator (a click opens the creator's
// card), the creation time and the verify code. It follows the host's discussion events until
// its teardown, tells the chat window of a new title (chat-frame event 155) and hands a drag
// that starts on the head to the chat-frame listeners. UI thread only.
#pragma once

#include "IJMCFProfileCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/JMCallback.h"
#include "base/adapters/JMDiscussEventExt.h"
#include "base/adapters/JMDiscussSink.h"
#include "base/adapters/ZKListeners.h"
#include "hearth/JMBSTR.h"
#include "hearth/JMString.h"
#include "zk/HeadCtrl.h"
#include "zk/ZKInlineEdit.h"

class CJMCFProfileCtrl : public TZKCustomControl<CJMCFProfileCtrl, IJMCFProfileCtrl> {
public:
    static constexpr const CLSID& kClassId = CLSID_JMCFProfileCtrl;
    static constexpr LPCWSTR kClassName = L"JMCFProfileCtrl";
    // The chat-frame event of a new title, with {"bsTitle"}.
    static constexpr DWORD kChatFrameEvt_Title = 155;
    // The chat-frame listeners' event of a drag from the head (ChatFrame::CF_DragHeadCtrl).
    static constexpr INT kChatFrameEvt_DragHead = 41;
    // The order number of the shared font's release in the host's dead queue.
    static constexpr DWORD kDeadQueueOrder = 102;

    CJMCFProfileCtrl();
    ~CJMCFProfileCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFProfileCtrl>(riid, ppv); }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetProfileElement(INT nIndex, IZKFrame** ppFrame) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;

    // The font of the editor's texts, shared by every profile control of the process.
    static IUnknown* SharedFont() { return s_spSharedFont.p(); }

private:
    HRESULT InitProfileCtrl();
    HRESULT InternalInitProfileHeadFrame();
    HRESULT InternalInitProfileHead();
    HRESULT InternalInitLongName();
    HRESULT InternalInitCreatorName();
    void RefreshHeadPreventTag();
    LONG GetLongNameMaxWidth();
    CJMStringW CurrentTitle() const;
    HRESULT SetTitle(LPCWSTR pszTitle);
    void RefreshTitle();
    void RefreshCreateInfo();
    void RequestVerifyCode();
    void ModifyLongName(const CJMStringW& strNewName);
    void ClearProfileCtrl();
    static void CreateSharedFont();
    static void ReleaseSharedFont();

    HRESULT OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType, DWORD dwReserved);
    HRESULT OnLongNameEditEnd(IJMData* pParam);
    HRESULT OnCreatorNameClick(IJMData* pParam);
    HRESULT OnRootLayoutMessage(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT EndLongNameEdit(tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnHeadFrameMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                               BOOL* pbHandled);
    HRESULT OnModifyNameCallback(LONG nResult, DWORD dwDiscUin, IJMData* pReply);
    HRESULT OnPrepareRenameCallback(LONG nResult, IJMData* pReply);
    HRESULT OnVerifyCodeCallback(LONG nResult, IJMData* pReply);

    static CJMComPtr<IUnknown> s_spSharedFont;

    CJMComPtr<IZKFrame> m_pProfileHead;
    CJMComPtr<IJMHeadCtrl> m_pHead;
    CJMComPtr<IZKInlineEdit> m_pLongName;
    CJMComPtr<StaticElement> m_pCreatorName;
    CJMComPtr<StaticElement> m_pProfileOther;
    CJMComPtr<IZKSelectableText> m_pVerifyCode;
    DWORD m_dwUin = 0;
    INT m_nChatType = -1;
    CJMBSTR m_bsLongName;
    CJMComPtr<IJMData> m_pRenameData;

    CZKEventListenerHelper<CJMCFProfileCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CJMCFProfileCtrl> m_messageHelper{this};
    CZKMessageListenerPtr<CJMCFProfileCtrl> m_spHeadMsgListener{this};
    CJMDiscussEventExtPtr<CJMCFProfileCtrl> m_spDiscussEventExt{this};
    CJMCallbackPtr<CJMCFProfileCtrl> m_spPrepareCallback{this};
    CJMCallbackPtr<CJMCFProfileCtrl> m_spVerifyCodeCallback{this};
    CJMDiscussSinkPtr<CJMCFProfileCtrl> m_spRenameSink{this};
};

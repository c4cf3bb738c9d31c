// CConfEntryRichMediaMgr: conference invitations written into a chat as rich-media cards. It
// builds the card's message (a bubble element and a custom element carrying the card's
// control), appends it or inserts it where the invitation's time falls in the history, fills
// the control when the chat window shows the element, keeps the controls per chat and turns
// a click on a card into OnRichMediaMsgCtrlClick of the click listeners. The controls go when
// their chat window closes, when the own account goes offline or on ClearRichMedia.
//
// Made by the entry service manager (IConfEntryServiceMgr::GetRichMediaMgr) or by its class
// id; registers its listeners while it lives. UI thread only.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "IConfEntryRichMediaMgr.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/JMContactIMStatusEvtExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/YKRichFrameExt.h"
#include "calyx/RichMediaMsgCtrl.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "tiller/MsgPack.h"

FOLIO_DEFINE_GUID(CLSID_ConfEntryRichMediaMgr, "{CAF28E3B-09E7-4D2B-B487-133FDE320F06}");
// The class of the card's custom element in a message pack.
FOLIO_DEFINE_GUID(CLSID_RichMediaMsgElem, "{691E8E2F-E31D-4426-BE04-53694A64A661}");

// One card shown in a chat.
struct tagRichMediaRecord {
    CJMStringW strContent;
    CJMComPtr<IRichMediaMsgCtrl> spCtrl;
};

class CConfEntryRichMediaMgr : public com::CComObjectRootEx,
                               public com::IDispatchImpl<IJMExtensionProvider>,
                               public IConfEntryRichMediaMgr,
                               public com::IProvideClassInfoImpl<> {
public:
    // Binds the adapters and registers the chat-window (event 16), contact-status and
    // rich-frame listeners.
    CConfEntryRichMediaMgr();
    // Unregisters the listeners and drops every card.
    ~CConfEntryRichMediaMgr();
    CConfEntryRichMediaMgr(const CConfEntryRichMediaMgr&) = delete;
    CConfEntryRichMediaMgr& operator=(const CConfEntryRichMediaMgr&) = delete;

    FOLIO_COM_MAP(CConfEntryRichMediaMgr, IJMExtensionProvider, IJMComponent,
                  com::Via<IDispatch, IJMExtensionProvider>, IConfEntryRichMediaMgr, IProvideClassInfo)

    // IJMComponent
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: E_FAIL for every point, out not written.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return E_FAIL; }

    // IConfEntryRichMediaMgr
    HRESULT STDMETHODCALLTYPE WriteRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSenderUin, CJMStringW strContent,
                                                CJMBSTR bsImage, IJMData* pBizData) override;
    HRESULT STDMETHODCALLTYPE ClearRichMedia(DWORD dwUin, int nChatType) override;
    HRESULT STDMETHODCALLTYPE WriteRichMediaByInviteTime(DWORD dwUin, int nChatType, DWORD dwSenderUin,
                                                         CJMStringW strContent, CJMBSTR bsImage,
                                                         IJMData* pData) override;

    // The cards recorded for a chat, in creation order.
    std::vector<tagRichMediaRecord> Records(DWORD dwUin, int nChatType) const;
    // Whether the chat has an entry in the map (a cleared chat keeps its empty entry).
    bool HasRecordList(DWORD dwUin, int nChatType) const;

    // Host callbacks, through the adapters and the event binder.
    HRESULT OnRichMediaChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData* pData);
    HRESULT OnRichFrameCreateElem(GUID clsidElem, IJMData* pCreateData, IZKElement* pOwner);
    HRESULT OnRichMediaMsgCtrlEvent(IJMData* pParam);

private:
    using ChatKey = std::pair<DWORD, int>;

    // A new card: the control, the pack and the message elements; FALSE when a part is missing.
    BOOL MakeRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSenderUin, const CJMStringW& strContent,
                          const CJMBSTR& bsImage, IJMData* pBizData, CJMComPtr<IJMMsgPack>& spPack);
    BOOL BuildRichMediaElems(DWORD dwUin, int nChatType, DWORD dwSenderUin, IJMData* pWording, IJMData* pBizData,
                             IJMMsgPack* pPack, IRichMediaMsgCtrl* pCtrl);
    // Drops the cards of every chat (bAll) or of one chat, whose entry stays.
    void ClearRichMediaRecords(BOOL bAll, DWORD dwUin, int nChatType);
    void DropRecords(std::vector<tagRichMediaRecord>& records);

    CYKChatFrameExtPtr<CConfEntryRichMediaMgr> m_spChatFrameExt{this};
    CJMContactIMStatusEvtExtPtr<CConfEntryRichMediaMgr> m_spContactStatusExt{this};
    CYKRichFrameExtPtr<CConfEntryRichMediaMgr> m_spRichFrameExt{this};
    CZKEventListenerHelper<CConfEntryRichMediaMgr> m_eventHelper{this};
    std::map<ChatKey, std::vector<tagRichMediaRecord>> m_mapRecords;
};

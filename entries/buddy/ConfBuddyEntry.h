// CConfBuddyEntry: the conference entry of one-to-one chats. It starts and accepts buddy
// conferences for the other entries and the chat toolbar's conference menu, shares a file from
// the chat's file entry, keeps the buddy chat toolbar's conference items current, turns a running
// buddy conference into a discussion at the toolbar's invite button and, one second after a
// buddy conference ended, points a guide bubble at the chat's settings button. The host creates
// one and hands it out as a service; it registers its listeners when it is made. UI thread only.
#pragma once

#include <map>
#include <memory>

#include "ConfDropMenu.h"
#include "IConfBuddyEntry.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "base/adapters/ConfMsgRouteExt.h"
#include "base/adapters/JMAVCommEventExt.h"
#include "base/adapters/JMPostLoginFlowExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "com/ComObject.h"
#include "entries/buddy/BuddyEntryAdapters.h"
#include "entries/group/GroupEntryAdapters.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfBuddyEntry, "{AA09F3C6-7E10-4371-9C72-EB2C024768B5}");

class CConfBuddyEntry : public com::CComObjectRootEx,
                        public com::IDispatchImpl<IConfBuddyEntry>,
                        public com::IDispatchImpl<IJMExtensionProvider>,
                        public VOnClickConfDropMenu {
public:
    CConfBuddyEntry();
    ~CConfBuddyEntry();
    CConfBuddyEntry(const CConfBuddyEntry&) = delete;
    CConfBuddyEntry& operator=(const CConfBuddyEntry&) = delete;

    FOLIO_COM_MAP(CConfBuddyEntry, IConfBuddyEntry, com::Via<IDispatch, IConfBuddyEntry>, IJMExtensionProvider,
                  IJMComponent)

    // IConfBuddyEntry: StartSession of {buddy, 2}; E_FAIL for account 0, offline or without the
    // conference service.
    HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD dwUin, DWORD eStartType, IJMData* pData) override;
    // The start with type 7; a start that did not fail tells the buddy (embedded command 1).
    HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) override;

    // IJMComponent: nothing to start; the stop lets go of the drop menu and the timers.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: the drop menu's chat-toolbar points first, then the conference
    // extension and the post-login points; E_NOINTERFACE else.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // VOnClickConfDropMenu: the menu's action starts as that start type.
    HRESULT OnConfActionSelect(DWORD dwUin, INT nAction, IJMData* pData) override;

    // The buddies whose conference closed, and the one whose chat gets the settings bubble.
    const std::map<DWORD, BOOL>& ClosedConferences() const { return m_closedConfs; }
    DWORD TipUin() const { return m_dwTipUin; }

private:
    HRESULT StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath);
    HRESULT InviteUser(DWORD dwUin, IJMData* pData, DWORD dwReserved, BOOL* pbHandled);
    HRESULT OnChatFrameEvent(DWORD, INT, IJMData*) { return S_OK; }
    HRESULT OnInviteEvt(DWORD dwUin, int nChatType, int eEvt, IJMData* pData);
    HRESULT OnSessionEvt(INT nEvt, IJMData* pEvtInfo);
    HRESULT OnBuddyAVStatusUpdate(DWORD dwUin, DWORD dwStatus);
    HRESULT OnTimer(DWORD dwTimerId);

    CJMConfExtPtr<CConfBuddyEntry> m_spConfExt{this};
    CChatFrameToolbarExtPtr<CConfBuddyEntry> m_spChatToolbarExt{this};
    CYKChatFrameExtPtr<CConfBuddyEntry> m_spChatFrameExt{this};
    CJMPostLoginFlowExtPtr<CConfBuddyEntry> m_spPostLoginExt{this};
    CJMTimerCallbackPtr<CConfBuddyEntry> m_spTimer{this};
    std::map<DWORD, BOOL> m_closedConfs;
    CConfMsgRouteExtPtr<CConfBuddyEntry> m_spInviteExt{this};
    CAVGSessionExtEvtPtr<CConfBuddyEntry> m_spSessionExt{this};
    CChooseWindowSinkPtr<CConfBuddyEntry> m_spChooseWindowSink{this};
    DWORD m_dwTipUin = 0;
    CJMAVCommEventExtPtr<CConfBuddyEntry> m_spAVCommExt{this};
    std::unique_ptr<IConfDropMenu> m_dropMenu;
};

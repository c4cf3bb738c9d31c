// CConfGroupEntry: the conference entry of group chats. A start from the group chat, its
// application box, its dynamic tab or its file entry passes through here on its way to the
// conference service: refused with a box while the group's own video or the sibling
// application runs, a document or a monitor asked for first, then the online check and the
// start of session {group, 3}. The host creates one and hands it out as a service. UI thread
// only.
#pragma once

#include "IAVGSessionExtEvt.h"
#include "IConfGroupEntry.h"
#include "base/JMTimerCallback.h"
#include "base/adapters/AVGSessionExtEvt.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/group/GroupEntryAdapters.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfGroupEntry, "{37F3AFC9-1CB8-4380-8BA7-D33486D2C6D2}");

class CConfGroupEntry : public com::CComObjectRootEx,
                        public com::IDispatchImpl<IConfGroupEntry>,
                        public com::IDispatchImpl<IJMExtensionProvider>,
                        public com::IProvideClassInfoImpl<> {
public:
    // Binds the adapters and registers the session, room and group listeners.
    CConfGroupEntry();
    ~CConfGroupEntry();
    CConfGroupEntry(const CConfGroupEntry&) = delete;
    CConfGroupEntry& operator=(const CConfGroupEntry&) = delete;

    FOLIO_COM_MAP(CConfGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>, IJMExtensionProvider,
                  IJMComponent, IProvideClassInfo)

    // IConfGroupEntry
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions) override;
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD dwGroupUin, INT nReason, INT nStatus) override;
    BOOL STDMETHODCALLTYPE CanStart(DWORD dwGroupUin, INT* pnReason) override;

    // IJMComponent: the start reads the presentation kinds the document picker offers.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: the adapter of each point the entry answers; E_NOINTERFACE else.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // The online check, then StartSession of {group, 3}; E_FAIL for group 0, offline or
    // without the conference service.
    HRESULT StartGroupConf(DWORD dwGroupUin, INT eStartType, IJMData* pOptions);
    // The whole group is muted and the user is neither its administrator nor its creator.
    BOOL IsAllBanningForSelf(DWORD dwGroupUin);
    // That, or the user is muted.
    BOOL IsSelfBanned(DWORD dwGroupUin);

    // The group whose screen share waits for the chooser's answer; 0 when none.
    DWORD ChooseUin() const { return m_dwChooseUin; }

private:
    HRESULT StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath);
    HRESULT OnChooseEvent(INT nFlag, IJMData* pData);

    // The own member's flags and mute time stamp in the group; FALSE when the group manager,
    // the group or the mute service is missing (*pnReason 1, 2 or 3).
    BOOL ReadOwnMemberState(DWORD dwGroupUin, BOOL& bSelfAdmin, BOOL& bSelfCreator, DWORD& dwMeTimeStamp,
                            BOOL* pbAllBanning, INT* pnReason);

    DWORD m_pptSupportType = 0;
    DWORD m_dwChooseUin = 0;

    CJMConfExtPtr<CConfGroupEntry> m_spConfExt{this};
    CGroupPluginAppExtPtr<CConfGroupEntry> m_spPluginAppExt{this};
    CGroupAppObjectExtPtr<CConfGroupEntry> m_spAppObjectExt{this};
    CChatFrameSidebarAVPanelExtPtr<CConfGroupEntry> m_spSidebarAVPanelExt{this};
    CAVGSessionExtEvtPtr<CConfGroupEntry> m_spSessionPreCheckExt{this};
    CAppGroupToolbarCtrlEvtExtPtr<CConfGroupEntry> m_spGroupToolbarExt{this};
    CAVGSessionExtEvtPtr<CConfGroupEntry> m_spSessionCloseExt{this};
    CConfRoomInfoExtPtr<CConfGroupEntry> m_spRoomInfoExt{this};
    CJMGroupEventExtPtr<CConfGroupEntry> m_spGroupEventExt{this};
    CChooseWindowSinkPtr<CConfGroupEntry> m_spChooseWindowSink{this};
    CJMTimerCallbackPtr<CConfGroupEntry> m_spTimer{this};
};

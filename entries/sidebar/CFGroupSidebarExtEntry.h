// CCFGroupSidebarExtEntry: the conference panel of a group chat's sidebar, shown while a
// conference runs in the group. The panel is a layout of its own into which the group
// session's sidebar logic puts its marquee. The entry refreshes the panel when a group's room
// record changes and has no objection to a group chat window closing.
//
// Created at the audio/video plug-in level; it keeps no per-group state: every answer comes
// from the room record and the session at the time of the call. UI thread only.
#pragma once

#include "ConfSessionID.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "base/adapters/YKChatFrameExt.h"
#include "base/adapters/ZKListeners.h"
#include "calyx/AVExtensionEntry.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

FOLIO_DEFINE_GUID(CLSID_CFGroupSidebarExtEntry, "{3F9D0C95-C11D-4E3B-BA29-85403B1D2CE4}");

// Its id is also the panel item's id in the host's chat sidebar.
struct ICFGroupSidebarExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(ICFGroupSidebarExtEntry, "{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}");

class CCFGroupSidebarExtEntry : public com::CComObjectRootEx,
                                public ICFGroupSidebarExtEntry,
                                public com::IProvideClassInfoImpl<> {
public:
    // The panel's size.
    static constexpr LONG kPanelWidth = 192;
    static constexpr LONG kPanelHeight = 399;

    CCFGroupSidebarExtEntry();
    ~CCFGroupSidebarExtEntry();
    CCFGroupSidebarExtEntry(const CCFGroupSidebarExtEntry&) = delete;
    CCFGroupSidebarExtEntry& operator=(const CCFGroupSidebarExtEntry&) = delete;

    FOLIO_COM_MAP(CCFGroupSidebarExtEntry, ICFGroupSidebarExtEntry,
                  com::Via<IAVExtensionEntry, ICFGroupSidebarExtEntry>, IProvideClassInfo)

    // The panel item's listener for the chat sidebar point; E_NOINTERFACE for another point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // --- the panel item ---
    HRESULT GetProperties(REFGUID guidItem, BSTR bsName, IJMData* pIn, IJMData** ppOut);
    HRESULT GetControl(REFGUID guidItem, BSTR bsName, IJMData* pIn, IZKElement* pParent, IZKControl** ppControl);
    HRESULT OnEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery);

    // Whether the group's panel may show: a conference runs in the group, and the user is
    // neither alone in a room they have not joined nor in the conference with its main panel
    // in the chat window.
    BOOL CheckCanShowPMD(DWORD dwGroupUin);
    // Puts the group session's marquee into the panel's container.
    void CreateSubCtrl_PMD(DWORD dwGroupUin, IZKControl* pPanel);

    // --- the listeners ---
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    HRESULT OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData);
    HRESULT OnComfirmCanCloseCF(DWORD dwUin, IJMData* pData, BOOL bAsk, BOOL* pbCanClose);

    // TRUE for a group chat's bag ("nChatFrameType" 1); the type read, -1 when missing, in
    // *pnChatFrameType when given.
    static BOOL IsGroupChatFrame(IJMData* pData, int* pnChatFrameType = nullptr);

private:
    CZKElementExtPtr<CCFGroupSidebarExtEntry> m_spElementExt{this};
    CYKChatFrameExtPtr<CCFGroupSidebarExtEntry> m_spChatFrameListener{this};
    CConfRoomInfoExtPtr<CCFGroupSidebarExtEntry> m_spRoomInfoListener{this};
};

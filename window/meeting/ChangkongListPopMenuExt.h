// CChangkongListPopMenuExt: the member-list menu item with which the holder of the
// meeting-control right makes the whole room quiet or free again. It offers the item at the
// group member menu and at the member-list menu, follows the room's mode through the logic's
// events, shows a notice with a never-show box before the switch, sends it through the logic
// and counts it in a data report. UI thread only.
#pragma once

#include <map>

#include "IConfGroupAndDiscussChangKongLogic.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"
#include "window/meeting/ChangkongAdapters.h"

// The two menu points and their keys.
FOLIO_DEFINE_GUID(kChangkongGroupMenuPoint, "{74ACA7CC-F268-43AD-B714-D427FE2EFCFE}");
FOLIO_DEFINE_GUID(kChangkongGroupMenuKey, "{DA5E765E-D6B0-4596-9246-9934503B2119}");
FOLIO_DEFINE_GUID(kChangkongListMenuPoint, "{0E180D0C-BF92-46AA-B8AE-2463F66610F5}");
FOLIO_DEFINE_GUID(kChangkongListMenuKey, "{2C07F218-86DE-4662-B3C5-D096C1CCB30B}");

class CChangkongListPopMenuExt : public com::CComObjectRootEx,
                                 public IChangkongListPopMenuExt,
                                 public IChangkongListPopMenuSetup,
                                 public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CChangkongListPopMenuExt, IChangkongListPopMenuExt, IChangkongListPopMenuSetup, IProvideClassInfo)

    CChangkongListPopMenuExt();
    ~CChangkongListPopMenuExt();

    // --- IChangkongListPopMenuExt ---
    HRESULT STDMETHODCALLTYPE EnableAdminMenu() override;
    HRESULT STDMETHODCALLTYPE DisableAdminMenu() override;
    HRESULT STDMETHODCALLTYPE RegisterMenuExt() override;
    HRESULT STDMETHODCALLTYPE UnregisterMenuExt() override;

    // --- IChangkongListPopMenuSetup ---
    HRESULT STDMETHODCALLTYPE SetChangkongLogic(IConfGroupAndDiscussChangKongLogic* pLogic) override;
    HRESULT STDMETHODCALLTYPE SetGroupInfo(DWORD dwCodeLow, DWORD dwCodeHigh, BOOL bGroup) override;
    HRESULT STDMETHODCALLTYPE SetMemberMicState(DWORD dwUin, BOOL bMicOpen) override;

    // --- the extensions' and the listener's callbacks ---
    HRESULT GroupItem_GetProperties(REFGUID guidKey, BSTR bsTarget, IJMData* pIn, IJMData** ppOut);
    HRESULT GroupItem_OnEvent(REFGUID guidKey, LONG nEvent, IJMData* pItem, IJMData* pData);
    HRESULT ListMenu_GetProperties(REFGUID guidKey, BSTR bsTarget, IJMData* pIn, IJMData** ppOut);
    HRESULT ListMenu_OnEvent(REFGUID guidKey, LONG nEvent, IJMData* pItem, IJMData* pData);
    HRESULT OnCommand_Admin_Change_Room_Mic_State(BOOL bMicStateOpen);
    HRESULT OnIgnoredEvent_SendError(ULONGLONG, DWORD, DWORD) { return S_OK; }
    HRESULT OnIgnoredEvent_ChangeMic(ULONGLONG, BOOL) { return S_OK; }
    HRESULT OnIgnoredEvent_Refuse(ULONGLONG) { return S_OK; }

    BYTE IsQuiet() const { return m_bQuiet; }

private:
    BOOL IsOurGroup(IJMData* pIn, LPCSTR pszKey) const;
    BOOL IsKnownMember(IJMData* pIn) const;
    // The click's steps after the checks: the notice, the command and the report.
    void SwitchRoom(IJMData* pData);
    void ShowWarning(IJMData* pData, BOOL bOpenAll);
    CJMComPtr<IZKFrame> GetMenuHostFrame(IJMData* pData) const;
    LPCWSTR ItemTextId() const;

    CZKElementExtPtr<CChangkongListPopMenuExt> m_spGroupItemExt{this};
    CZKElementExtPtr<CChangkongListPopMenuExt> m_spListMenuExt{this};
    BOOL m_bEnabled = TRUE;
    BYTE m_bQuiet = 0;
    DWORD m_dwCodeLow = 0;
    DWORD m_dwCodeHigh = 0;
    CJMComPtr<IConfGroupAndDiscussChangKongLogic> m_spLogic;
    CConfGroupAndDiscussChangKongLogicEventPtr<CChangkongListPopMenuExt> m_spListener{this};
    std::map<DWORD, BOOL> m_members;
    BOOL m_bGroup = FALSE;
};

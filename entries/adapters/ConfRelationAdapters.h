// The relation adapters of buddy chats, discussions and groups.
#pragma once

#include "entries/adapters/ConfAdapterLogicBase.h"

FOLIO_DEFINE_GUID(CLSID_ConfBuddyAdapterLogic, "{28DF88D4-FA85-4002-B81B-C809CFFFD18E}");
FOLIO_DEFINE_GUID(CLSID_ConfDiscAdapterLogic, "{D221EB70-D55E-43E2-9830-71ADA3ED3D23}");
FOLIO_DEFINE_GUID(CLSID_ConfGroupAdapterLogic, "{332248A1-DF06-4DEE-BBCD-A4C110EB8581}");

// A one-to-one buddy chat.
class CConfBuddyAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfBuddyAdapterLogic();

    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    // The buddy, then the own account.
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    // At once when the chat's quick bar is built; E_NOTIMPL otherwise (the wait for it is not
    // here yet).
    HRESULT STDMETHODCALLTYPE ShowQuickbarExt(BOOL bShow, IZKElement* pContainer) override;

protected:
    void BuildInvitees(CInviteInfo* pInfo) override;
    void DeriveStartReason(CInviteInfo* pInfo) override;
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;
};

// A discussion.
class CConfDiscAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfDiscAdapterLogic();

    // Binds the account and bag, then the session helper.
    HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) override;
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;

protected:
    // The discussion's members, the own account left out.
    void BuildInvitees(CInviteInfo* pInfo) override;
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;
};

// A group.
class CConfGroupAdapterLogic : public CConfAdapterLogicBase {
public:
    CConfGroupAdapterLogic();

    HRESULT STDMETHODCALLTYPE Initialize(DWORD dwUin, IJMData* pParams) override;
    // The window of the session's main control when the bag holds a session, else the chat's.
    HRESULT STDMETHODCALLTYPE GetMainHWnd(HWND* phWnd) override;
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* pName) override;
    // "AVMutex_Group_Audio" whatever the start type.
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetWaitingText(BSTR* pbsText) override;
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** ppList) override;
    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    HRESULT STDMETHODCALLTYPE HideInfoTabBtn(BOOL bHide, IZKElement* pContainer) override;
    HRESULT STDMETHODCALLTYPE ShowRelationPanels(BOOL bShow, IZKElement* pContainer) override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }

protected:
    // The record's invitees go out as they are.
    void BuildInvitees(CInviteInfo*) override {}
    CJMComPtr<IUnknown> WrapHostSidebarLogic(IUnknown* pHostLogic) override;
};

// A new adapter of the session kind (2 buddy, 1 discussion, 3 group) with one reference; null
// for another kind.
CJMComPtr<IConfAdapterLogic> NewRelationAdapter(DWORD dwSessionType);

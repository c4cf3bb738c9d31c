// CConfRelationAdapterMgr: creates each session's own relation adapter and keeps one shared
// adapter per relation (buddy, discussion, group) for the questions asked outside a session.
// UI thread only.
#pragma once

#include "IConfRelationAdapterMgr.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_ConfRelationAdapterMgr, "{453E31CE-BB85-402D-9AF9-15A5143843F9}");

class CConfRelationAdapterMgr : public com::CComObjectRootEx,
                                public com::IDispatchImpl<IJMExtensionProvider>,
                                public IConfRelationAdapterMgr,
                                public com::IProvideClassInfoImpl<> {
public:
    CConfRelationAdapterMgr() = default;
    CConfRelationAdapterMgr(const CConfRelationAdapterMgr&) = delete;
    CConfRelationAdapterMgr& operator=(const CConfRelationAdapterMgr&) = delete;

    FOLIO_COM_MAP(CConfRelationAdapterMgr, IJMExtensionProvider, IJMComponent,
                  com::Via<IDispatch, IJMExtensionProvider>, IConfRelationAdapterMgr, IProvideClassInfo)

    // IJMComponent: the start makes the shared adapters; the stop does nothing.
    HRESULT STDMETHODCALLTYPE Initialize() override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    // IJMExtensionProvider: answers no point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return S_OK; }

    // IConfRelationAdapterMgr
    HRESULT STDMETHODCALLTYPE CreateAdapterLogic(DWORD dwUin, int nSessionType, IConfAdapterLogic** ppLogic,
                                                 IJMData* pParams) override;
    HRESULT STDMETHODCALLTYPE GetRelationAdapter(DWORD dwUin, int nChatType, IConfAdapterLogic** ppLogic) override;
    HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD dwUin, int nChatType, CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(DWORD dwUin, int nChatType, CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetRelationGuid(DWORD dwUin, int nChatType, GUID* pGuid) override;
    HRESULT STDMETHODCALLTYPE CanInviteSessionUsers(tagConfSessionID sessionID, BOOL* pbFlag1, BOOL* pbFlag2) override;
    HRESULT STDMETHODCALLTYPE GetFlag(tagConfSessionID sessionID, int nIndex, BOOL* pbFlag) override;

private:
    // The shared adapter of the chat type (0 buddy, 3 discussion, 1 group), or null.
    IConfAdapterLogic* SharedAdapter(int nChatType) const;
    // ... bound to dwUin (without a bag) first.
    IConfAdapterLogic* BoundSharedAdapter(DWORD dwUin, int nChatType) const;

    CJMComPtr<IConfAdapterLogic> m_spBuddyAdapter;
    CJMComPtr<IConfAdapterLogic> m_spDiscAdapter;
    CJMComPtr<IConfAdapterLogic> m_spGroupAdapter;
};

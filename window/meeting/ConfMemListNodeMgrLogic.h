// The member-list node managers: the plug-in's partner of one host member list during a
// discussion (CConfDiscMemListNodeMgrLogic) or group (CConfGroupMemListNodeMgrLogic)
// conference. A manager answers the list's questions (weights, rows, node data) through its
// element extension, pushes a member's node data when the engine reports a change, owns the
// conference's meeting-control logic and menu item, and turns clicks on a row's microphone
// button into meeting-control commands. UI thread only.
#pragma once

#include "ConfDiscMemListNode.h"
#include "ConfMemberList.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfGroupAndDiscussChangKongLogic.h"
#include "IConfSession.h"
#include "IMemListNodeUILogic.h"
#include "base/ListenerAdapter.h"
#include "base/adapters/YKDiscSidebarExt.h"
#include "base/adapters/ZKListeners.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/ProvideClassInfo.h"

FOLIO_ADAPTER_KIND(CConfMemListNodeEvtSink, IConfMemListNodeEvtSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(RaiseUpdate, (ULONGLONG u64Uin, tagAVGUserInfo * pInfo), (u64Uin, pInfo))
    FOLIO_ADAPTER_CALLBACK(RaiseUpdateSelfMicNoisy, (BOOL bNoisy), (bNoisy))
    FOLIO_ADAPTER_CALLBACK(RaiseResort, (), ())
    FOLIO_ADAPTER_CALLBACK(RegisterExt, (), ())
    FOLIO_ADAPTER_CALLBACK(UnregisterExt, (), ())
};
FOLIO_ADAPTER_PTR(CConfMemListNodeEvtSink);

FOLIO_ADAPTER_KIND(CGroupMouseClickEvent, IGroupMouseClickEvent, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnMouseClickElem, (ULONGLONG u64Uin, DWORD dwReserved, DWORD nEvent),
                           (u64Uin, dwReserved, nEvent))
};
FOLIO_ADAPTER_PTR(CGroupMouseClickEvent);

// What both managers hold and do alike: the session, the engine sink, the meeting-control
// logic and menu, the item id, pushes and clicks.
class CMemListNodeMgrCore {
public:
    // The right to switch members' microphones, as the manager last learnt it.
    BOOL HasRight() const { return m_bHaveRight; }
    const GUID& ItemId() const { return m_guidItem; }

protected:
    CMemListNodeMgrCore();
    ~CMemListNodeMgrCore();

    // Holds the session, registers the engine sink and sets the logic and menu up; E_FAIL
    // without the engine logic (nothing is registered then).
    HRESULT BindSession(DWORD dwUin, IConfSession* pSession, BOOL bGroup, IConfMemListNodeEvtSink* pSink);
    BOOL GetContext(IAVGContext** ppContext) const;
    // Pushes a bag to the list at point under the target.
    void Push(REFGUID point, LPCWSTR pszTarget, IJMData* pData) const;
    // A bag {key = dwUin}, or null.
    static CJMComPtr<IJMData> NewNumberBag(LPCSTR pszKey, DWORD dwUin);
    // Command 17 for a click; only with the right and for a real account.
    HRESULT Click(ULONGLONG u64Uin, DWORD nEvent);
    static BOOL IsSelf(ULONGLONG u64Uin);
    // The menu's setup side; null without a menu.
    CJMComPtr<IChangkongListPopMenuSetup> MenuSetup() const {
        return com::QueryTo<IChangkongListPopMenuSetup>(m_spMenu.p());
    }

    DWORD m_dwUin = 0;
    BOOL m_bHaveRight = FALSE;
    GUID m_guidItem{};
    CJMComPtr<IConfSession> m_spSession;
    CJMComPtr<IConfGroupAndDiscussChangKongLogic> m_spLogic;
    CJMComPtr<IChangkongListPopMenuExt> m_spMenu;
};

class CConfDiscMemListNodeMgrLogic : public com::CComObjectRootEx,
                                     public com::IDispatchImpl<IConfDiscMemListNodeMgrLogic>,
                                     public com::IProvideClassInfoImpl<>,
                                     public CMemListNodeMgrCore {
public:
    FOLIO_COM_MAP(CConfDiscMemListNodeMgrLogic, IConfDiscMemListNodeMgrLogic,
                  com::Via<IConfMemListNodeMgrLogic, IConfDiscMemListNodeMgrLogic>,
                  com::Via<IDispatch, IConfDiscMemListNodeMgrLogic>, IProvideClassInfo)

    CConfDiscMemListNodeMgrLogic();
    ~CConfDiscMemListNodeMgrLogic();

    // --- IConfDiscMemListNodeMgrLogic ---
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwUin, IConfSession* pSession) override;
    HRESULT STDMETHODCALLTYPE StartNodeExt() override;
    HRESULT STDMETHODCALLTYPE StopNodeExt(BOOL bForce) override;

    // --- the engine's sink ---
    HRESULT OnEvt_RaiseUpdate(ULONGLONG u64Uin, tagAVGUserInfo* pInfo);
    HRESULT OnEvt_RaiseUpdateSelfMicNoisy(BOOL bNoisy);
    HRESULT OnEvt_RaiseResort();
    HRESULT OnEvt_RegisterExt();
    HRESULT OnEvt_UnregisterExt();
    // --- the list ---
    HRESULT DiscMemNode_GetProperties(REFGUID guidItem, BSTR bsMethod, IJMData* pIn, IJMData** ppOut);
    HRESULT OnExtMemberNodeCtrlEvt(tagExtMemberNodeCtrlEvt* pEvt, BOOL* pbHandled);
    // --- the rows ---
    HRESULT OnMouseClickElem(ULONGLONG u64Uin, DWORD dwReserved, DWORD nEvent);

    DWORD ComputeUIFlags(ULONGLONG u64Uin, tagAVGUserInfo* pInfo, BYTE* pMicOff) const;
    BOOL BuildNodeData(ULONGLONG u64Uin, ULONGLONG u64Kind, BYTE cUpdateType, IJMData** ppOut);
    BOOL IsRegistered() const { return m_bRegistered; }
    BOOL IsStarted() const { return m_bStarted; }

private:
    void UpdateOwnerRight();
    void RefreshAllUILogic() const;
    BOOL IsHrDiscuss() const;

    CConfMemListNodeEvtSinkPtr<CConfDiscMemListNodeMgrLogic> m_spNodeSink{this};
    BOOL m_bRegistered = FALSE;
    BOOL m_bStarted = FALSE;
    CZKElementExtPtr<CConfDiscMemListNodeMgrLogic> m_spElementExt{this};
    CYKDiscSidebarExtPtr<CConfDiscMemListNodeMgrLogic> m_spSidebarExt{this};
    CGroupMouseClickEventPtr<CConfDiscMemListNodeMgrLogic> m_spClickSink{this};
};

class CConfGroupMemListNodeMgrLogic : public com::CComObjectRootEx,
                                      public com::IDispatchImpl<IConfGroupMemListNodeMgrLogic>,
                                      public com::IProvideClassInfoImpl<>,
                                      public CMemListNodeMgrCore {
public:
    FOLIO_COM_MAP(CConfGroupMemListNodeMgrLogic, IConfGroupMemListNodeMgrLogic,
                  com::Via<IConfMemListNodeMgrLogic, IConfGroupMemListNodeMgrLogic>,
                  com::Via<IDispatch, IConfGroupMemListNodeMgrLogic>, IProvideClassInfo)

    static constexpr DWORD kRegisteredBit = 0x1;

    CConfGroupMemListNodeMgrLogic();
    ~CConfGroupMemListNodeMgrLogic();

    // --- IConfGroupMemListNodeMgrLogic ---
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwGroupUin, IConfSession* pSession) override;
    HRESULT STDMETHODCALLTYPE SetExtPointId(GUID guidPoint) override;

    // --- the engine's sink ---
    HRESULT OnEvt_RaiseUpdate(ULONGLONG u64Uin, tagAVGUserInfo* pInfo);
    HRESULT OnEvt_RaiseUpdateSelfMicNoisy(BOOL bNoisy);
    HRESULT OnEvt_RaiseResort();
    HRESULT OnEvt_RegisterExt();
    HRESULT OnEvt_UnregisterExt();
    // --- the list ---
    HRESULT GroupMemNode_GetProperties(REFGUID guidItem, BSTR bsMethod, IJMData* pIn, IJMData** ppOut);
    // --- the rows ---
    HRESULT OnMouseClickElem(ULONGLONG u64Uin, DWORD dwReserved, DWORD nEvent);

    DWORD ComputeUIFlags(ULONGLONG u64Uin, tagAVGUserInfo* pInfo, BYTE* pMicOff) const;
    BOOL IsRegistered() const { return (m_dwRegistered & kRegisteredBit) != 0 ? TRUE : FALSE; }

private:
    // The right of the group's creator or administrators, from the host's group data.
    void UpdateGroupRight();

    CConfMemListNodeEvtSinkPtr<CConfGroupMemListNodeMgrLogic> m_spNodeSink{this};
    CZKElementExtPtr<CConfGroupMemListNodeMgrLogic> m_spElementExt{this};
    CGroupMouseClickEventPtr<CConfGroupMemListNodeMgrLogic> m_spClickSink{this};
    GUID m_guidPoint{};
    DWORD m_dwRegistered = 0;
    int m_nSelfMicCount = 1;
};

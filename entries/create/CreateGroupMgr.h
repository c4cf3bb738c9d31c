// CCreateGroupMgr: the two-person to multi-person upgrade of a buddy conference. It opens the
// contact chooser with the own account and the buddy, creates a group of the chosen contacts
// and 1500 ms later starts the buddy conference's successor in it, the buddy joining without a
// prompt. One request at a time: a new one waits until the chooser, the creation and the
// pending start of the last one are all done. A host component handed out as a service. UI
// thread only.
#pragma once

#include "ICreateGroupMgr.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/JMCallback.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/create/CreateMgrAdapters.h"
#include "entries/create/CreateMgrCommon.h"
#include "hearth/JMCore.h"

FOLIO_DEFINE_GUID(CLSID_CreateGroupMgr, "{98E9ADE1-7D9C-48F8-9B1C-E38186ED3C2C}");
// The interface under which the manager hands itself to the host as the new group's parent.
FOLIO_DEFINE_GUID(IID_CreateGroupParentWnd, "{070D8469-C7A1-489A-ADCD-B234CE528731}");

class CCreateGroupMgr : public com::CComObjectRootEx,
                        public com::IDispatchImpl<ICreateGroupMgr>,
                        public com::IDispatchImpl<IJMExtensionProvider>,
                        public com::IProvideClassInfoImpl<> {
public:
    CCreateGroupMgr();
    ~CCreateGroupMgr();
    CCreateGroupMgr(const CCreateGroupMgr&) = delete;
    CCreateGroupMgr& operator=(const CCreateGroupMgr&) = delete;

    FOLIO_COM_MAP(CCreateGroupMgr, ICreateGroupMgr, com::Via<IDispatch, ICreateGroupMgr>, IJMExtensionProvider,
                  IJMComponent, IProvideClassInfo)

    // ICreateGroupMgr
    HRESULT STDMETHODCALLTYPE StartCreateEx(DWORD dwToEndUin, IConfCreateGroupSink* pRequester,
                                            tagLastConfStatus* pStatus) override;

    // IJMComponent and IJMExtensionProvider: nothing to do, no point answered.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return S_OK; }

    // TRUE while the chooser, a creation or a pending start of the last request is outstanding.
    BOOL IsBusy() const { return m_bSelPanelOpened || m_bCreating || m_pending.IsSet(); }

    // The selection field rule: a decimal name, or a decimal part before the first "_d" found
    // at a position above 0.
    static BOOL IsMemberField(LPCWSTR pszName);

private:
    HRESULT OnSelContInitFrame(IZKElement* pFrame);
    HRESULT OnSelContSetData(IJMData* pSelection);
    HRESULT OnGFEvtSelContClose(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnCreateGroupCallback(LONG nResult, IJMData* pData);
    HRESULT OnTimer(DWORD dwTimerId);

    // The request being served.
    struct tagRequest {
        DWORD dwReserved = 0;
        DWORD dwToEndUin = 0;
        BOOL bCancelStartSession = FALSE;
        tagLastConfStatus status;
        CJMComPtr<IJMArray> spMembers;
    };
    void ResetRequest();
    // Shows the creation's failure in a box without parent.
    static void ShowFailBox(LPCWSTR pszText);

    CJMTimerCallbackPtr<CCreateGroupMgr> m_spTimer{this};
    CZKEventListenerHelper<CCreateGroupMgr> m_listenerHelper{this};
    CSelectContactPanelSinkPtr<CCreateGroupMgr> m_spChooserSink{this};
    CJMComPtr<IConfCreateGroupSink> m_spRequester;
    CJMCallbackPtr<CCreateGroupMgr> m_spCreateCallback{this};
    tagRequest m_request;
    CreateMgr::tagPendingStart m_pending;
    BOOL m_bSelPanelOpened = FALSE;
    // A creation was asked for and has no answer yet.
    BOOL m_bCreating = FALSE;
};

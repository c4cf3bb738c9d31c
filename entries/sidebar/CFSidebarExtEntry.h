// CCFSidebarExtEntry: the conference marquee of a discussion chat's sidebar, the strip that
// tells the members that a conference runs in the discussion and lets them join. The control
// is the discussion session's sidebar logic's; the entry finds or makes the session, asks the
// logic for the control and sizes the panel that holds it.
//
// The marquee shows what the discussion's room record knows. A missing record, or one marked
// as needing data, makes the entry fetch the discussion's application information (command
// job 0x360, at most one pending per discussion) and store what comes back in the record.
// Every room-record change and the user's own coming online refresh the item.
//
// Created at the audio/video plug-in level; no IJMComponent: its listeners are registered when
// it is made and everything goes when it goes. UI thread only.
#pragma once

#include "AVGKey2CsJobMgr.h"
#include "ConfSessionID.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "base/adapters/JMCallbackKey.h"
#include "base/adapters/JMContactIMStatusEvtExt.h"
#include "base/adapters/ZKListeners.h"
#include "calyx/AVExtensionEntry.h"
#include "calyx/AppCs0x360.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

FOLIO_DEFINE_GUID(CLSID_CFSidebarExtEntry, "{9B143B3B-9CC8-42E2-9DE4-FE17A54DFDA1}");

// Its id is also the marquee item's id in the host's sidebar.
struct ICFSidebarExtEntry : IAVExtensionEntry {};
FOLIO_DECLARE_IID(ICFSidebarExtEntry, "{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}");

class CCFSidebarExtEntry : public com::CComObjectRootEx,
                           public ICFSidebarExtEntry,
                           public com::IProvideClassInfoImpl<> {
public:
    // The size the marquee's panel asks of its holders.
    static constexpr LPCWSTR kMinWidth = L"192";
    // The notification of the size wishes to the sidebar control.
    static constexpr DWORD kSizeNotification = 1012;

    CCFSidebarExtEntry();
    ~CCFSidebarExtEntry();
    CCFSidebarExtEntry(const CCFSidebarExtEntry&) = delete;
    CCFSidebarExtEntry& operator=(const CCFSidebarExtEntry&) = delete;

    FOLIO_COM_MAP(CCFSidebarExtEntry, ICFSidebarExtEntry, com::Via<IAVExtensionEntry, ICFSidebarExtEntry>,
                  IProvideClassInfo)

    // The marquee item's listener, whatever is asked.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID point, REFGUID key, IJMData* param, IUnknown** out) override;

    // --- the marquee item ---
    HRESULT GetProperties(REFGUID guidItem, BSTR bsName, IJMData* pIn, IJMData** ppOut);
    HRESULT GetControl(REFGUID guidItem, BSTR bsName, IJMData* pIn, IZKElement* pParent, IZKControl** ppControl);
    HRESULT OnEvent(REFGUID guidItem, LONG nEvent, IJMData* pData, IJMData* pQuery);

    // --- the application information ---
    // TRUE unless the discussion's room record exists and is not marked as needing data.
    BOOL NeedFetchAppInfo(DWORD dwUin, int nChatType);
    // E_FAIL while a fetch of the chat is pending or when the job cannot be sent.
    HRESULT FetchAppInfo(DWORD dwUin, int nChatType);
    HRESULT FetchAppInfo_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);
    // A fetch of the chat waits for its reply.
    bool IsFetchPending(DWORD dwUin, int nChatType) const;

    // --- the listeners ---
    HRESULT OnAppInfoUpdate(tagConfSessionID sessionID, IConfRoomInfo* pRoomInfo);
    HRESULT OnContactIMStatusEvt(int nType, DWORD dwUin, IJMData* pData);

    // Asks the host to refresh the marquee item.
    static void RefreshMarquee();

private:
    // Stores the elements of a reply with data, each in the room record of its discussion.
    void SaveAppInfos(DWORD dwUin, int nChatType, IJMData* pReply);
    // The size wishes of a control the sidebar shows: to the chat's plug-in panel and, through
    // the sidebar control, to the host.
    void NotifySidebarSize(IZKControl* pControl);

    CZKElementExtPtr<CCFSidebarExtEntry> m_spElementExt{this};
    CAVGKey2CsJobMgrT<tagConfSessionID, AppCs0x360::CCsJob> m_jobs;
    CJMCallbackKeyPtr<CCFSidebarExtEntry> m_spJobCallback{this};
    CConfRoomInfoExtPtr<CCFSidebarExtEntry> m_spRoomInfoListener{this};
    CJMContactIMStatusEvtExtPtr<CCFSidebarExtEntry> m_spContactStatusListener{this};
};

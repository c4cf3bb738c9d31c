/*
 * Plays the host's side of a group's application box with four small COM objects: two services and
 * two broadcast listeners. The constructor creates them, hands the timeline to the two that log
 * and registers all four at the core; calls from the plug-in then land in a vector inside the
 * object concerned. The setters change what the pre-check and the main-user listener answer from
 * the next call on, and the getters expose the vectors. The core is held by reference and has to
 * outlive this object, whose destructor still calls it.
 */
#include "GroupAppParts.h"

#include "com/ComObject.h"
#include "HostCore.h"
#include "Timeline.h"
#include "vovido/GroupChatExt.h"

namespace host {

namespace {

class CPreCheck : public com::CComObjectRootEx, public GroupAVPreCheck {
public:
    FOLIO_COM_MAP(CPreCheck, GroupAVPreCheck)
    HRESULT STDMETHODCALLTYPE PreCheck(DWORD dwValue, DWORD dwGroupUin, BOOL* pbContinue, BOOL bAudio) override {
        // The call is recorded before the answer is written, so it counts even when pbContinue is
        // null.
        calls.push_back({dwValue, dwGroupUin, bAudio});
        if (pbContinue != nullptr) *pbContinue = bContinue;
        return S_OK;
    }
    BOOL bContinue = TRUE;
    std::vector<PreCheckCall> calls;
};

class CUnread : public com::CComObjectRootEx, public IGroupAppUnreadExt {
public:
    FOLIO_COM_MAP(CUnread, IGroupAppUnreadExt)
    HRESULT STDMETHODCALLTYPE OnGroupAppUnreadUpdate(ULONGLONG ul64GroupCode, ULONGLONG ul64AppId, ULONGLONG ul64Count,
                                                     ULONGLONG ul64Value1, ULONGLONG ul64Value2) override {
        updates.push_back({ul64GroupCode, ul64AppId, ul64Count, ul64Value1, ul64Value2});
        if (pTimeline != nullptr)
            pTimeline->Add("group app", "badge of application " + std::to_string(ul64AppId) + " of group code " +
                                            std::to_string(ul64GroupCode) + ": " + std::to_string(ul64Count));
        return S_OK;
    }
    std::vector<UnreadUpdate> updates;
    CTimeline* pTimeline = nullptr;
};

class CMainUser : public com::CComObjectRootEx, public IGVideoMainUserExt {
public:
    FOLIO_COM_MAP(CMainUser, IGVideoMainUserExt)
    HRESULT STDMETHODCALLTYPE OnGVideoHadMainUser(DWORD dwGroupUin, BOOL* pbHas) override {
        queries.push_back(dwGroupUin);
        // The flag is only raised here: when bHas is FALSE the caller's value stays, so a TRUE
        // from another listener of the same broadcast is not wiped.
        if (pbHas != nullptr && bHas) *pbHas = TRUE;
        return S_OK;
    }
    BOOL bHas = FALSE;
    std::vector<DWORD> queries;
};

class CLauncher : public com::CComObjectRootEx, public AppLauncher {
public:
    FOLIO_COM_MAP(CLauncher, AppLauncher)
    HRESULT STDMETHODCALLTYPE StartApp(DWORD dwAppId, DWORD dwValue, DWORD dwGroupUin, DWORD dwTime,
                                       IJMData* pData) override {
        // The mode starts at -1 and changes only for a field of the exact type byte: a byte 2
        // gives 2, whereas a DWORD 2 or a null bag leaves -1. That keeps an absent mode apart from
        // mode 0.
        LauncherStart start{dwAppId, dwValue, dwGroupUin, dwTime, -1};
        BYTE mode = 0;
        if (pData != nullptr && pData->IsFieldType("uint8_pyx_mode", JMDT_Byte) == S_OK &&
            SUCCEEDED(pData->GetByte("uint8_pyx_mode", &mode)))
            start.nPyxMode = mode;
        starts.push_back(start);
        if (pTimeline != nullptr)
            pTimeline->Add("group app", "launcher starts application " + std::to_string(dwAppId) + " for group " +
                                            std::to_string(dwGroupUin) + " (mode " + std::to_string(start.nPyxMode) +
                                            ")");
        return S_OK;
    }
    std::vector<LauncherStart> starts;
    CTimeline* pTimeline = nullptr;
};

}  // namespace

// Defined here so that the header needs none of the COM classes; the unique_ptr to it therefore
// needs the constructor and destructor in this source file too.
struct CGroupAppParts::Objects {
    CJMComPtr<com::CComObjectNoLock<CPreCheck>> spPreCheck;
    CJMComPtr<com::CComObjectNoLock<CUnread>> spUnread;
    CJMComPtr<com::CComObjectNoLock<CMainUser>> spMainUser;
    CJMComPtr<com::CComObjectNoLock<CLauncher>> spLauncher;
};

CGroupAppParts::CGroupAppParts(CHostCore& core, CTimeline* pTimeline)
    : m_core(core), m_pObjects(std::make_unique<Objects>()) {
    com::MakeObject(m_pObjects->spPreCheck);
    com::MakeObject(m_pObjects->spUnread);
    com::MakeObject(m_pObjects->spMainUser);
    com::MakeObject(m_pObjects->spLauncher);
    // The timeline is set before anything is registered, so the first call that arrives can
    // already be logged.
    m_pObjects->spLauncher->pTimeline = pTimeline;
    m_pObjects->spUnread->pTimeline = pTimeline;
    m_core.NameGuid(com::IidOf<GroupAVPreCheck>(), "GroupAVPreCheck");
    m_core.NameGuid(com::IidOf<AppLauncher>(), "AppLauncher");
    m_core.NameGuid(com::IidOf<IGroupAppUnreadExt>(), "IGroupAppUnreadExt");
    m_core.NameGuid(com::IidOf<IGVideoMainUserExt>(), "IGVideoMainUserExt");
    m_core.RegisterService(com::IidOf<AppLauncher>(), m_pObjects->spLauncher->GetUnknown());
    m_core.RegisterService(com::IidOf<GroupAVPreCheck>(), m_pObjects->spPreCheck->GetUnknown());
    m_core.RegisterExtension(com::IidOf<IGroupAppUnreadExt>(), GUID_NULL, nullptr, m_pObjects->spUnread->GetUnknown());
    m_core.RegisterExtension(com::IidOf<IGVideoMainUserExt>(), GUID_NULL, nullptr,
                             m_pObjects->spMainUser->GetUnknown());
}

CGroupAppParts::~CGroupAppParts() {
    m_core.UnregisterService(com::IidOf<GroupAVPreCheck>());
    m_core.UnregisterService(com::IidOf<AppLauncher>());
    // A point may have several listeners, so an extension is taken back by interface and object, a
    // service by interface alone. This runs in the destructor's body, while m_pObjects still holds
    // the objects.
    m_core.UnregisterExtension(com::IidOf<IGroupAppUnreadExt>(), m_pObjects->spUnread->GetUnknown());
    m_core.UnregisterExtension(com::IidOf<IGVideoMainUserExt>(), m_pObjects->spMainUser->GetUnknown());
}

void CGroupAppParts::SetPreCheckAnswer(BOOL bContinue) { m_pObjects->spPreCheck->bContinue = bContinue; }
// The reference shows the live vector, which grows with later calls; copy it to compare before and
// after.
const std::vector<PreCheckCall>& CGroupAppParts::PreChecks() const { return m_pObjects->spPreCheck->calls; }
const std::vector<UnreadUpdate>& CGroupAppParts::UnreadUpdates() const { return m_pObjects->spUnread->updates; }
void CGroupAppParts::ClearUnreadUpdates() { m_pObjects->spUnread->updates.clear(); }
void CGroupAppParts::SetMainUser(BOOL bHas) { m_pObjects->spMainUser->bHas = bHas; }
const std::vector<DWORD>& CGroupAppParts::MainUserQueries() const { return m_pObjects->spMainUser->queries; }

}  // namespace host

namespace host {

const std::vector<LauncherStart>& CGroupAppParts::LauncherStarts() const { return m_pObjects->spLauncher->starts; }

}  // namespace host

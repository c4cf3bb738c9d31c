// The discussion and group relation adapters' session work: every slot of both as one table,
// the member-add action, the panels they refresh, the special logic, the session helpers they
// bind, and the group's member list of the conference's own window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfLogic.h"
#include "MainWinFakes.h"
#include "ConfMemberList.h"
#include "base/CoreUtil.h"
#include "ConfStubs.h"
#include "ConfWindowCtrl.h"
#include "DiscussEventRecorder.h"
#include "HostFixture.h"
#include "IConfAdapterLogic.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfEntryServiceMgr.h"
#include "IGroupSelectContactExt.h"
#include "IJMDiscussEventExt.h"
#include "HostFrameworkObjects.h"
#include "ClassAliases.h"
#include "calyx/AppCs0x01_0x02.h"
#include "entries/adapters/ConfRelationAdapters.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/sim.h"
#include "signalling/ConfEntryServiceMgr.h"
#include "tiller/ChatFrameEventSim.h"
#include "tiller/sim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

// Three different numbers, so a uin in a recorded call shows which of the account, the discussion
// and the group reached it.
constexpr DWORD kSelf = 10001;
constexpr DWORD kDisc = 40001;
constexpr DWORD kGroup = 30001;

// Widens the text char by char, which is enough for the plain ASCII of a GUID literal.
GUID GuidOf(const char* pszText) {
    GUID guid = GUID_NULL;
    com::ParseGuid(std::wstring(pszText, pszText + std::char_traits<char>::length(pszText)), guid);
    return guid;
}

// The session's sidebar logic as the group adapter sees it: the parents it was asked with.
class CSidebarLogicProbe : public com::CComObjectRootEx, public com::IDispatchImpl<IConfSidebarLogic> {
public:
    // IConfBaseLogic and IDispatch are both answered through IConfSidebarLogic, so a caller that
    // asks for the base interface still lands on this probe.
    FOLIO_COM_MAP(CSidebarLogicProbe, IConfSidebarLogic, com::Via<IConfBaseLogic, IConfSidebarLogic>,
                  com::Via<IDispatch, IConfSidebarLogic>)
    std::vector<IZKElement*> parents;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return S_OK; }
    // Notes the parent as a bare address, null included, and then fails without writing the out
    // pointer. The adapter therefore gets no sidebar to work with, and the tests look at the
    // question asked rather than at its answer.
    HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement* pParent, IZKControl**) override {
        parents.push_back(pParent);
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE HideAutoTip() override { return S_OK; }
};

// A session that has a sidebar logic or none.
class CSessionWithSidebar : public folio::test::CConfSessionStub {
public:
    CJMComPtr<CSidebarLogicProbe> spSidebar;
    // Answers for the sidebar key alone and clears the out pointer before any failure.
    // QueryInterface adds the reference that the caller receives. Tests swap spSidebar between
    // calls to give the same session a logic or take it away.
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** ppLogic) override {
        if (ppLogic == nullptr) return E_POINTER;
        *ppLogic = nullptr;
        if (key != com::IidOf<IConfSidebarLogic>() || !spSidebar) return E_FAIL;
        return spSidebar->QueryInterface(com::IidOf<IUnknown>(), reinterpret_cast<void**>(ppLogic));
    }
};

// What takes the special logic, and what takes a member list's data.
class CSpecialLogicTarget : public com::CComObjectRootEx, public IConfSpecialLogicTarget {
public:
    FOLIO_COM_MAP(CSpecialLogicTarget, IConfSpecialLogicTarget)
    std::vector<CJMComPtr<IConfBaseLogic>> logics;
    // Keeps a reference to each logic. Two logics can then be told apart by address, because the
    // first one stays alive and its memory cannot be reused for the second.
    HRESULT STDMETHODCALLTYPE SetSpecialLogic(IConfBaseLogic* pLogic) override {
        logics.emplace_back(pLogic);
        return S_OK;
    }
};
class CMemStateProbe : public com::CComObjectRootEx, public com::IDispatchImpl<ICFMemStateLogic> {
public:
    FOLIO_COM_MAP(CMemStateProbe, ICFMemStateLogic, com::Via<IDispatch, ICFMemStateLogic>)
    std::vector<CJMComPtr<IUnknown>> data;
    HRESULT STDMETHODCALLTYPE AttachInfoPanel(IZKElement*, LONG, IJMData*) override { return S_OK; }
    // Stores whatever arrives, even null, so an empty vector means that the call was not made at
    // all.
    HRESULT STDMETHODCALLTYPE SetMemberListData(IUnknown* pData) override {
        data.emplace_back(pData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSessionID(const tagConfSessionID*) override { return S_OK; }
};

// The listeners of the member-add action.
using CDiscussListener = folio::test::CDiscussEventRecorder;
class CSelectContactListener : public com::CComObjectRootEx, public IGroupSelectContactExt {
public:
    FOLIO_COM_MAP(CSelectContactListener, IGroupSelectContactExt)
    std::vector<DWORD> groups;
    HRESULT STDMETHODCALLTYPE OnGShowSelectContact(DWORD dwGroupUin) override {
        groups.push_back(dwGroupUin);
        return S_OK;
    }
};

// The discussion's node manager as the flag manager makes it.
class CDiscNodeMgrProbe : public com::CComObjectRootEx, public com::IDispatchImpl<IConfDiscMemListNodeMgrLogic> {
public:
    FOLIO_COM_MAP(CDiscNodeMgrProbe, IConfDiscMemListNodeMgrLogic)
    HRESULT STDMETHODCALLTYPE StartNodeExt() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StopNodeExt(BOOL) override { return S_OK; }
    // Static because the flag manager makes the object through a plain function and the test holds
    // no pointer to it. The entries outlive each probe, so the fixture clears them at both ends.
    // The sessions are bare addresses, kept for comparison.
    static inline std::vector<std::pair<DWORD, IConfSession*>> inits;
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwDiscUin, IConfSession* pSession) override {
        inits.push_back({dwDiscUin, pSession});
        return S_OK;
    }
    // Has the signature that SetDiscMemListNodeMgrCreator takes. The local pointer drops its
    // reference on return, so the added one is what the caller owns; without it the object would
    // be gone before it could be used.
    static HRESULT Create(IUnknown** ppMgr) {
        CJMComPtr<com::CComObjectNoLock<CDiscNodeMgrProbe>> sp;
        const HRESULT hr = com::MakeObject(sp);
        if (FAILED(hr)) return hr;
        *ppMgr = sp->GetUnknown();
        (*ppMgr)->AddRef();
        return S_OK;
    }
};

// The group's node manager as the adapter drives it, made through the window objects' seam.
class CGroupNodeMgrProbe : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupMemListNodeMgrLogic> {
public:
    FOLIO_COM_MAP(CGroupNodeMgrProbe, IConfGroupMemListNodeMgrLogic)
    ~CGroupNodeMgrProbe() { host::AddHostObjectCall("GroupMemListNodeMgr.Release " + std::to_string(m_dwGroupUin)); }
    // Remembers the uin so that the destructor can log whose manager went. Bound to group 30001
    // with a session, the probe logs "GroupMemListNodeMgr.InitNodeMgr 30001,session" now and
    // "GroupMemListNodeMgr.Release 30001" at its end.
    HRESULT STDMETHODCALLTYPE InitNodeMgr(DWORD dwGroupUin, IConfSession* pSession) override {
        m_dwGroupUin = dwGroupUin;
        host::AddHostObjectCall("GroupMemListNodeMgr.InitNodeMgr " + std::to_string(dwGroupUin) +
                        (pSession != nullptr ? ",session" : ",none"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetExtPointId(GUID guidPoint) override {
        host::AddHostObjectCall("GroupMemListNodeMgr.SetExtPointId " + com::FormatGuidA(guidPoint));
        return S_OK;
    }
    // Other window objects come from the host core as without a creator.
    static HRESULT Create(REFCLSID clsid, REFIID riid, void** ppv);

private:
    // Stays 0 until InitNodeMgr, so a manager that is released without having been bound logs
    // "Release 0".
    DWORD m_dwGroupUin = 0;
};

// The independent list's event handler as the adapter drives it.
class CIndListHandlerProbe : public com::CComObjectRootEx, public IConfIndMemListEvtHandler {
public:
    FOLIO_COM_MAP(CIndListHandlerProbe, IConfIndMemListEvtHandler)
    ~CIndListHandlerProbe() { host::AddHostObjectCall("IndMemListEvtHandler.Release"); }
    // The call is logged before the list is judged, so an Init without a member list leaves its
    // trace and still fails.
    HRESULT STDMETHODCALLTYPE Init(DWORD dwGroupUin, IZKElement* pMemberList, IUnknown* pTitle) override {
        host::AddHostObjectCall("IndMemListEvtHandler.Init " + std::to_string(dwGroupUin) + "," + NameOf(pMemberList) +
                                  "," + NameOf(pTitle));
        return pMemberList != nullptr ? S_OK : E_FAIL;
    }
    void STDMETHODCALLTYPE SetTitleElement(IUnknown* pTitle) override {
        host::AddHostObjectCall("IndMemListEvtHandler.SetTitleElement " + NameOf(pTitle));
    }
    // Turns an element into the word used in the log: "none" if the object is no IZKElement,
    // "unnamed" if its name is empty, else the name. The name is narrowed char by char, which fits
    // the ASCII names that these tests use.
    static std::string NameOf(IUnknown* pElement) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
        if (!spElement) return "none";
        const std::wstring name = zk::sim::StateOf(spElement).name;
        return name.empty() ? "unnamed" : std::string(name.begin(), name.end());
    }
};

// Stands in for the creation of window objects and sorts by class: the independent list's handler
// and the group's node manager become probes, and the rest goes to the core. In both probe
// branches the reference from QueryInterface is the one that survives the local pointer.
HRESULT CGroupNodeMgrProbe::Create(REFCLSID clsid, REFIID riid, void** ppv) {
    if (clsid == CLSID_ConfGroupIndMemListEvtHandler) {
        CJMComPtr<com::CComObjectNoLock<CIndListHandlerProbe>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, ppv);
    }
    // The && binds tighter than the ?:, so the core's creation counts as S_OK when it reports
    // success and also delivers a pointer.
    if (clsid != CLSID_ConfGroupMemListNodeMgrLogic)
        return Util::Core::CreateObject(clsid, riid, ppv) && *ppv != nullptr ? S_OK : E_FAIL;
    CJMComPtr<com::CComObjectNoLock<CGroupNodeMgrProbe>> sp;
    const HRESULT hr = com::MakeObject(sp);
    return FAILED(hr) ? hr : sp->QueryInterface(riid, ppv);
}

class DiscGroupAdaptersTest : public HostFixture {
public:
    DiscGroupAdaptersTest() {
        keelson::sim::Reset();
        tiller::sim::Reset();
        host::ClearHostObjectCalls();
        // Set after the resets above, so they cannot undo it.
        keelson::sim::SetSelfUin(kSelf);
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        host::OfferHostMemberListObjects(Core());
        com::MakeObject(m_spSession);
        com::MakeObject(m_spSidebar);
        m_spSession->spSidebar = m_spSidebar.p();
        m_spBag = Util::Data::NewData();
        // The bag is how an adapter learns of its session. SessionOf() reads the same entry back
        // under the same key.
        m_spBag->SetPtr("pConfSession", static_cast<IConfSession*>(m_spSession.p()));
        CDiscNodeMgrProbe::inits.clear();
        // In place before a test makes an adapter, because a group adapter already creates and
        // binds its node manager in Initialize.
        Folio::SetWindowObjectCreator(&CGroupNodeMgrProbe::Create);
    }
    ~DiscGroupAdaptersTest() override {
        // Both creators are set process-wide, so they are taken back here for the next test. The
        // discussion's one is set by a single test, but clearing it here covers that test even
        // when it ends early at a failed assertion.
        Folio::SetWindowObjectCreator(nullptr);
        Folio::SetDiscMemListNodeMgrCreator(nullptr);
        // The entries hold bare addresses of a session that goes away with this fixture.
        CDiscNodeMgrProbe::inits.clear();
        Core().Shutdown();
        keelson::sim::Reset();
        tiller::sim::Reset();
    }

    // Makes an adapter for the relation and initialises it with its uin: 30001 for kSessionGroup,
    // 40001 for any other type. When the bag holds a session, Initialize also binds it, so the
    // calls of that binding are in the log before the test's own first step. A null pParams stands
    // for an adapter without a bag.
    CJMComPtr<IConfAdapterLogic> Adapter(DWORD dwSessionType, IJMData* pParams) {
        CJMComPtr<IConfAdapterLogic> sp = NewRelationAdapter(dwSessionType);
        if (sp) sp->Initialize(dwSessionType == kSessionGroup ? kGroup : kDisc, pParams);
        return sp;
    }
    CJMComPtr<IConfAdapterLogic> Group() { return Adapter(kSessionGroup, m_spBag); }
    // The stand-ins' calls since the last look, that begin with one of the prefixes.
    std::vector<std::string> Calls(std::initializer_list<const char*> prefixes) {
        // Copies the matching calls and then empties the whole log, so calls that match no prefix
        // are dropped as well and a later look cannot find them. A call is added once per matching
        // prefix, so the prefixes of one look should not overlap.
        std::vector<std::string> out;
        for (const std::string& call : host::HostObjectCalls())
            for (const char* prefix : prefixes)
                if (call.rfind(prefix, 0) == 0) out.push_back(call);
        host::ClearHostObjectCalls();
        return out;
    }
    // Goes through the bag and QueryTo, so the address is the IConfSession that an adapter would
    // get. The result carries no reference; for m_spBag the session is kept alive by m_spSession.
    static IConfSession* SessionOf(IJMData* pBag) {
        CJMComPtr<IUnknown> sp;
        pBag->GetPtr("pConfSession", &sp);
        return com::QueryTo<IConfSession>(sp.p()).p();
    }

    // Holds the session for the whole test, which keeps the addresses in CDiscNodeMgrProbe::inits
    // comparable.
    CJMComPtr<com::CComObjectNoLock<CSessionWithSidebar>> m_spSession;
    CJMComPtr<com::CComObjectNoLock<CSidebarLogicProbe>> m_spSidebar;
    CJMComPtr<IJMData> m_spBag;
};

// --- every slot ------------------------------------------------------------------------------

TEST_F(DiscGroupAdaptersTest, EverySlotOfBothAdaptersAnswersAsItsRelationSays) {
    using Call = std::function<HRESULT(IConfAdapterLogic*)>;
    // One slot with the result expected from each relation. The calls mostly pass null, so many
    // rows show how a slot answers a missing out pointer; GetMainHWnd, for one, gives S_OK for the
    // discussion and E_INVALIDARG for the group.
    struct Row {
        const char* slot;
        Call call;
        HRESULT hrDisc;
        HRESULT hrGroup;
    };
    // Shared by the flag rows. The two one-to-one rows fold "S_OK and the flag is FALSE" into S_OK
    // and anything else into E_FAIL, so a single HRESULT column can check both the result and the
    // value.
    BOOL b = FALSE;
    const Row rows[] = {
        {"Reserved", [](IConfAdapterLogic* p) { return p->Reserved(); }, S_OK, S_OK},
        {"Initialize", [&](IConfAdapterLogic* p) { return p->Initialize(1, m_spBag); }, S_OK, S_OK},
        {"GetChatFrameWin", [](IConfAdapterLogic* p) { return p->GetChatFrameWin(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"GetMainHWnd", [](IConfAdapterLogic* p) { return p->GetMainHWnd(nullptr); }, S_OK, E_INVALIDARG},
        {"InviteUsers", [](IConfAdapterLogic* p) { return p->InviteUsers(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"OnAddMember", [](IConfAdapterLogic* p) { return p->OnAddMember(nullptr); }, S_OK, S_OK},
        {"UpdateAVPanel", [](IConfAdapterLogic* p) { return p->UpdateAVPanel(); }, S_OK, S_OK},
        {"SelectSidebarConfTab", [](IConfAdapterLogic* p) { return p->SelectSidebarConfTab(); }, E_NOTIMPL, S_OK},
        {"GetDisplayName", [](IConfAdapterLogic* p) { return p->GetDisplayName(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"GetMutexText", [](IConfAdapterLogic* p) { return p->GetMutexText(nullptr, 1); }, E_INVALIDARG, E_INVALIDARG},
        {"GetWaitingText", [](IConfAdapterLogic* p) { return p->GetWaitingText(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"GetMemberList", [](IConfAdapterLogic* p) { return p->GetMemberList(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"RequestRoom", [](IConfAdapterLogic* p) { return p->RequestRoom(nullptr, 1, nullptr); }, E_INVALIDARG,
         E_INVALIDARG},
        {"GetOneToOneFlag", [&](IConfAdapterLogic* p) { return p->GetOneToOneFlag(&b) == S_OK && !b ? S_OK : E_FAIL; },
         S_OK, S_OK},
        {"GetOneToOneFlag2", [&](IConfAdapterLogic* p) { return p->GetOneToOneFlag2(&b) == S_OK && !b ? S_OK : E_FAIL; },
         S_OK, S_OK},
        {"GetTopbarExtId", [](IConfAdapterLogic* p) { return p->GetTopbarExtId(nullptr); }, E_INVALIDARG, E_INVALIDARG},
        {"GetFlag", [&](IConfAdapterLogic* p) { return p->GetFlag(3, &b); }, E_FAIL, E_FAIL},
        {"HideInfoTabBtn", [](IConfAdapterLogic* p) { return p->HideInfoTabBtn(TRUE, nullptr); }, E_NOTIMPL,
         E_INVALIDARG},
        {"ShowQuickbarExt", [](IConfAdapterLogic* p) { return p->ShowQuickbarExt(TRUE, nullptr); }, S_OK, S_OK},
        {"ShowRelationPanels", [](IConfAdapterLogic* p) { return p->ShowRelationPanels(TRUE, nullptr); }, E_NOTIMPL,
         E_INVALIDARG},
        {"WrapSidebarLogic", [](IConfAdapterLogic* p) { return p->WrapSidebarLogic(nullptr); }, E_INVALIDARG,
         E_INVALIDARG},
        {"CreateGoBackBtn", [](IConfAdapterLogic* p) { return p->CreateGoBackBtn(nullptr); }, S_OK, S_OK},
        {"CreateSpecialLogic", [](IConfAdapterLogic* p) { return p->CreateSpecialLogic(nullptr); }, E_INVALIDARG,
         E_INVALIDARG},
        {"BindSession", [](IConfAdapterLogic* p) { return p->BindSession(); }, S_OK, S_OK},
        {"AttachMemberList", [](IConfAdapterLogic* p) { return p->AttachMemberList(nullptr, nullptr); }, E_FAIL,
         E_FAIL},
        {"ShowIndWndMemberList", [](IConfAdapterLogic* p) { return p->ShowIndWndMemberList(TRUE, 1, nullptr, nullptr); },
         E_NOTIMPL, E_FAIL},
        {"Uninitialize", [](IConfAdapterLogic* p) { return p->Uninitialize(); }, E_NOTIMPL, S_OK},
    };
    // Checked at compile time: a row added or dropped stops the build until the number is changed
    // as well.
    static_assert(std::size(rows) == 27, "one row per slot of IConfAdapterLogic");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.slot);
        // Each row gets a fresh adapter, so a call that changes its adapter, such as Uninitialize
        // or the second Initialize with uin 1, has no effect on the rows after it.
        EXPECT_EQ(row.call(Adapter(kSessionDiscuss, m_spBag)), row.hrDisc) << "discussion";
        EXPECT_EQ(row.call(Adapter(kSessionGroup, m_spBag)), row.hrGroup) << "group";
    }
}

// --- the member-add action and the panels ------------------------------------------------------

TEST_F(DiscGroupAdaptersTest, TheMemberAddActionReachesTheListenersOfTheRelation) {
    // Nobody listens: nothing to reach, no failure.
    EXPECT_EQ(Adapter(kSessionDiscuss, nullptr)->OnAddMember(nullptr), S_OK);
    EXPECT_EQ(Adapter(kSessionGroup, nullptr)->OnAddMember(nullptr), S_OK);

    CJMComPtr<com::CComObjectNoLock<CDiscussListener>> discuss;
    CJMComPtr<com::CComObjectNoLock<CSelectContactListener>> select;
    com::MakeObject(discuss);
    com::MakeObject(select);
    // Both listeners are registered before either adapter acts. The exact comparisons below then
    // also show that neither relation reaches the other's listener.
    Core().RegisterExtension(com::IidOf<IJMDiscussEventExt>(), GUID_NULL, nullptr, discuss->GetUnknown());
    Core().RegisterExtension(com::IidOf<IGroupSelectContactExt>(), GUID_NULL, nullptr, select->GetUnknown());
    EXPECT_EQ(Adapter(kSessionDiscuss, nullptr)->OnAddMember(nullptr), S_OK);
    EXPECT_EQ(Adapter(kSessionGroup, nullptr)->OnAddMember(nullptr), S_OK);
    // Exactly one event, with the discussion's uin 40001 as its third value. Had the group's
    // action come here too, there would be a second row.
    EXPECT_EQ(discuss->events, (std::vector<std::vector<DWORD>>{{29, 0, kDisc, 0, 0}}));
    EXPECT_EQ(select->groups, (std::vector<DWORD>{kGroup}));
    // Taken out while the listeners are still held by this test; the core itself is shut down
    // later, in the fixture's destructor.
    Core().UnregisterExtension(com::IidOf<IJMDiscussEventExt>(), discuss->GetUnknown());
    Core().UnregisterExtension(com::IidOf<IGroupSelectContactExt>(), select->GetUnknown());
}

TEST_F(DiscGroupAdaptersTest, TheDiscussionRefreshesTheMarqueeAndItsToolbarItems) {
    // Empties the record, so the four items counted below come from making this adapter and
    // refreshing it.
    Core().ClearUpdateItems();
    EXPECT_EQ(Adapter(kSessionDiscuss, nullptr)->UpdateAVPanel(), S_OK);
    const auto& items = Core().UpdateItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].point, GuidOf("{43945369-8554-4B28-A8A3-1D78E8058F2A}"));
    EXPECT_EQ(items[0].item, GuidOf("{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}"));
    EXPECT_EQ(items[0].target, L"default");
    EXPECT_FALSE(items[0].data) << "the marquee is refreshed without data";
    // Item 0 is the marquee and was checked on its own. Items 1 to 3 share one extension point,
    // and each must carry the discussion's uin.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(items[i].point, GuidOf("{73096E19-2142-4DD5-97DF-7C3F62578E2A}")) << i;
        // Starts at 0, so a missing dwDiscussUin fails the comparison with 40001.
        DWORD dw = 0;
        // An assertion rather than an expectation, because the next line calls through the
        // pointer.
        ASSERT_TRUE(items[i].data);
        items[i].data->GetDWord("dwDiscussUin", &dw);
        EXPECT_EQ(dw, kDisc);
    }
    EXPECT_TRUE(HasLog(L"Calyx|ConfService", L"CCFSidebarExtEntry::UpdateAVPanel"));
}

// The adapter gets to the sidebar logic through a chain: bag, session, logic. The first three
// cases each break one link and expect S_FALSE; the fourth has the whole chain and expects S_OK.
TEST_F(DiscGroupAdaptersTest, TheGroupRefreshesItsPanelAndAsksTheSidebarLogicWithoutParent) {
    CJMComPtr<IJMData> spNoSession = Util::Data::NewData();
    m_spSession->spSidebar = nullptr;
    struct Case {
        const char* name;
        IJMData* pBag;
        bool bSidebar;
        HRESULT hr;
    } cases[] = {
        {"no bag", nullptr, true, S_FALSE},
        {"a bag without a session", spNoSession, true, S_FALSE},
        {"a session without sidebar logic", m_spBag, false, S_FALSE},
        {"a session with its sidebar logic", m_spBag, true, S_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core().ClearUpdateItems();
        // The probe is shared by all cases, so the parents of an earlier case must go before the
        // next one is counted.
        m_spSidebar->parents.clear();
        m_spSession->spSidebar = c.bSidebar ? m_spSidebar.p() : nullptr;
        EXPECT_EQ(Adapter(kSessionGroup, c.pBag)->UpdateAVPanel(), c.hr);
        // One refresh even where the chain is broken: the panel's update does not depend on
        // finding a session.
        ASSERT_EQ(Core().UpdateItems().size(), 1u) << "the panel is refreshed in every case";
        EXPECT_EQ(Core().UpdateItems()[0].item, GuidOf("{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}"));
        // {nullptr} is one question with a null parent, {} is no question at all. The probe's
        // GetSidebar fails, and UpdateAVPanel is still expected to return S_OK.
        EXPECT_EQ(m_spSidebar->parents, c.hr == S_OK ? std::vector<IZKElement*>{nullptr} : std::vector<IZKElement*>{});
    }

    tiller::sim::ClearChatFrameEvents();
    // Made without a bag, so selecting the tab needs the group's uin but no session: it is sent as
    // a chat frame event to 30001.
    EXPECT_EQ(Adapter(kSessionGroup, nullptr)->SelectSidebarConfTab(), S_OK);
    const auto events = tiller::sim::ChatFrameEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].dwUin, kGroup);
    EXPECT_EQ(events[0].nEvent, 215u);
}

TEST_F(DiscGroupAdaptersTest, BothHandTheirTargetANewSpecialLogic) {
    for (DWORD dwType : {kSessionDiscuss, kSessionGroup}) {
        SCOPED_TRACE(dwType);
        CJMComPtr<com::CComObjectNoLock<CSpecialLogicTarget>> target;
        com::MakeObject(target);
        // No bag: handing over a special logic does not need a session.
        CJMComPtr<IConfAdapterLogic> sp = Adapter(dwType, nullptr);
        EXPECT_EQ(sp->CreateSpecialLogic(target->GetUnknown()), S_OK);
        // The second call on the same adapter is deliberate: it shows that the logic is not cached
        // between calls.
        EXPECT_EQ(sp->CreateSpecialLogic(target->GetUnknown()), S_OK);
        ASSERT_EQ(target->logics.size(), 2u);
        EXPECT_TRUE(com::QueryTo<IConfBizSpecialLogic>(target->logics[0].p())) << "the do-nothing logic";
        EXPECT_NE(target->logics[0].p(), target->logics[1].p()) << "a new one each time";
        // The sidebar probe's interface map lacks IConfSpecialLogicTarget, hence E_NOINTERFACE. A
        // null target is a different case and gives E_INVALIDARG, as the table of slots has it.
        EXPECT_EQ(sp->CreateSpecialLogic(m_spSidebar->GetUnknown()), E_NOINTERFACE) << "a target that cannot take it";
    }
}

// --- the session helpers ---------------------------------------------------------------------

TEST_F(DiscGroupAdaptersTest, TheDiscussionBindsItsFlagObjectToTheSessionOnce) {
    CJMComPtr<com::CComObjectNoLock<CConfEntryServiceMgr>> spEntryServices;
    com::MakeObject(spEntryServices);
    // The service and the creator must both be there before an adapter with a session is made,
    // because that adapter binds already in Initialize.
    Core().RegisterService(com::IidOf<IConfEntryServiceMgr>(), spEntryServices->GetUnknown());
    Folio::SetDiscMemListNodeMgrCreator(&CDiscNodeMgrProbe::Create);

    CJMComPtr<IJMData> spNoSession = Util::Data::NewData();
    EXPECT_EQ(Adapter(kSessionDiscuss, nullptr)->BindSession(), S_FALSE);
    EXPECT_EQ(Adapter(kSessionDiscuss, spNoSession)->BindSession(), S_FALSE);
    // Neither the adapter without a bag nor the one whose bag lacks a session got as far as
    // InitNodeMgr.
    EXPECT_TRUE(CDiscNodeMgrProbe::inits.empty());

    CJMComPtr<IConfAdapterLogic> sp = Adapter(kSessionDiscuss, m_spBag);  // Initialize binds
    // Binding again succeeds but adds nothing: the list below has the two entries from Initialize
    // and no third.
    EXPECT_EQ(sp->BindSession(), S_OK);
    // The flag manager binds its new object without a session first, then the adapter with one.
    EXPECT_EQ(CDiscNodeMgrProbe::inits, (std::vector<std::pair<DWORD, IConfSession*>>{
                                            {kDisc, nullptr}, {kDisc, SessionOf(m_spBag)}}));
    // Lets the adapter go while the service is still registered.
    sp = nullptr;
    Core().UnregisterService(com::IidOf<IConfEntryServiceMgr>());
}

TEST_F(DiscGroupAdaptersTest, TheGroupMakesAndBindsItsNodeManagerOnceForTheIndependentList) {
    CJMComPtr<IJMData> spNoSession = Util::Data::NewData();
    EXPECT_EQ(Adapter(kSessionGroup, nullptr)->BindSession(), S_FALSE);
    EXPECT_EQ(Adapter(kSessionGroup, spNoSession)->BindSession(), S_FALSE);
    // Expects silence from the two unbound adapters. The look also empties the log, so the next
    // one starts with the adapter made below.
    EXPECT_TRUE(Calls({"GroupMemListNodeMgr."}).empty());

    CJMComPtr<IConfAdapterLogic> sp = Group();
    // Initialize has bound the manager already, so this call reports S_OK without another
    // InitNodeMgr or SetExtPointId in the log.
    EXPECT_EQ(sp->BindSession(), S_OK);
    EXPECT_EQ(Calls({"GroupMemListNodeMgr."}),
              (std::vector<std::string>{"GroupMemListNodeMgr.InitNodeMgr 30001,session",
                                        "GroupMemListNodeMgr.SetExtPointId {FDB2C96C-3E73-4BDB-ABFA-9DEEB3DDD6C7}"}));
    // The adapter is still held here, so the release logged next comes from Uninitialize and not
    // from the adapter's own end. The probe's destructor writes it with the uin kept since
    // InitNodeMgr.
    EXPECT_EQ(sp->Uninitialize(), S_OK);
    EXPECT_EQ(Calls({"GroupMemListNodeMgr."}), (std::vector<std::string>{"GroupMemListNodeMgr.Release 30001"}));
}

// --- the member lists ------------------------------------------------------------------------

TEST_F(DiscGroupAdaptersTest, TheDiscussionHandsOverTheDataOfItsMemberList) {
    CJMComPtr<com::CComObjectNoLock<CMemStateProbe>> target;
    com::MakeObject(target);
    // Starts as an empty panel. Finding no list in it counts as success, while a missing target is
    // an error of its own.
    CJMComPtr<IZKFrame> spPanel = zk::sim::NewFrame(L"MainPanel");
    CJMComPtr<IConfAdapterLogic> sp = Adapter(kSessionDiscuss, nullptr);
    EXPECT_EQ(sp->AttachMemberList(spPanel, target->GetUnknown()), S_OK);
    EXPECT_TRUE(target->data.empty()) << "no list, nothing handed over";
    EXPECT_EQ(sp->AttachMemberList(spPanel, nullptr), E_FAIL);

    // The list sits inside a "Tab" frame, one level below the panel, so it has to be looked for
    // deeper than among the panel's direct children.
    CJMComPtr<IZKElement> spList = zk::sim::NewTypedElement(L"memberlist", L"DiscussMemList",
                                                             zk::sim::NewFrame(L"Tab", spPanel));
    EXPECT_EQ(sp->AttachMemberList(spPanel, target->GetUnknown()), S_OK);
    CJMComPtr<IUnknown> spData;
    // Asks the list itself for its data; the target must have been given this very object, which
    // the comparison of addresses shows.
    com::QueryTo<IZKMemberListCtrl>(spList.p())->GetAttachData(&spData);
    ASSERT_EQ(target->data.size(), 1u);
    EXPECT_EQ(target->data[0].p(), spData.p());
}

// Follows one list through its life: made on the first show, moved on the second, taken away by
// key, shown again and destroyed by Uninitialize. The numbers 7, 8 and 9 are the keys under which
// it is shown.
TEST_F(DiscGroupAdaptersTest, TheIndependentListIsMadeOnceAndMovesToEachParent) {
    CJMComPtr<IConfAdapterLogic> sp = Group();
    // Drops the calls made while the adapter was initialised, among them the binding of the node
    // manager, so the exact list below holds the work of showing alone.
    host::ClearHostObjectCalls();
    CJMComPtr<com::CComObjectNoLock<CMemStateProbe>> target;
    com::MakeObject(target);
    CJMComPtr<IZKFrame> spFirst = zk::sim::NewFrame(L"FirstContainer");
    CJMComPtr<IZKFrame> spSecond = zk::sim::NewFrame(L"SecondContainer");
    CJMComPtr<IZKElement> spTitle = zk::sim::NewTypedElement(L"static", L"ListTitle");
    CJMComPtr<IZKElement> spTitle2 = zk::sim::NewTypedElement(L"static", L"OtherTitle");

    EXPECT_EQ(sp->AttachMemberList(spFirst, target->GetUnknown()), S_OK);
    EXPECT_TRUE(target->data.empty()) << "before the list exists the target is not called";
    // With no parent given the first show fails; the list is then made by the next call, which
    // names one.
    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 7, nullptr, spTitle), E_FAIL);

    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 7, spFirst, spTitle), S_OK);
    // The comparison fixes the order as well as the calls. The list has its name before the item
    // source is bound to it, its source before the list mode is set, and the event handler comes
    // last, when the list is set up.
    EXPECT_EQ(Calls({"MemberList.", "MemListItemSource.", "GroupMemListNodeMgr.", "IndMemListEvtHandler."}),
              (std::vector<std::string>{
                  // (the node manager was bound when the adapter was initialised)
                  "MemberList.CreateList under FirstContainer",
                  "MemberList.SetListName CFMemberList",
                  "MemberList.SetModeFlag 1",
                  "MemListItemSource.Bind 30001,CFMemberList",
                  "MemberList.SetItemSource given",
                  "MemberList.SetListMode 1,30001,{FDB2C96C-3E73-4BDB-ABFA-9DEEB3DDD6C7}",
                  "IndMemListEvtHandler.Init 30001,CFMemberList,ListTitle",
              }));
    CJMComPtr<IZKElement> spList = zk::sim::FindElement(spFirst, L"CFMemberList");
    // The steps below all work on this element, so the test stops here if it is missing.
    ASSERT_TRUE(spList);
    EXPECT_EQ(zk::sim::MemberListOf(spList).dwModeFlag, 1u);

    // Again, elsewhere: the same list moves; its handler only hears the new title.
    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 8, spSecond, spTitle2), S_OK);
    // No CreateList and no second Init: the list and its handler are the ones from the first show.
    EXPECT_EQ(Calls({"MemberList.", "MemListItemSource.", "GroupMemListNodeMgr.", "IndMemListEvtHandler."}),
              (std::vector<std::string>{"IndMemListEvtHandler.SetTitleElement OtherTitle"}));
    EXPECT_EQ(zk::sim::ParentOf(spList).p(), static_cast<IZKElement*>(spSecond.p()));
    EXPECT_FALSE(zk::sim::FindElement(spFirst, L"CFMemberList"));

    // spFirst no longer contains the list, yet its data arrives. The group adapter hands over the
    // list that it holds and does not search the panel passed in.
    EXPECT_EQ(sp->AttachMemberList(spFirst, target->GetUnknown()), S_OK);
    CJMComPtr<IUnknown> spData;
    com::QueryTo<IZKMemberListCtrl>(spList.p())->GetAttachData(&spData);
    ASSERT_EQ(target->data.size(), 1u);
    EXPECT_EQ(target->data[0].p(), spData.p()) << "the independent list's data";

    // Taken away only under the key it was last shown with; it is not destroyed.
    EXPECT_EQ(sp->ShowIndWndMemberList(FALSE, 7, nullptr, nullptr), S_OK);
    EXPECT_EQ(zk::sim::ParentOf(spList).p(), static_cast<IZKElement*>(spSecond.p())) << "another key: it stays";
    EXPECT_EQ(sp->ShowIndWndMemberList(FALSE, 8, nullptr, nullptr), S_OK);
    // Hiding takes the list out of its parent; no container holds it now, and it lives on through
    // its other owners.
    EXPECT_FALSE(zk::sim::ParentOf(spList));
    EXPECT_FALSE(zk::sim::StateOf(spList).destroyed);
    // A hidden list can be shown under a new key and without a title.
    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 9, spFirst, nullptr), S_OK);
    EXPECT_EQ(zk::sim::ParentOf(spList).p(), static_cast<IZKElement*>(spFirst.p())) << "and comes back";

    EXPECT_EQ(sp->Uninitialize(), S_OK);
    EXPECT_TRUE(zk::sim::StateOf(spList).destroyed);
    // The list must be destroyed before its handler and the node manager are released. Which of
    // those two goes first is left open, so the checks cover the count and the front entry.
    const auto released = Calls({"MemberList.Destroy", "GroupMemListNodeMgr.Release", "IndMemListEvtHandler.Release"});
    EXPECT_EQ(released.size(), 3u);
    EXPECT_EQ(released.front(), "MemberList.Destroy");
}

// Here the list's end comes from outside the adapter, through its container. The adapter must
// notice it, drop what belongs to the list and start afresh on the next show.
TEST_F(DiscGroupAdaptersTest, AListDestroyedByTheFrameworkIsLetGoAndMadeAnewOnTheNextShow) {
    CJMComPtr<IConfAdapterLogic> sp = Group();
    CJMComPtr<IZKFrame> spContainer = zk::sim::NewFrame(L"Container");
    ASSERT_EQ(sp->ShowIndWndMemberList(TRUE, 1, spContainer, nullptr), S_OK);
    CJMComPtr<IZKElement> spList = zk::sim::FindElement(spContainer, L"CFMemberList");
    ASSERT_TRUE(spList);
    // Clears the calls of the first show, so the releases counted next belong to the destruction.
    host::ClearHostObjectCalls();

    // Destroying the container takes the list inside it along, and the list's destroy event
    // reaches the adapter.
    spContainer->Destroy();
    const auto released = Calls({"GroupMemListNodeMgr.Release", "IndMemListEvtHandler.Release"});
    EXPECT_EQ(released.size(), 2u) << "the handler and the node manager go with the list";
    EXPECT_TRUE(HasLog(L"Calyx|ConfGroup", L"OnIndWndMemListDestroy"));

    CJMComPtr<com::CComObjectNoLock<CMemStateProbe>> target;
    com::MakeObject(target);
    EXPECT_EQ(sp->AttachMemberList(spContainer, target->GetUnknown()), S_OK);
    EXPECT_TRUE(target->data.empty()) << "the destroyed list is no longer handed over";

    CJMComPtr<IZKFrame> spNew = zk::sim::NewFrame(L"NewContainer");
    // Same key 1 as before, but the old list is gone, so the key must not make the adapter believe
    // that the list is still shown.
    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 1, spNew, nullptr), S_OK);
    // The node manager went with the first list, so this show binds a new one before it creates
    // the list. On a first show no binding appears at this point, because Initialize has done it.
    const auto made = Calls({"MemberList.CreateList", "GroupMemListNodeMgr.InitNodeMgr"});
    EXPECT_EQ(made, (std::vector<std::string>{"GroupMemListNodeMgr.InitNodeMgr 30001,session",
                                              "MemberList.CreateList under NewContainer"}));
}

TEST_F(DiscGroupAdaptersTest, AMemberListThatCannotBeMadeFailsAndNothingIsKept) {
    // Without this factory the core cannot make the list control. The container below is valid, so
    // the E_FAIL comes from the creation and not from a missing parent.
    Core().UnregisterObjectFactory(com::IidOf<IZKMemberListCtrl>());
    CJMComPtr<IConfAdapterLogic> sp = Group();
    CJMComPtr<IZKFrame> spContainer = zk::sim::NewFrame(L"Container");
    EXPECT_EQ(sp->ShowIndWndMemberList(TRUE, 1, spContainer, nullptr), E_FAIL);
    // No half-made element stays behind in the container.
    EXPECT_EQ(zk::sim::ChildrenOf(spContainer).size(), 0u);
    CJMComPtr<com::CComObjectNoLock<CMemStateProbe>> target;
    com::MakeObject(target);
    // The adapter answers as it did before any list existed: S_OK, with the target not called.
    EXPECT_EQ(sp->AttachMemberList(spContainer, target->GetUnknown()), S_OK);
    EXPECT_TRUE(target->data.empty());
}

TEST_F(DiscGroupAdaptersTest, AGroupAdapterGoneWithItsListLeavesTheListToTheFramework) {
    CJMComPtr<IZKFrame> spContainer = zk::sim::NewFrame(L"Container");
    {
        // The block ends the adapter's life with its list still shown and without Uninitialize,
        // the call that would destroy the list.
        CJMComPtr<IConfAdapterLogic> sp = Group();
        ASSERT_EQ(sp->ShowIndWndMemberList(TRUE, 1, spContainer, nullptr), S_OK);
    }
    CJMComPtr<IZKElement> spList = zk::sim::FindElement(spContainer, L"CFMemberList");
    ASSERT_TRUE(spList);
    // The container still holds the list, so the list outlives the adapter.
    EXPECT_FALSE(zk::sim::StateOf(spList).destroyed);
    // The listener must go with the adapter; otherwise the container's destruction below would
    // call into an object that no longer exists.
    EXPECT_EQ(zk::sim::ListenersOf(spList).events, 0u) << "the adapter's destroy listener went with it";
    spContainer->Destroy();  // no adapter to call any more
    EXPECT_FALSE(HasLog(L"Calyx|ConfGroup", L"OnIndWndMemListDestroy"));
}

}  // namespace

// The GUI helpers: element lookup by name, property-bag numbers, creation from layouts, the
// event and message binding helpers, and the host-access wrappers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/HostAccess.h"
#include "hearth/StrConv.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKHelpers.h"
#include "base/ZKMessageListenerHelper.h"
#include "calyx/sim.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/CSCMgr.h"
#include "keelson/GroupMgr.h"
#include "keelson/HostMgrsSim.h"
#include "tiller/ChatFrameMgr.h"
#include "zk/HostObjects.h"
#include "zk/sim.h"

namespace {

// Drives the element helpers against simulated elements and a simulated host core. The fixture
// offers a frame with a button and a check button below it, and an owner whose handlers add one
// line of text per call, so a binding test comes down to comparing a list of strings. Events go in
// through the simulation's click, destroy and message calls, or straight through the helper's own
// callback methods. What comes out is read from that list, from the helper's counts and from the
// listener counts the simulation keeps for an element. The tests that set a layout alias clear it
// again as their last step.
std::string SourceDir() {
    const char* dir = std::getenv("FOLIO_SOURCE_DIR");
    // A set environment variable wins over the path compiled in, so one binary can run against
    // sources in another place.
    return dir != nullptr ? dir : FOLIO_TEST_SOURCE_DIR;
}

// The owner of the binding helpers: records which handler ran with what.
class COwner {
public:
    // One entry per handler call, in call order. The tests compare the texts literally, so a
    // change of format in a handler below breaks their expectations.
    std::vector<std::string> calls;
    std::function<void()> during;  // runs inside the next handler

    // The number is printed in decimal, so a click on the element named a reads "full a 4099". The
    // line is recorded before the hook runs, because the hook may destroy the element whose name
    // is read here.
    HRESULT OnFull(DWORD dwEventId, IZKElement* pElement, IJMData*) {
        calls.push_back("full " + hearth::WideToUtf8(zk::sim::StateOf(pElement).name) + " " + std::to_string(dwEventId));
        RunDuring();
        return S_OK;
    }
    HRESULT OnOther(DWORD dwEventId, IZKElement* pElement, IJMData*) {
        calls.push_back("other " + hearth::WideToUtf8(zk::sim::StateOf(pElement).name) + " " + std::to_string(dwEventId));
        return S_OK;
    }
    HRESULT OnParam(IJMData* pParam) {
        // With null data the entry reads "param -1", which can't be mistaken for the face of 1 the
        // tests expect.
        INT nFace = -1;
        if (pParam != nullptr) pParam->GetInt("nFace", &nFace);
        calls.push_back("param " + std::to_string(nFace));
        RunDuring();
        return S_OK;
    }
    HRESULT OnMsgFull(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
        calls.push_back("msg full " + hearth::WideToUtf8(zk::sim::StateOf(pElement).name) + " " +
                        std::to_string(pMsg->dwKeyCode));
        *pbHandled = TRUE;
        RunDuring();
        // The two message handlers answer with different numbers, 7 here and 9 below, so a caller
        // of OnMessage can tell from the result alone which one ran.
        return 7;
    }
    HRESULT OnMsgParam(tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
        calls.push_back("msg param " + std::to_string(pMsg->dwMsg));
        *pbHandled = TRUE;
        RunDuring();
        return 9;
    }

private:
    // Takes the hook out of the member before calling it. A hook therefore runs once, a handler
    // called from within the hook finds none and cannot recurse, and the local copy keeps the
    // closure alive until it has finished.
    void RunDuring() {
        if (!during) return;
        std::function<void()> f = std::move(during);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // the test for an empty hook above relies on that.
        during = nullptr;
        f();
    }
};

class ZKHelpersTest : public folio::testkit::HostFixture {
protected:
    ZKHelpersTest() { zk::sim::ResetElements(); }
    ~ZKHelpersTest() override { zk::sim::ResetElements(); }

    // The declaration order matters: the root must be built before the two elements whose
    // initializers pass it as their parent.
    CJMComPtr<IZKFrame> m_root = zk::sim::NewFrame(L"root");
    CJMComPtr<IZKElement> m_a = zk::sim::NewTypedElement(L"button", L"a", m_root);
    CJMComPtr<IZKElement> m_b = zk::sim::NewTypedElement(L"checkbutton", L"b", m_root);
    COwner m_owner;
};

TEST_F(ZKHelpersTest, GetElementByNameAnswersOnlyWithTheWantedInterface) {
    CJMComPtr<IZKElement> image = zk::sim::NewTypedElement(L"image", L"imageLogo", m_root);
    CJMComPtr<IZKElement> tab = zk::sim::NewTypedElement(L"tabcontrol", L"YKSidebarTabCtrl", m_root);
    // A marker address that is only compared here. It shows that a failed lookup leaves the
    // caller's pointer as it was and does not null it.
    IZKButton* const preset = reinterpret_cast<IZKButton*>(0x10);
    IZKButton* pButton = preset;
    EXPECT_FALSE(GetElementByName<IZKButton>(nullptr, L"a", &pButton));
    EXPECT_FALSE(GetElementByName<IZKButton>(m_root, nullptr, &pButton));
    EXPECT_FALSE(GetElementByName<IZKButton>(m_root, L"a", static_cast<IZKButton**>(nullptr)));
    EXPECT_FALSE(GetElementByName<IZKButton>(m_root, L"nowhere", &pButton));
    // The name is found but the interface is not, which must fail in the same way as an unknown
    // name.
    EXPECT_FALSE(GetElementByName<IZKButton>(m_root, L"imageLogo", &pButton)) << "an image is no button";
    EXPECT_EQ(pButton, preset);

    CJMComPtr<IZKButton> spButton;
    CJMComPtr<ImageElement> spImage;
    CJMComPtr<TabCtrlElement> spTab;
    CJMComPtr<IZKElement> spElement;
    EXPECT_TRUE(GetElementByName<IZKButton>(m_root, L"a", &spButton));
    EXPECT_TRUE(GetElementByName<ImageElement>(m_root, L"imageLogo", &spImage));
    EXPECT_TRUE(GetElementByName<TabCtrlElement>(m_root, L"YKSidebarTabCtrl", &spTab));
    EXPECT_TRUE(GetElementByName<IZKElement>(m_root, L"imageLogo", &spElement));
    // Two interfaces of one object may have different addresses, so the button is asked back for
    // IZKElement before the pointers are compared.
    EXPECT_EQ(com::QueryTo<IZKElement>(spButton.p()).p(), m_a.p());
    EXPECT_EQ(spElement.p(), image.p());
}

TEST_F(ZKHelpersTest, ElementNumbersLiveInItsPropertyBag) {
    // Setting a number on a null element must simply do nothing, as reading one does further down.
    SetElementDWordProp(nullptr, "dwUin", 5);
    DWORD dwUin = 77;
    // The caller presets its default and passes it in. A missing bag, a missing name and a null
    // element all leave that value standing, here 77 and later 3.
    GetElementDWordProp(m_a, "dwUin", &dwUin);
    EXPECT_EQ(dwUin, 77u) << "no bag: the preset stays";
    SetElementDWordProp(m_a, "dwUin", 30001);
    SetElementDWordProp(m_a, "dwGroupUin", 40001);
    GetElementDWordProp(m_a, "dwUin", &dwUin);
    EXPECT_EQ(dwUin, 30001u);
    DWORD dwMissing = 3;
    GetElementDWordProp(m_a, "dwOther", &dwMissing);
    EXPECT_EQ(dwMissing, 3u);
    GetElementDWordProp(nullptr, "dwUin", &dwMissing);
    EXPECT_EQ(dwMissing, 3u);
    CJMComPtr<IJMData> bag;
    // dwUin was read back after the second set, and dwGroupUin is read here from the bag itself.
    // Together they show that a set adds to the existing bag and does not put a new one in its
    // place.
    ASSERT_EQ(m_a->GetPropertyBag(&bag), S_OK);
    DWORD dwGroup = 0;
    bag->GetDWord("dwGroupUin", &dwGroup);
    EXPECT_EQ(dwGroup, 40001u) << "one bag keeps both";
}

TEST_F(ZKHelpersTest, TypedCreationAnswersOnlyWithTheRootsInterface) {
    // Points the prefix of the references below at the layouts in the source tree. A reference
    // consists of the alias, the file below it and, after the bar, the name of the root to build.
    zk::sim::SetXtmlAlias(L"Foliotest:", SourceDir() + "/res/xtml");
    const LPCWSTR share = L"Foliotest:Conference\\ConfShareScreen.xml|Win_ShareChoose";
    const LPCWSTR sidebar = L"Foliotest:Conference\\CFSidebar.xml|SidebarCtrl";
    CJMComPtr<IZKFrame> frame;
    EXPECT_EQ(CreateZKElementByXtml<IZKFrame>(sidebar, &frame, m_root, nullptr), S_OK);
    // The parent handed to the creation is the one the new root hangs below. The cast brings the
    // frame pointer to the element type that ParentOf answers with, so that the two can be
    // compared.
    EXPECT_EQ(zk::sim::ParentOf(frame).p(), static_cast<IZKElement*>(m_root.p()));
    CJMComPtr<IZKPopupWin> popup;
    // The layout is the one that just succeeded as a frame, so only the wanted interface can be
    // the reason for this failure. The out pointer must stay empty, and it is used again below.
    EXPECT_EQ(CreateZKElementByXtml<IZKPopupWin>(sidebar, &popup, nullptr, nullptr), E_FAIL)
        << "the sidebar's root is no popup window";
    EXPECT_FALSE(popup);
    EXPECT_EQ(CreateZKElementByXtml<IZKPopupWin>(share, &popup, nullptr, nullptr), S_OK);
    CJMComPtr<IZKFrame> missing;
    // The file is the one used above; only the name after the bar has no match.
    EXPECT_EQ(CreateZKElementByXtml<IZKFrame>(L"Foliotest:Conference\\CFSidebar.xml|Nothing", &missing, nullptr,
                                              nullptr),
              E_FAIL);
    CJMComPtr<ICFFolioChooseWin> choose;
    EXPECT_EQ(CreateZKElementByXtml<ICFFolioChooseWin>(L"Foliotest:Conference\\ConfShareScreen.xml|FullScreenWnd",
                                                       &choose, nullptr, nullptr),
              E_FAIL)
        << "a framework window is no choose window";
    EXPECT_FALSE(choose);
    EXPECT_EQ(CreateZKElementByXtml<ICFFolioChooseWin>(share, &choose, nullptr, nullptr), S_OK)
        << "the share choice root names the choose window's id";
    ASSERT_TRUE(choose);
    EXPECT_EQ(zk::sim::StateOf(com::QueryTo<IZKElement>(choose.p())).name, L"Win_ShareChoose");
    // Its buttons are the choice buttons, still found by name as buttons.
    for (LPCWSTR pszButton : {L"ShareDocBtn", L"ShareScreenBtn", L"ShareWBoardBtn"}) {
        // Each choice button has to answer both the general button interface and the more specific
        // one, so code that looks it up as a plain button keeps working.
        CJMComPtr<IZKElement> spButton = zk::sim::FindElement(com::QueryTo<IZKElement>(choose.p()), pszButton);
        EXPECT_TRUE(com::QueryTo<IZKButton>(spButton.p())) << hearth::WideToUtf8(pszButton);
        EXPECT_TRUE(com::QueryTo<ICFFolioChooseButton>(spButton.p())) << hearth::WideToUtf8(pszButton);
    }
    choose->Close();

    // The plug-in's alias, from its name.
    EXPECT_EQ(std::wstring(ConfUtil::GetXtmlConferenceDir().GetString()),
              std::wstring(ConfUtil::GetXtmlRoot().GetString()) + L"Conference\\");
    zk::sim::SetXtmlAlias(L"Foliotest:", "");
}

TEST_F(ZKHelpersTest, AStandardWindowObjectIsAnEmptyTopWindowOfItsOwn) {
    EXPECT_FALSE(CreateStandardWinObject(nullptr));
    CJMComPtr<TopWindow> first, second;
    ASSERT_TRUE(CreateStandardWinObject(&first));
    ASSERT_TRUE(CreateStandardWinObject(&second));
    ASSERT_TRUE(first);
    EXPECT_NE(first.p(), second.p()) << "each call makes a window of its own";
    const zk::sim::ElementState state = zk::sim::StateOf(com::QueryTo<IZKElement>(first.p()));
    EXPECT_EQ(state.type, L"window");
    EXPECT_TRUE(state.parentName.empty());
    // Preset to 7, so the 0 expected below must have been written by the call.
    DWORD dwChildren = 7;
    com::QueryTo<IZKElement>(first.p())->GetChildCount(&dwChildren);
    EXPECT_EQ(dwChildren, 0u);
    // Asked for another interface it answers as the framework does.
    CJMComPtr<IZKElement> spElement;
    EXPECT_EQ(Util::ZK::CreateObject(Util::ZK::CLSID_ZKStandardWin, com::IidOf<IZKElement>(), spElement.ppv()), S_OK);
    EXPECT_TRUE(spElement);
    // None of the three windows has a parent, so destroying the fixture's root would not reach
    // them; each is destroyed here.
    com::QueryTo<IZKElement>(first.p())->Destroy();
    com::QueryTo<IZKElement>(second.p())->Destroy();
    spElement->Destroy();
}

TEST_F(ZKHelpersTest, CustomPopupBuildsIntoItsWindowOnceItHasOne) {
    zk::sim::SetXtmlAlias(L"Foliotest:", SourceDir() + "/res/xtml");
    // The base takes the derived type as its template argument, so a local type without members is
    // enough to use it.
    struct CPopup : TZKCustomPopupWin<CPopup> {};
    CPopup popup;
    // This root is no popup window, so the object must end up without a window and still be ready
    // for another attempt.
    EXPECT_EQ(popup.CreateByXtml(L"Foliotest:Conference\\CFSidebar.xml|SidebarCtrl", nullptr, nullptr), E_FAIL);
    EXPECT_EQ(popup.GetPopupWin(), nullptr);
    ASSERT_EQ(popup.CreateByXtml(L"Foliotest:Conference\\ConfShareScreen.xml|Win_ShareChoose", nullptr, nullptr), S_OK);
    IZKPopupWin* const pWin = popup.GetPopupWin();
    ASSERT_NE(pWin, nullptr);
    // The layout that failed above now succeeds. With a window in place the root no longer has to
    // be a popup itself, and the window must stay the same one.
    EXPECT_EQ(popup.CreateByXtml(L"Foliotest:Conference\\CFSidebar.xml|SidebarCtrl", nullptr, nullptr), S_OK)
        << "built into the window it has";
    EXPECT_EQ(popup.GetPopupWin(), pWin);
    EXPECT_TRUE(zk::sim::FindElement(pWin, L"btnGoback"));
    CJMComPtr<IZKControl> control;
    // In this form the class to create follows from the pointer's interface type, and no layout is
    // involved.
    EXPECT_TRUE(Util::ZK::CreateObject(&control));
    CJMComPtr<IZKPopupWin> empty;
    EXPECT_TRUE(Util::ZK::CreateObject(&empty));
    EXPECT_EQ(zk::sim::ChildrenOf(empty).size(), 0u);
    empty->Close();
    pWin->Close();
    zk::sim::SetXtmlAlias(L"Foliotest:", "");
}

// The event helper's bindings, one case each.
TEST_F(ZKHelpersTest, EventBindingCases) {
    using Helper = CZKEventListenerHelper<COwner>;
    // One scenario: bind sets up the listeners, act causes the events, calls is the exact record
    // in order, and watched is the number of elements the helper must then be registered with. It
    // counts elements and not handlers, so two events of one element give 1.
    struct Case {
        const char* name;
        std::function<void(Helper&)> bind;
        std::function<void()> act;
        std::vector<std::string> calls;
        std::size_t watched;
    };
    // The returned closure holds the raw pointer by value. That is enough because m_a and m_b keep
    // both elements referenced for the whole test.
    auto click = [](IZKElement* e) { return [e] { zk::sim::Click(e); }; };
    IZKElement* a = m_a.p();
    IZKElement* b = m_b.p();
    // The cases share the fixture's two elements, so the one that destroys m_a has to stay last; a
    // case after it would click a destroyed element.
    const Case cases[] = {
        {"a second handler of a key replaces the first",
         [&](Helper& h) {
             // Element and event together form the key. The second call lands on the same key, so
             // one click gives one line and nothing from OnOther.
             h.AddEventListener(a, ZKEvent_Click, &COwner::OnOther);
             h.AddEventListener(a, ZKEvent_Click, &COwner::OnFull);
         },
         click(a), {"full a 4099"}, 1},
        {"two events of one element watch it once",
         [&](Helper& h) {
             // A click on a check button raises the click first and the change of its check after
             // it, so one act yields 4099 and then 290.
             h.AddEventListener(b, ZKEvent_Click, &COwner::OnFull);
             h.AddEventListener(b, ZKEvent_CheckChanged, &COwner::OnOther);
         },
         click(b), {"full b 4099", "other b 290"}, 1},
        {"the parameter handler wins over the full one",
         [&](Helper& h) {
             h.AddEventListener(b, ZKEvent_CheckChanged, &COwner::OnFull);
             // The two kinds of handler are not both called for one event; only the one taking the
             // event's data runs. The click moves the face from the 0 set before the case to 1,
             // hence "param 1".
             h.AddParamEventListener(b, ZKEvent_CheckChanged, &COwner::OnParam);
         },
         click(b), {"param 1"}, 1},
        {"removing one event keeps the others and the element",
         [&](Helper& h) {
             h.AddEventListener(b, ZKEvent_Click, &COwner::OnFull);
             h.AddEventListener(b, ZKEvent_CheckChanged, &COwner::OnOther);
             // One event of the element still has a handler, so the helper must go on watching it:
             // the expected count is 1, not 0.
             EXPECT_TRUE(h.RemoveEventListener(b, ZKEvent_Click));
         },
         click(b), {"other b 290"}, 1},
        {"by name below a parent",
         [&](Helper& h) {
             // The two refused calls after this one must leave nothing behind, which the count of
             // 1 confirms.
             EXPECT_TRUE(h.AddEventListenerByName(m_root, L"a", ZKEvent_Click, &COwner::OnFull));
             EXPECT_FALSE(h.AddEventListenerByName(m_root, L"nowhere", ZKEvent_Click, &COwner::OnFull));
             EXPECT_FALSE(h.AddEventListenerByName(nullptr, L"a", ZKEvent_Click, &COwner::OnFull));
         },
         click(a), {"full a 4099"}, 1},
        {"an element without events binds nothing",
         [&](Helper& h) { EXPECT_FALSE(h.AddEventListener(nullptr, ZKEvent_Click, &COwner::OnFull)); }, click(a), {},
         0},
        {"the element's other interfaces key the same binding",
         [&](Helper& h) {
             // The check button interface may sit at another address than b, yet it must lead to
             // the same registration. The smart pointer ends with this function, so the binding
             // can't depend on it either.
             CJMComPtr<IZKCheckButton> check = com::QueryTo<IZKCheckButton>(b);
             h.AddEventListener(check.p(), ZKEvent_Click, &COwner::OnFull);
         },
         click(b), {"full b 4099"}, 1},
        {"a destroyed element's handlers are gone",
         [&](Helper& h) {
             h.AddEventListener(a, ZKEvent_Click, &COwner::OnFull);
             h.AddEventListener(b, ZKEvent_Click, &COwner::OnFull);
             // The destruction is an event that can be listened for as well. Its handler still
             // runs, giving "other a 4098", although the element's bindings go with it. Of two
             // watched elements one is left, and b still answers its click.
             h.AddEventListener(a, ZKEvent_Destroy, &COwner::OnOther);
         },
         [&] {
             m_a->Destroy();
             zk::sim::Click(b);
         },
         {"other a 4098", "full b 4099"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases have clicked the check button. Back at face 0 the next click yields 1
        // again, and since no helper exists yet, this change is not recorded.
        m_b->SetFace(0);
        m_owner.calls.clear();
        {
            // The helper lives in this inner block, so the listener counts after it are read when
            // its destructor has run as well.
            Helper helper(&m_owner);
            c.bind(helper);
            c.act();
            EXPECT_EQ(m_owner.calls, c.calls);
            EXPECT_EQ(helper.WatchedCount(), c.watched);
            helper.RemoveAllListeners();
            EXPECT_EQ(helper.WatchedCount(), 0u);
            EXPECT_EQ(helper.HandlerCount(), 0u);
        }
        // The elements are asked here and not the helper, so a registration that the helper forgot
        // without withdrawing it would still show. m_a keeps its element referenced even after the
        // case that destroys it, so the raw pointers stay valid.
        for (IZKElement* e : {a, b}) {
            EXPECT_EQ(zk::sim::ListenersOf(e).events, 0u) << "nothing left registered";
            EXPECT_EQ(zk::sim::ListenersOf(e).destroy, 0u);
        }
    }
}

TEST_F(ZKHelpersTest, EventHelperWithoutOwnerCallsNothing) {
    CZKEventListenerHelper<COwner> helper(nullptr);
    // Binding works without an owner; it is the call that fails. The callbacks are invoked
    // directly so that their result can be read.
    EXPECT_TRUE(helper.AddEventListener(m_a, ZKEvent_Click, &COwner::OnFull));
    EXPECT_EQ(helper.OnZKEvent(ZKEvent_Click, m_a, nullptr), E_FAIL);
    EXPECT_EQ(helper.OnZKNameEvent(L"x", m_a, nullptr), E_FAIL);
    EXPECT_TRUE(m_owner.calls.empty());
    // Named events: the key is the element's address and the name; no owner fills the map.
    char address[32];
    // Upper-case hex, padded with zeros to at least eight digits: 0x1A2B3C becomes 001A2B3C. A
    // 64-bit address takes up to sixteen digits, which fits the buffer with its end mark.
    std::snprintf(address, sizeof address, "%.8llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(m_a.p())));
    EXPECT_EQ(CZKEventListenerHelper<COwner>::NamedKey(m_a, L"OnShow"), std::string(address) + "OnShow");
    CZKEventListenerHelper<COwner> owned(&m_owner);
    // There is an owner but no handler for this name, and that counts as success, unlike the
    // missing owner above.
    EXPECT_EQ(owned.OnZKNameEvent(L"OnShow", m_a, nullptr), S_OK);
}

// A handler may drop every binding or destroy its element while the helper calls it.
TEST_F(ZKHelpersTest, HandlersMayUnbindOrDestroyWhileCalled) {
    {
        CZKEventListenerHelper<COwner> helper(&m_owner);
        helper.AddEventListener(m_a, ZKEvent_Click, &COwner::OnFull);
        // The hook removes the very binding whose handler is running. It is used up by the first
        // click, so the second click has to find nothing bound, and two clicks leave a single
        // line.
        m_owner.during = [&] { helper.RemoveAllListeners(); };
        EXPECT_TRUE(zk::sim::Click(m_a));
        EXPECT_TRUE(zk::sim::Click(m_a));
        EXPECT_EQ(m_owner.calls, std::vector<std::string>{"full a 4099"});
    }
    m_owner.calls.clear();
    {
        CZKEventListenerHelper<COwner> helper(&m_owner);
        helper.AddParamEventListener(m_b, ZKEvent_CheckChanged, &COwner::OnParam);
        m_owner.during = [&] {
            m_b->Destroy();
            m_b = nullptr;  // the helper's watch was the last other reference
        };
        CJMComPtr<IZKElement> b = m_b;
        // A reference counted by hand. The hook empties m_b in the middle of the click, so the
        // click needs a pointer that the hook can't null and an element that outlives the call.
        // The local smart pointer is emptied next, and the Release after the click gives this
        // reference back.
        b->AddRef();
        IZKElement* raw = b.p();
        b = nullptr;
        EXPECT_TRUE(zk::sim::Click(raw));
        raw->Release();
        EXPECT_EQ(m_owner.calls, std::vector<std::string>{"param 1"});
        // The watch is gone although the destruction happened inside the helper's own call to the
        // handler.
        EXPECT_EQ(helper.WatchedCount(), 0u);
    }
    m_owner.calls.clear();
    {
        CZKMessageListenerHelper<COwner> helper(&m_owner);
        // Messages take two steps: the element is first put under watch, then handlers are bound
        // to its message numbers.
        ASSERT_EQ(helper.AddElement(m_a), S_OK);
        helper.AddMessageListener(m_a, 0x100, &COwner::OnMsgFull);
        m_owner.during = [&] { m_a->Destroy(); };
        // The 27 arrives as the key code, and the handler records it before its hook destroys the
        // element.
        EXPECT_TRUE(zk::sim::SendMessage(m_a, 0x100, 27));
        EXPECT_EQ(m_owner.calls, std::vector<std::string>{"msg full a 27"});
        EXPECT_EQ(helper.HandlerCount(), 0u);
    }
}

TEST_F(ZKHelpersTest, MessageBindingCases) {
    // The image gets no handler at all. It is watched only so that its destruction further down
    // can be seen to affect the others.
    CJMComPtr<IZKElement> image = zk::sim::NewTypedElement(L"image", L"img", m_root);
    CZKMessageListenerHelper<COwner> helper(&m_owner);
    EXPECT_EQ(helper.AddElement(nullptr), E_FAIL);
    ASSERT_EQ(helper.AddElement(m_a), S_OK);
    ASSERT_EQ(helper.AddElement(m_b), S_OK);
    ASSERT_EQ(helper.AddElement(image), S_OK);
    EXPECT_TRUE(helper.AddMessageListener(m_a, 0x100, &COwner::OnMsgFull));
    EXPECT_TRUE(helper.AddMessageListener(m_b, 0x101, &COwner::OnMsgFull));
    // Both kinds of handler now sit on one message of b, which sets up the check of their
    // precedence.
    EXPECT_TRUE(helper.AddParamMessageListener(m_b, 0x101, &COwner::OnMsgParam));

    tagZKMessage msg;
    msg.dwMsg = 0x100;
    msg.dwKeyCode = 13;
    BOOL bHandled = FALSE;
    // OnMessage is called directly because its result is what counts: 7 means OnMsgFull ran, 9
    // means OnMsgParam did.
    EXPECT_EQ(helper.OnMessage(m_a, &msg, 0, 0, &bHandled), 7) << "the handler's own result";
    msg.dwMsg = 0x101;
    EXPECT_EQ(helper.OnMessage(m_b, &msg, 0, 0, &bHandled), 9) << "the element-less handler first";
    msg.dwMsg = 0x102;
    EXPECT_EQ(helper.OnMessage(m_b, &msg, 0, 0, &bHandled), 0) << "no handler";
    EXPECT_EQ(m_owner.calls, (std::vector<std::string>{"msg full a 13", "msg param 257"}));

    // One watched element's destruction unbinds every element of the helper.
    image->Destroy();
    EXPECT_EQ(helper.WatchedCount(), 0u);
    EXPECT_EQ(helper.HandlerCount(), 0u);
    // Neither element was destroyed itself, so the helper has to withdraw its message and destroy
    // listeners from them actively.
    for (IZKElement* e : {m_a.p(), m_b.p()}) {
        EXPECT_EQ(zk::sim::ListenersOf(e).messages, 0u);
        EXPECT_EQ(zk::sim::ListenersOf(e).destroy, 0u);
    }
    // Preset to true, so the false below must come from the simulation reporting that nobody took
    // the message.
    bool handled = true;
    zk::sim::SendMessage(m_a, 0x100, 13, &handled);
    EXPECT_FALSE(handled);

    CZKMessageListenerHelper<COwner> ownerless(nullptr);
    // A missing owner gives E_FAIL, which stays distinct from the 0 returned when only the handler
    // is missing.
    EXPECT_EQ(ownerless.OnMessage(m_a, &msg, 0, 0, &bHandled), E_FAIL);
}

// After remove-all no element keeps a destroy listener: an old element's destruction leaves
// later bindings alone.
TEST_F(ZKHelpersTest, MessageRemoveAllLeavesNoDestroyListener) {
    CJMComPtr<IZKElement> label = zk::sim::NewElement(L"label", m_root);
    CZKMessageListenerHelper<COwner> helper(&m_owner);
    ASSERT_EQ(helper.AddElement(label), S_OK);
    helper.RemoveAllListeners();
    EXPECT_EQ(zk::sim::ListenersOf(label).destroy, 0u);
    ASSERT_EQ(helper.AddElement(m_a), S_OK);
    helper.AddMessageListener(m_a, 0x100, &COwner::OnMsgFull);
    // The label was watched before the removal. A destroy listener left on it would now clear the
    // whole helper, m_a's handler included, so a count of 1 proves that it is gone.
    label->Destroy();
    EXPECT_EQ(helper.HandlerCount(), 1u);
}

// An object with IUnknown and nothing more. It is offered under the ids of services and objects,
// and only its address is compared.
class CPlainObject : public com::CComObjectRootEx, public IUnknown {
public:
    FOLIO_COM_MAP(CPlainObject, IUnknown)
};

// Gives the typed getters one common signature, so that different interfaces fit into a single
// table. The reference ends with sp, so the address stored in got is for comparing and not for
// calling through.
template <class I>
BOOL ViaService(void** got) {
    CJMComPtr<I> sp;
    const BOOL ok = Util::Core::GetService(&sp);
    *got = sp.p();
    return ok;
}

template <class I>
BOOL ViaObject(void** got) {
    CJMComPtr<I> sp;
    const BOOL ok = Util::Core::CreateObject(&sp);
    *got = sp.p();
    return ok;
}

// Not part of the table; it serves the check without a core at the end of the test.
template <class I>
BOOL ViaComponent(void** got) {
    CJMComPtr<I> sp;
    const BOOL ok = Util::Core::GetComponent(&sp);
    *got = sp.p();
    return ok;
}

TEST_F(ZKHelpersTest, TypedGettersReachTheirIds) {
    // The ids are written out as text and not taken from the interfaces, so a changed interface id
    // makes its row fail.
    struct Getter {
        const char* name;
        GUID id;
        BOOL (*get)(void**);
        bool object;  // a new host object rather than a service
    } getters[] = {
        {"GroupMgr", com::GuidFromText("{76063A86-D553-44A6-AF7A-12AE87211AA7}"), &ViaService<GroupMgr>, false},
        {"CSCMgr", com::GuidFromText("{28F7B4EB-A313-4F2E-BE54-9ABE12E2C1BB}"), &ViaService<CSCMgr>, false},
        {"ChatFrameMgr", com::GuidFromText("{BAE02432-CBAC-40E8-8E01-A28B062146C3}"), &ViaService<ChatFrameMgr>, false},
        {"PopupMenu", com::GuidFromText("{99191728-BEDC-4D94-ADB2-B530E6CA691B}"), &ViaObject<PopupMenu>, true},
        {"ImageObj", com::GuidFromText("{40C0A0B4-33E3-4091-AE36-918F9C09E350}"), &ViaObject<ImageObj>, true},
    };
    for (const Getter& g : getters) {
        SCOPED_TRACE(g.name);
        void* got = nullptr;
        // Asking before anything is offered shows that the later success comes from the
        // registration made in this turn.
        EXPECT_FALSE(g.get(&got)) << "not offered yet";
        EXPECT_EQ(got, nullptr);
        CJMComPtr<com::CComObjectNoLock<CPlainObject>> offered;
        com::MakeObject(offered);
        if (g.object)
            Core().RegisterObjectFactory(g.id, [&](REFIID, void** out) {
                *out = offered->GetUnknown();
                // The out pointer carries a reference for the caller, which sp in ViaObject
                // releases. Without this call that release would use up the one held by offered.
                offered->AddRef();
                return S_OK;
            });
        else
            Core().RegisterService(g.id, offered->GetUnknown());
        EXPECT_TRUE(g.get(&got));
        EXPECT_EQ(got, static_cast<void*>(offered->GetUnknown()));
        // The factory captures offered by reference, and offered ends with this turn of the loop.
        // The factory must be withdrawn before that, or it would refer to a dead variable.
        if (g.object) Core().UnregisterObjectFactory(g.id);
    }
    void* got = nullptr;
    // Takes the host core away to see the getters fail without one. The fixture's core is put back
    // right after, as the teardown still follows.
    calyx::sim::InstallPluginCore(nullptr);
    EXPECT_FALSE(ViaService<GroupMgr>(&got)) << "no core";
    EXPECT_FALSE(ViaComponent<GroupMgr>(&got));
    calyx::sim::InstallPluginCore(CoreInterface());
}

TEST_F(ZKHelpersTest, ServerConfigurationSidebarAncestorAndKeyedUnregistration) {
    DWORD dwConfigId = 4092;
    CJMComPtr<IJMData> data;
    EXPECT_EQ(GetCSCConfigData(dwConfigId, &data), E_FAIL) << "no manager";
    // Three states are passed through in order: no manager, a manager without data, and data
    // delivered. The first two both give E_FAIL.
    Core().RegisterService(com::IidOf<CSCMgr>(), keelson::sim::NewCSCMgr());
    EXPECT_EQ(GetCSCConfigData(dwConfigId, &data), E_FAIL) << "no data delivered";
    CJMComPtr<IJMData> delivered = Util::Data::NewData();
    keelson::sim::SetCSCConfigData(4092, delivered);
    EXPECT_EQ(GetCSCConfigData(dwConfigId, &data), S_OK);
    // The pointers are compared, so the helper must hand out the delivered object itself and not a
    // copy.
    EXPECT_EQ(data.p(), delivered.p());
    keelson::sim::ResetHostMgrs();

    CJMComPtr<IZKElement> sidebar = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar", m_root);
    CJMComPtr<IZKElement> inner = zk::sim::NewFrame(L"inner", sidebar).p();
    CJMComPtr<IZKElement> leaf = zk::sim::NewElement(L"leaf", inner);
    // The search has to pass the frame in between: leaf lies below inner, and inner below the
    // sidebar.
    EXPECT_EQ(FindAncestorSidebarCtrl(leaf).p(), com::QueryTo<IYKSidebarCtrl>(sidebar.p()).p());
    EXPECT_FALSE(FindAncestorSidebarCtrl(sidebar)) << "the element itself is not asked";
    EXPECT_FALSE(FindAncestorSidebarCtrl(m_a));
    EXPECT_FALSE(FindAncestorSidebarCtrl(nullptr));

    static constexpr GUID kPoint = com::GuidFromText("{0C1D2E3F-4A5B-4C6D-8E9F-A0B1C2D3E4F5}");
    static constexpr GUID kKey = com::GuidFromText("{1C1D2E3F-4A5B-4C6D-8E9F-A0B1C2D3E4F5}");
    CJMComPtr<com::CComObjectNoLock<CPlainObject>> listener;
    com::MakeObject(listener);
    ASSERT_EQ(CoreInterface()->RegisterExtension(kPoint, kKey, nullptr, listener->GetUnknown()), S_OK);
    EXPECT_EQ(RegistrationCount(kPoint), 1u);
    // Point and key are enough for the removal, so a caller need not hold the listener any more.
    EXPECT_TRUE(UnregisterExtensionByKey(kPoint, kKey));
    EXPECT_EQ(RegistrationCount(kPoint), 0u);
}

}  // namespace

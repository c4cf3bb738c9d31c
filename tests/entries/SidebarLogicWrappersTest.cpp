// The wrappers of the host's sidebar logics: every method passed on with its arguments and its
// result back, the kind of logic each takes, and the buddy's own tab check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "entries/sidebar/ConfSidebarLogicWrappers.h"
#include "zk/SidebarLogicSim.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

// Calls of one method through I: (method number, the call).
template <class I>
struct SlotCall {
    // Serves as the expected answer too: the simulated host logic returns the number of the called
    // method as its HRESULT and records it in the call log.
    int nSlot;
    // The listed methods share this one signature, which lets a single loop call them through a
    // member pointer.
    HRESULT (STDMETHODCALLTYPE I::*pfn)(DWORD, IUnknown*, RECT, DWORD*);
};

// Expands to one initializer with its trailing comma, so the lists of two ranges can stand side by
// side in one brace. It names I, so it works only inside a template whose interface parameter is
// called I.
#define FOLIO_TEST_SLOT(n) SlotCall<I>{n, &I::Slot##n},
template <class I>
std::vector<SlotCall<I>> SharedSlots() {
    // Number 10 is left out because it is CheckSidebarTabs, which has other parameters and is
    // tested by itself. That leaves 9 + 13 = 22 entries.
    return {FOLIO_SIDEBAR_SLOTS_1_TO_9(FOLIO_TEST_SLOT) FOLIO_SIDEBAR_SLOTS_11_TO_23(FOLIO_TEST_SLOT)};
}
template <class I>
std::vector<SlotCall<I>> MultiSlots() {
    // 22 shared entries plus numbers 24 to 27 make 26.
    std::vector<SlotCall<I>> slots = SharedSlots<I>();
    for (auto s : std::vector<SlotCall<I>>{FOLIO_SIDEBAR_SLOTS_24_TO_27(FOLIO_TEST_SLOT)}) slots.push_back(s);
    return slots;
}
template <class I>
std::vector<SlotCall<I>> GroupSlots() {
    // 26 entries plus numbers 28 to 56 make 55.
    std::vector<SlotCall<I>> slots = MultiSlots<I>();
    for (auto s : std::vector<SlotCall<I>>{FOLIO_SIDEBAR_SLOTS_28_TO_56(FOLIO_TEST_SLOT)}) slots.push_back(s);
    return slots;
}
#undef FOLIO_TEST_SLOT

// The new object wraps nothing yet; until SetWrappedLogic succeeds, its passed-on methods answer
// E_FAIL.
template <class Wrapper>
CJMComPtr<com::CComObjectNoLock<Wrapper>> NewWrapper() {
    CJMComPtr<com::CComObjectNoLock<Wrapper>> sp;
    com::MakeObject(sp);
    return sp;
}

class SidebarLogicWrappersTest : public HostFixture {
public:
    // The call log belongs to the simulation, not to a test object, so it is emptied on both sides
    // of a test to keep calls from leaking into the next one.
    SidebarLogicWrappersTest() { zk::sim::ClearSidebarLogicCalls(); }
    ~SidebarLogicWrappersTest() override { zk::sim::ClearSidebarLogicCalls(); }

    // Each method once through the wrapper, with arguments of its own: the host logic takes
    // exactly them and its result and out value come back.
    template <class I>
    void ExpectEveryMethodPassedOn(I* pWrapper, IUnknown* pHostLogic, const std::vector<SlotCall<I>>& slots,
                                   std::size_t nMethods) {
        // The tab check is added back before comparing: 22 + 1 = 23 for the buddy, 26 + 1 = 27 for
        // the discussion, 55 + 1 = 56 for the group. A method missing from the lists would show
        // here.
        ASSERT_EQ(slots.size() + 1, nMethods) << "every method but the tab check, which comes below";
        CJMComPtr<IZKElement> spObject = zk::sim::NewElement(L"arg");
        for (const SlotCall<I>& slot : slots) {
            SCOPED_TRACE(slot.nSlot);
            // Emptied for each method, so that the size check below proves exactly one call to the
            // host logic.
            zk::sim::ClearSidebarLogicCalls();
            // The values depend on the number, so a wrapper method that forwards to a neighbour is
            // caught. For number 12 the value is 112, the rectangle is {12, 24, 36, 48}, the
            // result is 12 and the out value is 12 * 1000 + 112 = 12112.
            const DWORD dwValue = 100 + static_cast<DWORD>(slot.nSlot);
            const RECT rc{slot.nSlot, 2 * slot.nSlot, 3 * slot.nSlot, 4 * slot.nSlot};
            DWORD dwOut = 0;
            EXPECT_EQ((pWrapper->*slot.pfn)(dwValue, spObject, rc, &dwOut), static_cast<HRESULT>(slot.nSlot));
            EXPECT_EQ(dwOut, static_cast<DWORD>(slot.nSlot) * 1000 + dwValue);
            const auto calls = zk::sim::SidebarLogicCalls();
            ASSERT_EQ(calls.size(), 1u);
            // The log holds the address of the interface of kind I, so the host logic is asked for
            // that same interface before the pointers are compared.
            EXPECT_EQ(calls[0].pLogic, com::QueryTo<I>(pHostLogic).p());
            EXPECT_EQ(calls[0].nSlot, slot.nSlot);
            EXPECT_EQ(calls[0].dwValue, dwValue);
            EXPECT_EQ(calls[0].pObject, spObject.p());
            EXPECT_EQ(calls[0].rcArea.left, rc.left);
            EXPECT_EQ(calls[0].rcArea.bottom, rc.bottom);
        }
    }

    // With nothing wrapped every method fails and nothing is called.
    template <class I>
    void ExpectEveryMethodFailsUnwrapped(I* pWrapper, const std::vector<SlotCall<I>>& slots) {
        for (const SlotCall<I>& slot : slots) {
            // A marker that must survive: a failing wrapper method leaves the caller's out value
            // alone.
            DWORD dwOut = 7;
            EXPECT_EQ((pWrapper->*slot.pfn)(1, nullptr, RECT{}, &dwOut), E_FAIL) << slot.nSlot;
            EXPECT_EQ(dwOut, 7u);
        }
        EXPECT_TRUE(zk::sim::SidebarLogicCalls().empty());
    }
};

TEST_F(SidebarLogicWrappersTest, EachWrapperPassesEveryMethodOnToTheLogicOfItsKind) {
    auto spBuddy = NewWrapper<CConfBuddySidebarLogic>();
    auto spDiscuss = NewWrapper<CConfDiscussSidebarLogic>();
    auto spGroup = NewWrapper<CConfGroupSidebarLogic>();
    // These checks have to run before SetWrappedLogic below, while the three wrappers are still
    // empty.
    ExpectEveryMethodFailsUnwrapped<IBuddySidebarLogic>(spBuddy, SharedSlots<IBuddySidebarLogic>());
    ExpectEveryMethodFailsUnwrapped<IDiscussSidebarLogic>(spDiscuss, MultiSlots<IDiscussSidebarLogic>());
    ExpectEveryMethodFailsUnwrapped<IGroupSidebarLogic>(spGroup, GroupSlots<IGroupSidebarLogic>());

    // The argument picks the kind of host logic: 0 is a buddy's, 3 a discussion's, 1 a group's.
    const CJMComPtr<IUnknown> spHostBuddy = zk::sim::NewHostSidebarLogic(0);
    const CJMComPtr<IUnknown> spHostDiscuss = zk::sim::NewHostSidebarLogic(3);
    const CJMComPtr<IUnknown> spHostGroup = zk::sim::NewHostSidebarLogic(1);
    ASSERT_EQ(spBuddy->SetWrappedLogic(spHostBuddy), S_OK);
    ASSERT_EQ(spDiscuss->SetWrappedLogic(spHostDiscuss), S_OK);
    ASSERT_EQ(spGroup->SetWrappedLogic(spHostGroup), S_OK);
    {
        SCOPED_TRACE("buddy");
        ExpectEveryMethodPassedOn<IBuddySidebarLogic>(spBuddy, spHostBuddy, SharedSlots<IBuddySidebarLogic>(), 23);
    }
    {
        SCOPED_TRACE("discussion");
        ExpectEveryMethodPassedOn<IDiscussSidebarLogic>(spDiscuss, spHostDiscuss, MultiSlots<IDiscussSidebarLogic>(),
                                                        27);
    }
    {
        SCOPED_TRACE("group");
        ExpectEveryMethodPassedOn<IGroupSidebarLogic>(spGroup, spHostGroup, GroupSlots<IGroupSidebarLogic>(), 56);
    }

    // The tab check of the discussion and group kinds is the host logic's.
    zk::sim::ClearSidebarLogicCalls();
    CJMComPtr<IZKElement> spSidebar = zk::sim::NewElement(L"sidebar");
    BOOL bShow = FALSE;
    // 10 is the method's own number, which shows that the result comes from the host logic and not
    // from the wrapper.
    EXPECT_EQ(spGroup->CheckSidebarTabs(spSidebar, 5, 6, &bShow), static_cast<HRESULT>(10));
    EXPECT_TRUE(bShow);
    const auto calls = zk::sim::SidebarLogicCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].nSlot, 10);
    EXPECT_EQ(calls[0].dwValue, 5u);
    EXPECT_EQ(calls[0].dwValue2, 6u);
    EXPECT_EQ(calls[0].pObject, spSidebar.p());
}

TEST_F(SidebarLogicWrappersTest, AWrapperTakesOnlyItsKindAndGivesItBack) {
    auto spGroup = NewWrapper<CConfGroupSidebarLogic>();
    const CJMComPtr<IUnknown> spHostGroup = zk::sim::NewHostSidebarLogic(1);
    const CJMComPtr<IUnknown> spHostDiscuss = zk::sim::NewHostSidebarLogic(3);
    CJMComPtr<IUnknown> spGot;
    // With nothing wrapped the getter fails and leaves the out pointer null.
    EXPECT_EQ(spGroup->GetWrappedLogic(&spGot), E_FAIL);
    EXPECT_FALSE(spGot);

    ASSERT_EQ(spGroup->SetWrappedLogic(spHostGroup), S_OK);
    EXPECT_EQ(spGroup->SetWrappedLogic(spHostDiscuss), E_FAIL) << "a discussion logic is not a group's";
    ASSERT_EQ(spGroup->GetWrappedLogic(&spGot), S_OK);
    // Both sides are asked for IUnknown first, since COM guarantees a stable address for an
    // object's identity only through that interface.
    EXPECT_EQ(com::QueryTo<IUnknown>(spGot.p()).p(), com::QueryTo<IUnknown>(spHostGroup.p()).p())
        << "the earlier logic stays";
    spGot = nullptr;
    EXPECT_EQ(spGroup->SetWrappedLogic(spHostGroup), S_OK) << "the same logic again";

    // Null is a valid argument that unwraps, unlike a logic of the wrong kind, which is refused
    // and changes nothing.
    EXPECT_EQ(spGroup->SetWrappedLogic(nullptr), S_OK);
    DWORD dwOut = 0;
    EXPECT_EQ(spGroup->Slot1(1, nullptr, RECT{}, &dwOut), E_FAIL) << "cleared";
    EXPECT_EQ(spGroup->GetWrappedLogic(&spGot), E_FAIL);

    auto spBuddy = NewWrapper<CConfBuddySidebarLogic>();
    EXPECT_EQ(spBuddy->SetWrappedLogic(spHostGroup), E_FAIL) << "a group logic is no buddy's";
    EXPECT_EQ(spBuddy->SetWrappedLogic(zk::sim::NewHostSidebarLogic(0)), S_OK);
}

TEST_F(SidebarLogicWrappersTest, TheBuddysTabCheckHidesTheContactTabAndCountsOnlyOtherTabs) {
    struct Case {
        const char* name;
        std::vector<std::wstring> tabs;  // tab buttons; a name starting "frame:" is an item of another kind
        BOOL bShow;
    };
    // In the first case the contact tab gets hidden and the chat-frame tab stays visible, but
    // neither counts, so the answer is FALSE. In the third, FileTabBtn is left to count and the
    // answer is TRUE.
    const Case cases[] = {
        {"only the contact and the chat-frame tabs",
         {L"ContactControlTabBtn", L"{1849EE7E-8A1B-4EE5-823C-BC3CAE30857C}"}, FALSE},
        {"no tab", {}, FALSE},
        {"another tab beside them", {L"ContactControlTabBtn", L"FileTabBtn"}, TRUE},
        {"an item that is no tab button", {L"frame:Decoration"}, FALSE},
    };
    auto spBuddy = NewWrapper<CConfBuddySidebarLogic>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IZKElement> spSidebar = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar");
        CJMComPtr<IZKElement> spTabs = zk::sim::NewTypedElement(L"tabcontrol", L"YKSidebarTabCtrl", spSidebar);
        // Kept in the order of c.tabs, so the state of each button can be matched to its name by
        // index after the check.
        std::vector<CJMComPtr<IZKElement>> buttons;
        for (const std::wstring& tab : c.tabs) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            const bool bFrame = tab.rfind(L"frame:", 0) == 0;
            // substr(6) drops the six characters of the prefix: "frame:Decoration" becomes an item
            // of type frame named "Decoration".
            buttons.push_back(zk::sim::NewTypedElement(bFrame ? L"frame" : L"tabbutton",
                                                       (bFrame ? tab.substr(6) : tab).c_str(), spTabs));
        }
        // 2 is neither TRUE nor FALSE, so a check that forgets to write its answer fails the
        // comparison.
        BOOL bShow = 2;
        EXPECT_EQ(spBuddy->CheckSidebarTabs(spSidebar, 0, 0, &bShow), S_OK);
        EXPECT_EQ(bShow, c.bShow);
        for (std::size_t i = 0; i < c.tabs.size(); ++i)
            EXPECT_EQ(zk::sim::StateOf(buttons[i]).hidden, c.tabs[i] == L"ContactControlTabBtn") << i;
    }
    EXPECT_TRUE(zk::sim::SidebarLogicCalls().empty()) << "no host logic is asked (none is wrapped)";

    BOOL bShow = 2;
    // Both failing calls, this one and the one without a tab control, must leave bShow at 2.
    EXPECT_EQ(spBuddy->CheckSidebarTabs(zk::sim::NewElement(L"plain"), 0, 0, &bShow), E_FAIL) << "no sidebar";
    CJMComPtr<IZKElement> spNoTabs = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar");
    EXPECT_EQ(spBuddy->CheckSidebarTabs(spNoTabs, 0, 0, &bShow), E_FAIL) << "no tab control";
    EXPECT_EQ(bShow, 2);

    // Also with a host logic wrapped, the buddy wrapper answers itself.
    spBuddy->SetWrappedLogic(zk::sim::NewHostSidebarLogic(0));
    CJMComPtr<IZKElement> spSidebar = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar");
    zk::sim::NewTypedElement(L"tabcontrol", L"YKSidebarTabCtrl", spSidebar);
    // A forwarded call would return 10 and appear in the log; S_OK and an empty log show that the
    // wrapper did the work itself.
    EXPECT_EQ(spBuddy->CheckSidebarTabs(spSidebar, 0, 0, &bShow), S_OK);
    EXPECT_FALSE(bShow);
    EXPECT_TRUE(zk::sim::SidebarLogicCalls().empty());
}

}  // namespace

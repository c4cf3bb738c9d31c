// The annotation toolbar over a shared view: its tool buttons, pickers and menu driving the
// host's annotation object, the events it fires on the view, the gate that keeps a drawing
// user's clicks from turning pages, and the laser pointer chosen by mode 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "AnnotationObject.h"
#include "ClassAliases.h"
#include "DataText.h"
#include "HostFixture.h"
#include "IPPTAnnotationWrapper.h"
#include "JMPptViewCtrl.h"
#include "ReportRecorder.h"
#include "TCFVideoCtrl.h"
#include "base/CoreUtil.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "documents/annotation/PPTAnnotationWrapper.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/PickersSim.h"
#include "zk/sim.h"

namespace {

// The part before the bar is the layout file and the part after it is the name inside that file.
// The AnnoTest: prefix resolves through the alias set in the fixture constructor, so nothing may
// be created from these strings before then.
constexpr wchar_t kViewLayout[] = L"AnnoTest:AnnotationView.xml|TestShareView";
constexpr wchar_t kMenuLayout[] = L"AnnoTest:AnnotationView.xml|TestAnnotationMenu";

// A presentation view whose view mode the test sets.
class CFakePptView : public TCFVideoCtrl<TZKCustomControl<CFakePptView, IJMPptViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"FakePptView";
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<IJMPptViewCtrl, com::Via<ICFVideoCtrl, IJMPptViewCtrl>>(riid, ppv);
    }
    // The tests treat 3 as the full view and 1 as a compact one. They write the field directly,
    // and the next GetViewMode call returns the new value.
    INT nViewMode = 3;

    // The elements the tests look up by name come from this layout, so the view has to be created
    // before the wrapper is initialised over it.
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        return CreateElementByXtml(kViewLayout, pParent, nullptr);
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override {
        nViewMode = nMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) override {
        if (pnMode == nullptr) return E_FAIL;
        *pnMode = nViewMode;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewState(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetPageNum(INT, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChildElement(INT, IZKElement**) override { return E_FAIL; }
};

// The events fired on the view: the number and the bag as text.
class CFiredEvents {
public:
    using Fired = std::pair<DWORD, std::string>;
    // The recorder hears ten consecutive events, 65636 to 65645, and the pair 65742 and 65743.
    // Exact comparisons of the fired list therefore cover these twelve numbers and say nothing
    // about others.
    void Watch(IZKElement* pView) {
        for (DWORD dwEvent = 65636; dwEvent <= 65645; ++dwEvent)
            helper.AddEventListener(pView, dwEvent, &CFiredEvents::OnEvent);
        for (DWORD dwEvent : {65742u, 65743u}) helper.AddEventListener(pView, dwEvent, &CFiredEvents::OnEvent);
    }
    HRESULT OnEvent(DWORD dwEvent, IZKElement*, IJMData* pData) {
        // The bag is turned into text while the event is being handled, so later changes to it do
        // not alter the record. An event without a bag is kept as "none".
        fired.emplace_back(dwEvent, pData != nullptr ? host::DescribeData(pData) : std::string("none"));
        return S_OK;
    }
    std::vector<Fired> fired;
    // Declared after the list it feeds, the helper is destroyed before that list.
    CZKEventListenerHelper<CFiredEvents> helper{this};
};

// Each test starts with a view built from the test layout, a wrapper already initialised over it
// and an empty log of annotation calls. Tests then act through clicks, Notify or surface messages
// and compare three logs: object calls, reports and fired events.
class PPTAnnotationWrapperTest : public folio::testkit::HostFixture {
protected:
    PPTAnnotationWrapperTest() {
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"AnnoTest:", std::string(FOLIO_TEST_SOURCE_DIR) + "/tests/documents/layouts");
        folio::testkit::AddConfiguredClassAliases(Core());
        host::OfferAnnotationObject(Core());
        host::ClearAnnotationObjectCalls();
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());
        com::MakeObject(m_spView);
        m_spView->Create(nullptr, nullptr);
        m_spFrame = com::QueryTo<IZKElement>(static_cast<IJMPptViewCtrl*>(m_spView.p()));
        m_events.Watch(m_spFrame);
        Util::Core::CreateObject(com::IidOf<IPPTAnnotationWrapper>(), com::IidOf<IPPTAnnotationWrapper>(),
                                 m_spWrapper.ppv());
        // An ASSERT cannot be used in a constructor, so a failed creation only skips Init here.
        // The tests then open with their own check of m_spWrapper.
        if (m_spWrapper) {
            CJMBSTR bsMenu(kMenuLayout);
            m_spWrapper->Init(m_spFrame, nullptr, nullptr, bsMenu);
        }
        // The calls made by Init are dropped, so a test that reads the log without calling Clear
        // first sees only what it caused itself.
        host::ClearAnnotationObjectCalls();
    }
    // The wrapper is let go before the view it was bound to, and both references are dropped ahead
    // of ResetElements. Left to member destruction, they would be released only after this body
    // had finished.
    ~PPTAnnotationWrapperTest() override {
        m_spWrapper = nullptr;
        m_spView = nullptr;
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"AnnoTest:", "");
    }

    CJMComPtr<IZKElement> Find(const std::wstring& name) const { return zk::sim::FindElement(m_spFrame, name); }
    CJMComPtr<IZKElement> Menu() const { return zk::sim::FindInOpenWindows(L"TestAnnotationMenu"); }
    INT Face(const std::wstring& name) const {
        // The start value of -1 survives when no element has the name, so a missing button cannot
        // pass for a released one, whose face is 0.
        INT n = -1;
        if (CJMComPtr<IZKElement> sp = Find(name)) sp->GetFace(&n);
        return n;
    }
    bool Hidden(const std::wstring& name) const {
        // A name that is not found reads as not hidden.
        BOOL b = FALSE;
        if (CJMComPtr<IZKElement> sp = Find(name)) sp->IsHidden(&b);
        return b != FALSE;
    }
    // Sends a bag with a single field. With id 1, key nMode and value 4, the object's log shows
    // "Notify 1 {nMode=4}".
    void NotifyInt(LONG nId, const char* key, INT n) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt(key, n);
        m_spWrapper->Notify(nId, spBag);
    }
    void NotifyBool(LONG nId, const char* key, BOOL b) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool(key, b);
        m_spWrapper->Notify(nId, spBag);
    }
    // A message on the drawing surface at (x, y).
    void Message(DWORD dwMsg, DWORD x = 0, DWORD y = 0) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        // The coordinates travel in the general message fields: x in dwKeyCode and y in dwParam2.
        // The menu test relies on this when it expects a menu at (40, 50).
        msg.dwKeyCode = x;
        msg.dwParam2 = y;
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(Find(L"AnnotationFrame").p());
        // A failed ASSERT leaves only this helper, not the calling test, which carries on with the
        // message unsent.
        ASSERT_TRUE(spMessages);
        spMessages->SendMessage(&msg, 0, 0, nullptr);
    }
    // Looks for one exact line and ignores order, repeats and other calls. Tests that need the
    // complete sequence compare the whole vector instead.
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Only the three logs are emptied. The chosen tool, the mode, the picker values and the view
    // mode stay, and several tests build on that.
    void Clear() {
        host::ClearAnnotationObjectCalls();
        m_events.fired.clear();
        m_spReports->reports.clear();
    }

    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<com::CComObjectNoLock<CFakePptView>> m_spView;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IPPTAnnotationWrapper> m_spWrapper;
    CFiredEvents m_events;
};

// Each case clicks a button twice, on and then off, so the next case again starts with no tool
// chosen.
TEST_F(PPTAnnotationWrapperTest, ToolButtonsTellTheObjectReportAndFireTheirToggle) {
    ASSERT_TRUE(m_spWrapper) << "made through the core by its interface id";
    struct Case {
        const wchar_t* button;
        const char* notifyOn;
        const char* notifyOff;
        const wchar_t* pushed;
        const wchar_t* released;
        int toolType;
    };
    const Case cases[] = {
        {L"ToolBarBtnDrawpen", "Notify 17 {bEnableDrawPen=true}", "Notify 17 {bEnableDrawPen=false}", L"0X8004D33",
         L"0X8004D34", 3},
        {L"ToolBarBtnEraser", "Notify 18 {bEnableEraser=true}", "Notify 18 {bEnableEraser=false}", L"0X8004D35",
         L"0X8004D36", 7},
        {L"ToolBarBtnLaserpen", "Notify 16 {bEnableLaserPen=true}", "Notify 16 {bEnableLaserPen=false}",
         L"0X8004D31", L"0X8004D32", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button, c.button + std::wcslen(c.button)));
        Clear();
        ASSERT_TRUE(zk::sim::Click(Find(c.button)));
        // A search is used instead of equality because a press may send more than this line:
        // choosing the pen also resends the pickers' colour and weight.
        EXPECT_TRUE(Has(host::AnnotationObjectCalls(), c.notifyOn));
        EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{c.pushed});
        ASSERT_EQ(m_events.fired.size(), 1u);
        EXPECT_EQ(m_events.fired[0].first, 65642u);
        // For the pen the expected text is "{bPushed=true, nToolType=3}".
        EXPECT_EQ(m_events.fired[0].second, "{bPushed=true, nToolType=" + std::to_string(c.toolType) + "}");
        // The names are compared as strings, since two equal literals need not share an address.
        // Face 2 is the checked state and 0 the released one, so pressing one button must also
        // release the other two.
        for (const wchar_t* other : {L"ToolBarBtnDrawpen", L"ToolBarBtnEraser", L"ToolBarBtnLaserpen"})
            EXPECT_EQ(Face(other), other == std::wstring(c.button) ? 2 : 0) << "one tool is checked";
        EXPECT_EQ(Hidden(L"ToolBarColorWeightPickerCtrl"), c.toolType != 3) << "the pickers belong to the pen";

        Clear();
        // Clicking the checked button again switches the tool off, with its own report code and a
        // notification carrying false.
        ASSERT_TRUE(zk::sim::Click(Find(c.button)));
        EXPECT_TRUE(Has(host::AnnotationObjectCalls(), c.notifyOff));
        EXPECT_EQ(m_spReports->reports, std::vector<std::wstring>{c.released});
        for (const wchar_t* other : {L"ToolBarBtnDrawpen", L"ToolBarBtnEraser", L"ToolBarBtnLaserpen"})
            EXPECT_EQ(Face(other), 0) << "tool 1 releases every button";
    }
}

TEST_F(PPTAnnotationWrapperTest, PickersSendColourAndMappedWeight) {
    ASSERT_TRUE(m_spWrapper);
    for (INT nIndex : {0, 1, 2, 3, 4}) EXPECT_GE(CPPTAnnotationWrapper::WeightOfIndex(nIndex), 2u);
    struct Case {
        INT index;
        DWORD weight;
    };
    // The mapping is a table, not a formula: 0, 1, 2 and 3 give 2, 3, 8 and 16, and 4 gives 2
    // again. Index 4 is picked last, which is why the pen is later expected to resend a weight of
    // 2.
    for (const Case& c : {Case{0, 2}, Case{1, 3}, Case{2, 8}, Case{3, 16}, Case{4, 2}}) {
        SCOPED_TRACE(c.index);
        Clear();
        EXPECT_EQ(CPPTAnnotationWrapper::WeightOfIndex(c.index), c.weight);
        ASSERT_TRUE(zk::sim::PickWeight(Find(L"ToolBarWeightPicker"), c.index));
        // Equality shows that one pick causes exactly one notification, carrying the mapped weight
        // and not the index.
        EXPECT_EQ(host::AnnotationObjectCalls(),
                  std::vector<std::string>{"Notify 11 {dwWeight=" + std::to_string(c.weight) + "}"});
    }
    Clear();
    ASSERT_TRUE(zk::sim::PickColor(Find(L"ToolBarColorPicker"), 0xFF00FF00));
    // The log writes the colour in decimal: 0xFF00FF00 is 4278255360.
    EXPECT_EQ(host::AnnotationObjectCalls(), std::vector<std::string>{"Notify 10 {dwColor=4278255360}"});

    // The pen shows the pickers again: their values reach the object once more.
    ASSERT_TRUE(zk::sim::Click(Find(L"ToolBarBtnEraser")));
    Clear();
    ASSERT_TRUE(zk::sim::Click(Find(L"ToolBarBtnDrawpen")));
    const auto calls = host::AnnotationObjectCalls();
    // Nothing was picked since Clear, so both values must come from what the pickers still hold.
    EXPECT_TRUE(Has(calls, "Notify 10 {dwColor=4278255360}"));
    EXPECT_TRUE(Has(calls, "Notify 11 {dwWeight=2}"));
    EXPECT_GE(zk::sim::PickerStateOf(Find(L"ToolBarColorPicker")).nRefreshes, 1);
}

// The effect of a real click is recorded first and used as the expected result, so the test holds
// whatever calls a press makes, provided mode 4 makes the same ones.
TEST_F(PPTAnnotationWrapperTest, ModeFourPressesTheLaserPointerFirst) {
    ASSERT_TRUE(m_spWrapper);
    ASSERT_TRUE(zk::sim::Click(Find(L"ToolBarBtnLaserpen")));
    // These are copies, so the Clear below does not empty them.
    const auto pressedCalls = host::AnnotationObjectCalls();
    const auto pressedReports = m_spReports->reports;
    const auto pressedEvents = m_events.fired;
    // The second click releases the button, so mode 4 finds the laser pointer off and has
    // something to press.
    ASSERT_TRUE(zk::sim::Click(Find(L"ToolBarBtnLaserpen")));
    Clear();

    NotifyInt(1, "nMode", 4);
    auto calls = host::AnnotationObjectCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "Notify 1 {nMode=4}") << "the notification itself comes last";
    // With the notification taken off the end, the rest must equal the recorded press, line for
    // line.
    calls.pop_back();
    EXPECT_EQ(calls, pressedCalls) << "before it, what pressing the button does";
    EXPECT_EQ(m_spReports->reports, pressedReports);
    EXPECT_EQ(m_events.fired, pressedEvents);
    EXPECT_EQ(Face(L"ToolBarBtnLaserpen"), 2);

    Clear();
    // Mode 8 presses nothing: one call, no report.
    NotifyInt(1, "nMode", 8);
    EXPECT_EQ(host::AnnotationObjectCalls(), std::vector<std::string>{"Notify 1 {nMode=8}"});
    EXPECT_TRUE(m_spReports->reports.empty());
    NotifyInt(12, "nWBoardMaxPage", 3);
    EXPECT_EQ(host::AnnotationObjectCalls().back(), "Notify 12 {nWBoardMaxPage=3}") << "any id is passed on";
}

TEST_F(PPTAnnotationWrapperTest, ClicksOnTheSurfaceTurnPagesUnlessTheUserDraws) {
    ASSERT_TRUE(m_spWrapper);
    struct Tool {
        const char* key;
        LONG notify;
        INT tool;
    };
    // The first case has no key and sends no tool notification, which leaves tool 1, the state
    // without a tool.
    const Tool tools[] = {{nullptr, 0, 1}, {"bEnableLaserPen", 16, 2}, {"bEnableDrawPen", 17, 3}, {"bEnableEraser", 18, 7}};
    // Four tools, two modes and two view modes make sixteen combinations, all run on the same
    // wrapper. Each one sets up its own state before the logs are cleared.
    for (const Tool& tool : tools)
        for (INT nMode : {4, 8})
            for (INT nViewMode : {3, 1}) {
                SCOPED_TRACE(testing::Message() << "tool " << tool.tool << " mode " << nMode << " view " << nViewMode);
                // The mode must come before the tool. Mode 4 presses the laser pointer, which
                // would otherwise replace the tool under test.
                NotifyInt(1, "nMode", nMode);
                // Mode 4 chose the laser pointer; the tool of the case comes after it.
                NotifyBool(16, "bEnableLaserPen", FALSE);
                if (tool.key != nullptr) NotifyBool(tool.notify, tool.key, TRUE);
                m_spView->nViewMode = nViewMode;
                Clear();
                Message(109);
                Message(113);
                // The gate closes only with the pen or the eraser, in mode 4, on the full view,
                // which is two of the sixteen cases. Tool 3 with mode 4 and view 3 fires nothing,
                // while tool 3 with mode 8 and view 3 still fires both events.
                const bool bGate = tool.tool != 1 && tool.tool != 2 && nMode == 4 && nViewMode == 3;
                std::vector<CFiredEvents::Fired> expected;
                if (!bGate) expected = {{65639, "none"}, {65640, "none"}};
                EXPECT_EQ(m_events.fired, expected);
                // Whether the object gets the message depends on the view mode alone. The gate
                // holds back the page events, not the message.
                EXPECT_EQ(Has(host::AnnotationObjectCalls(), "Message 109"), nViewMode == 3)
                    << "messages reach the object in the full view only";
            }
    m_spView->nViewMode = 1;
    Clear();
    Message(901);
    EXPECT_TRUE(Has(host::AnnotationObjectCalls(), "Message 901")) << "a paint always reaches it";
    // The numbers cross over: message 102 fires 65743 and message 103 fires 65742.
    Message(102);
    Message(103);
    EXPECT_EQ(m_events.fired, (std::vector<CFiredEvents::Fired>{{65743, "none"}, {65742, "none"}}));
}

TEST_F(PPTAnnotationWrapperTest, TheContextMenuOpensWhileDrawingOnTheFullView) {
    ASSERT_TRUE(m_spWrapper);
    // The menu is reached through the concrete class, so this cast holds only while the core
    // creates a CPPTAnnotationWrapper for the interface id.
    IZKElement* pMenu = static_cast<CPPTAnnotationWrapper*>(m_spWrapper.p())->Menu();
    ASSERT_NE(pMenu, nullptr);
    // Each attempt breaks one condition: first mode 8 on the full view, then mode 4 on a compact
    // one. The show count must still be 0 after both.
    NotifyInt(1, "nMode", 8);
    Message(110, 40, 50);
    m_spView->nViewMode = 1;
    NotifyInt(1, "nMode", 4);
    Message(110, 40, 50);
    EXPECT_EQ(zk::sim::MenuStateOf(pMenu).nShows, 0) << "mode 8, or a compact view: no menu";

    m_spView->nViewMode = 3;
    Message(110, 40, 50);
    zk::sim::MenuState state = zk::sim::MenuStateOf(pMenu);
    EXPECT_TRUE(state.bShown);
    EXPECT_EQ(state.pt.x, 40);
    EXPECT_EQ(state.pt.y, 50);
    // The state is read afresh on every call because the items change after drawing. An unknown
    // name reads as disabled.
    const auto enabled = [&](const wchar_t* name) {
        for (const auto& [item, bEnabled] : zk::sim::MenuStateOf(pMenu).items)
            if (item == name) return bEnabled;
        return false;
    };
    EXPECT_FALSE(enabled(L"RevocationItem")) << "nothing drawn: nothing to undo";
    EXPECT_FALSE(enabled(L"ClearItem"));

    // The drawing arrives as surface messages with the pen chosen: 105, 101 and 106 for the first
    // part, then 105 and 106 for the second. The menu is opened again before its items are
    // checked.
    NotifyBool(17, "bEnableDrawPen", TRUE);
    Message(105, 10, 10);
    Message(101, 60, 10);
    Message(106, 60, 10);
    Message(105, 10, 90);
    Message(106, 10, 90);
    Message(110, 40, 50);
    EXPECT_TRUE(enabled(L"RevocationItem"));
    EXPECT_TRUE(enabled(L"ClearItem"));

    // The lists are compared whole, so an empty one means that nothing of that kind may happen.
    struct Case {
        const wchar_t* item;
        std::vector<std::string> calls;
        std::vector<std::wstring> reports;
        std::vector<CFiredEvents::Fired> events;
    };
    // The order of the rows matters. The pen is the last tool chosen, which the toolbar check
    // after the loop relies on, and undo runs before clear. Tools chosen here use report codes
    // other than the toolbar's, add Notify 19 and fire none of the watched events.
    const Case cases[] = {
        {L"LaserPenItem", {"Notify 16 {bEnableLaserPen=true}", "Notify 19"}, {L"0X8004D37"}, {}},
        {L"EraseItem", {"Notify 18 {bEnableEraser=true}", "Notify 19"}, {L"0X8004D3B"}, {}},
        {L"DrawPenItem", {"Notify 17 {bEnableDrawPen=true}", "Notify 19", "Notify 10 {dwColor=4278190080}",
                          "Notify 11 {dwWeight=3}"}, {L"0X8004D39"}, {}},
        {L"PreviousItem", {}, {}, {{65637, "none"}}},
        {L"NextItem", {}, {}, {{65638, "none"}}},
        {L"RevocationItem", {"Notify 8"}, {L"0X8004D3D"}, {}},
        {L"ClearItem", {"Notify 9"}, {L"0X8004D3E"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item, c.item + std::wcslen(c.item)));
        Message(110, 40, 50);
        // Opening the menu sends message 110 through the surface, so the logs are emptied between
        // opening and choosing.
        Clear();
        ASSERT_TRUE(zk::sim::ChooseMenuItem(pMenu, c.item));
        EXPECT_EQ(host::AnnotationObjectCalls(), c.calls);
        EXPECT_EQ(m_spReports->reports, c.reports);
        EXPECT_EQ(m_events.fired, c.events);
    }
    EXPECT_EQ(Face(L"ToolBarBtnDrawpen"), 2) << "a tool chosen in the menu is checked on the toolbar";
    EXPECT_EQ(host::AnnotationObjectStrokes(), 0u);
}

TEST_F(PPTAnnotationWrapperTest, FireEventAndFramesAndTheWhiteBoardButton) {
    ASSERT_TRUE(m_spWrapper);
    m_spWrapper->FireEvent(65638);
    ASSERT_TRUE(zk::sim::Click(Find(L"OpenWhiteBoard")));
    // There was no Clear before this, so the exact match also shows that Init fired none of the
    // watched events.
    EXPECT_EQ(m_events.fired, (std::vector<CFiredEvents::Fired>{{65638, "none"}, {65641, "none"}}));
    std::vector<CJMComPtr<IZKElement>> frames;
    m_spWrapper->GetFrames(&frames);
    ASSERT_EQ(frames.size(), 1u);
    // The pointers are compared, so the frame must be the very surface element and not just one of
    // the same name.
    EXPECT_EQ(frames[0].p(), Find(L"AnnotationFrame").p());

    // A frame without children: nothing to bind, the notifications still go through.
    CJMComPtr<IZKFrame> spBare = zk::sim::NewFrame(L"Bare");
    CJMComPtr<IPPTAnnotationWrapper> spOther;
    ASSERT_TRUE(Util::Core::CreateObject(com::IidOf<IPPTAnnotationWrapper>(), com::IidOf<IPPTAnnotationWrapper>(),
                                         spOther.ppv()));
    // The menu name is null as well, and Init still succeeds.
    EXPECT_EQ(spOther->Init(spBare, nullptr, nullptr, nullptr), S_OK);
    host::ClearAnnotationObjectCalls();
    EXPECT_EQ(spOther->Notify(13, nullptr), S_OK);
    // A null bag is passed on and logged without braces.
    EXPECT_EQ(host::AnnotationObjectCalls(), std::vector<std::string>{"Notify 13"});
    std::vector<CJMComPtr<IZKElement>> none;
    spOther->GetFrames(&none);
    EXPECT_TRUE(none.empty());
}

}  // namespace

namespace {

// Over the plug-in's own presentation view and its layouts.
TEST_F(PPTAnnotationWrapperTest, OverThePresentationViewAndItsMenu) {
    // The real view loads its layouts through this second prefix, so it must be set before Create.
    zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
    CJMComPtr<IJMPptViewCtrl> spPpt;
    ASSERT_TRUE(Util::Core::CreateObject(com::IidOf<IJMPptViewCtrl>(), com::IidOf<IJMPptViewCtrl>(), spPpt.ppv()));
    ASSERT_EQ(spPpt->Create(nullptr, nullptr), S_OK);
    CJMComPtr<IZKElement> spView = com::QueryTo<IZKElement>(spPpt.p());
    // The fixture's recorder listens to the fake view, so this view needs its own.
    CFiredEvents events;
    events.Watch(spView);
    CJMComPtr<IPPTAnnotationWrapper> spToolbar;
    ASSERT_TRUE(Util::Core::CreateObject(com::IidOf<IPPTAnnotationWrapper>(), com::IidOf<IPPTAnnotationWrapper>(),
                                         spToolbar.ppv()));
    // Unlike kMenuLayout, this name has no alias prefix, and the menu must still be found.
    CJMBSTR bsMenu(L"CFPptShareViewCtrl.xml|CFPPTAnnotationMenu");
    ASSERT_EQ(spToolbar->Init(spView, nullptr, nullptr, bsMenu), S_OK);
    IZKElement* pMenu = static_cast<CPPTAnnotationWrapper*>(spToolbar.p())->Menu();
    ASSERT_NE(pMenu, nullptr) << "the menu of the conference folder's layout";
    EXPECT_TRUE(zk::sim::MenuStateOf(pMenu).bMenu);

    CJMComPtr<IJMData> spMode = Util::Data::NewData();
    spMode->SetInt("nMode", 4);
    spToolbar->Notify(1, spMode);
    EXPECT_EQ(zk::sim::StateOf(zk::sim::FindElement(spView, L"ToolBarBtnLaserpen")).face, 2);
    CJMComPtr<IJMData> spPen = Util::Data::NewData();
    // The pen takes over from the laser pointer that mode 4 pressed, which gives the mode and tool
    // needed to close the gate.
    spPen->SetBool("bEnableDrawPen", TRUE);
    spToolbar->Notify(17, spPen);

    CJMComPtr<IZKMessageSupporter> spSurface =
        com::QueryTo<IZKMessageSupporter>(zk::sim::FindElement(spView, L"AnnotationFrame").p());
    ASSERT_TRUE(spSurface);
    // Each call empties the list first, so the count covers this one message.
    const auto click = [&] {
        events.fired.clear();
        tagZKMessage msg;
        msg.dwMsg = 109;
        spSurface->SendMessage(&msg, 0, 0, nullptr);
        return std::count_if(events.fired.begin(), events.fired.end(), [](const auto& f) { return f.first == 65639; });
    };
    EXPECT_EQ(click(), 0) << "drawing on the full view: the click is the pen's";
    // Only the view mode changes between the two clicks; the tool and mode 4 stay as they were.
    spPpt->SetViewMode(1);
    EXPECT_EQ(click(), 1) << "in a compact form the click is the view's";
}

}  // namespace

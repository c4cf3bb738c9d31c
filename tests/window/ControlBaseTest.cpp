// The control base: the creators of the class table, creation by interface id through the
// host core, the inner element filled from the layout, and what every control answers.
#include <gtest/gtest.h>

#include <optional>

#include "JMDump.h"
#include "JMPptViewCtrl.h"
#include "TCFVideoCtrl.h"
#include "hearth/JMBSTR.h"
#include "WindowFixture.h"
#include "base/ZKCustomControl.h"
#include "base/ZKHelpers.h"
#include "com/ProvideClassInfo.h"
#include "module/LibraryModule.h"
#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKElementLook.h"

namespace folio::test {
namespace {

// Checks the control base from outside. The rows of kClasses run through loops that make a control
// by class id via DllGetClassObject or by interface id via Util::Core::CreateObject, and then
// query the result. Where a test has to steer a presentation view itself, CFakePptView stands in,
// made by MakeFakePptView directly or through a factory registered with the host core. Several
// tests change simulator or core state halfway, such as the layout alias, the class alias or the
// display scale, so the order of their steps matters.
class ControlBaseTest : public WindowFixture {};

// One row per control. The name labels failures, the class id goes to the class factory, and the
// interface id serves both as the id to create by and as the interface to ask for.
struct ControlClass {
    const char* name;
    CLSID clsid;
    IID own;  // the class's own interface
};

const ControlClass kClasses[] = {
    {"member video", CLSID_CFWatchMainVideoCtrl, com::IidOf<ICFWatchMainVideoCtrl>()},
    {"info panel", CLSID_CFVideoInfoPanel, com::IidOf<ICFVideoInfoPanel>()},
    {"shared screen", CLSID_CFWatchSubVideoCtrl, com::IidOf<ICFWatchSubVideoCtrl>()},
};

// Sends the same nine requests to the class factory of each control. The refusals differ in their
// code, and a refusal that has an output must also clear it.
TEST_F(ControlBaseTest, TheClassTableCreatorsRefuseAggregationANullOutputAndUnknownInterfaces) {
    struct Case {
        const char* what;
        bool outer;
        bool nullOut;
        IID iid;
        HRESULT expected;
    };
    for (const ControlClass& c : kClasses) {
        CJMComPtr<IClassFactory> spFactory;
        ASSERT_EQ(DllGetClassObject(c.clsid, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK) << c.name;
        CJMComPtr<IUnknown> spOuter;
        // The aggregation row needs a non-null outer object, so one is made first through the same
        // factory without aggregation.
        ASSERT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IUnknown>(), spOuter.ppv()), S_OK);
        // The first two rows ask for the class's own interface, which the fourth row shows it has,
        // so their refusal can come from the outer object or the null output alone. The video base
        // splits the table: the info panel is no ICFVideoCtrl and must answer E_NOINTERFACE, the
        // two video views S_OK.
        const Case cases[] = {
            {"aggregation", true, false, c.own, CLASS_E_NOAGGREGATION},
            {"null output", false, true, c.own, E_POINTER},
            {"an interface it lacks", false, false, com::IidOf<ICFMemStateLogic>(), E_NOINTERFACE},
            {"its own interface", false, false, c.own, S_OK},
            {"the video base", false, false, com::IidOf<ICFVideoCtrl>(),
             c.own == com::IidOf<ICFVideoInfoPanel>() ? E_NOINTERFACE : S_OK},
            {"the dump", false, false, com::IidOf<IJMDump>(), S_OK},
            {"the class information", false, false, com::IidOf<IProvideClassInfo>(), S_OK},
            {"the element's events", false, false, com::IidOf<IZKEventSupporter>(), S_OK},
            {"the element's look", false, false, com::IidOf<IZKElementLook>(), S_OK},
        };
        for (const Case& k : cases) {
            // A junk value that is not null makes the clearing visible: a creator that failed
            // without writing the output would leave 0x1 here and miss the null check below.
            void* pOut = reinterpret_cast<void*>(0x1);
            const HRESULT hr = spFactory->CreateInstance(k.outer ? spOuter.p() : nullptr, k.iid, k.nullOut ? nullptr : &pOut);
            EXPECT_EQ(hr, k.expected) << c.name << ": " << k.what;
            // In this row pOut was not passed at all and still holds 0x1, so it must not reach the
            // checks or Release.
            if (k.nullOut) continue;
            if (SUCCEEDED(hr)) {
                ASSERT_NE(pOut, nullptr);
                // A COM interface pointer starts with the IUnknown methods, so the cast works
                // whatever id was asked for. The creation handed over a reference, which has to be
                // given back here.
                static_cast<IUnknown*>(pOut)->Release();
            } else {
                EXPECT_EQ(pOut, nullptr) << c.name << ": " << k.what << " clears the output";
            }
        }
    }
}

// Goes round in a circle: the control is made by interface id, its type information yields a class
// id, and that id must lead the class factory back to an object with the same interface.
TEST_F(ControlBaseTest, TheClassInformationNamesTheEntryThatMakesTheClass) {
    for (const ControlClass& c : kClasses) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IUnknown> spControl;
        ASSERT_TRUE(Util::Core::CreateObject(c.own, c.own, spControl.ppv()));
        CJMComPtr<IProvideClassInfo> spInfo = com::QueryTo<IProvideClassInfo>(spControl.p());
        ASSERT_TRUE(spInfo);
        EXPECT_EQ(spInfo->GetClassInfo(nullptr), E_POINTER);
        CJMComPtr<ITypeInfo> spType;
        ASSERT_EQ(spInfo->GetClassInfo(&spType), S_OK);
        ASSERT_TRUE(spType);
        TYPEATTR* pAttr = nullptr;
        // The attribute block belongs to the type information and is lent out. It has to go back
        // through ReleaseTypeAttr on the same object.
        ASSERT_EQ(spType->GetTypeAttr(&pAttr), S_OK);
        ASSERT_NE(pAttr, nullptr);
        EXPECT_EQ(pAttr->guid, c.clsid);
        EXPECT_EQ(pAttr->typekind, TKIND_COCLASS);
        // The id makes the same class again.
        CJMComPtr<IClassFactory> spFactory;
        ASSERT_EQ(DllGetClassObject(pAttr->guid, com::IidOf<IClassFactory>(), spFactory.ppv()), S_OK);
        // Given back after the last use of pAttr->guid, since the block must not be read once it
        // is released.
        spType->ReleaseTypeAttr(pAttr);
        CJMComPtr<IUnknown> spAgain;
        EXPECT_EQ(spFactory->CreateInstance(nullptr, c.own, spAgain.ppv()), S_OK);
    }
}

// The interface id is passed where a class id is expected, so success depends on the core mapping
// it to the class that implements it.
TEST_F(ControlBaseTest, InterfaceIdsReachTheClassesThroughTheConfiguredAliases) {
    for (const ControlClass& c : kClasses) {
        CJMComPtr<IUnknown> spObject;
        EXPECT_TRUE(Util::Core::CreateObject(c.own, c.own, spObject.ppv())) << c.name;
        EXPECT_TRUE(spObject) << c.name;
    }
}

// The good layout is used first, because the second half empties the layout alias and each Create
// after that has to fail.
TEST_F(ControlBaseTest, ASecondCreateRefillsTheSameElementAndAFailedLayoutFails) {
    CJMComPtr<ICFVideoInfoPanel> spPanel = Make<ICFVideoInfoPanel>();
    ASSERT_TRUE(spPanel);
    CJMComPtr<IZKElement> spParent = zk::sim::NewFrame(L"Holder");
    // Taken before the first Create, so the comparison further down covers the first fill as well
    // as the refill.
    CJMComPtr<IZKElement> spBefore = com::QueryTo<IZKElement>(spPanel.p());
    ASSERT_TRUE(spBefore) << "the empty element is there from the start";
    ASSERT_EQ(spPanel->Create(spParent, 0), S_OK);
    ASSERT_EQ(spPanel->Create(spParent, 0), S_OK);
    CJMComPtr<IZKElement> spAfter = com::QueryTo<IZKElement>(spPanel.p());
    EXPECT_EQ(spBefore.p(), spAfter.p()) << "filled, not made anew";
    // A second Create that added the element again instead of refilling it would give 2 here.
    EXPECT_EQ(zk::sim::ChildrenOf(spParent).size(), 1u) << "it sits once in its parent";
    EXPECT_EQ(zk::sim::ParentOf(spAfter).p(), spParent.p());

    CJMBSTR bsDump;
    CJMComPtr<IJMDump> spDump = com::QueryTo<IJMDump>(spPanel.p());
    ASSERT_TRUE(spDump);
    ASSERT_EQ(spDump->Dump(&bsDump), S_OK);
    // rfind with start 0 can match at position 0 or not at all, so this tests a prefix and leaves
    // the number of children open.
    EXPECT_EQ(std::wstring(bsDump.m_str).rfind(L"CFVideoInfoPanel \"CFVideoInfoPanel\" children=", 0), 0u)
        << "the empty element takes the name of the layout's root";
    EXPECT_EQ(spDump->Dump(nullptr), E_POINTER);

    // Without the layout folder nothing can be built.
    zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    // The object itself is made without a layout; the lack shows when Create tries to build the
    // element.
    CJMComPtr<ICFVideoInfoPanel> spOther = Make<ICFVideoInfoPanel>();
    EXPECT_EQ(spOther->Create(spParent, 0), E_FAIL);
    CJMComPtr<ICFWatchMainVideoCtrl> spVideo = Make<ICFWatchMainVideoCtrl>();
    EXPECT_EQ(spVideo->Create(nullptr, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFWatchMainVideoCtrl", L"CreateByXtml FAILED"));
    CJMComPtr<ICFWatchSubVideoCtrl> spShare = Make<ICFWatchSubVideoCtrl>();
    EXPECT_EQ(spShare->Create(nullptr, nullptr), E_FAIL);
}

// Receives the bound click. OnClick has the parameters AddClickListenerByName is given a member
// function for, and counts calls instead of looking at them.
struct ClickCounter {
    HRESULT OnClick(DWORD, IZKElement*, IJMData*) {
        ++clicks;
        return S_OK;
    }
    int clicks = 0;
};

// The name is looked up below the owner during the call, so an unknown name or a null owner gives
// E_FAIL. The final count of 1 also shows that the two failed attempts left no extra listener on
// the button.
TEST_F(ControlBaseTest, AClickIsBoundByNameOnlyWhereTheElementIs) {
    CJMComPtr<IZKElement> spOwner = zk::sim::NewFrame(L"Owner");
    CJMComPtr<IZKElement> spButton = zk::sim::NewTypedElement(L"button", L"OkBtn", spOwner);
    ClickCounter counter;
    CZKEventListenerHelper<ClickCounter> helper(&counter);
    EXPECT_EQ(AddClickListenerByName(helper, spOwner, L"NoBtn", &ClickCounter::OnClick), E_FAIL);
    EXPECT_EQ(AddClickListenerByName(helper, nullptr, L"OkBtn", &ClickCounter::OnClick), E_FAIL);
    ASSERT_EQ(AddClickListenerByName(helper, spOwner, L"OkBtn", &ClickCounter::OnClick), S_OK);
    ASSERT_TRUE(zk::sim::Click(spButton));
    EXPECT_EQ(counter.clicks, 1);
    // The helper was given the address of the local counter, so the listeners come off while both
    // still exist.
    helper.RemoveAllListeners();
}

// Each maker is tried without a class, with a null output and with a registered factory. The
// second half looks up child frames by name and by element.
TEST_F(ControlBaseTest, HostObjectsComeFromTheHostCoreOrNotAtAll) {
    struct Maker {
        const char* what;
        CLSID clsid;
        // A plain function pointer, so both makers go through identical steps.
        BOOL (*make)(IUnknown**);
    };
    const Maker makers[] = {
        {"external source", CLSID_ExtSourceObject, &CreateExtSourceObject},
        {"font", CLSID_FontObject, &CreateFontObject},
    };
    for (const Maker& m : makers) {
        CJMComPtr<IUnknown> spNone;
        EXPECT_FALSE(m.make(&spNone)) << m.what << " without the host's class";
        EXPECT_FALSE(spNone);
        EXPECT_FALSE(m.make(nullptr));
        // The factory ignores the interface id and hands out a data object. Detach gives the
        // object's reference to the caller; without it the temporary would release the object
        // before the maker could return it.
        Core().RegisterObjectFactory(m.clsid, [](REFIID, void** out) -> HRESULT {
            *out = Util::Data::NewData().Detach();
            return S_OK;
        });
        CJMComPtr<IUnknown> spMade;
        EXPECT_TRUE(m.make(&spMade)) << m.what;
        EXPECT_TRUE(spMade);
        // The registration sits in the core and not in this loop pass, so it has to be taken out
        // explicitly. spMade keeps its object regardless.
        Core().UnregisterObjectFactory(m.clsid);
    }
    // The framework's frames are child frames with an extension source; a static text is neither.
    CJMComPtr<IZKElement> spOwner = zk::sim::NewFrame(L"Owner");
    zk::sim::NewTypedElement(L"tabcontrol", L"Tabs", spOwner);
    zk::sim::NewTypedElement(L"static", L"Label", spOwner);
    EXPECT_TRUE(QueryExtTabCtrl(Find(spOwner, L"Tabs")));
    EXPECT_FALSE(QueryExtTabCtrl(Find(spOwner, L"Label")));
    EXPECT_FALSE(QueryExtTabCtrl(nullptr));
    CJMComPtr<IUnknown> spFrame;
    EXPECT_TRUE(FindChildFrameElement(spOwner, L"Tabs", &spFrame));
    // Emptied first, so the last check shows that the three refusals put nothing in, rather than
    // seeing the frame found before.
    spFrame = nullptr;
    EXPECT_FALSE(FindChildFrameElement(spOwner, L"Label", &spFrame));
    EXPECT_FALSE(FindChildFrameElement(spOwner, nullptr, &spFrame));
    EXPECT_FALSE(FindChildFrameElement(nullptr, L"Tabs", &spFrame));
    EXPECT_FALSE(spFrame);
}

// A presentation view as the host would make it once the class is there; it measures itself
// as kWanted and notes how it was asked.
FOLIO_DEFINE_GUID(CLSID_FakePptView, "{5D0F3E21-7A4B-4C19-9E62-1B8C0D7F4A31}");

// Stacks TCFVideoCtrl on TZKCustomControl and overrides the view's methods with fixed answers; the
// one method with real work is CalcControlSize. Calls it does not override, such as SetChatInfo or
// GetVideoSize, are answered by the bases, and that is what the test of the base answers reads
// through it.
class CFakePptView : public TCFVideoCtrl<TZKCustomControl<CFakePptView, IJMPptViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"FakePptView";
    static constexpr const CLSID& kClassId = CLSID_FakePptView;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // A query for ICFVideoCtrl is answered by way of IJMPptViewCtrl, which Via spells out.
        // MakeFakePptView relies on this entry when it is asked for the video base.
        return QueryControl<IJMPptViewCtrl, com::Via<ICFVideoCtrl, IJMPptViewCtrl>>(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT) override { return S_OK; }
    // Like GetViewMode and GetChildElement below, this fails without writing its output, so a
    // caller has to check the result before reading it.
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetViewMode(INT*) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE SetViewState(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetPageNum(INT, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChildElement(INT, IZKElement**) override { return E_FAIL; }

    // Reached through the base's CalcSize. The limits and the scale state are noted before the
    // answer is looked at, so the fields are current after a failure too, and a failure leaves
    // *pSize alone. pSize must not be null; CalcSize is expected to turn a null output away with
    // E_POINTER beforehand.
    HRESULT CalcControlSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) {
        askedX = cxLimit;
        askedY = cyLimit;
        // Read during the call, because CalcSize puts the caller's scale state back before it
        // returns.
        scaledInside = !Util::ZK::DPI::IsScaleIgnore();
        if (FAILED(answer)) return answer;
        *pSize = wanted;
        return S_OK;
    }

    // In layout units. The limits do not cut it, so a test sees the pure conversion: at 150
    // percent 100 by 40 units are 150 by 60 pixels.
    SIZE wanted{100, 40};
    // Set to a failing code, it makes the measure fail with that code.
    HRESULT answer = S_OK;
    LONG askedX = 0;
    LONG askedY = 0;
    bool scaledInside = false;
};

// The local pointer holds one reference and QueryInterface adds the caller's. On return the local
// one goes, so the object lives on through the caller, or is destroyed if it lacks the interface.
// A failed MakeObject returns before spView is used.
HRESULT MakeFakePptView(REFIID riid, void** ppv) {
    CJMComPtr<com::CComObjectNoLock<CFakePptView>> spView;
    const HRESULT hr = com::MakeObject(spView);
    return FAILED(hr) ? hr : spView->QueryInterface(riid, ppv);
}

// Takes CreatePptViewCtrl through four states of the core: the configured alias, an alias to the
// id itself with no factory, a factory for a fitting view and one for an unfitting object. The
// self-alias has to come before the factories, since they are registered under the interface id
// and the configured alias leads elsewhere.
TEST_F(ControlBaseTest, ThePresentationViewComesFromTheHostCoreByItsInterfaceId) {
    // The configured alias leads to the library's own presentation view.
    CJMComPtr<IJMPptViewCtrl> spReal;
    ASSERT_TRUE(CreatePptViewCtrl(&spReal));
    CJMComPtr<ITypeInfo> spInfo;
    ASSERT_EQ(com::QueryTo<IProvideClassInfo>(spReal.p())->GetClassInfo(&spInfo), S_OK);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(spInfo->GetTypeAttr(&pAttr), S_OK);
    // The id asked for is an interface id, so it is the class id in the type information that
    // tells which class was really made.
    EXPECT_EQ(pAttr->guid, CLSID_JMCFPptViewCtrl);
    spInfo->ReleaseTypeAttr(pAttr);
    EXPECT_FALSE(CreatePptViewCtrl(nullptr));

    // Without the alias the id is a class of its own, which the host may give.
    Core().AddClassAlias(com::IidOf<IJMPptViewCtrl>(), com::IidOf<IJMPptViewCtrl>());
    CJMComPtr<IJMPptViewCtrl> spNone;
    EXPECT_FALSE(CreatePptViewCtrl(&spNone)) << "no class under the interface id itself";
    EXPECT_FALSE(spNone);

    IID asked = GUID_NULL;
    // The factory holds a reference to the local variable asked, so it must not outlive this test;
    // the registration further down takes its place while asked still exists.
    Core().RegisterObjectFactory(com::IidOf<IJMPptViewCtrl>(), [&asked](REFIID riid, void** ppv) {
        asked = riid;
        return MakeFakePptView(riid, ppv);
    });
    CJMComPtr<IJMPptViewCtrl> spView;
    ASSERT_TRUE(CreatePptViewCtrl(&spView));
    ASSERT_TRUE(spView);
    EXPECT_EQ(asked, com::IidOf<IJMPptViewCtrl>());
    EXPECT_TRUE(com::QueryTo<ICFVideoCtrl>(spView.p())) << "it is a view of the video layout";

    // A class under that id that is no presentation view is refused.
    Core().RegisterObjectFactory(com::IidOf<IJMPptViewCtrl>(), [](REFIID riid, void** ppv) {
        // Creation as such works here, but the data object's QueryInterface does not know the
        // view's id. That failure is what the factory returns, and spOther frees the object on the
        // way out.
        CJMComPtr<IJMData> spOther = Util::Data::NewData();
        return spOther->QueryInterface(riid, ppv);
    });
    CJMComPtr<IJMPptViewCtrl> spWrong;
    EXPECT_FALSE(CreatePptViewCtrl(&spWrong));
    EXPECT_FALSE(spWrong);
    Core().UnregisterObjectFactory(com::IidOf<IJMPptViewCtrl>());
}

// A video view that keeps no chat, member or overlay of its own answers S_OK for them and
// leaves the caller's outputs as they were; the base answers stand beside them.
TEST_F(ControlBaseTest, AVideoViewsBaseAnswersLeaveTheOutputs) {
    CJMComPtr<ICFVideoCtrl> spView;
    // QueryInterface writes the pointer and its reference straight into the empty smart pointer,
    // which then owns them.
    ASSERT_EQ(MakeFakePptView(com::IidOf<ICFVideoCtrl>(), reinterpret_cast<void**>(&spView)), S_OK);
    EXPECT_EQ(spView->SetDisplayMode(2), S_OK);
    EXPECT_EQ(spView->SetChatInfo(1234, 2), S_OK);
    EXPECT_EQ(spView->SetUin(5678), S_OK);
    // Marker values. The setters above were given 1234, 2 and 5678, yet 7 and 9 must still stand
    // after the getters, so success here does not mean that an output was filled.
    DWORD dwUin = 7, dwType = 9;
    EXPECT_EQ(spView->GetChatInfo(&dwUin, &dwType), S_OK);
    EXPECT_EQ(spView->GetUin(&dwUin), S_OK);
    EXPECT_EQ(dwUin, 7u);
    EXPECT_EQ(dwType, 9u);
    EXPECT_EQ(spView->GetChatInfo(nullptr, nullptr), S_OK);
    std::vector<CJMComPtr<IZKElement>> elements;
    EXPECT_EQ(spView->GetOverlayElements(&elements), S_OK);
    EXPECT_TRUE(elements.empty());

    // Unlike the chat getters, this one does write: 5 by 5 becomes 0 by 0.
    SIZE size{5, 5};
    EXPECT_EQ(spView->GetVideoSize(&size), S_OK);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    EXPECT_EQ(spView->GetVideoType(&dwType), S_OK);
    EXPECT_EQ(dwType, kViewTypeShared);
    // One variable serves both calls: it starts FALSE and must turn TRUE, then starts TRUE and
    // must turn FALSE, which shows that both methods write it.
    BOOL b = FALSE;
    EXPECT_EQ(spView->CanFullScreen(&b), S_OK);
    EXPECT_TRUE(b);
    EXPECT_EQ(spView->NeedAssistFrame(&b), S_OK);
    EXPECT_FALSE(b);
    // These two refuse a null output with E_FAIL, where Dump and GetClassInfo use E_POINTER and
    // GetChatInfo above accepts null.
    EXPECT_EQ(spView->CanFullScreen(nullptr), E_FAIL);
    EXPECT_EQ(spView->NeedAssistFrame(nullptr), E_FAIL);
}

// The size query: the framework asks in device pixels while it ignores the display scale;
// the control measures in layout units with the scaling on.
TEST_F(ControlBaseTest, TheSizeQueryMeasuresInLayoutUnits) {
    struct Case {
        const char* what;
        bool ignore;
        LONG cxLimit, cyLimit;
        LONG askedX, askedY;  // what the control is asked
        LONG cx, cy;          // what the framework is answered
    };
    // At 150 percent with the scale ignored, limits of 300 by 90 pixels become 300 / 1.5 = 200 and
    // 90 / 1.5 = 60 units, and the measured 100 by 40 units go back as 150 by 60 pixels. A limit
    // of -1 means none and passes unconverted, separately for each axis: -1 by 90 asks for -1 by
    // 60.
    const Case cases[] = {
        {"scaled: units in, units out", false, 300, 90, 300, 90, 100, 40},
        {"scaled: no limits", false, -1, -1, -1, -1, 100, 40},
        {"ignored: pixels in, pixels out", true, 300, 90, 200, 60, 150, 60},
        {"ignored: no limit stays no limit", true, -1, 90, -1, 60, 150, 60},
        {"ignored: no limits at all", true, -1, -1, -1, -1, 150, 60},
    };
    zk::sim::SetDPIScale(150);
    CJMComPtr<com::CComObjectNoLock<CFakePptView>> spView;
    ASSERT_EQ(com::MakeObject(spView), S_OK);
    // spView keeps the concrete type, so the test can read what was asked, while the query itself
    // goes through the interface.
    CJMComPtr<IZKCalcSizeSupporter> spSize = com::QueryTo<IZKCalcSizeSupporter>(spView->GetUnknown());
    ASSERT_TRUE(spSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the helper for the rows that need it, until the end of the loop pass. The state
        // must already be set when CalcSize is called.
        std::optional<CDPIScaleIgnoreHelper> ignore;
        if (c.ignore) ignore.emplace();
        // -7 is neither a limit nor an answer in the table, so an output left unwritten would
        // stand out.
        SIZE size{-7, -7};
        ASSERT_EQ(spSize->CalcSize(c.cxLimit, c.cyLimit, &size), S_OK);
        EXPECT_EQ(spView->askedX, c.askedX);
        EXPECT_EQ(spView->askedY, c.askedY);
        EXPECT_TRUE(spView->scaledInside) << "the control measures with the scaling on";
        EXPECT_EQ(Util::ZK::DPI::IsScaleIgnore(), c.ignore) << "the caller's state is back";
        EXPECT_EQ(size.cx, c.cx);
        EXPECT_EQ(size.cy, c.cy);
    }

    // Set after the loop, because from here on the fake no longer measures.
    spView->answer = E_UNEXPECTED;
    SIZE untouched{-7, -7};
    EXPECT_EQ(spSize->CalcSize(10, 10, &untouched), E_UNEXPECTED) << "the control's failure is the answer";
    EXPECT_EQ(untouched.cx, -7);
    EXPECT_EQ(spSize->CalcSize(10, 10, nullptr), E_POINTER);
}

TEST_F(ControlBaseTest, AControlWithoutItsOwnMeasureAnswersItsElementsSizeWithinTheLimits) {
    CJMComPtr<ICFVideoInfoPanel> spPanel = Make<ICFVideoInfoPanel>();
    ASSERT_TRUE(spPanel);
    ASSERT_EQ(spPanel->SetSize(80, 30), S_OK);
    CJMComPtr<IZKCalcSizeSupporter> spSize = com::QueryTo<IZKCalcSizeSupporter>(spPanel.p());
    ASSERT_TRUE(spSize);
    SIZE size{};
    // Across, the smaller of 80 and 50 counts; down, -1 sets no limit and 30 stays.
    ASSERT_EQ(spSize->CalcSize(50, -1, &size), S_OK);
    EXPECT_EQ(size.cx, 50);
    EXPECT_EQ(size.cy, 30);

    zk::sim::SetDPIScale(200);
    CDPIScaleIgnoreHelper ignore;
    // The limit is converted before the cut and the result after it: 40 / 2 = 20 units is less
    // than 30, and 20 * 2 = 40 pixels. Cutting against the unconverted 40 would leave 30 units and
    // answer 60.
    ASSERT_EQ(spSize->CalcSize(-1, 40, &size), S_OK);
    EXPECT_EQ(size.cx, 160) << "80 units are 160 pixels";
    EXPECT_EQ(size.cy, 40) << "cut to 20 units, 40 pixels";
}

}  // namespace
}  // namespace folio::test

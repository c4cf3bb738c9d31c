// The control base: the creators of the class table, creation by interface id through the
// host core, the inner element filled from the layout, and what every control answers.
#include <gtest/gtest.h>

#include "JMDump.h"
#include "hearth/JMBSTR.h"
#include "WindowFixture.h"
#include "base/ZKHelpers.h"
#include "com/ProvideClassInfo.h"
#include "module/LibraryModule.h"
#include "zk/ZKElementLook.h"

namespace folio::test {
namespace {

class ControlBaseTest : public WindowFixture {};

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
        ASSERT_EQ(spFactory->CreateInstance(nullptr, com::IidOf<IUnknown>(), spOuter.ppv()), S_OK);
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
            void* pOut = reinterpret_cast<void*>(0x1);
            const HRESULT hr = spFactory->CreateInstance(k.outer ? spOuter.p() : nullptr, k.iid, k.nullOut ? nullptr : &pOut);
            EXPECT_EQ(hr, k.expected) << c.name << ": " << k.what;
            if (k.nullOut) continue;
            if (SUCCEEDED(hr)) {
                ASSERT_NE(pOut, nullptr);
                static_cast<IUnknown*>(pOut)->Release();
            } else {
                EXPECT_EQ(pOut, nullptr) << c.name << ": " << k.what << " clears the output";
            }
        }
    }
}

TEST_F(ControlBaseTest, InterfaceIdsReachTheClassesThroughTheConfiguredAliases) {
    for (const ControlClass& c : kClasses) {
        CJMComPtr<IUnknown> spObject;
        EXPECT_TRUE(Util::Core::CreateObject(c.own, c.own, spObject.ppv())) << c.name;
        EXPECT_TRUE(spObject) << c.name;
    }
}

TEST_F(ControlBaseTest, ASecondCreateRefillsTheSameElementAndAFailedLayoutFails) {
    CJMComPtr<ICFVideoInfoPanel> spPanel = Make<ICFVideoInfoPanel>();
    ASSERT_TRUE(spPanel);
    CJMComPtr<IZKElement> spParent = zk::sim::NewFrame(L"Holder");
    CJMComPtr<IZKElement> spBefore = com::QueryTo<IZKElement>(spPanel.p());
    ASSERT_TRUE(spBefore) << "the empty element is there from the start";
    ASSERT_EQ(spPanel->Create(spParent, 0), S_OK);
    ASSERT_EQ(spPanel->Create(spParent, 0), S_OK);
    CJMComPtr<IZKElement> spAfter = com::QueryTo<IZKElement>(spPanel.p());
    EXPECT_EQ(spBefore.p(), spAfter.p()) << "filled, not made anew";
    EXPECT_EQ(zk::sim::ChildrenOf(spParent).size(), 1u) << "it sits once in its parent";
    EXPECT_EQ(zk::sim::ParentOf(spAfter).p(), spParent.p());

    CJMBSTR bsDump;
    CJMComPtr<IJMDump> spDump = com::QueryTo<IJMDump>(spPanel.p());
    ASSERT_TRUE(spDump);
    ASSERT_EQ(spDump->Dump(&bsDump), S_OK);
    EXPECT_EQ(std::wstring(bsDump.m_str), L"CFVideoInfoPanel \"CFVideoInfoPanel\" children=0")
        << "the empty element takes the name of the layout's root";
    EXPECT_EQ(spDump->Dump(nullptr), E_POINTER);

    // Without the layout folder nothing can be built.
    zk::sim::SetXtmlAlias(L"Folioxtml:", "");
    CJMComPtr<ICFVideoInfoPanel> spOther = Make<ICFVideoInfoPanel>();
    EXPECT_EQ(spOther->Create(spParent, 0), E_FAIL);
    CJMComPtr<ICFWatchMainVideoCtrl> spVideo = Make<ICFWatchMainVideoCtrl>();
    EXPECT_EQ(spVideo->Create(nullptr, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFWatchMainVideoCtrl", L"CreateByXtml FAILED"));
    CJMComPtr<ICFWatchSubVideoCtrl> spShare = Make<ICFWatchSubVideoCtrl>();
    EXPECT_EQ(spShare->Create(nullptr, nullptr), E_FAIL);
}

struct ClickCounter {
    HRESULT OnClick(DWORD, IZKElement*, IJMData*) {
        ++clicks;
        return S_OK;
    }
    int clicks = 0;
};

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
    helper.RemoveAllListeners();
}

TEST_F(ControlBaseTest, HostObjectsComeFromTheHostCoreOrNotAtAll) {
    struct Maker {
        const char* what;
        CLSID clsid;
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
        Core().RegisterObjectFactory(m.clsid, [](REFIID, void** out) -> HRESULT {
            *out = Util::Data::NewData().Detach();
            return S_OK;
        });
        CJMComPtr<IUnknown> spMade;
        EXPECT_TRUE(m.make(&spMade)) << m.what;
        EXPECT_TRUE(spMade);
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
    spFrame = nullptr;
    EXPECT_FALSE(FindChildFrameElement(spOwner, L"Label", &spFrame));
    EXPECT_FALSE(FindChildFrameElement(spOwner, nullptr, &spFrame));
    EXPECT_FALSE(FindChildFrameElement(nullptr, L"Tabs", &spFrame));
    EXPECT_FALSE(spFrame);
}

}  // namespace
}  // namespace folio::test

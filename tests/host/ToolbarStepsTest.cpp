// The scenario steps of the toolbar and full screen: their fields, the toolbar commands to the
// registered listeners, the popup menu's pick, key messages and the monitors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ICFToolbarEventExt.h"
#include "ScenarioSteps.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "testkit/StepKit.h"
#include "win/DisplaySim.h"
#include "zk/HostObjects.h"
#include "zk/sim.h"

namespace {

class CCommandRecorder : public com::CComObjectRootEx, public ICFToolbarEventExt {
public:
    FOLIO_COM_MAP(CCommandRecorder, ICFToolbarEventExt)
    std::vector<std::string> commands;
    HRESULT STDMETHODCALLTYPE OnToolbarEventEx(LONG nEvent, IJMData* pData) override {
        CJMComPtr<IUnknown> spSource;
        const bool bSource = pData != nullptr && SUCCEEDED(pData->GetPtr("pSourceFrame", &spSource)) && spSource;
        commands.push_back(std::to_string(nEvent) + (bSource ? " with source" : ""));
        return S_OK;
    }
};

class ToolbarStepsTest : public folio::testkit::HostFixture {
protected:
    ToolbarStepsTest() { zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml"); }
    ~ToolbarStepsTest() override {
        Core().Shutdown();
        zk::sim::ClearPopupMenus();
        zk::sim::ResetElements();
        win::sim::ResetDisplay();
    }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }

    host::CStepKinds m_kinds;
};

TEST_F(ToolbarStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "toolbar command"})", "command"},
        {R"({"kind": "choose menu item"})", "name"},
        {R"({"kind": "key", "window": "W"})", "key"},
        {R"({"kind": "key", "window": "W", "key": 300})", "key"},
        {R"({"kind": "monitors", "monitors": []})", "1 to 8"},
        {R"({"kind": "monitors", "monitors": [[0, 0, 10]]})", "left, top, right, bottom"},
        {R"({"kind": "monitors", "monitors": [[0, 0, 0, 1080]]})", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(ToolbarStepsTest, CommandsMenusKeysAndMonitors) {
    EXPECT_FALSE(Run(R"({"kind": "toolbar command", "command": 6})").passed) << "nobody listens";
    CJMComPtr<com::CComObjectNoLock<CCommandRecorder>> spRecorder;
    com::MakeObject(spRecorder);
    Core().RegisterExtension(com::IidOf<ICFToolbarEventExt>(), GUID_NULL, nullptr, spRecorder->GetUnknown());
    CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"Toolbar");
    zk::sim::NewFrame(L"ShareBtn", spWin);
    EXPECT_TRUE(Run(R"({"kind": "toolbar command", "command": 5, "source": "ShareBtn"})").passed);
    EXPECT_FALSE(Run(R"({"kind": "toolbar command", "command": 5, "source": "Missing"})").passed);
    EXPECT_TRUE(Run(R"({"kind": "toolbar command", "command": 6})").passed);
    EXPECT_EQ(spRecorder->commands, (std::vector<std::string>{"5 with source", "6"}));

    // A menu: only an open one with the enabled item is picked from.
    EXPECT_FALSE(Run(R"({"kind": "choose menu item", "name": "A"})").passed);
    CJMComPtr<PopupMenu> spMenu;
    ASSERT_EQ(zk::sim::CreatePopupMenu(com::IidOf<PopupMenu>(), spMenu.ppv()), S_OK);
    CJMComPtr<IZKElement> spItem;
    ASSERT_EQ(spMenu->CreateItem(&spItem), S_OK);
    spItem->SetName(L"A");
    ASSERT_EQ(spMenu->AppendItem(spItem), S_OK);
    EXPECT_EQ(spMenu->AppendItem(spItem), E_INVALIDARG);
    EXPECT_EQ(spMenu->AppendItem(zk::sim::NewElement(L"foreign")), E_INVALIDARG);
    ASSERT_EQ(spMenu->TrackPopupMenu(3, 4, 7), S_OK);
    EXPECT_TRUE(Run(R"({"kind": "choose menu item", "name": "A"})").passed);
    EXPECT_EQ(zk::sim::OpenPopupMenuCount(), 0);

    // Keys go to an open window.
    EXPECT_FALSE(Run(R"({"kind": "key", "window": "Nowhere", "key": 27})").passed);
    EXPECT_EQ(Run(R"({"kind": "key", "window": "Toolbar", "key": 27})").message, "passed on");

    // The monitors change for the whole machine.
    EXPECT_TRUE(Run(R"({"kind": "monitors", "monitors": [[0, 0, 1920, 1080], [1920, 0, 3200, 1024]]})").passed);
    auto monitors = win::sim::Monitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(win::sim::RectText(monitors[1].rcWork), "(1920, 0, 3200, 984)");
}

}  // namespace

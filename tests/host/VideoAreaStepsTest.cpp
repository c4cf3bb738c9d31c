// The video area as the host drives it: real video controls of a member in the layout of a
// session's main control ("layout view"), and framework input to named elements ("element
// input").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfWindowCtrl.h"
#include "MainWinFakes.h"
#include "HostFixture.h"
#include "IConfService.h"
#include "ClassAliases.h"
#include "ScenarioSteps.h"
#include "ShareFakes.h"
#include "VideoAreaSteps.h"
#include "hearth/DataUtil.h"
#include "testkit/StepKit.h"
#include "zk/sim.h"

namespace {

using namespace folio::test;

constexpr DWORD kGroup = 30001;

// A session whose main control is the recording fake.
class CPanelSession : public CConfSessionStub {
public:
    CJMComPtr<IUnknown> control;
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** pp) override {
        if (pp == nullptr) return E_POINTER;
        *pp = nullptr;
        return control ? control.CopyTo(pp) : E_FAIL;
    }
};

// Records the events of one element, with the bag's "splitView" when it has one.
class CEventRecorder : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CEventRecorder, IZKEventListener)
    std::vector<std::string> seen;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) override {
        BOOL b = FALSE;
        std::string text = std::to_string(dwEventId);
        if (pParam != nullptr && SUCCEEDED(pParam->GetBool("splitView", &b))) text += b ? " split" : " not split";
        seen.push_back(text);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
};

class VideoAreaStepsTest : public folio::testkit::HostFixture {
protected:
    VideoAreaStepsTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        folio::testkit::AddWindowClassAliases(Core());
        folio::testkit::OfferMainWinFakes(Core());
        Core().RegisterService(com::IidOf<IConfService>(), m_service->GetUnknown());
        m_spWin = zk::sim::NewWin(L"ConfWin");
        m_spWin->SetSize(1000, 600);
        m_spPanel = NewPanelFake(m_spWin, kGroup, 3);
        m_session->control = m_spPanel.p();
        m_service->sessions[{kGroup, 3}] = static_cast<IConfSession*>(m_session.p());
    }
    ~VideoAreaStepsTest() override {
        if (m_spPanel) m_spPanel->Destroy();
        m_spPanel = nullptr;
        m_session->control = nullptr;
        Core().Shutdown();
        zk::sim::ResetElements();
    }

    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string Error(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    std::vector<std::string> LayoutNames() {
        std::vector<CJMComPtr<ICFVideoCtrl>> views;
        GetPanelPart<ICFVideoLayoutCtrl>(m_spPanel, kPanelPartVideoLayout)->GetVideoCtrlList(&views);
        std::vector<std::string> names;
        for (const auto& spView : views) {
            std::string name;
            for (wchar_t c : zk::sim::StateOf(spView).name) name += static_cast<char>(c);
            names.push_back(name);
        }
        return names;
    }

    host::CStepKinds m_kinds;
    CJMComPtr<com::CComObjectNoLock<CSessionService>> m_service = MakeFake<CSessionService>();
    CJMComPtr<com::CComObjectNoLock<CPanelSession>> m_session = MakeFake<CPanelSession>();
    CJMComPtr<IZKWin> m_spWin;
    CJMComPtr<IJMCFMainWinCtrl> m_spPanel;
};

TEST_F(VideoAreaStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"kind": "layout view", "uin": 20002, "type": 1, "session": 30001})", "2 (a video)"},
        {R"({"kind": "layout view", "uin": 20002, "type": 3, "session": 30001})", "shared content comes with"},
        {R"({"kind": "layout view", "type": 2, "session": 30001})", "uin"},
        {R"({"kind": "layout view", "uin": 20002, "type": 2})", "session"},
        {R"({"kind": "element input", "name": "X"})", "either"},
        {R"({"kind": "element input", "name": "X", "message": 109, "event": 1})", "either"},
        {R"({"kind": "element input", "name": "X", "message": 109, "bag": {"a": "1"}})", "no bag"},
        {R"({"kind": "element input", "message": 109})", "name"},
        {R"({"kind": "element input", "name": "X", "message": 105, "x": 3})", "go together"},
        {R"({"kind": "element input", "name": "X", "event": 1, "x": 3, "y": 4})", "goes with a message"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(Error(c.json).find(c.error), std::string::npos) << Error(c.json);
    }
}

TEST_F(VideoAreaStepsTest, ViewsGoIntoTheSessionsLayoutByTypeAndLeaveIt) {
    ASSERT_TRUE(m_spPanel);
    EXPECT_FALSE(Run(R"({"kind": "layout view", "uin": 20002, "type": 2, "session": 40001})").passed)
        << "no such session";
    EXPECT_TRUE(Run(R"({"kind": "layout view", "uin": 20002, "type": 2, "session": 30001})").passed);
    EXPECT_TRUE(Run(R"({"kind": "layout view", "uin": 20003, "type": 2, "session": 30001})").passed);
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"Video_20002", "Video_20003"}));
    EXPECT_FALSE(zk::sim::StateOf(zk::sim::FindInOpenWindows(L"CFVideoWinLayOut")).hidden);
    EXPECT_TRUE(zk::sim::StateOf(zk::sim::FindInOpenWindows(L"CFSubVideoStateCtrl")).hidden);

    EXPECT_FALSE(Run(R"({"kind": "layout view", "uin": 20004, "type": 2, "session": 30001, "remove": true})").passed);
    EXPECT_TRUE(host::RemoveLayoutVideo(m_spPanel, 20002, 2));
    EXPECT_TRUE(host::RemoveLayoutVideo(m_spPanel, 20003, 2));
    EXPECT_FALSE(host::RemoveLayoutVideo(m_spPanel, 20003, 2));
    EXPECT_TRUE(LayoutNames().empty());
    EXPECT_FALSE(zk::sim::FindInOpenWindows(L"Video_20002")) << "a removed view is destroyed";
    EXPECT_FALSE(zk::sim::StateOf(zk::sim::FindInOpenWindows(L"CFSubVideoStateCtrl")).hidden)
        << "the empty layout shows the state frame";
}

TEST_F(VideoAreaStepsTest, InputReachesTheNamedElement) {
    ASSERT_TRUE(host::AddLayoutVideo(Core(), m_spPanel, 20002, 2));
    ASSERT_TRUE(host::AddLayoutVideo(Core(), m_spPanel, 20003, 2));
    auto spRecorder = MakeFake<CEventRecorder>();
    CJMComPtr<IZKElement> spLayout = zk::sim::FindInOpenWindows(L"CFVideoWinLayOut");
    ASSERT_TRUE(spLayout);
    com::QueryTo<IZKEventSupporter>(spLayout.p())->AddEventListener(kLayoutEvt_SplitView, spRecorder);
    EXPECT_FALSE(Run(R"({"kind": "element input", "name": "Nowhere", "message": 113})").passed);
    // A double-click on a tile of the split view: it becomes first, and the layout asks to
    // leave the split view.
    EXPECT_TRUE(Run(R"({"kind": "element input", "name": "Video_20003", "message": 113})").passed);
    EXPECT_EQ(LayoutNames(), (std::vector<std::string>{"Video_20003", "Video_20002"}));
    EXPECT_EQ(spRecorder->seen, (std::vector<std::string>{"65641", "65641 not split"}));
    // An event with a bag, as the framework raises it.
    spRecorder->seen.clear();
    EXPECT_TRUE(Run(R"({"kind": "element input", "name": "CFVideoWinLayOut", "event": 65641,
                        "bag": {"splitView": "true"}})")
                    .passed);
    EXPECT_EQ(spRecorder->seen, (std::vector<std::string>{"65641 split"}));
}

}  // namespace

// The host's stand-ins for plug-in classes not built yet, and what the timeline says of them.
#include <gtest/gtest.h>

#include "ConfMemberList.h"
#include "ConfWindowCtrl.h"

#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "HostFixture.h"
#include "ChooseWindow.h"
#include "ConfStubs.h"
#include "IConfBuddyEntry.h"
#include "IConfDiscEntry.h"
#include "IConfService.h"
#include "HostFrameworkObjects.h"
#include "zk/ToolbarObjects.h"
#include "PluginStandIns.h"
#include "TestObjects.h"
#include "hearth/DataUtil.h"

namespace {

using namespace hosttest;
using Line = std::pair<std::string, std::string>;

const char* const kChooserStandIn =
    "{ED6EE3DC-C4B2-4986-B223-BF0CB24E9CC3} ICFChooseWindowMgr is not in this build of the plug-in yet: the host "
    "stands in for it with a window chooser that keeps the caller's sink until the scenario answers it";


class PluginStandInsTest : public folio::testkit::HostFixture {
protected:
    // The plug-in's classes are the table's: none unless a test adds one.
    PluginStandInsTest() { UseClassObjectSource(m_table.Source()); }
    ~PluginStandInsTest() override { Core().Shutdown(); }

    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const auto& line : const_cast<PluginStandInsTest*>(this)->Timeline().Lines())
            out.emplace_back(line.category, line.text);
        return out;
    }

    TestClassTable m_table;
};

TEST_F(PluginStandInsTest, TheTimelineSaysInPlainWordsWhatTheHostStandsInFor) {
    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines(), (std::vector<Line>{
                           {"stand-in", kChooserStandIn},
                           {"service", "host service {ED6EE3DC-C4B2-4986-B223-BF0CB24E9CC3} ICFChooseWindowMgr "
                                       "(host stand-in)"},
                       }))
        << "finding out what the plug-in lacks creates nothing and reports no failure";

    const std::size_t before = Lines().size();
    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before) << "offered once: a second start says nothing again";
}

// A chooser's caller that records each answer.
class CChooserCaller : public com::CComObjectRootEx, public IChooseWindowSink {
public:
    FOLIO_COM_MAP(CChooserCaller, IChooseWindowSink)
    HRESULT STDMETHODCALLTYPE OnChooseEvent(INT nFlag, IJMData* pData) override {
        DWORD dwMode = 0, hMonitor = 0;
        const bool bMonitor = pData != nullptr && SUCCEEDED(pData->GetDWord("hChooseMonitor", &hMonitor));
        if (pData != nullptr) pData->GetDWord("eShareMode", &dwMode);
        answers.push_back({nFlag, dwMode, bMonitor ? hMonitor : 0});
        return S_FALSE;
    }
    struct Answer {
        INT nFlag;
        DWORD dwMode;
        DWORD hMonitor;
        friend bool operator==(const Answer&, const Answer&) = default;
    };
    std::vector<Answer> answers;
};

TEST_F(PluginStandInsTest, TheChooserKeepsOneCallerUntilTheScenarioAnswers) {
    host::OfferPluginStandIns(Core());
    CJMComPtr<ICFChooseWindowMgr> spChooser;
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<ICFChooseWindowMgr>(), spChooser.ppv()), S_OK);
    CJMComPtr<com::CComObjectNoLock<CChooserCaller>> spFirst, spSecond;
    com::MakeObject(spFirst);
    com::MakeObject(spSecond);

    EXPECT_EQ(spChooser->Start(3, nullptr, nullptr, nullptr), E_INVALIDARG);
    EXPECT_FALSE(host::AnswerChooser(Core(), 1, 3, 7, nullptr)) << "nobody waits";
    EXPECT_EQ(spChooser->Start(3, nullptr, nullptr, spFirst), S_OK);
    EXPECT_EQ(spChooser->Start(2, nullptr, Util::Data::NewData(), spSecond), S_OK);
    EXPECT_EQ(spFirst->answers, (std::vector<CChooserCaller::Answer>{{0, 3, 0}})) << "the first caller hears it closed";

    HRESULT hrSink = S_OK;
    ASSERT_TRUE(host::AnswerChooser(Core(), 1, 3, 0x10001, &hrSink));
    EXPECT_EQ(hrSink, S_FALSE);
    EXPECT_EQ(spSecond->answers, (std::vector<CChooserCaller::Answer>{{1, 3, 0x10001}}));
    EXPECT_FALSE(host::AnswerChooser(Core(), 0, 0, 0, nullptr)) << "an answered caller is forgotten";

    const auto starts = host::ChooserStarts(Core());
    ASSERT_EQ(starts.size(), 2u) << "the refused start is not recorded";
    EXPECT_EQ(starts[0].eShareMode, 3);
    EXPECT_FALSE(starts[0].bWithData);
    EXPECT_EQ(starts[1].eShareMode, 2);
    EXPECT_TRUE(starts[1].bWithData);
}

TEST_F(PluginStandInsTest, NoStandInWhereThePluginHasTheClass) {
    m_table.Add(com::IidOf<IJMCFMainWinCtrl>(), {"main control", nullptr, nullptr, nullptr});
    m_table.Add(com::IidOf<ICFMainWin>(), {"main window", nullptr, nullptr, nullptr});
    for (REFCLSID clsid : {CLSID_CFChatFrameQuickbarFaceBtn, CLSID_CFChatFrameQuickbarPictureBtn,
                           CLSID_CFChatFrameQuickbarScrCapBtn})
        m_table.Add(clsid, {"quick-bar button", nullptr, nullptr, nullptr});
    m_table.Add(com::IidOf<IJMCFToolbar>(), {"toolbar", nullptr, nullptr, nullptr});
    auto spChooser = MakeListener("chooser");
    Core().RegisterService(com::IidOf<ICFChooseWindowMgr>(), static_cast<ITestListener*>(spChooser.p()));
    const std::size_t before = Lines().size();

    host::OfferPluginStandIns(Core());
    EXPECT_EQ(Lines().size(), before);
    EXPECT_TRUE(m_table.Journal().empty()) << "asking whether the class is there makes no object of it";
    CJMComPtr<ITestService> spControl;
    ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IJMCFMainWinCtrl>(), com::IidOf<ITestService>(),
                                            spControl.ppv()),
              S_OK);
    EXPECT_EQ(NameOf(spControl), "main control") << "the plug-in's own class is created";
}

// The member-list control, its item source and the end button's object belong to the host's
// framework: offered as the host's even where the plug-in's build has a class of that id.
TEST_F(PluginStandInsTest, TheHostsOwnObjectsAreNeverStoodIn) {
    m_table.Add(com::IidOf<IZKMemberListCtrl>(), {"member list", nullptr, nullptr, nullptr});
    const GUID endButton = com::GuidFromText("{E80B5869-91D5-40E0-A777-E0DC242B8306}");
    host::OfferHostFrameworkObjects(Core());
    host::OfferPluginStandIns(Core());
    std::vector<std::string> hostLines;
    for (const auto& [category, text] : Lines()) {
        for (const char* id : {"61BA68AD", "1287830B", "E80B5869"})
            EXPECT_FALSE(category == "stand-in" && text.find(id) != std::string::npos) << "never a stand-in: " << text;
        if (category == "host") hostLines.push_back(text);
    }
    EXPECT_EQ(hostLines, (std::vector<std::string>{
                             "{E80B5869-91D5-40E0-A777-E0DC242B8306} end-button object: the host's own object, given "
                             "to the conference toolbar's end button",
                             "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191} IZKMemberListCtrl: the host's own object, a "
                             "member-list control that is a \"memberlist\" element and records its calls",
                             "{1287830B-4CFA-4F2F-86DD-4893169247C4} IConfMemListItemSource: the host's own object, an "
                             "item source that records what it is bound to",
                         }));
    {
        CJMComPtr<IUnknown> spButton;
        ASSERT_EQ(CoreInterface()->CreateObject(endButton, endButton, spButton.ppv()), S_OK);
        EXPECT_EQ(host::LiveEndButtonObjects(), 1u);
        CJMComPtr<IZKEndButtonObject> spSettings = com::QueryTo<IZKEndButtonObject>(spButton.p());
        ASSERT_TRUE(spSettings);
        EXPECT_EQ(spSettings->SetSetting1(-1), S_OK);
        EXPECT_EQ(spSettings->SetSetting6(1), S_OK);
        std::vector<std::string> settings;
        for (const auto& [category, text] : Lines())
            if (category == "host object") settings.push_back(text);
        EXPECT_EQ(settings, (std::vector<std::string>{"EndButton.SetSetting1 -1", "EndButton.SetSetting6 1"}))
            << "the settings go on the timeline as they are made";
        CJMComPtr<IZKMemberListCtrl> spList;
        ASSERT_EQ(CoreInterface()->CreateObject(com::IidOf<IZKMemberListCtrl>(), com::IidOf<IZKMemberListCtrl>(),
                                                spList.ppv()),
                  S_OK);
        EXPECT_TRUE(m_table.Journal().empty()) << "the host's list, not the plug-in's class";
        EXPECT_EQ(Core().Describe(com::IidOf<IZKMemberListCtrl>()),
                  "{61BA68AD-6F19-4B0C-840E-1F7AB6B8D191} IZKMemberListCtrl (host object)");
    }
    EXPECT_EQ(host::LiveEndButtonObjects(), 0u);
}

// The chat entries are the plug-in's own: the host stands in for none of them.
TEST_F(PluginStandInsTest, NoChatEntryIsStoodIn) {
    host::OfferPluginStandIns(Core());
    CJMComPtr<IConfBuddyEntry> spBuddy;
    CJMComPtr<IConfDiscEntry> spDisc;
    EXPECT_NE(CoreInterface()->GetService(com::IidOf<IConfBuddyEntry>(), spBuddy.ppv()), S_OK);
    EXPECT_NE(CoreInterface()->GetService(com::IidOf<IConfDiscEntry>(), spDisc.ppv()), S_OK);
}

}  // namespace

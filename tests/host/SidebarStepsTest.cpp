// The scenario steps of the group chat's sidebar marquee and of new group members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "StepKit.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/GroupEventExt.h"
#include "keelson/GroupUtil.h"
#include "keelson/HostMgrsSim.h"
#include "tiller/sim.h"

namespace {

class CGroupListener : public com::CComObjectRootEx, public IJMGroupEventExt {
public:
    FOLIO_COM_MAP(CGroupListener, IJMGroupEventExt)
    std::vector<std::string> told;
    HRESULT STDMETHODCALLTYPE OnGroupMsg(DWORD, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData) override {
        std::string text = std::to_string(nEvent) + "/" + std::to_string(dwGroupId) + ":";
        CJMComPtr<IJMArray> spUins;
        DWORD dwCount = 0;
        if (pData != nullptr && SUCCEEDED(pData->GetArray("arrNewUin", &spUins)) && spUins) spUins->GetCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            DWORD dwUin = 0;
            spUins->GetDWord(i, &dwUin);
            text += " " + std::to_string(dwUin);
        }
        told.push_back(text);
        return S_OK;
    }
};

class SidebarStepsTest : public folio::testkit::HostFixture {
protected:
    ~SidebarStepsTest() override {
        Core().Shutdown();
        keelson::sim::ResetHostMgrs();
        tiller::sim::Reset();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    host::CStepKinds m_kinds;
};

TEST_F(SidebarStepsTest, RefusesBadFields) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "sidebar marquee", "uin": 0})", "uin: must not be 0"},
        {R"({"kind": "group members added", "group": 0, "uins": [1]})", "group: must not be 0"},
        {R"({"kind": "group members added", "group": 5, "uins": [0]})", "uins: holds account numbers"},
        {R"({"kind": "group members added", "group": 5})", "uins: missing"},
    };
    for (const auto& [json, fragment] : cases) {
        const std::string error = folio::testkit::StepError(m_kinds, json);
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " gave: " << error;
    }
}

// The members join the group and every group listener hears event 29 with them.
TEST_F(SidebarStepsTest, GroupMembersAdded) {
    CJMComPtr<com::CComObjectNoLock<CGroupListener>> spListener;
    com::MakeObject(spListener);
    Core().RegisterExtension(com::IidOf<IJMGroupEventExt>(), GUID_NULL, nullptr,
                             static_cast<IJMGroupEventExt*>(spListener.p()));
    EXPECT_TRUE(Run(R"({"kind": "group members added", "group": 30001, "uins": [20001, 20002]})").passed);
    EXPECT_EQ(spListener->told, (std::vector<std::string>{"29/30001: 20001 20002"}));
    EXPECT_TRUE(Util::Group::IsGroupMember(20002, 30001));
    EXPECT_FALSE(Util::Group::IsGroupMember(20003, 30001));
    EXPECT_TRUE(Util::Group::IsUinExistInGroupMemberList(30001, 20001));
}

// Without the open chat or a session of the group the marquee cannot be asked for.
TEST_F(SidebarStepsTest, MarqueeNeedsTheChatAndTheSession) {
    host::StepResult r = Run(R"({"kind": "sidebar marquee", "uin": 30001, "shown": true})");
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("is not open"), std::string::npos) << r.message;
    ASSERT_TRUE(tiller::sim::SetChatOpen(30001, 1, true));
    r = Run(R"({"kind": "sidebar marquee", "uin": 30001})");
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.message.find("no session"), std::string::npos) << r.message;
}

}  // namespace

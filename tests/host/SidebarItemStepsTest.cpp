// The scenario steps of the chat sidebars' conference items: the application server's chat
// rooms with their members, and the host's refresh of one item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppServer.h"
#include "HostFixture.h"
#include "ScenarioSteps.h"
#include "StepKit.h"

namespace {

class SidebarItemStepsTest : public folio::testkit::HostFixture {
protected:
    ~SidebarItemStepsTest() override {
        Core().Shutdown();
        host::CAppServer::ClearChatRooms();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext context{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(m_kinds, json, context);
    }
    std::string ParseError(const std::string& json) { return folio::testkit::StepError(m_kinds, json); }
    // The elements of the server's application information of the chat.
    static std::vector<CJMComPtr<IJMData>> AppInfos(DWORD dwUin, INT nChatType) {
        calyx::sim::CsRequest fetch;
        fetch.job = "AppCs0x360";
        fetch.op = "FetchAppInfo";
        fetch.dwUin = dwUin;
        fetch.nChatType = nChatType;
        const calyx::sim::CsAnswer answer = host::CAppServer::Answer(fetch, {});
        std::vector<CJMComPtr<IJMData>> out;
        CJMComPtr<IJMArray> spInfos;
        if (!answer.spReply || FAILED(answer.spReply->GetArray("arAppInfo", &spInfos)) || !spInfos) return out;
        DWORD dwCount = 0;
        spInfos->GetCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IJMData> spInfo;
            spInfos->GetData(i, &spInfo);
            out.push_back(spInfo);
        }
        return out;
    }
    host::CStepKinds m_kinds;
};

TEST_F(SidebarItemStepsTest, RefusesBadFields) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"kind": "server chat room", "uin": 5, "chatType": 2, "roomId": 1})", "chatType: 0 (buddy), 1 (group)"},
        {R"({"kind": "server chat room", "uin": 0, "chatType": 3, "roomId": 1})", "uin: must not be 0"},
        {R"({"kind": "server chat room", "uin": 5, "chatType": 3})", "roomId: missing"},
        {R"({"kind": "server chat room", "uin": 5, "chatType": 3, "roomId": 1, "members": [0]})", "members"},
        {R"({"kind": "refresh item", "item": "{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}"})", "point: missing"},
        {R"({"kind": "refresh item", "point": "{43945369-8554-4B28-A8A3-1D78E8058F2A}",
             "item": "{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}", "uin": 40001})", "go together"},
    };
    for (const auto& [json, fragment] : cases) {
        const std::string error = ParseError(json);
        EXPECT_NE(error.find(fragment), std::string::npos) << json << " gave: " << error;
    }
}

TEST_F(SidebarItemStepsTest, TheServersChatRoomNamesItsChatAndMembers) {
    ASSERT_TRUE(Run(R"({"kind": "server chat room", "uin": 40001, "chatType": 3, "roomId": 70001, "appType": 2,
                        "members": [20002, 20003]})")
                    .passed);
    auto infos = AppInfos(40001, 3);
    ASSERT_EQ(infos.size(), 1u);
    DWORD dwDiscUin = 0, dwAppType = 0, dwRoomID = 0, dwUserNum = 0, dwCount = 0;
    infos[0]->GetDWord("dwDiscUin", &dwDiscUin);
    infos[0]->GetDWord("dwAppType", &dwAppType);
    infos[0]->GetDWord("dwRoomID", &dwRoomID);
    infos[0]->GetDWord("dwUserNum", &dwUserNum);
    EXPECT_EQ(dwDiscUin, 40001u);
    EXPECT_EQ(dwAppType, 2u);
    EXPECT_EQ(dwRoomID, 70001u);
    EXPECT_EQ(dwUserNum, 2u);
    CJMComPtr<IJMArray> spUins;
    ASSERT_EQ(infos[0]->GetArray("arUin64", &spUins), S_OK);
    spUins->GetCount(&dwCount);
    ULONGLONG u64Second = 0;
    spUins->GetUInt64(1, &u64Second);
    EXPECT_EQ(dwCount, 2u);
    EXPECT_EQ(u64Second, 20003u);
    EXPECT_TRUE(AppInfos(40001, 1).empty()) << "the same number as a group has no conference";

    ASSERT_TRUE(Run(R"({"kind": "server chat room", "uin": 40001, "chatType": 3, "roomId": 0})").passed);
    EXPECT_TRUE(AppInfos(40001, 3).empty()) << "room 0 forgets it";
}

TEST_F(SidebarItemStepsTest, AnItemIsRefreshedForOneChatOrWithoutData) {
    Core().ClearUpdateItems();
    ASSERT_TRUE(Run(R"({"kind": "refresh item", "point": "{8FE711E1-796A-46CB-B734-F31F962369BB}",
                        "item": "{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}", "uin": 30001, "chatType": 1})")
                    .passed);
    ASSERT_TRUE(Run(R"({"kind": "refresh item", "point": "{43945369-8554-4B28-A8A3-1D78E8058F2A}",
                        "item": "{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}"})")
                    .passed);
    const auto& items = Core().UpdateItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].point, com::GuidFromText("{8FE711E1-796A-46CB-B734-F31F962369BB}"));
    EXPECT_EQ(items[0].item, com::GuidFromText("{4B8A3398-6FBA-4B40-A037-E5DD545EE98A}"));
    EXPECT_EQ(items[0].target, L"default");
    ASSERT_TRUE(items[0].data);
    DWORD dwUin = 0;
    INT nType = -1;
    items[0].data->GetDWord("dwUin", &dwUin);
    items[0].data->GetInt("nChatFrameType", &nType);
    EXPECT_EQ(dwUin, 30001u);
    EXPECT_EQ(nType, 1);
    EXPECT_FALSE(items[1].data);
}

}  // namespace

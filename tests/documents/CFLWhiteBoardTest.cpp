// The whiteboard logic over a scripted session and the fake engine: the channel made once per
// conference, the own commands and their confirmations, other members' whiteboards, and the
// picture put into the chat's input box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WhiteBoardFakes.h"
#include "documents/whiteboard/CFLWhiteBoard.h"
#include "keelson/sim.h"
#include "logic/ScriptedSession.h"
#include "testkit/ClassAliases.h"
#include "testkit/HostFixture.h"
#include "tiller/ChatRichEditSim.h"

namespace {

using namespace folio::test;
using Bytes = std::vector<BYTE>;

constexpr DWORD kSelf = 20001;
constexpr ULONGLONG kPeer = 20002;

Bytes Body(ULONGLONG u64Uin, BYTE cCmd) {
    Bytes out;
    for (int i = 7; i >= 0; --i) out.push_back(static_cast<BYTE>(u64Uin >> (8 * i)));
    out.push_back(cCmd);
    out.insert(out.end(), {0, 0, 0, 0});
    return out;
}

class CFLWhiteBoardTest : public folio::testkit::HostFixture {
protected:
    CFLWhiteBoardTest() {
        folio::testkit::AddConfiguredClassAliases(Core());
        keelson::sim::SetSelfUin(kSelf);
        tiller::sim::ResetImagesIntoEdit();
        m_rec.members = {kPeer};
        m_world.avLogic = static_cast<IUnknown*>(NewFakeEngine(&m_rec).p());
        m_world.dwUin = 40001;
        m_world.dwChatType = 2;
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            std::string text = std::to_string(nEvent);
            ULONGLONG u64 = 0;
            if (pData != nullptr && SUCCEEDED(pData->GetUInt64("u64UIN", &u64))) text += " " + std::to_string(u64);
            BOOL b = FALSE;
            if (pData != nullptr && SUCCEEDED(pData->GetBool("bWhiteBoardShow", &b))) text += " " + std::to_string(b);
            m_raised.push_back(text);
        };
        com::MakeObject(m_logic);
        m_logic->SetOwner(m_scripted.Owner());
    }
    ~CFLWhiteBoardTest() override {
        m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
        m_logic = nullptr;
        m_rec.spCallback = nullptr;
        m_rec.spRoomSink = nullptr;
        m_rec.pushSinks.clear();
        m_world.avLogic = nullptr;
        tiller::sim::ResetImagesIntoEdit();
        Core().Shutdown();
    }

    void ReplyToLast() {
        ASSERT_FALSE(m_rec.sent.empty());
        const Bytes& body = m_rec.sent.back().body;
        m_rec.spCallback->OnEmbedChnReply(0, 14, body.data(), static_cast<DWORD>(body.size()), 1);
        RunUntilIdle();
    }
    void Push(const Bytes& body) {
        ASSERT_EQ(m_rec.pushSinks.size(), 1u);
        m_rec.pushSinks[0]->OnEmbedChnS2CPush(14, body.data(), static_cast<DWORD>(body.size()), 0, 0);
        RunUntilIdle();
    }
    HRESULT ImageEvent(IJMData* pBag) { return m_logic->OnEvent(Evt_OnWhiteBoardCmd55, pBag); }

    EngineRecord m_rec;
    World m_world;
    ScriptedSession m_scripted{&m_world};
    std::vector<std::string> m_raised;
    CJMComPtr<com::CComObjectNoLock<CCFLWhiteBoard>> m_logic;
};

TEST_F(CFLWhiteBoardTest, TwoStartEventsMakeOneChannelAndAskTheStateTwice) {
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    EXPECT_EQ(m_rec.pushSinks.size(), 1u);
    ASSERT_EQ(m_rec.sent.size(), 2u);
    EXPECT_EQ(m_rec.sent[0].body, Body(kSelf, 5));
    EXPECT_EQ(m_rec.sent[1].body, Body(kSelf, 5));
    EXPECT_TRUE(HasLog(L"WhiteBoard", L"CFLWhiteBoard::SessionStart"));
}

TEST_F(CFLWhiteBoardTest, OwnCommandsAreConfirmedAsEventsFortyEightToFifty) {
    m_logic->OnEvent(Evt_OnWhiteBoardCmd51, nullptr);  // no channel yet: nothing
    EXPECT_TRUE(m_rec.sent.empty());
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    const struct {
        LONG nEvent;
        BYTE cCmd;
        const char* raised;
    } steps[] = {{Evt_OnWhiteBoardCmd51, 1, "48 20001"},
                 {Evt_OnWhiteBoardCmd53, 3, "50 20001 1"},
                 {Evt_OnWhiteBoardCmd54, 4, "50 20001 0"},
                 {Evt_OnWhiteBoardCmd52, 2, "49 20001"}};
    for (const auto& step : steps) {
        m_raised.clear();
        EXPECT_EQ(m_logic->OnEvent(step.nEvent, nullptr), S_OK);
        EXPECT_EQ(m_rec.sent.back().body, Body(kSelf, step.cCmd)) << step.nEvent;
        ReplyToLast();
        EXPECT_EQ(m_raised, (std::vector<std::string>{step.raised})) << step.nEvent;
    }
}

TEST_F(CFLWhiteBoardTest, OtherMembersWhiteBoardsRaiseFortyFiveToFortySeven) {
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    Push(Body(kPeer, 1));
    Push(Body(kPeer, 4));
    Push(Body(kPeer, 3));
    Push(Body(30009, 1));  // not in the room
    Push(Body(kPeer, 2));
    EXPECT_EQ(m_raised, (std::vector<std::string>{"45 20002", "47 20002 0", "47 20002 1", "46 20002"}));
}

TEST_F(CFLWhiteBoardTest, TheEndEventReleasesTheChannel) {
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_TRUE(m_rec.pushSinks.empty());
    EXPECT_FALSE(m_rec.spRoomSink);
    m_logic->OnEvent(Evt_OnWhiteBoardCmd51, nullptr);
    EXPECT_EQ(m_rec.sent.size(), 1u);  // only the state request
    // A later start makes a new one.
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    EXPECT_EQ(m_rec.pushSinks.size(), 1u);
}

TEST_F(CFLWhiteBoardTest, WithoutAnEngineTheChannelStaysSilent) {
    m_world.avLogic = nullptr;
    m_logic->OnEvent(Evt_OnSessionStarted, nullptr);
    m_logic->OnEvent(Evt_OnWhiteBoardCmd51, nullptr);
    EXPECT_TRUE(m_rec.sent.empty());
    EXPECT_TRUE(m_rec.pushSinks.empty());
}

TEST_F(CFLWhiteBoardTest, APictureGoesIntoTheChatInputBox) {
    CJMComPtr<IJMData> spEmpty = Util::Data::NewData();
    spEmpty->SetString("bsFileName", L"");
    EXPECT_EQ(ImageEvent(nullptr), E_FAIL);
    EXPECT_EQ(ImageEvent(spEmpty), E_FAIL);
    EXPECT_TRUE(tiller::sim::ImagesIntoEdit().empty());

    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetString("bsFileName", L"OSRoot:\\wb\\1.png");
    EXPECT_EQ(ImageEvent(spBag), S_OK);
    const auto calls = tiller::sim::ImagesIntoEdit();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].u64ChatUin, 40001u);
    EXPECT_EQ(calls[0].nChatType, 2);
    EXPECT_EQ(calls[0].fileName, L"OSRoot:\\wb\\1.png");

    tiller::sim::SetImageIntoEditAnswer(FALSE);
    EXPECT_EQ(ImageEvent(spBag), E_FAIL);
}

}  // namespace

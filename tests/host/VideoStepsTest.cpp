// The scenario steps of the members' video and of devices coming and going, over the room
// servers of a scripted engine.
#include <gtest/gtest.h>

#include "testkit/StepKit.h"

#include <chrono>
#include <string>
#include <thread>

#include "ConfAVGLogicObject.h"
#include "HostFixture.h"
#include "RoomServer.h"
#include "ScenarioSteps.h"
#include "SnapshotSteps.h"
#include "TestFiles.h"
#include "hearth/StrConv.h"
#include "tessel/Tessel.h"
#include "tessel/sim.h"
#include "zk/ZKTexture.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVDeviceStateSim.h"

namespace {

// Hears what a device-state logic tells the session.
class CDeviceSink : public com::CComObjectRootEx, public IJMAVDeviceStateLogicSink {
public:
    FOLIO_COM_MAP(CDeviceSink, IJMAVDeviceStateLogicSink)
    std::vector<std::string> heard;
    HRESULT STDMETHODCALLTYPE OnAVDeviceStateChanged(ULONGLONG u64Uin, DWORD dwEvt, BOOL bState, LPCWSTR,
                                                     INT nDeviceNum) override {
        heard.push_back(std::to_string(u64Uin) + " " + std::to_string(dwEvt) + " " + std::to_string(bState) + " " +
                        std::to_string(nDeviceNum));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStartNewDevice(ULONGLONG, DWORD, BOOL, LPCWSTR) override { return S_OK; }
};

class VideoStepsTest : public folio::testkit::HostFixture {
protected:
    VideoStepsTest() {
        host::RegisterConfAVGLogic(Core(), m_script);
        m_servers = host::CRoomServer::Attach(m_script);
        m_servers->AddMember(20002, false);
    }
    ~VideoStepsTest() override {
        m_servers->Detach();
        Core().Shutdown();
    }
    host::StepResult Run(const std::string& json) {
        host::StepContext ctx{Core(), LogCapture(), Timeline()};
        return folio::testkit::RunStep(kinds, json, ctx);
    }

    const host::CStepKinds kinds;
    std::shared_ptr<host::ConfAVGLogicScript> m_script = std::make_shared<host::ConfAVGLogicScript>();
    std::shared_ptr<host::CRoomServer> m_servers;
};

TEST_F(VideoStepsTest, BadFieldsAreRefused) {
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"kind": "member video", "uin": 0, "on": true})", "must not be 0"},
        {R"({"kind": "member video", "uin": 20002, "on": true, "fps": 500})", "fps"},
        {R"({"kind": "device plugged", "device": "printer", "guid": "p", "count": 1})", "\"camera\""},
        {R"({"kind": "device plugged", "device": "camera", "count": 1})", "guid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_NE(folio::testkit::StepError(kinds, c.json).find(c.fragment), std::string::npos)
            << folio::testkit::StepError(kinds, c.json);
    }
}

TEST_F(VideoStepsTest, AMembersVideoTurnsItsRecordAndItsFeedOnAndOff) {
    ASSERT_TRUE(Run(R"({"kind": "member video", "uin": 20002, "on": true, "width": 320, "height": 240, "fps": 100})").passed);
    EXPECT_EQ(m_script->room->members[0].cFlag, tagAVGUserInfo::kStateVideo);
    // The feed goes to a render bound for the member.
    class CCounter : public com::CComObjectRootEx, public IAVGVideoRender {
    public:
        FOLIO_COM_MAP(CCounter, IAVGVideoRender)
        std::atomic<DWORD> width{0};
        HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG, const tagAVGVideoFrame* p, DWORD, DWORD, DWORD) override {
            width = p->dwWidth;
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG, const tagAVGVideoFrame*, DWORD) override { return S_OK; }
    };
    CJMComPtr<com::CComObjectNoLock<CCounter>> spCounter;
    com::MakeObject(spCounter);
    m_script->room->video->frames.Bind(20002, spCounter);
    for (int i = 0; i < 200 && spCounter->width == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(spCounter->width.load(), 320u);
    ASSERT_TRUE(Run(R"({"kind": "member video", "uin": 20002, "on": false})").passed);
    EXPECT_EQ(m_script->room->members[0].cFlag, 2);
    m_script->room->video->frames.Bind(20002, nullptr);
    EXPECT_FALSE(Run(R"({"kind": "member video", "uin": 20009, "on": true})").passed) << "not in the room";
}

TEST_F(VideoStepsTest, APluggedDeviceIsToldToEverySessionAndACameraJoinsTheEnginesList) {
    CJMComPtr<com::CComObjectNoLock<CDeviceSink>> spSink;
    com::MakeObject(spSink);
    CJMAVDeviceStateLogic* pLogic = CJMAVDeviceStateLogic::CreateAVDeviceStateLogic();
    tagSinkInfo info;
    info.pSink = spSink;
    ASSERT_TRUE(pLogic->AddSession(30001, info));
    ASSERT_TRUE(Run(R"({"kind": "device plugged", "device": "microphone", "guid": "mic-2", "count": 2})").passed);
    ASSERT_TRUE(Run(R"({"kind": "device plugged", "device": "camera", "guid": "cam-1", "count": 1})").passed);
    EXPECT_EQ(spSink->heard, (std::vector<std::string>{"30001 3 1 2", "30001 0 1 1"}));
    EXPECT_EQ(m_script->room->video->cameras, (std::vector<std::wstring>{L"cam-1"}));
    ASSERT_TRUE(
        Run(R"({"kind": "device plugged", "device": "camera", "guid": "cam-1", "count": 0, "plugged": false})").passed);
    EXPECT_TRUE(m_script->room->video->cameras.empty());
    EXPECT_EQ(spSink->heard.back(), "30001 0 0 0");
    CJMAVDeviceStateLogic::DestroyAVDeviceStateLogic(pLogic);
}

// A member in the room is shown the last picture of the own shared screen the room received;
// with a folder it is drawn as that member's tile, pixel for pixel.
TEST_F(VideoStepsTest, AMemberIsShownTheLastPictureOfTheSharedScreen) {
    EXPECT_EQ(Run(R"({"kind": "member screen view", "member": 20003})").message, "20003 is not in the room");

    const std::vector<DWORD> pixels{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
    tagAVGVideoFrame frame;
    frame.dwWidth = 3;
    frame.dwHeight = 2;
    frame.pData = reinterpret_cast<const BYTE*>(pixels.data());
    frame.dwSize = static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    m_script->screen->onSent(frame, RECT{0, 0, 3, 2});
    EXPECT_EQ(Run(R"({"kind": "member screen view", "member": 20002, "width": 640})").message,
              "20002 is shown a picture of 3 x 2");

    hosttest::TempFolder folder;
    host::SetSnapshotFolder(folder.Path("pictures"));
    const host::StepResult r = Run(R"({"kind": "member screen view", "member": 20002, "width": 3, "file": "tile"})");
    host::SetSnapshotFolder("");
    ASSERT_TRUE(r.passed) << r.message;
    EXPECT_EQ(r.message, "20002 is shown the shared screen, 3 x 2");
    const HGTEXTURE hTexture =
        Util::ZK::CreateTextureFromFile(hearth::Utf8ToWide(folder.Path("pictures/tile.png")).c_str(), 0, 0);
    ASSERT_NE(hTexture, nullptr);
    EXPECT_EQ(tessel::sim::TexturePixels(hTexture), pixels);
    Tessel::ReleaseTexture(hTexture);
    EXPECT_NE(folio::testkit::StepError(kinds, R"({"kind": "member screen view", "member": 20002, "file": "../x"})")
                  .find("plain file name"),
              std::string::npos);
}

}  // namespace

// The camera logic over a scripted engine, the recording main control and a toolbar with
// the camera button: the refusals of a start, the engine's answer and the main-video right,
// the button, the full count of event 44, the devices' hot-plug and the bubble tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfDeviceMarkers.h"
#include "ElementForward.h"
#include "HostFrameworkObjects.h"
#include "ShareFakes.h"
#include "VideoFixture.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/ReportSim.h"
#include "logic/camera/CFLCamera.h"
#include "vovido/MessageBoxSim.h"

namespace {

using namespace folio::test;

// The conference toolbar: a frame with the camera button and the network-state combo.
class CFakeToolbar : public com::CComObjectRootEx, public host::TElementForward<IJMCFToolbar> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMCFToolbar*>(this); }
    // Asks its own interfaces first and hands the rest to the inner element, so one pointer serves
    // both as the toolbar and as the frame whose children are the button and the combo.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CFakeToolbar, IJMCFToolbar, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    // Has to be called before the children are made, since the fixture passes Inner() as their
    // parent.
    void SetInner(IZKElement* pInner) { m_spInner = pInner; }
    IZKElement* Inner() const { return m_spInner.p(); }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetGoBackBtnHidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowBubbleTip(CFBubbleTipInfo) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveBubbleTip(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CloseBubbleTip() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTipsState(LONG) override { return S_OK; }
};

class CFakeToolbarLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfToolbarLogic> {
public:
    FOLIO_COM_MAP(CFakeToolbarLogic, IConfToolbarLogic, com::Via<IConfBaseLogic, IConfToolbarLogic>,
                  com::Via<IDispatch, IConfToolbarLogic>)
    CJMComPtr<IJMCFToolbar> toolbar;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    // Answers no query, so a caller gets a failure and not a made-up result.
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    // Ignores the element and gives the same toolbar as GetExistingToolbar, so both ways of asking
    // lead to the one button.
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement*, IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
    HRESULT STDMETHODCALLTYPE Reserved() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
};

class CFLCameraTest : public VideoFixture {
protected:
    // The simulators for the host, the message boxes, the reports and the device codes are global
    // and outlive a test, so they are cleared before anything is wired. The camera logic comes
    // last, when the toolbar, the other logics and the callbacks can already answer it. The panel
    // is made here but not announced: each test does that with PanelCreated, after its own
    // settings.
    CFLCameraTest() {
        keelson::sim::ResetHostMgrs();
        Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        // The member starts as a plain one. The first flag is the administrator's, as the refusal
        // cases use it.
        keelson::sim::SetGroupMember(kGroup, kSelf, false, false);
        keelson::sim::ClearDataReports();
        vovido::sim::ClearMessageBoxes();
        host::ClearHostObjectCalls();
        calyx::sim::ClearDeviceStateCodes();
        m_video->cameras = {L"cam-1"};
        m_video->curCamera = L"cam-1";
        // Marks the local video on as soon as the engine is asked to start. Nothing here turns it
        // off again, so tests that go through several starts set the flag by hand.
        m_video->onStartLocalVideo = [this] { m_video->bLocalVideoOn = true; };

        com::MakeObject(m_toolbar);
        m_toolbar->SetInner(zk::sim::NewTypedElement(L"frame", L"CFToolbar"));
        m_button = zk::sim::NewTypedElement(L"checkbutton", L"OpenCameraBtn", m_toolbar->Inner());
        m_combo = zk::sim::NewTypedElement(L"combo", L"ComboNetState", m_toolbar->Inner());
        com::MakeObject(m_toolbarLogic);
        m_toolbarLogic->toolbar = static_cast<IJMCFToolbar*>(m_toolbar.p());
        m_world.logics[com::IidOf<IConfToolbarLogic>()] = static_cast<IConfToolbarLogic*>(m_toolbarLogic.p());
        com::MakeObject(m_audio);
        m_world.logics[com::IidOf<IConfAudioLogic>()] = static_cast<IConfAudioLogic*>(m_audio.p());
        com::MakeObject(m_main);
        m_world.logics[com::IidOf<IConfMainLogic>()] = static_cast<IConfMainLogic*>(m_main.p());

        // The user's own video type is answered from a member. A test that plays a granted right
        // sets that member before it raises the answer.
        m_world.onQuery = [this](LONG nEvent, IJMData* pData) {
            if (nEvent == Evt_QueryVideoType) LogicArg::Set(pData, LogicArg::ul64Arg0, m_ullSelfVideoType);
        };
        // The request for the right is answered in its own bag while it is being fired: bArg0 says
        // whether the right is held already. Bubble tips are turned to text at once, so later
        // changes to the bag do not matter.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) {
            if (nEvent == Evt_GetVideoRight) LogicArg::Set(pData, LogicArg::bArg0, m_bRightHeld);
            if (nEvent == Evt_OnBubbleTip) m_tips.push_back(TipOf(pData));
        };
        com::MakeObject(m_camera);
        m_world.logic = static_cast<IConfCameraLogic*>(m_camera.p());
        m_camera->SetOwner(m_scripted.Owner());
        MakePanel();
    }
    // Ending the session makes the logic give back its device handle while the host's simulators
    // are still set up; they are reset after that.
    ~CFLCameraTest() override {
        m_camera->OnEvent(Evt_OnSessionEnded, nullptr);
        keelson::sim::ResetHostMgrs();
    }

    // A removal carries just its position, so the other fields are not read. A shown tip reads
    // position, type, interval, text, as in "show 3 18 60000 Conference_Cam_RemoveCurDev".
    static std::string TipOf(IJMData* pData) {
        BOOL bShow = FALSE;
        INT nPos = 0, nType = 0, nInterval = 0;
        CJMBSTR bsText;
        pData->GetBool("bShowOrDestroy", &bShow);
        pData->GetInt("nPosType", &nPos);
        if (!bShow) return "remove " + std::to_string(nPos);
        pData->GetInt("nBubbleTipType", &nType);
        pData->GetInt("nInterval", &nInterval);
        pData->GetString("bsText", &bsText);
        return "show " + std::to_string(nPos) + " " + std::to_string(nType) + " " + std::to_string(nInterval) + " " +
               hearth::WideToUtf8(static_cast<BSTR>(bsText));
    }
    void PanelCreated() { m_camera->OnEvent(Evt_OnMainPanelBeCreated, nullptr); }
    void StoreCameraId(LPCWSTR pszId) {
        CJMComPtr<IRegistryService> spSettings;
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // without the stored id.
        ASSERT_TRUE(GetRegistryService(spSettings));
        spSettings->SetString(CCFLCamera::kCameraIdKey, pszId, 0);
    }
    // A missing service, a missing key and a null string all give an empty text, so a test cannot
    // tell them apart by this result.
    std::wstring StoredCameraId() {
        CJMComPtr<IRegistryService> spSettings;
        CJMBSTR bs;
        if (!GetRegistryService(spSettings) || FAILED(spSettings->GetString(CCFLCamera::kCameraIdKey, &bs, 0)))
            return L"";
        return static_cast<BSTR>(bs) != nullptr ? static_cast<BSTR>(bs) : L"";
    }
    // Device 3 is the camera in these codes, unlike the 2 by which RestoreDevice asks for it. The
    // order of sending is kept, so back() is the latest.
    std::vector<DWORD> CameraCodes() const {
        std::vector<DWORD> codes;
        for (const auto& c : calyx::sim::DeviceStateCodes())
            if (c.dwDevice == 3) codes.push_back(c.dwCode);
        return codes;
    }
    // Device 0 with code 1 is the request for the host's tips. It belongs to no single device, so
    // CameraCodes leaves it out.
    bool AskedHostTips() const {
        for (const auto& c : calyx::sim::DeviceStateCodes())
            if (c.dwDevice == 0 && c.dwCode == 1) return true;
        return false;
    }
    // Compares whole strings, so a call that carries a text must be given with it, as in
    // "MainWinCtrl.ShowErrorTip Conference_GetRightFull".
    std::size_t Count(const std::vector<std::string>& calls, const std::string& call) const {
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // The default of -1 is neither TRUE nor FALSE and means that bArg0 is left out of the bag. The
    // logic can therefore be sent a bag without the flag as well as one with FALSE.
    void RaiseBag(LONG nEvent, std::initializer_list<std::pair<const char*, ULONGLONG>> values, BOOL bArg0 = -1) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        for (const auto& [key, value] : values) spBag->SetUInt64(key, value);
        if (bArg0 != -1) LogicArg::Set(spBag, LogicArg::bArg0, bArg0);
        m_camera->OnEvent(nEvent, spBag);
    }
    // Started: the engine's StartLocalVideo taken and its answer pending.
    void StartedAndWaitingForTheRight() {
        // A start has two answers to wait for: the device's, given here, and the right's, left
        // open. With m_bRightHeld at FALSE the logic must still count as starting after the first
        // one.
        PanelCreated();
        ASSERT_EQ(m_camera->InternalStartCamera(), S_OK);
        CJMComPtr<IJMData> spOk = Util::Data::NewData();
        LogicArg::Set(spOk, LogicArg::bArg0, TRUE);
        m_camera->OnEvent(Evt_OnVideoDeviceStart, spOk);
        ASSERT_TRUE(m_camera->IsStarting());
    }

    CJMComPtr<com::CComObjectNoLock<CCFLCamera>> m_camera;
    CJMComPtr<com::CComObjectNoLock<CFakeToolbar>> m_toolbar;
    CJMComPtr<com::CComObjectNoLock<CFakeToolbarLogic>> m_toolbarLogic;
    CJMComPtr<com::CComObjectNoLock<CAudioBanLogic>> m_audio;
    CJMComPtr<com::CComObjectNoLock<CMainLogicRecorder>> m_main;
    CJMComPtr<IZKElement> m_button;
    CJMComPtr<IZKElement> m_combo;
    // 0 stands until a test sets 2 ahead of a granted right.
    ULONGLONG m_ullSelfVideoType = 0;
    // FALSE makes a start wait for Evt_OnGetVideoRightRet; TRUE lets it finish as soon as the
    // device has started.
    BOOL m_bRightHeld = FALSE;
    std::vector<std::string> m_tips;
};

// The defaults describe a start that is allowed, so a row names just what differs from that.
// Designated initialisers must follow the order of the fields, which matters when one is added or
// moved.
struct RefusalCase {
    const char* name;
    bool roomMute = false;
    LONG ban = 0;
    bool admin = false;
    int views = 0;
    std::vector<std::wstring> cameras{L"cam-1"};
    const wchar_t* storedId = nullptr;
    // Kept apart from starts, because the two do not go together: a refusal by mute or ban shows a
    // box, starts nothing and still returns S_OK.
    HRESULT expected = S_OK;
    bool starts = true;
    const wchar_t* box = nullptr;  // the text of the box shown
    bool report = false;           // 0x800AB7F with value 2
    bool fullTip = false;
    DWORD code = 0;                // the camera device code sent (0: none)
};

class CFLCameraRefusalTest : public CFLCameraTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CFLCameraRefusalTest, AStartIsTakenOrRefused) {
    const RefusalCase& c = GetParam();
    // All conditions are set before the panel is announced, so the logic meets them from the
    // beginning.
    m_room->micOff = c.roomMute;
    m_audio->ban = c.ban;
    keelson::sim::SetGroupMember(kGroup, kSelf, c.admin, false);
    m_video->cameras = c.cameras;
    if (c.storedId != nullptr) StoreCameraId(c.storedId);
    for (int i = 0; i < c.views; ++i) AddView(20002 + static_cast<DWORD>(i));
    PanelCreated();
    // Announcing the panel may itself send codes and fire events. Dropping them here leaves the
    // counts below to the start alone.
    calyx::sim::ClearDeviceStateCodes();
    m_world.fired.clear();

    EXPECT_EQ(m_camera->InternalStartCamera(), c.expected);
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), c.starts ? 1u : 0u);
    EXPECT_EQ(m_camera->IsStarting(), c.starts ? TRUE : FALSE);
    const auto boxes = vovido::sim::MessageBoxes();
    // An assertion and not an expectation, because boxes[0] is read next and would be out of range
    // in an empty list.
    ASSERT_EQ(boxes.size(), c.box != nullptr ? 1u : 0u);
    if (c.box != nullptr) {
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].caption, L"AV_Frame_Tip");
        // The box must belong to the main panel. Both sides are brought to the same interface of
        // the panel, since pointers to two different interfaces of one object need not be equal.
        EXPECT_EQ(boxes[0].pParent, static_cast<const IUnknown*>(static_cast<IZKFrame*>(
                                        com::QueryTo<IZKFrame>(m_panel.p()).p())));
    }
    const auto reports = keelson::sim::DataReports();
    EXPECT_EQ(reports.size(), c.report ? 1u : 0u);
    // The size check above does not stop the test, so an empty list has to be kept away from
    // reports[0].
    if (c.report && !reports.empty()) {
        EXPECT_EQ(reports[0].reportId, 0x800AB7Fu);
        EXPECT_EQ(reports[0].value1, 2u);
    }
    EXPECT_EQ(Count(host::HostObjectCalls(), "MainWinCtrl.ShowErrorTip Conference_GetRightFull"), c.fullTip ? 1u : 0u);
    // A full room is shown by the tip and told to the session by event 37, and the two must come
    // together.
    EXPECT_EQ(CountFired(Evt_OnVideoCountChanged37), c.fullTip ? 1u : 0u);
    // Rows with a box and no code take neither branch, so the codes of a muted or banned start are
    // not checked.
    if (c.code != 0) {
        EXPECT_EQ(CameraCodes(), (std::vector<DWORD>{c.code}));
    } else if (c.box == nullptr) {
        EXPECT_TRUE(CameraCodes().empty());
    }
}

// The limit lies between fifteen views, which still start, and sixteen, which do not. An
// administrator passes both the mute and the ban. A camera disabled by the stored id gives code 17
// although one is plugged in; having none at all gives 15.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CFLCameraRefusalTest,
    ::testing::Values(
        RefusalCase{.name = "Allowed", .code = 1},
        RefusalCase{.name = "RoomMute", .roomMute = true, .starts = false, .box = L"AV_Quiet_Ban_Cam", .report = true},
        RefusalCase{.name = "Banned", .ban = 1, .starts = false, .box = L"AV_Quiet_Ban_Cam2"},
        RefusalCase{.name = "RoomMuteAsAdmin", .roomMute = true, .admin = true, .code = 1},
        RefusalCase{.name = "BannedAsAdmin", .ban = 1, .admin = true, .code = 1},
        RefusalCase{.name = "FifteenViews", .views = 15, .code = 1},
        RefusalCase{.name = "SixteenViews", .views = 16, .expected = E_FAIL, .starts = false, .fullTip = true},
        RefusalCase{.name = "Disabled", .storedId = L"strDevDiabled", .expected = E_FAIL, .starts = false, .code = 17},
        RefusalCase{.name = "NoCamera", .cameras = {}, .expected = E_FAIL, .starts = false, .code = 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFLCameraTest, AStartWhileOneRunsAnswersSFalseAndChangesNothing) {
    PanelCreated();
    ASSERT_EQ(m_camera->InternalStartCamera(), S_OK);
    // Compared with the list after the second attempt, so an extra call of whatever kind would
    // show, not just a second StartLocalVideo.
    const auto calls = m_video->calls;
    EXPECT_EQ(m_camera->InternalStartCamera(), S_FALSE);
    EXPECT_EQ(m_video->calls, calls);
    EXPECT_TRUE(HasLog(L"Calyx|CFLVideo", L"InternalStartCamera error, bStartingCamera[1]"));
    // Without the engine's video logic nothing starts.
    m_room->video = nullptr;
    // Ends the first start, which was never answered. If it were still pending, S_FALSE could come
    // back and hide the E_FAIL looked for here.
    m_camera->OnEvent(Evt_OnMainPanelDestroy, nullptr);
    EXPECT_EQ(m_camera->InternalStartCamera(), E_FAIL);
    EXPECT_FALSE(m_camera->IsStarting());
}

struct RightCase {
    const char* name;
    ULONGLONG result;
    const char* tip;  // the ShowErrorTip text, or null
    bool stops;
};

class CFLCameraRightTest : public CFLCameraTest, public ::testing::WithParamInterface<RightCase> {};

// The camera runs before the right is known, so a refusal has work to undo: it stops the local
// video, gives back the right and shows the tip that fits the result.
TEST_P(CFLCameraRightTest, TheRightsAnswerKeepsOrStopsTheCamera) {
    const RightCase& c = GetParam();
    StartedAndWaitingForTheRight();
    EXPECT_EQ(CountFired(Evt_GetVideoRight), 1u);
    // The request made by the helper is counted above and then dropped, so the release below is
    // counted from zero.
    m_world.fired.clear();
    // Set before the answer is raised, because the logic may ask for the video type while it
    // handles that answer.
    if (c.result == 0) m_ullSelfVideoType = 2;
    // The second value carries the result: 0 grants the right, and 3, 4 and 6 refuse it.
    RaiseBag(Evt_OnGetVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", c.result}, {"ul64Arg2", 2}});
    EXPECT_FALSE(m_camera->IsStarting());
    EXPECT_EQ(Count(m_video->calls, "StopLocalVideo"), c.stops ? 1u : 0u);
    EXPECT_EQ(CountFired(Evt_ReleaseVideoRight), c.stops ? 1u : 0u);
    const auto panelCalls = host::HostObjectCalls();
    if (c.tip != nullptr)
        EXPECT_EQ(Count(panelCalls, std::string("MainWinCtrl.ShowErrorTip ") + c.tip), 1u);
    else
        EXPECT_TRUE(panelCalls.empty() || Count(panelCalls, "MainWinCtrl.ShowErrorTip Conference_GetRightFull") == 0);
    // Granted: the button offers closing and the session knows the camera is on.
    EXPECT_EQ(m_camera->Face(), c.result == 0 ? 1 : 0);
    EXPECT_EQ(m_global.bCameraOn, c.result == 0 ? TRUE : FALSE);
    EXPECT_EQ(zk::sim::StateOf(m_button).face, c.result == 0 ? 1 : 0);
}

// Results 4 and 6 share the text for a full room and 3 has the one for a time-out, while all three
// stop the camera.
INSTANTIATE_TEST_SUITE_P(Results, CFLCameraRightTest,
                         ::testing::Values(RightCase{"Granted", 0, nullptr, false},
                                           RightCase{"TimeOut", 3, "Conference_GetRightTimeOut", true},
                                           RightCase{"Full4", 4, "Conference_GetRightFull", true},
                                           RightCase{"Full6", 6, "Conference_GetRightFull", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFLCameraTest, ARightHeldAlreadyOrAFailedDeviceEndsTheStartAtOnce) {
    PanelCreated();
    // With the right in hand, the device's answer is the last one needed, so no
    // Evt_OnGetVideoRightRet is raised in this part.
    m_bRightHeld = TRUE;
    ASSERT_EQ(m_camera->InternalStartCamera(), S_OK);
    RaiseBag(Evt_OnVideoDeviceStart, {}, TRUE);
    EXPECT_FALSE(m_camera->IsStarting());
    EXPECT_TRUE(HasLog(L"Calyx|CFLVideo", L"VideoStartFinish OK, bSameAdCurRight bStartingCamera[0]"));
    // The hook in the fixture set this during the first start. It is put back so that the second
    // start does not meet a video that is already on.
    m_video->bLocalVideoOn = false;
    ASSERT_EQ(m_camera->InternalStartCamera(), S_OK);
    RaiseBag(Evt_OnVideoDeviceStart, {}, FALSE);
    EXPECT_FALSE(m_camera->IsStarting());
    // The list of fired events is not cleared in between, so the 1 is the first start's request
    // and the failed one added none.
    EXPECT_EQ(CountFired(Evt_GetVideoRight), 1u) << "a failed device asks no right";
    // The release's answer ends a stop.
    m_video->bLocalVideoOn = true;
    m_camera->InternalStopCamera();
    // The mark covers a stop as well as a start: it stays set until the release is answered, and
    // meanwhile another start is turned away.
    EXPECT_TRUE(m_camera->IsStarting());
    EXPECT_EQ(CountFired(Evt_ReleaseVideoRight), 1u);
    RaiseBag(Evt_OnReleaseVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}});
    EXPECT_FALSE(m_camera->IsStarting());
}

TEST_F(CFLCameraTest, TheButtonStartsAndStopsAndAskesForTheHostsTipsWhenTheCameraIsOff) {
    PanelCreated();
    EXPECT_EQ(zk::sim::StateOf(m_button).tooltip, L"GVideo_TurnOnVideo");
    EXPECT_TRUE(m_camera->TargetEnabled());
    ASSERT_TRUE(zk::sim::Click(m_button));  // face 0 -> 1: open
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 1u);
    // The click itself succeeds, since the button is there and takes it. That the logic did
    // nothing with it is shown by the log line.
    ASSERT_TRUE(zk::sim::Click(m_button));  // ignored while starting
    EXPECT_TRUE(HasLog(L"Calyx|CFLVideo", L"OnOpenCameraClick, bStartingCamera[1]"));
    RaiseBag(Evt_OnVideoDeviceStart, {}, TRUE);
    // The type is set ahead of the answer, as in the granted case, so that the button goes to face
    // 1 and the next click closes.
    m_ullSelfVideoType = 2;
    RaiseBag(Evt_OnGetVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}});
    EXPECT_EQ(zk::sim::StateOf(m_button).face, 1);
    ASSERT_TRUE(zk::sim::Click(m_button));  // face 1 -> 0: close
    EXPECT_EQ(Count(m_video->calls, "StopLocalVideo"), 1u);

    // A stored disabled camera: the button is not meant to be used and a press shows the tips.
    RaiseBag(Evt_OnReleaseVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}});
    m_ullSelfVideoType = 0;
    StoreCameraId(L"strDevDiabled");
    RaiseBag(Evt_OnUserJoinQuit, {});
    // The lambda builds the bag on the spot: the user's own number, a quit and a count of 0. After
    // this event the logic is expected to have taken in the stored id, giving code 17 and a button
    // that is not meant to be used.
    m_camera->OnEvent(Evt_OnUserJoinQuit, [] {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        LogicArg::Set(sp, LogicArg::bArg0, FALSE);
        LogicArg::Set(sp, LogicArg::dwArg0, kSelf);
        LogicArg::Set(sp, LogicArg::nArg0, 0);
        return sp;
    }());
    EXPECT_FALSE(m_camera->TargetEnabled());
    EXPECT_EQ(CameraCodes().back(), 17u);
    // Checked before the press, so the request found afterwards must come from the press and not
    // from the refresh.
    EXPECT_FALSE(AskedHostTips());
    zk::sim::SendMessage(m_button, 0x1003, 0);
    EXPECT_TRUE(AskedHostTips());
}

TEST_F(CFLCameraTest, SixteenMembersMakeItFullAndFifteenFreeIt) {
    PanelCreated();
    // The count travels in nArg0. No views are added in this test, so the full state has to follow
    // from the event's number alone.
    auto joinQuit = [this](INT nCount) {
        CJMComPtr<IJMData> sp = Util::Data::NewData();
        LogicArg::Set(sp, LogicArg::bArg0, TRUE);
        LogicArg::Set(sp, LogicArg::dwArg0, 20002);
        LogicArg::Set(sp, LogicArg::nArg0, nCount);
        m_camera->OnEvent(Evt_OnUserJoinQuit, sp);
    };
    // 16 is full and 15 is not: one member leaving is enough to free the button and bring back its
    // usual tooltip.
    joinQuit(16);
    EXPECT_TRUE(m_camera->IsFull());
    EXPECT_FALSE(m_camera->TargetEnabled());
    EXPECT_EQ(zk::sim::StateOf(m_button).tooltip, L"Conference_GetRightFull");
    joinQuit(15);
    EXPECT_FALSE(m_camera->IsFull());
    EXPECT_TRUE(m_camera->TargetEnabled());
    EXPECT_EQ(zk::sim::StateOf(m_button).tooltip, L"GVideo_TurnOnVideo");
}

TEST_F(CFLCameraTest, TheSessionsStartWaitsForThePanelWhenTheCameraIsWanted) {
    // With the camera wanted, the session's start sets the mark at once but leaves the engine
    // alone, because there is no panel yet. The real start follows when the panel is announced.
    m_global.bEnableCam = TRUE;
    m_camera->OnEvent(Evt_OnSessionStarted, nullptr);
    EXPECT_EQ(zk::sim::StateOf(m_combo).face, CCFLCamera::kNetStateBeforePanel);
    EXPECT_TRUE(m_global.bCameraStarted);
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 0u);
    // The device handle is registered under the group's number from the session's start to its
    // end, and RestoreDevice finds the logic by that number.
    EXPECT_EQ(calyx::sim::DeviceHandleCount(kGroup), 1);
    PanelCreated();
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 1u);
    EXPECT_EQ(zk::sim::StateOf(m_combo).face, CCFLCamera::kNetStateWithPanel);
    // The mark is the session's: a second start starts nothing.
    RaiseBag(Evt_OnVideoDeviceStart, {}, FALSE);
    // The pending start has just been ended by the failed device, so it cannot be what holds this
    // one back. The mark bCameraStarted does.
    m_camera->OnEvent(Evt_OnSessionStarted, nullptr);
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 1u);
    m_camera->OnEvent(Evt_OnSessionEnded, nullptr);
    EXPECT_EQ(calyx::sim::DeviceHandleCount(kGroup), 0);
}

TEST_F(CFLCameraTest, TheHostRestoresTheCameraOnce) {
    // The camera is not wanted at the start, so the single StartLocalVideo below can come from the
    // restore alone.
    m_global.bEnableCam = FALSE;
    m_camera->OnEvent(Evt_OnSessionStarted, nullptr);
    PanelCreated();
    // Device 2 is the camera for this call. The restore also replaces the stored id by the default
    // marker, which undoes a stored disabled camera.
    EXPECT_TRUE(calyx::sim::RestoreDevice(kGroup, 2));
    EXPECT_EQ(m_main->startTypes, (std::vector<LONG>{2}));
    EXPECT_EQ(StoredCameraId(), L"strDevDefault");
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 1u);
    EXPECT_FALSE(calyx::sim::RestoreDevice(kGroup, 0)) << "the camera answers no microphone";
}

TEST_F(CFLCameraTest, TheCameraInUseUnpluggedWithAnotherLeftSwitchesToTheDefault) {
    StartedAndWaitingForTheRight();
    RaiseBag(Evt_OnGetVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}});
    // The start has left its own calls behind. They are dropped so that the lists below can be
    // compared whole.
    m_tips.clear();
    m_video->calls.clear();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetInt("nEvtType", 1);
    spBag->SetBool("bState", FALSE);
    spBag->SetString("strGUID", L"cam-1");
    spBag->SetInt("nDeviceNum", 1);
    // Sent as TRUE so that the FALSE read back has to be the logic's own answer, by which it
    // declines a start of the new device.
    spBag->SetBool("bStartNewDev", TRUE);
    m_camera->OnEvent(Evt_OnDeviceEvt, spBag);
    BOOL bStartNewDev = TRUE;
    spBag->GetBool("bStartNewDev", &bStartNewDev);
    EXPECT_FALSE(bStartNewDev);
    // The tip at position 3 is removed before the new one is shown there, so that two tips do not
    // stand in one place.
    EXPECT_EQ(m_tips, (std::vector<std::string>{"remove 3", "show 3 18 60000 Conference_Cam_RemoveCurDev"}));
    EXPECT_EQ(StoredCameraId(), L"strDevDefault");
    // The lost camera is stopped before the rest are counted anew.
    EXPECT_EQ(m_video->calls, (std::vector<std::string>{"StopLocalVideo", "EnumCamera"}));
    // The enumeration's answer does not start the camera, and the ability goes with the next start.
    RunUntilIdle();
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 0u);
    // Ends the stop. Without this answer the logic would still count as busy and the start below
    // would be turned away with S_FALSE.
    RaiseBag(Evt_OnReleaseVideoRightRet, {{"ul64Arg0", 1}, {"ul64Arg1", 0}});
    m_camera->InternalStartCamera();
    EXPECT_EQ(m_room->abilityOptions.load(), 1);
}

TEST_F(CFLCameraTest, PluggedCamerasOfferTheirTipAndItsLinkStartsTheCamera) {
    PanelCreated();
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetInt("nEvtType", 1);
    spBag->SetBool("bState", TRUE);
    spBag->SetString("strGUID", L"cam-2");
    spBag->SetInt("nDeviceNum", 2);
    m_camera->OnEvent(Evt_OnDeviceEvt, spBag);
    // With two cameras present the tip has type 17 and no enumeration runs. The same bag with a
    // count of 1 gives type 16 and one enumeration.
    EXPECT_EQ(m_tips.back(), "show 3 17 60000 Conference_Cam_UseNewDev");
    EXPECT_EQ(Count(m_video->calls, "EnumCamera"), 0u);
    spBag->SetInt("nDeviceNum", 1);
    m_camera->OnEvent(Evt_OnDeviceEvt, spBag);
    EXPECT_EQ(m_tips.back(), "show 3 16 60000 Conference_Cam_UseNewDev");
    EXPECT_EQ(Count(m_video->calls, "EnumCamera"), 1u);
    RunUntilIdle();
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 0u) << "the enumeration after a plug starts nothing";

    // The tip's link: the default camera, the video sub-type and the start through event 43.
    CJMComPtr<IJMData> spTip = Util::Data::NewData();
    // The link's event names the tip by its type, here the 16 that was just shown.
    LogicArg::Set(spTip, LogicArg::nArg0, 16);
    m_camera->OnEvent(Evt_OnDevBubbleTipEvt, spTip);
    EXPECT_EQ(m_main->startTypes, (std::vector<LONG>{2}));
    // The link does not start the camera directly: it fires the general start event after the
    // sub-type 2 has been set, and the engine is still called just once.
    EXPECT_EQ(CountFired(Evt_StartOrStopFunction), 1u);
    EXPECT_EQ(Count(m_video->calls, "StartLocalVideo"), 1u);
    EXPECT_EQ(StoredCameraId(), L"strDevDefault");
}

TEST_F(CFLCameraTest, ANewCameraFromTheDeviceLogicIsSetAndStarted) {
    m_global.bEnableCam = FALSE;
    PanelCreated();
    m_camera->OnEvent(Evt_OnSessionStarted, nullptr);
    // Makes sure that the camera is off beforehand, so the starts listed below belong to the new
    // device.
    ASSERT_EQ(m_camera->Face(), 0);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // Type 2 hands over a chosen device by its path, where type 1 above tells of plugging. With
    // bDefaultDev at FALSE, the path itself is stored and not the default marker.
    spBag->SetInt("nEvtType", 2);
    spBag->SetBool("bDefaultDev", FALSE);
    spBag->SetString("bsDevPath", L"cam-9");
    m_camera->OnEvent(Evt_OnDeviceEvt, spBag);
    // The whole list is compared, so the order counts: the engine gets the new camera before it is
    // started. Both StartLocalVideo entries are part of what is expected.
    EXPECT_EQ(m_video->calls, (std::vector<std::string>{"SetCamera cam-9", "StartLocalVideo", "StartLocalVideo"}));
    EXPECT_EQ(StoredCameraId(), L"cam-9");
    EXPECT_EQ(m_room->abilityOptions.load(), 1);
}

}  // namespace

// The group chat's conference entry: the start in its order (refusals, the document picker,
// the window chooser, the online check, the service's start), who may start, the close, the
// file entry and the extension answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ClassAliases.h"
#include "ConfStubs.h"
#include "HostFixture.h"
#include "IConfGroupEntry.h"
#include "ChooserFake.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "entries/group/ConfGroupEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/GroupBan.h"
#include "keelson/GroupBanSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/PresenceSim.h"
#include "keelson/ReportSim.h"
#include "keelson/ServicesSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "vovido/FileDialogSim.h"
#include "vovido/MessageBox.h"
#include "vovido/MessageBoxSim.h"
#include "win/sim.h"

namespace {

using folio::testkit::HostFixture;

constexpr DWORD kSelf = 10001;
constexpr DWORD kGroup = 30001;
constexpr DWORD kReportGroupVideoInTheWay = 0x800AB83;

// A conference service that records the starts and closes the entry asks for.
class CRecordingService : public folio::test::CConfServiceStub {
public:
    struct Start {
        tagConfSessionID csid;
        DWORD eStartType;
        bool bWithSessionOut;
        CJMComPtr<IJMData> spOptions;
        bool bWithParam;
    };
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** ppSession,
                                           IJMData* pData, CConfParam* pParam) override {
        starts.push_back({csid, eStartType, ppSession != nullptr, CJMComPtr<IJMData>(pData), pParam != nullptr});
        return hrStart;
    }
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG nReason, DWORD dwStatus) override {
        closes.push_back({csid, nReason, dwStatus});
        return hrClose;
    }
    HRESULT STDMETHODCALLTYPE GetSession(DWORD, LONG, IConfSession**) override { return E_FAIL; }

    struct Close {
        tagConfSessionID csid;
        LONG nReason;
        DWORD dwStatus;
    };
    std::vector<Start> starts;
    std::vector<Close> closes;
    HRESULT hrStart = S_OK;
    HRESULT hrClose = S_OK;
};

void ResetWorld() {
    vovido::sim::ClearMessageBoxes();
    vovido::sim::ClearFileDialogs();
    keelson::sim::ClearDataReports();
    keelson::sim::ResetHostMgrs();
    keelson::sim::ResetGroupBan();
    keelson::sim::ResetPresence();
    calyx::sim::ClearChatTips();
    calyx::sim::SetCPULevel(40);
    win::sim::ResetProcesses();
    tiller::sim::Reset();
}

class ConfGroupEntryTest : public HostFixture {
public:
    ConfGroupEntryTest() {
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        m_spGroupVideo = com::QueryTo<IGroupVideoService>(keelson::sim::NewGroupVideoService().p());
        Core().RegisterService(com::IidOf<IGroupVideoService>(), m_spGroupVideo);
        Core().RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
        com::MakeObject(m_spService);
        Core().RegisterService(com::IidOf<IConfService>(), static_cast<IConfService*>(m_spService.p()));
        folio::testkit::OfferChooserFake(Core());
        folio::testkit::AddWindowClassAliases(Core());
        com::MakeObject(m_spEntry);
        m_spEntry->Initialize();
    }
    ~ConfGroupEntryTest() override {
        m_spEntry = nullptr;
        Core().Shutdown();
        ResetWorld();
    }

    CConfGroupEntry& Entry() { return *m_spEntry; }

    CJMComPtr<IGroupVideoService> m_spGroupVideo;
    CJMComPtr<com::CComObjectNoLock<CRecordingService>> m_spService;
    CJMComPtr<com::CComObjectNoLock<CConfGroupEntry>> m_spEntry;
};

// --- the start ------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    DWORD dwUin = kGroup;
    INT eStartType = 1;
    DWORD dwGroupVideoState = 0;
    const wchar_t* pszRunningExe = nullptr;
    bool bOffline = false;
    bool bOptions = false;                    // the caller hands a bag (with "bEnableCam")
    std::optional<std::wstring> chosenFile{};   // the document picker's answer (type 6)
    std::optional<INT> chooserFlag{};           // the window chooser's answer (type 4)
    DWORD dwChosenMode = 3;
    HRESULT hrExpected = S_OK;
    const wchar_t* pszBoxText = nullptr;      // the refusal box
    std::optional<DWORD> reportValue{};         // of report 0x800AB83
    std::optional<DWORD> sessionStartType{};    // StartSession of {uin, 3}
    std::wstring filePathOption{};              // "strFilePath" of the started options
    DWORD hMonitorOption = 0;                 // "hChooseMonitor" of the started options
};

TEST_F(ConfGroupEntryTest, StartConfRefusesAsksAndStartsInItsOrder) {
    const StartCase cases[] = {
        {.name = "audio", .sessionStartType = 1},
        {.name = "video with options", .eStartType = 2, .bOptions = true, .sessionStartType = 2},
        {.name = "join", .eStartType = 0, .sessionStartType = 0},
        {.name = "whiteboard", .eStartType = 9, .sessionStartType = 9},
        {.name = "audio while the group video runs", .dwGroupVideoState = 1,
         .pszBoxText = L"Conference_GVideo_Active_Warning_Content", .reportValue = 3},
        {.name = "video while the group video runs", .eStartType = 2, .dwGroupVideoState = 1,
         .pszBoxText = L"Conference_GVideo_Active_Warning_Content", .reportValue = 4},
        {.name = "audio while the open course runs", .dwGroupVideoState = 2,
         .pszBoxText = L"Conference_GVideoOpenCourse_Active_Warning_Content", .reportValue = 3},
        {.name = "video while the open course runs", .eStartType = 2, .dwGroupVideoState = 2,
         .pszBoxText = L"Conference_GVideoOpenCourse_Active_Warning_Content", .reportValue = 4},
        {.name = "another group video state", .dwGroupVideoState = 3, .sessionStartType = 1},
        {.name = "the sibling application in other case", .eStartType = 2, .pszRunningExe = L"PYXAPP.exe",
         .pszBoxText = L"Conference_GVideo_Active_Warning_Content", .reportValue = 4},
        {.name = "a process of another name", .pszRunningExe = L"Pyxapp2.exe", .sessionStartType = 1},
        {.name = "document chosen", .eStartType = 6, .bOptions = true, .chosenFile = L"C:\\talk.pptx",
         .sessionStartType = 6, .filePathOption = L"C:\\talk.pptx"},
        {.name = "document chosen, null options", .eStartType = 6, .chosenFile = L"C:\\notes.txt",
         .sessionStartType = 6, .filePathOption = L"C:\\notes.txt"},
        {.name = "document cancelled", .eStartType = 6, .hrExpected = S_FALSE},
        {.name = "screen, chooser closed", .eStartType = 4, .chooserFlag = 0},
        {.name = "screen, a window chosen", .eStartType = 4, .chooserFlag = 1, .dwChosenMode = 2},
        {.name = "screen, a monitor chosen", .eStartType = 4, .chooserFlag = 1, .sessionStartType = 4,
         .hMonitorOption = 0x10001},
        {.name = "offline", .bOffline = true, .hrExpected = E_FAIL},
        {.name = "group 0", .dwUin = 0, .hrExpected = E_FAIL},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetWorld();
        keelson::sim::SetSelfUin(kSelf);
        m_spService->starts.clear();
        m_spGroupVideo->SetState(c.dwUin, c.dwGroupVideoState);
        if (c.pszRunningExe != nullptr) win::sim::StartProcess(c.pszRunningExe);
        if (c.bOffline) keelson::sim::SetOnline(kSelf, false);
        if (c.chosenFile) vovido::sim::QueueFileDialogChoice({1, *c.chosenFile, nullptr});
        CJMComPtr<IJMData> spOptions;
        if (c.bOptions) {
            spOptions = Util::Data::NewData();
            spOptions->SetBool("bEnableCam", FALSE);
        }

        EXPECT_EQ(Entry().StartConf(c.dwUin, c.eStartType, spOptions), c.hrExpected);
        if (c.chooserFlag) {
            EXPECT_EQ(Entry().ChooseUin(), c.dwUin) << "the start waits for the chooser";
            EXPECT_TRUE(folio::testkit::AnswerChooser(Core(), *c.chooserFlag, c.dwChosenMode, 0x10001, nullptr));
            EXPECT_EQ(Entry().ChooseUin(), 0u);
        }

        const auto boxes = vovido::sim::MessageBoxes();
        if (c.pszBoxText != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.pszBoxText);
            EXPECT_EQ(boxes[0].caption, L"Conference_GVideo_Active_Warning_Title");
            EXPECT_EQ(boxes[0].uType, 0u);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        std::optional<DWORD> report;
        for (const auto& r : keelson::sim::DataReports())
            if (r.reportId == kReportGroupVideoInTheWay) {
                report = r.value1;
                EXPECT_EQ(r.flag, 3u);
            }
        EXPECT_EQ(report, c.reportValue);

        if (!c.sessionStartType) {
            EXPECT_TRUE(m_spService->starts.empty());
            continue;
        }
        ASSERT_EQ(m_spService->starts.size(), 1u);
        const auto& start = m_spService->starts[0];
        EXPECT_EQ(start.csid, tagConfSessionID(c.dwUin, 3));
        EXPECT_EQ(start.eStartType, *c.sessionStartType);
        EXPECT_FALSE(start.bWithSessionOut);
        EXPECT_FALSE(start.bWithParam);
        ASSERT_TRUE(start.spOptions) << "a bag even when the caller gave none";
        if (c.bOptions) {
            EXPECT_EQ(start.spOptions.p(), spOptions.p()) << "the caller's own bag";
        }
        CJMStringW strPath;
        Util::Data::GetJMDataStr(start.spOptions, "strFilePath", strPath);
        EXPECT_EQ(std::wstring(strPath.GetString()), c.filePathOption);
        DWORD hMonitor = 0, dwMode = 0;
        start.spOptions->GetDWord("hChooseMonitor", &hMonitor);
        start.spOptions->GetDWord("eShareMode", &dwMode);
        EXPECT_EQ(hMonitor, c.hMonitorOption);
        EXPECT_EQ(dwMode, c.hMonitorOption != 0 ? 3u : 0u);
    }
}

TEST_F(ConfGroupEntryTest, TheStartGoesThroughThePickerAndTheChooserAsAsked) {
    // The document picker over the group chat for the group session.
    EXPECT_EQ(Entry().StartConf(kGroup, 6, nullptr), S_FALSE);
    const auto dialogs = vovido::sim::FileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].bOpenFileDialog);

    // The chooser is asked for a monitor, without parent or data.
    EXPECT_EQ(Entry().StartConf(kGroup, 4, nullptr), S_OK);
    const auto starts = folio::testkit::ChooserStarts(Core());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].eShareMode, 3);
    EXPECT_EQ(starts[0].hOwner, nullptr);
    EXPECT_FALSE(starts[0].bWithData);

    // A weak machine refuses the screen share with its tip; nothing waits.
    folio::testkit::AnswerChooser(Core(), 0, 0, 0, nullptr);
    calyx::sim::SetCPULevel(14);
    EXPECT_EQ(Entry().StartConf(kGroup, 4, nullptr), S_FALSE);
    EXPECT_EQ(folio::testkit::ChooserStarts(Core()).size(), 1u);
    EXPECT_EQ(Entry().ChooseUin(), 0u);
    ASSERT_FALSE(calyx::sim::ChatTips().empty());
    EXPECT_EQ(calyx::sim::ChatTips().back().text, L"Conference_LowQualityPC_ErrorText");
    EXPECT_TRUE(m_spService->starts.empty());
}

// A chooser that only keeps the sink it was given.
class CSinkKeepingChooser : public com::CComObjectRootEx, public ICFChooseWindowMgr {
public:
    FOLIO_COM_MAP(CSinkKeepingChooser, ICFChooseWindowMgr)
    HRESULT STDMETHODCALLTYPE Start(INT, HWND, IJMData*, IChooseWindowSink* pSink) override {
        spSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stop() override { return S_OK; }
    CJMComPtr<IChooseWindowSink> spSink;
};

TEST_F(ConfGroupEntryTest, AChooserAnswerWithoutItsKeysFailsAndStartsNothing) {
    CJMComPtr<com::CComObjectNoLock<CSinkKeepingChooser>> spChooser;
    com::MakeObject(spChooser);
    Core().UnregisterService(com::IidOf<ICFChooseWindowMgr>());
    Core().RegisterService(com::IidOf<ICFChooseWindowMgr>(), static_cast<ICFChooseWindowMgr*>(spChooser.p()));
    ASSERT_EQ(Entry().StartConf(kGroup, 4, nullptr), S_OK);
    ASSERT_TRUE(spChooser->spSink);

    CJMComPtr<IJMData> spNoMode = Util::Data::NewData();
    CJMComPtr<IJMData> spNoMonitor = Util::Data::NewData();
    spNoMonitor->SetDWord("eShareMode", 3);
    struct Answer {
        const char* name;
        INT nFlag;
        IJMData* pData;
        HRESULT hr;
    } const answers[] = {
        {"no bag", 1, nullptr, E_FAIL},
        {"no share mode", 1, spNoMode, E_FAIL},
        {"a monitor without its handle", 1, spNoMonitor, E_FAIL},
        {"another flag", 7, nullptr, S_OK},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(spChooser->spSink->OnChooseEvent(a.nFlag, a.pData), a.hr);
        EXPECT_EQ(Entry().ChooseUin(), kGroup) << "the start still waits";
    }
    EXPECT_TRUE(m_spService->starts.empty());
    EXPECT_EQ(spChooser->spSink->OnChooseEvent(0, nullptr), S_OK);
    EXPECT_EQ(Entry().ChooseUin(), 0u);
    Core().UnregisterService(com::IidOf<ICFChooseWindowMgr>());
}

// --- who may start --------------------------------------------------------------------------

TEST_F(ConfGroupEntryTest, CanStartNamesWhatStandsInTheWay) {
    struct Case {
        const char* name;
        bool bGroupMgr = true;
        bool bGroup = true;
        bool bBanMgr = true;
        bool bAdmin = false;
        bool bCreator = false;
        DWORD dwStamp = 0;
        bool bAllBanning = false;
        BOOL bCanStart;
        INT nReason;
        BOOL bAllBanningForSelf;
        BOOL bSelfBanned;
    };
    const Case cases[] = {
        {.name = "a plain member", .bCanStart = TRUE, .nReason = 0, .bAllBanningForSelf = FALSE, .bSelfBanned = FALSE},
        {.name = "no group manager", .bGroupMgr = false, .bCanStart = FALSE, .nReason = 1, .bAllBanningForSelf = FALSE,
         .bSelfBanned = FALSE},
        {.name = "not a group of the user", .bGroup = false, .bCanStart = FALSE, .nReason = 2,
         .bAllBanningForSelf = FALSE, .bSelfBanned = FALSE},
        {.name = "no mute service", .bBanMgr = false, .bCanStart = FALSE, .nReason = 3, .bAllBanningForSelf = FALSE,
         .bSelfBanned = FALSE},
        {.name = "a muted administrator", .bAdmin = true, .dwStamp = 500, .bCanStart = FALSE, .nReason = 6,
         .bAllBanningForSelf = FALSE, .bSelfBanned = TRUE},
        {.name = "a muted member", .dwStamp = 500, .bCanStart = FALSE, .nReason = 5, .bAllBanningForSelf = FALSE,
         .bSelfBanned = TRUE},
        {.name = "the whole group muted", .bAllBanning = true, .bCanStart = TRUE, .nReason = 0,
         .bAllBanningForSelf = TRUE, .bSelfBanned = TRUE},
        {.name = "the whole group muted, the creator", .bCreator = true, .bAllBanning = true, .bCanStart = TRUE,
         .nReason = 0, .bAllBanningForSelf = FALSE, .bSelfBanned = FALSE},
        {.name = "the whole group muted, an administrator", .bAdmin = true, .bAllBanning = true, .bCanStart = TRUE,
         .nReason = 0, .bAllBanningForSelf = FALSE, .bSelfBanned = FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keelson::sim::ResetHostMgrs();
        keelson::sim::ResetGroupBan();
        Core().UnregisterService(com::IidOf<GroupMgr>());
        Core().UnregisterService(com::IidOf<GroupBanMgr>());
        if (c.bGroupMgr) Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
        if (c.bBanMgr) Core().RegisterService(com::IidOf<GroupBanMgr>(), keelson::sim::NewGroupBanMgr());
        if (c.bGroup) keelson::sim::SetGroupMember(kGroup, kSelf, c.bAdmin, c.bCreator);
        keelson::sim::SetMemberBanTimeStamp(kGroup, kSelf, c.dwStamp);
        keelson::sim::SetGroupAllBanning(kGroup, c.bAllBanning);
        ClearLogs();

        INT nReason = -1;
        EXPECT_EQ(Entry().CanStart(kGroup, &nReason), c.bCanStart);
        EXPECT_EQ(nReason, c.nReason);
        EXPECT_EQ(Entry().IsAllBanningForSelf(kGroup), c.bAllBanningForSelf);
        EXPECT_EQ(Entry().IsSelfBanned(kGroup), c.bSelfBanned);
        wchar_t szLog[200];
        swprintf(szLog, 200,
                 L"[CConfGroupEntry::CanStart]bRet[%d],dwRetCode[%d] bAllBanning[0] bSelfAdmin[%d] bSelfCreator[%d] "
                 L"dwMeTimeStamp[%u]",
                 c.bCanStart, c.nReason, c.bAdmin && c.bGroup ? 1 : 0, c.bCreator && c.bGroup ? 1 : 0,
                 c.bGroupMgr && c.bGroup && c.bBanMgr ? c.dwStamp : 0u);
        EXPECT_TRUE(HasLog(L"Calyx|ConfGroupEntry", szLog)) << LogText();
    }
}

// --- close, file entry, extensions ------------------------------------------------------------

TEST_F(ConfGroupEntryTest, CloseConfClosesTheGroupSessionAsAsked) {
    m_spService->hrClose = S_FALSE;
    EXPECT_EQ(Entry().CloseConf(kGroup, 1000, 10), S_FALSE);
    ASSERT_EQ(m_spService->closes.size(), 1u);
    EXPECT_EQ(m_spService->closes[0].csid, tagConfSessionID(kGroup, 3));
    EXPECT_EQ(m_spService->closes[0].nReason, 1000);
    EXPECT_EQ(m_spService->closes[0].dwStatus, 10u);
}

TEST_F(ConfGroupEntryTest, TheFileEntryStartsADocumentShareOfGroupChatsAfterTheConfirmation) {
    CJMComPtr<IUnknown> spExt;
    ASSERT_EQ(Entry().GetExtension(com::IidOf<IJMConfExt>(), GUID_NULL, nullptr, &spExt), S_OK);
    CJMComPtr<IJMConfExt> spConfExt = com::QueryTo<IJMConfExt>(spExt.p());
    ASSERT_TRUE(spConfExt);
    CJMBSTR bsPath(L"C:\\plan.docx");

    EXPECT_EQ(spConfExt->StartFileConf(kGroup, 0, bsPath.m_str), S_FALSE) << "a buddy chat is not the group's";
    EXPECT_TRUE(vovido::sim::MessageBoxes().empty());

    vovido::sim::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(spConfExt->StartFileConf(kGroup, 1, bsPath.m_str), S_OK) << "the user said no";
    EXPECT_TRUE(m_spService->starts.empty());

    vovido::sim::QueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(spConfExt->StartFileConf(kGroup, 1, bsPath.m_str), S_OK);
    const auto boxes = vovido::sim::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, L"Conference_ErrorTips_FileEntry_Buddy") << "a group gets the buddy wording";
    ASSERT_EQ(m_spService->starts.size(), 1u);
    EXPECT_EQ(m_spService->starts[0].eStartType, 6u);
    CJMStringW strPath;
    Util::Data::GetJMDataStr(m_spService->starts[0].spOptions, "strFilePath", strPath);
    EXPECT_EQ(std::wstring(strPath.GetString()), L"C:\\plan.docx");
}

TEST_F(ConfGroupEntryTest, ExtensionAnswersAreTheSixAdaptersAndTheRestIsRefused) {
    const GUID points[] = {com::IidOf<IJMConfExt>(),
                           com::IidOf<IGroupPluginAppExt>(),
                           com::IidOf<IGroupAppObjectExt>(),
                           com::IidOf<IChatFrameSidebarAVPanelExt>(),
                           com::IidOf<IAVGSessionExtEvt>(),
                           com::IidOf<IAppGroupToolbarCtrlEvtExt>()};
    std::vector<IUnknown*> answers;
    for (const GUID& point : points) {
        CJMComPtr<IUnknown> spExt;
        ASSERT_EQ(Entry().GetExtension(point, GUID_NULL, nullptr, &spExt), S_OK);
        CJMComPtr<IUnknown> spAsPoint;
        EXPECT_EQ(spExt->QueryInterface(point, spAsPoint.ppv()), S_OK) << "answers its point";
        answers.push_back(spExt.p());
    }
    for (std::size_t i = 0; i < answers.size(); ++i)
        for (std::size_t j = i + 1; j < answers.size(); ++j) EXPECT_NE(answers[i], answers[j]);

    CJMComPtr<IUnknown> spNone;
    EXPECT_EQ(Entry().GetExtension(com::IidOf<IJMGroupEventExt>(), GUID_NULL, nullptr, &spNone), E_NOINTERFACE)
        << "a registered listener is no extension answer";
    EXPECT_FALSE(spNone);

    // The group's plug-in application starts its audio conference.
    CJMComPtr<IUnknown> spPlugin;
    Entry().GetExtension(com::IidOf<IGroupPluginAppExt>(), GUID_NULL, nullptr, &spPlugin);
    EXPECT_EQ(com::QueryTo<IGroupPluginAppExt>(spPlugin.p())->OnRunApp(1, 2, 3, 4, 5, kGroup), S_OK);
    ASSERT_EQ(m_spService->starts.size(), 1u);
    EXPECT_EQ(m_spService->starts[0].csid.dwUin, kGroup);
    EXPECT_EQ(m_spService->starts[0].eStartType, 1u);
}

TEST_F(ConfGroupEntryTest, TheListenersComeAndGoWithTheEntryAndALateCallReachesNothing) {
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGSessionExtEvt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 1u);
    CJMComPtr<IUnknown> spExt;
    Entry().GetExtension(com::IidOf<IJMConfExt>(), GUID_NULL, nullptr, &spExt);
    m_spEntry = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IAVGSessionExtEvt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMGroupEventExt>()), 0u);
    CJMBSTR bsPath(L"C:\\late.pdf");
    EXPECT_EQ(com::QueryTo<IJMConfExt>(spExt.p())->StartFileConf(kGroup, 1, bsPath.m_str), E_UNEXPECTED);
}

TEST_F(ConfGroupEntryTest, TheHostMakesOneEntryAndHandsItOutAsAService) {
    AddComponent(CLSID_ConfGroupEntry, {com::IidOf<IConfGroupEntry>()}, L"CConfGroupEntry");
    StartComponents();
    CJMComPtr<IConfGroupEntry> spService;
    ASSERT_EQ(CoreInterface()->GetService(com::IidOf<IConfGroupEntry>(), spService.ppv()), S_OK);
    EXPECT_EQ(spService->StartConf(kGroup, 1, nullptr), S_OK);
    ASSERT_EQ(m_spService->starts.size(), 1u);
    EXPECT_EQ(m_spService->starts[0].csid, tagConfSessionID(kGroup, 3));
    StopComponents();
}

}  // namespace

// The conference marquee of discussion sidebars: its properties and control, the fetch of a
// discussion's application information with at most one job pending, what a reply stores, and
// the refreshes of the item.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfLogic.h"
#include "SidebarEntryFixture.h"
#include "IConfAdapterLogic.h"
#include "IConfRelationAdapterMgr.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "calyx/AVServices.h"
#include "calyx/CsJobSim.h"
#include "calyx/KeepConnected.h"
#include "calyx/sim.h"
#include "core/ConfService.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "entries/sidebar/CFSidebarExtEntry.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/ContactIMStatusEvtExt.h"
#include "keelson/PresenceSim.h"
#include "keelson/UserSettings.h"
#include "keelson/sim.h"
#include "module/LibraryModule.h"
#include "zk/ElementExt.h"
#include "zk/sim.h"

namespace {

using folio::test::CMarqueeLogic;
using folio::test::SidebarEntryFixture;

constexpr DWORD kSelf = SidebarEntryFixture::kSelf;
// Two discussions are needed to show that jobs and records are kept per discussion; the group
// serves as the kind of chat that this entry turns away.
constexpr DWORD kDisc = 40001;
constexpr DWORD kOtherDisc = 40002;
constexpr DWORD kGroup = 30001;
const GUID kMarqueeItem = com::GuidFromText("{B392FB9F-B18F-4E11-870B-7EA2CDCC17AF}");
const GUID kMarqueePoint = com::GuidFromText("{43945369-8554-4B28-A8A3-1D78E8058F2A}");

// An application information reply: one element per (discussion, application type).
struct AppInfoOf {
    // An element names its own discussion, which may differ from the one the reply is for. A test
    // below uses this to send an element that must not be stored.
    DWORD dwDiscUin;
    DWORD dwAppType;
};
// Builds a reply as a fetch receives it. dwUin and nChatType at the top say which chat, and so
// which job, is answered; the array below may hold several elements, or none when infos is empty.
CJMComPtr<IJMData> AppInfoReply(DWORD dwUin, int nChatType, const std::vector<AppInfoOf>& infos) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    spReply->SetDWord("dwUin", dwUin);
    spReply->SetInt("nChatType", nChatType);
    CJMComPtr<IJMArray> spInfos;
    // NewArray puts the array into the bag and hands it out, so elements added through spInfos
    // become part of the reply.
    spReply->NewArray("arAppInfo", &spInfos);
    for (const AppInfoOf& info : infos)
        spInfos->AddData(folio::test::SidebarEntryFixture::AppInfo(info.dwDiscUin, info.dwAppType, {20002, 20003}));
    return spReply;
}

class CFSidebarExtEntryTest : public SidebarEntryFixture {
public:
    // Settings and requests left by earlier tests are reset first, and the auto-refuse service is
    // registered before the entry exists. Without a server the requests are recorded and stay
    // pending until a test answers them through AnswerFetch.
    CFSidebarExtEntryTest() {
        keelson::sim::ResetAutoRefuseSettings();
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
        keelson::sim::SetDiscussExist(kDisc, true);
        keelson::sim::SetDiscussExist(kOtherDisc, true);
        keelson::sim::SetGroupExist(kGroup, true);
        Core().RegisterService(com::IidOf<IAutoRefuseService>(), keelson::sim::NewAutoRefuseService());
        com::MakeObject(m_spEntry);
        CJMComPtr<IUnknown> spExt;
        m_spEntry->GetExtension(kMarqueePoint, GUID_NULL, nullptr, &spExt);
        m_spExt = com::QueryTo<IZKElementExt>(spExt.p());
        Core().ClearUpdateItems();
    }
    // The entry goes before the recorded requests are cleared, so a job still pending is dropped
    // by its owner.
    ~CFSidebarExtEntryTest() override {
        m_spExt = nullptr;
        m_spEntry = nullptr;
        calyx::sim::ClearCsRequests();
        keelson::sim::ResetAutoRefuseSettings();
    }

    // The item and the target can be replaced to test the refusals. The out pointer is emptied
    // first, so each result belongs to this call.
    HRESULT Properties(IJMData* pIn, CJMComPtr<IJMData>& spOut, const GUID& item = kMarqueeItem,
                       LPCWSTR pszName = L"default") {
        spOut = nullptr;
        CJMBSTR bsName(pszName);
        return m_spExt->GetProperties(item, bsName.m_str, pIn, &spOut);
    }
    HRESULT Control(IJMData* pIn, IZKElement* pParent, CJMComPtr<IZKControl>& spOut) {
        spOut = nullptr;
        CJMBSTR bsName(L"default");
        return m_spExt->GetControl(kMarqueeItem, bsName.m_str, pIn, pParent, &spOut);
    }
    // Picks the fetches out of all recorded requests in the order they were sent. The result is a
    // copy: a test that wants the state of a request after a later step has to call this again.
    static std::vector<calyx::sim::CsRequest> Fetches() {
        std::vector<calyx::sim::CsRequest> out;
        for (const auto& r : calyx::sim::CsRequests())
            if (r.job == "AppCs0x360") out.push_back(r);
        return out;
    }
    // Answers the last fetch through its listener, as the library would; the listener's answer.
    HRESULT AnswerFetch(LONG nResult, IJMData* pReply) {
        // Takes the newest fetch. E_UNEXPECTED comes back when nothing was fetched or when the job
        // no longer has a callback, which happens once it has been answered or dropped.
        const auto fetches = Fetches();
        if (fetches.empty()) return E_UNEXPECTED;
        CJMComPtr<IJMCallbackKey> spCallback = calyx::sim::PendingCsCallback(fetches.back().dwKey);
        if (!spCallback) return E_UNEXPECTED;
        return spCallback->OnCallback(nResult, fetches.back().dwKey, pReply);
    }
    // The answer 0xFFFFFFFF means that there is no record at all, as opposed to 0, a record
    // without a conference. The lookup uses FindRoomInfo, so asking does not itself bring a record
    // into being.
    DWORD AppTypeOf(DWORD dwUin, LONG nType) {
        CJMComPtr<IConfRoomInfo> spRoom;
        if (FAILED(m_spService->FindRoomInfo(dwUin, nType, &spRoom)) || !spRoom) return 0xFFFFFFFF;
        DWORD dw = 0;
        spRoom->get_AppType(&dw);
        return dw;
    }
    std::size_t MarqueeRefreshes() const {
        std::size_t n = 0;
        // An update counts when its point, item and target are the marquee's and it carries no
        // data; the whole chain of conditions adds 1 or 0. An update with a bag, meant for one
        // chat, is not counted. The const_cast is needed to reach Core() from a const method.
        for (const auto& u : const_cast<CFSidebarExtEntryTest*>(this)->Core().UpdateItems())
            n += u.point == kMarqueePoint && u.item == kMarqueeItem && u.target == L"default" && !u.data ? 1 : 0;
        return n;
    }
    // A discussion chat window: the plug-in panel and the sidebar with a page for the item.
    struct ChatWindow {
        // The panel and the sidebar are both children of the window, and the page lies in the
        // sidebar. Tests pass just the page, so the entry has to find the other two through the
        // element tree.
        CJMComPtr<IZKElement> spWindow, spPanel, spSidebar, spPage;
    };
    static ChatWindow NewChatWindow() {
        ChatWindow w;
        w.spWindow = zk::sim::NewTypedElement(L"window", L"ChatWindow");
        w.spPanel = zk::sim::NewTypedElement(L"frame", L"DiscussPluginPanel", w.spWindow);
        w.spSidebar = zk::sim::NewTypedElement(L"sidebar", L"YKSidebar", w.spWindow);
        w.spPage = zk::sim::NewTypedElement(L"frame", L"SidebarPage", w.spSidebar);
        return w;
    }
    // An element whose width was not set gives an empty text, which the hidden-marquee test uses
    // as its proof that the panel was left alone.
    static std::wstring MinWidthOf(IZKElement* pElement) {
        CJMComPtr<IJMData> spBag;
        pElement->GetPropertyBag(&spBag);
        CJMBSTR bs;
        if (!spBag || FAILED(spBag->GetString("strMinWidth", &bs)) || static_cast<BSTR>(bs) == nullptr) return L"";
        return static_cast<BSTR>(bs);
    }

    CJMComPtr<com::CComObjectNoLock<CCFSidebarExtEntry>> m_spEntry;
    CJMComPtr<IZKElementExt> m_spExt;
};

// --- the entry ---------------------------------------------------------------------------------

TEST_F(CFSidebarExtEntryTest, TheEntryHoldsTheLibraryAndAnswersEveryPointWithItsItem) {
    // The library must be free at the start or the later checks would mean nothing. The fixture's
    // own entry does not hold it; the one made through CreateObject below does.
    ASSERT_EQ(::DllCanUnloadNow(), S_OK);
    CJMComPtr<IAVExtensionEntry> spEntry;
    ASSERT_EQ(Core().CreateObject(CLSID_CFSidebarExtEntry, com::IidOf<IAVExtensionEntry>(), spEntry.ppv()), S_OK);
    EXPECT_TRUE(com::QueryTo<ICFSidebarExtEntry>(spEntry.p()));
    EXPECT_TRUE(com::QueryTo<IProvideClassInfo>(spEntry.p()));
    EXPECT_EQ(::DllCanUnloadNow(), S_FALSE) << "a module lock while it lives";
    CJMComPtr<IUnknown> spA, spB;
    EXPECT_EQ(spEntry->GetExtension(kMarqueePoint, GUID_NULL, nullptr, &spA), S_OK);
    EXPECT_EQ(spEntry->GetExtension(com::IidOf<IUnknown>(), GUID_NULL, nullptr, &spB), S_OK);
    // IsEqualObject compares the identity of the objects, so two separate listeners with the same
    // behaviour would fail here.
    EXPECT_TRUE(spA && spA.IsEqualObject(spB)) << "the same item listener for any id";
    EXPECT_TRUE(com::QueryTo<IZKElementExt>(spA.p()));
    // The listener pointers are dropped as well, so that no object of this test can still hold the
    // library when it is asked again.
    spA = nullptr;
    spB = nullptr;
    spEntry = nullptr;
    EXPECT_EQ(::DllCanUnloadNow(), S_OK);
}

// --- the properties ------------------------------------------------------------------------------

TEST_F(CFSidebarExtEntryTest, ForeignItemsAndOtherChatsGetNoPropertiesAndStartNoFetch) {
    CJMComPtr<IJMData> spOut;
    const CJMComPtr<IJMData> spDisc = HostBag(kChatDiscuss, kDisc);
    // A wrong item, target, bag or out pointer is a bad argument. A bag that names another kind of
    // chat, or no chat type at all, is a valid question with nothing to show and gives S_FALSE.
    const struct {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT hr;
    } cases[] = {
        {"another item", [&] { return Properties(spDisc, spOut, com::IidOf<IUnknown>()); }, E_INVALIDARG},
        {"another target", [&] { return Properties(spDisc, spOut, kMarqueeItem, L"other"); }, E_INVALIDARG},
        {"no bag", [&] { return Properties(nullptr, spOut); }, E_INVALIDARG},
        {"no out", [&] { return m_spExt->GetProperties(kMarqueeItem, CJMBSTR(L"default").m_str, spDisc, nullptr); },
         E_INVALIDARG},
        {"a group chat", [&] { return Properties(HostBag(kChatGroup, kGroup), spOut); }, S_FALSE},
        {"a buddy chat", [&] { return Properties(HostBag(kChatBuddy, 20002), spOut); }, S_FALSE},
        {"no chat type", [&] { return Properties(Util::Data::NewData(), spOut); }, S_FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.hr);
        EXPECT_FALSE(spOut);
    }
    // The checks come before the fetch: a refused question must not cause a request, even when its
    // bag names a real discussion, as in the first two cases.
    EXPECT_TRUE(Fetches().empty());
}

TEST_F(CFSidebarExtEntryTest, AFetchedConferenceFillsTheDiscussionsRecordAndTheMarqueeShows) {
    CJMComPtr<IJMData> spOut;
    // The first question finds no record. It starts the fetch and answers S_OK with an empty bag
    // pointer; the marquee appears only when the item is asked again after the reply.
    EXPECT_EQ(Properties(HostBag(kChatDiscuss, kDisc), spOut), S_OK);
    EXPECT_FALSE(spOut) << "no record yet: hidden";
    auto fetches = Fetches();
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].op, "FetchAppInfo");
    EXPECT_EQ(fetches[0].dwUin, kDisc);
    EXPECT_EQ(fetches[0].nChatType, kChatDiscuss);
    EXPECT_TRUE(m_spEntry->IsFetchPending(kDisc, kChatDiscuss));

    // The result -2 is the one that brings data. The element for 40001 with type 2 is stored, and
    // the job ends.
    EXPECT_EQ(AnswerFetch(-2, AppInfoReply(kDisc, kChatDiscuss, {{kDisc, 2}})), S_OK);
    EXPECT_FALSE(m_spEntry->IsFetchPending(kDisc, kChatDiscuss));
    EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), 2u) << "the discussion's own record";
    // Records are found by number and session type together, so storing 40001 as a discussion must
    // not create a group record for 40001.
    EXPECT_EQ(AppTypeOf(kDisc, kSessionGroup), 0xFFFFFFFFu) << "no group record of the same number";
    // At least one refresh is asked for, since storing may change the record in more than one
    // step. Without a refresh nobody would ask for the properties again.
    EXPECT_GE(MarqueeRefreshes(), 1u) << "the record's change refreshes the item";

    EXPECT_EQ(Properties(HostBag(kChatDiscuss, kDisc), spOut), S_OK);
    ASSERT_TRUE(spOut);
    CJMBSTR bsText;
    EXPECT_EQ(spOut->GetString("text", &bsText), S_OK);
    EXPECT_STREQ(static_cast<BSTR>(bsText), L"MVideo_Icon_Text");
    BOOL bClose = TRUE;
    EXPECT_EQ(spOut->GetBool("bShowCloseButton", &bClose), S_OK);
    EXPECT_FALSE(bClose);
    // Still the one fetch from the start: the stored record is not marked as needing data, so the
    // second question is answered from it.
    EXPECT_EQ(Fetches().size(), 1u) << "a record not marked as needing data is not fetched again";
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"eAppType=2"));
}

TEST_F(CFSidebarExtEntryTest, ARecordWithoutConferenceHidesTheMarqueeAndAMarkedOneIsFetchedAgain) {
    CJMComPtr<IConfRoomInfo> spRoom;
    ASSERT_EQ(m_spService->GetRoomInfo(kDisc, kSessionDiscuss, &spRoom, nullptr), S_OK);
    // With the mark cleared, the record alone decides. Its application type is 0, so the marquee
    // stays hidden, and no fetch is sent.
    spRoom->put_Attr2(0);  // a new record is marked as needing data
    CJMComPtr<IJMData> spOut;
    EXPECT_EQ(Properties(HostBag(kChatDiscuss, kDisc), spOut), S_OK);
    EXPECT_FALSE(spOut) << "application type 0";
    EXPECT_TRUE(Fetches().empty()) << "a record not marked needs no fetch";
    // Setting the mark is enough to bring a fetch although a record exists. The answer is still
    // S_OK, because the fetch runs in the background.
    spRoom->put_Attr2(1);
    EXPECT_EQ(Properties(HostBag(kChatDiscuss, kDisc), spOut), S_OK);
    EXPECT_EQ(Fetches().size(), 1u);
}

// --- the job map ---------------------------------------------------------------------------------

TEST_F(CFSidebarExtEntryTest, OneFetchAtATimeAndEveryReplyEndsItsJob) {
    // The result, the answer of the listener and the stored type are separate, since a time-out is
    // handled with S_OK and still stores nothing.
    struct Case {
        const char* name;
        std::function<void()> before;  // the world when the reply comes
        LONG nResult;
        HRESULT hr;
        DWORD dwStored;  // the record's application type afterwards (0xFFFFFFFF: no record)
    };
    // All five replies carry the same data, type 1 for 40001, but just the first may store it. A
    // time-out and a failure are normal ends with S_OK; being offline, or having left the
    // discussion, gives E_FAIL. In each case the job has to go.
    const Case cases[] = {
        {"a reply with data", [] {}, -2, S_OK, 1},
        {"a time-out", [] {}, -5, S_OK, 0xFFFFFFFF},
        {"a failure", [] {}, 0, S_OK, 0xFFFFFFFF},
        {"the user went offline", [] { keelson::sim::SetOnline(kSelf, false); }, -2, E_FAIL, 0xFFFFFFFF},
        {"the user left the discussion", [] { keelson::sim::SetDiscussExist(kDisc, false); }, -2, E_FAIL, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The world is put back to online and joined, with no record and no recorded requests. The
        // loop relies on this when it takes Fetches()[0] as the fetch of its own case.
        keelson::sim::SetOnline(kSelf, true);
        keelson::sim::SetDiscussExist(kDisc, true);
        CJMComPtr<IConfRoomInfo> spOld;
        m_spService->RemoveRoomInfo(kDisc, kSessionDiscuss, &spOld);
        calyx::sim::ClearCsRequests();

        EXPECT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
        // A pending job blocks a second one for the same discussion. The properties and the
        // control below want the data too, and the count of 1 shows that they meet the same block.
        EXPECT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), E_FAIL) << "one is pending";
        CJMComPtr<IJMData> spOut;
        Properties(HostBag(kChatDiscuss, kDisc), spOut);
        CJMComPtr<IZKControl> spControl;
        Control(HostBag(kChatDiscuss, kDisc), NewChatWindow().spPage, spControl);
        EXPECT_EQ(Fetches().size(), 1u) << "neither the properties nor the control start a second";

        // The change comes after the fetch was sent and before its reply, so it is the reply that
        // has to check whether the user is online and still in the discussion.
        c.before();
        // The key is kept from before the answer, so that afterwards the callback can be looked up
        // and found gone.
        const DWORD dwKey = Fetches()[0].dwKey;
        EXPECT_EQ(AnswerFetch(c.nResult, AppInfoReply(kDisc, kChatDiscuss, {{kDisc, 1}})), c.hr);
        EXPECT_FALSE(m_spEntry->IsFetchPending(kDisc, kChatDiscuss)) << "the job is gone";
        EXPECT_FALSE(calyx::sim::PendingCsCallback(dwKey));
        EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), c.dwStored);
        // A job left behind by a failed reply would make this call answer E_FAIL, and the
        // discussion could not be fetched again.
        EXPECT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK) << "a new fetch may start";
        keelson::sim::SetOnline(kSelf, true);
        // Ends the extra fetch with an empty time-out, so that the next case does not begin with a
        // job pending.
        AnswerFetch(-5, AppInfoReply(kDisc, kChatDiscuss, {}));
    }
    EXPECT_EQ(m_spEntry->FetchAppInfo(kOtherDisc, kChatDiscuss), S_OK) << "another discussion has its own job";
}

TEST_F(CFSidebarExtEntryTest, AJobThatCannotBeSentIsDeletedAtOnce) {
    // The server lets the sending itself fail, so no reply will ever come to end the job. The
    // entry has to delete it at once; otherwise each later fetch of this discussion would be
    // refused as pending.
    calyx::sim::SetCsServer([](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer answer;
        answer.bSend = false;
        return answer;
    });
    EXPECT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), E_FAIL);
    EXPECT_FALSE(m_spEntry->IsFetchPending(kDisc, kChatDiscuss));
    calyx::sim::SetCsServer(nullptr);
    EXPECT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
}

TEST_F(CFSidebarExtEntryTest, AReplyStoresOnlyTheFetchedDiscussionsElements) {
    ASSERT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
    // The foreign element comes first on purpose: it has to be skipped without ending the loop, so
    // that the element for 40001 behind it is still stored.
    EXPECT_EQ(AnswerFetch(-2, AppInfoReply(kDisc, kChatDiscuss, {{kOtherDisc, 2}, {kDisc, 1}})), S_OK);
    EXPECT_EQ(AppTypeOf(kOtherDisc, kSessionDiscuss), 0xFFFFFFFFu) << "another discussion's element is not stored";
    EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), 1u);
}

TEST_F(CFSidebarExtEntryTest, TheAutoRefuseSwitchesKeepTheirApplicationOffTheMarquee) {
    struct Case {
        DWORD dwSwitch;  // the one switch on
        DWORD dwAppType;
        bool bStored;
    };
    // Switch 5 stops application 1, switch 6 stops 2 and switch 7 stops 3. With switch 5 on, a
    // reply with type 1 leaves no record, while one with type 2 is stored as 2.
    const Case cases[] = {
        {7, 3, false}, {5, 1, false}, {6, 2, false},  // each switch and its application
        {7, 1, true},  {5, 2, true},  {6, 3, true},   // another application passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "switch " << c.dwSwitch << ", application " << c.dwAppType);
        // Just one switch may be on in a case, and the old record has to go, or a value stored by
        // the case before could pass as the result of this one.
        keelson::sim::ResetAutoRefuseSettings();
        keelson::sim::SetAutoRefuseSetting(c.dwSwitch, 1);
        CJMComPtr<IConfRoomInfo> spOld;
        m_spService->RemoveRoomInfo(kDisc, kSessionDiscuss, &spOld);
        ASSERT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
        EXPECT_EQ(AnswerFetch(-2, AppInfoReply(kDisc, kChatDiscuss, {{kDisc, c.dwAppType}})), S_OK);
        EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), c.bStored ? c.dwAppType : 0xFFFFFFFFu);
    }
    // A refused element is skipped; the next one is still stored.
    keelson::sim::ResetAutoRefuseSettings();
    // With switch 6 on, the reply brings type 2 and then type 1. The first is refused and logged,
    // the second is stored. The record still held 3 from the last case of the table, so reading 1
    // proves the write.
    keelson::sim::SetAutoRefuseSetting(6, 1);
    ASSERT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
    EXPECT_EQ(AnswerFetch(-2, AppInfoReply(kDisc, kChatDiscuss, {{kDisc, 2}, {kDisc, 1}})), S_OK);
    EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), 1u);
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"自动拒绝跑马灯数据, dwAppType=2"));
}

TEST_F(CFSidebarExtEntryTest, AnEntryGoneWithAFetchPendingDeletesItsJobAndALateReplyFindsNoOwner) {
    ASSERT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
    const DWORD dwKey = Fetches()[0].dwKey;
    // Holding the callback keeps the listener alive beyond the entry, which makes it possible to
    // play a reply that arrives too late.
    CJMComPtr<IJMCallbackKey> spCallback = calyx::sim::PendingCsCallback(dwKey);
    ASSERT_TRUE(spCallback);
    m_spExt = nullptr;
    m_spEntry = nullptr;
    // The requests are read again here because the state changed after the first copy was taken.
    // Dropped shows that the entry deleted its job on the way out.
    EXPECT_EQ(Fetches()[0].state, calyx::sim::CsRequest::State::Dropped) << "the job went with the entry";
    EXPECT_EQ(spCallback->OnCallback(-2, dwKey, AppInfoReply(kDisc, kChatDiscuss, {{kDisc, 1}})), E_UNEXPECTED);
    EXPECT_EQ(AppTypeOf(kDisc, kSessionDiscuss), 0xFFFFFFFFu);
}

TEST_F(CFSidebarExtEntryTest, AReplyWithoutBagIsRefused) {
    ASSERT_EQ(m_spEntry->FetchAppInfo(kDisc, kChatDiscuss), S_OK);
    // The job is found by the chat that the reply names. Without a bag there is no name to look
    // for, so the job stays and a further fetch of this discussion would still be refused.
    EXPECT_EQ(AnswerFetch(-2, nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_spEntry->IsFetchPending(kDisc, kChatDiscuss)) << "a reply that names no chat ends no job";
}

// --- the control ---------------------------------------------------------------------------------

TEST_F(CFSidebarExtEntryTest, TheControlIsTheSessionsMarqueeAndTellsTheSidebarItsSize) {
    // The record is in place before the control is asked for, since a discussion without a
    // conference gets no session and so no marquee.
    RunConference(kDisc, kSessionDiscuss);
    ChatWindow w = NewChatWindow();
    CJMComPtr<IZKControl> spControl;
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), w.spPage, spControl), S_OK);
    ASSERT_TRUE(spControl);
    EXPECT_EQ(zk::sim::StateOf(spControl).name, L"SidebarCtrl");
    ASSERT_TRUE(CMarqueeLogic::pLast);
    EXPECT_EQ(CMarqueeLogic::pLast->parents, (std::vector<IZKElement*>{w.spPage.p()}));
    BOOL bRunning = TRUE;
    CJMComPtr<IConfSession> spSession;
    EXPECT_EQ(m_spService->GetSession(kDisc, kSessionDiscuss, &spSession), S_OK) << "the discussion's session is made";
    // Showing the marquee makes the discussion's session but must not start it. bRunning is preset
    // to TRUE, so the FALSE below was really written.
    EXPECT_EQ(m_spService->IsSessionRunning(kDisc, kSessionDiscuss, &bRunning), S_OK);
    EXPECT_FALSE(bRunning) << "and not started";
    EXPECT_TRUE(Fetches().empty()) << "a record with its application information needs no fetch";

    // The width reaches two places: the plug-in panel's property bag, and a notice to the sidebar
    // that also asks it to check its size.
    EXPECT_EQ(MinWidthOf(w.spPanel), L"192");
    auto notes = zk::sim::SidebarNotifications();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].sidebarName, L"YKSidebar");
    EXPECT_EQ(notes[0].dwCode, 1012u);
    ASSERT_TRUE(notes[0].spData);
    CJMBSTR bsWidth;
    BOOL bCheck = FALSE;
    EXPECT_EQ(notes[0].spData->GetString("strMinWidth", &bsWidth), S_OK);
    EXPECT_STREQ(static_cast<BSTR>(bsWidth), L"192");
    EXPECT_EQ(notes[0].spData->GetBool("bCheckSize", &bCheck), S_OK);
    EXPECT_TRUE(bCheck);

    // A hidden marquee tells the sidebar without a bag and leaves the panel alone.
    zk::sim::ClearSidebarNotifications();
    // A new window is used because the first panel already holds the width 192, which would hide
    // whether the second call wrote it again.
    ChatWindow w2 = NewChatWindow();
    CMarqueeLogic::bHidden = true;
    spControl = nullptr;
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), w2.spPage, spControl), S_OK);
    EXPECT_TRUE(spControl);
    EXPECT_EQ(MinWidthOf(w2.spPanel), L"");
    notes = zk::sim::SidebarNotifications();
    // A hidden marquee still sends one notice. The notice has no bag, and that is how it differs
    // from the one with a width.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_FALSE(notes[0].spData);
}

TEST_F(CFSidebarExtEntryTest, WhatTheControlAnswersWhenItCannotBeHad) {
    ChatWindow w = NewChatWindow();
    CJMComPtr<IZKControl> spControl;
    CJMBSTR bsDefault(L"default");
    // The null parent is refused before the chat is looked at, and the log calls this not being
    // the marquee's extension, as for a wrong item.
    EXPECT_EQ(m_spExt->GetControl(kMarqueeItem, bsDefault.m_str, HostBag(kChatDiscuss, kDisc), nullptr, &spControl),
              E_INVALIDARG);
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"不是跑马灯的扩展"));
    EXPECT_EQ(Control(HostBag(kChatGroup, kGroup), w.spPage, spControl), S_FALSE);

    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), w.spPage, spControl), E_FAIL) << "no conference, no session";
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"没有跑马灯"));
    EXPECT_FALSE(spControl);

    // Being offline is no error: the answer is S_OK with a null control, so a caller has to check
    // the pointer as well as the result. The same question online, without a conference, gave
    // E_FAIL.
    m_pKeepConnected->SetSelfOnline(FALSE);
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), w.spPage, spControl), S_OK);
    EXPECT_FALSE(spControl) << "offline: no control, no error";
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"自己离线了"));
    CJMComPtr<IConfSession> spSession;
    EXPECT_NE(m_spService->GetSession(kDisc, kSessionDiscuss, &spSession), S_OK) << "no session made offline";
    m_pKeepConnected->SetSelfOnline(TRUE);  // (the service forgets its rooms when the user goes offline)
    // Both conferences are set up again after coming back online, because the records did not
    // survive being offline. The second discussion is for the last step of this test.
    RunConference(kDisc, kSessionDiscuss);
    RunConference(kOtherDisc, kSessionDiscuss);

    // The marquee logic now fails. Its error is passed on, no control is handed out, and the
    // sidebar gets no notice about a size that does not exist.
    CMarqueeLogic::hrSidebar = E_FAIL;
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kDisc), w.spPage, spControl), E_FAIL) << "the logic's answer";
    EXPECT_FALSE(spControl);
    EXPECT_TRUE(zk::sim::SidebarNotifications().empty());

    // Without the factory no new logic can be made. The other discussion is used because the
    // session of 40001 already has its logic from the step above and would not need the factory.
    Core().UnregisterObjectFactory(com::IidOf<IConfSidebarLogic>());
    CJMComPtr<IConfSession> spOther;
    EXPECT_EQ(Control(HostBag(kChatDiscuss, kOtherDisc), w.spPage, spControl), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx|CFSidebarExtEntry", L"获取Logic失败"));
}

// --- the events and the refreshes ----------------------------------------------------------------

TEST_F(CFSidebarExtEntryTest, EventsGoToAnExistingSessionsSidebarLogicOnly) {
    EXPECT_EQ(m_spExt->OnEvent(kMarqueeItem, 1, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(m_spExt->OnEvent(com::IidOf<IUnknown>(), 1, nullptr, HostBag(kChatDiscuss, kDisc)), E_INVALIDARG);
    EXPECT_EQ(m_spExt->OnEvent(kMarqueeItem, 1, nullptr, HostBag(kChatGroup, kGroup)), S_FALSE);
    // Unlike the control, an event must not make a session. It goes to a marquee that exists, or
    // the call fails with E_FAIL.
    EXPECT_EQ(m_spExt->OnEvent(kMarqueeItem, 1, nullptr, HostBag(kChatDiscuss, kDisc)), E_FAIL) << "no session";
    CJMComPtr<IConfSession> spSession;
    EXPECT_NE(m_spService->GetSession(kDisc, kSessionDiscuss, &spSession), S_OK) << "none is made";

    BOOL bCreated = FALSE;
    RunConference(kDisc, kSessionDiscuss);
    ASSERT_EQ(m_spService->CreateSession(kDisc, kSessionDiscuss, &spSession, &bCreated), S_OK);
    // The session exists now but has no sidebar logic yet. The event must not create one either,
    // which the empty pLast confirms.
    EXPECT_EQ(m_spExt->OnEvent(kMarqueeItem, 1, nullptr, HostBag(kChatDiscuss, kDisc)), E_FAIL) << "no sidebar logic yet";
    EXPECT_FALSE(CMarqueeLogic::pLast) << "none is made";
    CJMComPtr<IUnknown> spLogic;
    ASSERT_EQ(spSession->GetLogic(com::IidOf<IConfSidebarLogic>(), &spLogic), S_OK);
    EXPECT_EQ(m_spExt->OnEvent(kMarqueeItem, 2, nullptr, HostBag(kChatDiscuss, kDisc)), S_OK);
    // Event 1 was refused earlier and is not kept for later, so the logic made in between has seen
    // event 2 alone.
    EXPECT_EQ(CMarqueeLogic::pLast->events, (std::vector<LONG>{2}));
}

TEST_F(CFSidebarExtEntryTest, RecordChangesAndTheUsersOwnComingOnlineRefreshTheItem) {
    const auto roomListeners = Core().Registrations(com::IidOf<IConfRoomInfoExt>());
    const auto statusListeners = Core().Registrations(com::IidOf<IJMContactIMStatusEvtExt>());
    // With exactly one listener of each kind, index 0 is the entry's, and the calls below reach no
    // one else.
    ASSERT_EQ(roomListeners.size(), 1u);
    ASSERT_EQ(statusListeners.size(), 1u);
    CJMComPtr<IConfRoomInfoExt> spRoomExt = com::QueryTo<IConfRoomInfoExt>(roomListeners[0].listener.p());
    CJMComPtr<IJMContactIMStatusEvtExt> spStatusExt =
        com::QueryTo<IJMContactIMStatusEvtExt>(statusListeners[0].listener.p());

    // A group's record change refreshes the item too, since this listener does not look at the
    // session's type or number. The properties then decide for each chat whether the marquee
    // shows.
    EXPECT_EQ(spRoomExt->OnAppInfoUpdate(tagConfSessionID(kGroup, kSessionGroup), nullptr), S_OK);
    EXPECT_EQ(MarqueeRefreshes(), 1u) << "any record's change";
    // A refresh needs both conditions at once: event 1 and the user's own number. Each of these
    // two calls meets one of them, so the count stays at 1.
    EXPECT_EQ(spStatusExt->OnContactIMStatusEvt(1, 20002, nullptr), S_OK);
    EXPECT_EQ(spStatusExt->OnContactIMStatusEvt(2, kSelf, nullptr), S_OK);
    EXPECT_EQ(MarqueeRefreshes(), 1u) << "another account, another event: nothing";
    EXPECT_EQ(spStatusExt->OnContactIMStatusEvt(1, kSelf, nullptr), S_OK);
    EXPECT_EQ(MarqueeRefreshes(), 2u);

    // The test still holds both listeners, so the counts of 0 show that the entry withdraws its
    // registrations itself, and a late call to a listener answers E_UNEXPECTED.
    m_spExt = nullptr;
    m_spEntry = nullptr;
    EXPECT_EQ(Core().RegistrationCount(com::IidOf<IConfRoomInfoExt>()), 0u);
    EXPECT_EQ(Core().RegistrationCount(com::IidOf<IJMContactIMStatusEvtExt>()), 0u);
    EXPECT_EQ(spRoomExt->OnAppInfoUpdate(tagConfSessionID(kGroup, kSessionGroup), nullptr), E_UNEXPECTED);
}

}  // namespace

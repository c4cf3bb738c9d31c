/*
 * Tests the manager that writes conference invitation cards into chats, against simulated chat,
 * control and account services. A card takes one of two routes, an append at the end or an insert
 * at the place its invitation time gives. The open chat then calls back with a creation bag, from
 * which the manager fills the card's control and keeps a record under account and chat type.
 * Clicks on a recorded card travel through the manager to a recording extension, until the chat
 * closes, the user goes offline or the manager ends. The simulators hold state outside the
 * fixture, so each test sets up what it needs and the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostFixture.h"
#include "IRichMediaMsgCtrlExt.h"
#include "RichMediaChat.h"
#include "RichMediaSteps.h"
#include "calyx/RichMediaSim.h"
#include "hearth/DataUtil.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactIMStatusEvtExt.h"
#include "keelson/sim.h"
#include "signalling/ConfEntryRichMediaMgr.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/MsgRouteSim.h"
#include "tiller/MsgElems.h"
#include "tiller/RichFrameExt.h"
#include "tiller/sim.h"
#include "vovido/ChatFrameSim.h"
#include "vovido/sim.h"
#include "zk/sim.h"

namespace {

constexpr DWORD kSelf = 10001;
constexpr DWORD kSender = 20002;
constexpr DWORD kGroup = 30001;
constexpr DWORD kOtherGroup = 30002;
constexpr int kGroupChat = 1;

// Stands in for the listeners of card clicks. The fixture registers it as an extension, so an
// entry here proves that the manager passed the click on.
class CClickRecorder : public com::CComObjectRootEx, public IRichMediaMsgCtrlExt {
public:
    FOLIO_COM_MAP(CClickRecorder, IRichMediaMsgCtrlExt)
    struct Click {
        DWORD dwUin;
        int nChatType;
        // No reference is held, so compare it only with a bag the test still owns; the address of
        // a released bag could be used again.
        IJMData* pBiz;  // identity only
    };
    std::vector<Click> clicks;
    HRESULT STDMETHODCALLTYPE OnRichMediaMsgCtrlClick(DWORD dwUin, int nChatType, IJMData* pBizData) override {
        clicks.push_back({dwUin, nChatType, pBizData});
        return S_OK;
    }
};

// A null bag gives the preset back. No test expects 0xFFFFFFFF, so a bag that is absent fails its
// check instead of reading as a plausible 0. The Int and Bool readers below use -99 and -1 in the
// same way.
DWORD DWordOf(IJMData* pData, LPCSTR key, DWORD preset = 0xFFFFFFFF) {
    if (pData != nullptr) pData->GetDWord(key, &preset);
    return preset;
}
INT IntOf(IJMData* pData, LPCSTR key, INT preset = -99) {
    if (pData != nullptr) pData->GetInt(key, &preset);
    return preset;
}
BOOL BoolOf(IJMData* pData, LPCSTR key, BOOL preset = -1) {
    if (pData != nullptr) pData->GetBool(key, &preset);
    return preset;
}
std::wstring TextOf(IJMData* pData, LPCSTR key) {
    CJMStringW text(L"<none>");
    Util::Data::GetJMDataStr(pData, key, text);
    return text.str();
}
CJMComPtr<IJMData> DataOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMData> spChild;
    if (pData != nullptr) pData->GetData(key, &spChild);
    return spChild;
}
// Bags hand out pointers as IUnknown, so the wanted interface has to be queried. A null bag or a
// failed lookup gives an empty pointer, which callers assert on before use.
template <class I>
CJMComPtr<I> PtrOf(IJMData* pData, LPCSTR key) {
    CJMComPtr<IUnknown> spUnknown;
    if (pData == nullptr || FAILED(pData->GetPtr(key, &spUnknown))) return {};
    return com::QueryTo<I>(spUnknown.p());
}
// Lists the names in index order, so comparing the result with a vector checks the order of the
// fields as well as missing and extra ones. Each wide character is narrowed by itself, which suits
// plain ASCII keys. The bag must not be null.
std::vector<std::string> FieldNames(IJMData* pData) {
    std::vector<std::string> names;
    DWORD dwCount = 0;
    pData->GetFieldCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMBSTR bsName;
        pData->GetFieldName(i, &bsName);
        names.emplace_back(bsName.m_str, bsName.m_str + bsName.Length());
    }
    return names;
}

// A manager of its own in a host whose chats show cards, with the senders' bubble styles.
class ConfEntryRichMediaMgrTest : public folio::testkit::HostFixture {
protected:
    // The recorder and the rich-media services are registered before the manager is made. The two
    // bubble ids differ, 7 for the sender and 3 for the user, so that a test can tell whose bubble
    // a message carries.
    ConfEntryRichMediaMgrTest() : m_chat(Core(), &Timeline()) {
        keelson::sim::SetSelfUin(kSelf);
        host::OfferRichMediaServices(Core());
        calyx::sim::SetMsgBubbleId(kSender, 7);
        calyx::sim::SetMsgBubbleId(kSelf, 3);
        tiller::sim::SetChatOpen(kGroup, kGroupChat, true);
        com::MakeObject(m_spClicks);
        Core().RegisterExtension(com::IidOf<IRichMediaMsgCtrlExt>(), GUID_NULL, nullptr, m_spClicks->GetUnknown());
        com::MakeObject(m_spMgr);
    }
    // The manager goes first, while the chat and the simulators it registered with are still
    // there. The resets keep open chats, bubbles and the user's account from leaking into the next
    // test.
    ~ConfEntryRichMediaMgrTest() override {
        m_spMgr = nullptr;
        m_chat.Stop();
        tiller::sim::Reset();
        calyx::sim::ResetMsgBubbles();
        keelson::sim::SetSelfUin(0);
    }

    // A time of 0 leaves the field out altogether instead of writing 0, so Biz() is also the bag
    // for the case without an invitation time.
    static CJMComPtr<IJMData> Biz(DWORD dwInviteTime = 0) {
        CJMComPtr<IJMData> spBiz = Util::Data::NewData();
        spBiz->SetDWord("dwStartType", 1);
        if (dwInviteTime != 0) spBiz->SetDWord("dwInviteTime", dwInviteTime);
        return spBiz;
    }
    HRESULT Append(DWORD dwUin, DWORD dwSenderUin = kSender, LPCWSTR pszImage = L"", IJMData* pBiz = nullptr) {
        // The bag made here when none is given is a temporary that lives until the whole call has
        // returned, so its raw pointer stays valid for the manager.
        return m_spMgr->WriteRichMediaMsg(dwUin, kGroupChat, dwSenderUin, CJMStringW(L"Invitation"),
                                          CJMBSTR(pszImage), pBiz != nullptr ? pBiz : Biz().p());
    }
    // Inserts into kGroup, so the history must have been set for that chat beforehand; without one
    // the result is E_FAIL.
    HRESULT InsertAt(DWORD dwInviteTime, DWORD dwSenderUin = kSender) {
        return m_spMgr->WriteRichMediaByInviteTime(kGroup, kGroupChat, dwSenderUin, CJMStringW(L"Invitation"),
                                                   CJMBSTR(L""), Biz(dwInviteTime));
    }
    // A card shown in an open chat of its own.
    CJMComPtr<IRichMediaMsgCtrl> ShowCard(DWORD dwUin) {
        // The constructor opened kGroup already, while kOtherGroup is opened here on first use. A
        // chat that has a view is left as it is.
        if (!tiller::sim::ChatViewFrame(dwUin, kGroupChat)) tiller::sim::SetChatOpen(dwUin, kGroupChat, true);
        Append(dwUin);
        const auto records = m_spMgr->Records(dwUin, kGroupChat);
        // New records are expected at the end, so the last one belongs to the card just appended.
        // If the chat showed nothing the pointer is empty, and callers assert on it.
        return records.empty() ? CJMComPtr<IRichMediaMsgCtrl>() : records.back().spCtrl;
    }
    // The event itself carries just the account and the number 16, so the chat type has to go
    // along in the bag. The manager needs both to find the right record list.
    std::size_t ChatEvent16(DWORD dwUin, int nChatType) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nChatFrameType", nChatType);
        return vovido::sim::RaiseChatFrameEvent(CoreInterface(), dwUin, 16, spBag);
    }
    // Sends the status through the host's broadcast, so it reaches the manager by its own
    // registration and not by a direct call.
    void StatusOf(DWORD dwUin, WORD wStatus) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetWord("wStatus", wStatus);
        Broadcast<IJMContactIMStatusEvtExt>(L"OnContactIMStatusEvt",
                                            [&](IJMContactIMStatusEvtExt* p) { p->OnContactIMStatusEvt(1, dwUin, spBag); });
    }
    static std::vector<tiller::sim::WrittenMsg> Written() { return tiller::sim::WrittenMsgs(); }

    host::CRichMediaChat m_chat;
    CJMComPtr<com::CComObjectNoLock<CClickRecorder>> m_spClicks;
    CJMComPtr<com::CComObjectNoLock<CConfEntryRichMediaMgr>> m_spMgr;
};

// Checks both ends of the manager's life: one registration for each of the three interfaces while
// it exists, and none once it is released.
TEST_F(ConfEntryRichMediaMgrTest, ItListensWhileItLives) {
    ASSERT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 1u);
    // The match data names event 16 alone, so the registration itself limits which chat frame
    // events are asked for.
    EXPECT_EQ(vovido::sim::ChatFrameEventsOf(MatchData(com::IidOf<IYKChatFrameExt>())[0]), std::vector<INT>{16});
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMContactIMStatusEvtExt>()), 1u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 1u);
    // The rich frame's second callback is not taken.
    EXPECT_EQ(ListenersOf<IYKRichFrameExt>()[0]->OnElemNotify(CLSID_RichMediaMsgElem, nullptr), E_NOTIMPL);

    const CJMComPtr<IRichMediaMsgCtrl> spCard = ShowCard(kGroup);
    ASSERT_TRUE(spCard);
    // The card and its element are held here so that their listeners and calls can still be read
    // after the manager has gone.
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spCard.p());
    // Without this check the count of 0 further down would prove nothing, since the click might
    // never have been bound.
    EXPECT_GT(zk::sim::ListenersOf(spElement).events, 0u);

    m_spMgr = nullptr;
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKChatFrameExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMContactIMStatusEvtExt>()), 0u);
    EXPECT_EQ(RegistrationCount(com::IidOf<IYKRichFrameExt>()), 0u);
    EXPECT_EQ(zk::sim::ListenersOf(spElement).events, 0u) << "the card's click is no longer bound";
    EXPECT_EQ(calyx::sim::RichMediaCtrlStateOf(spCard).calls.back(), "Uninit");
}

TEST_F(ConfEntryRichMediaMgrTest, AnAppendedCardCarriesItsBubbleAndItsControl) {
    // Read before the append and compared for equality with dwTime below, so the test needs the
    // regulated time to stand still in between. Only the low 32 bits go into the message.
    const ULONGLONG u64Now = Util::Time::GetRegulatedTime();
    CJMComPtr<IJMData> spBiz = Biz();
    ASSERT_EQ(Append(kGroup, kSender, L"C:\\card.png", spBiz), S_OK);
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    const tiller::sim::WrittenMsg& msg = written[0];
    EXPECT_EQ(msg.dwUin, kGroup);
    EXPECT_EQ(msg.nChatType, kGroupChat);
    EXPECT_FALSE(msg.bFromBag);
    EXPECT_EQ(msg.dwShowType, 23u);
    EXPECT_EQ(msg.dwFlag, 1u);
    IJMData* pOptions = msg.spOptions;
    ASSERT_NE(pOptions, nullptr);
    // An exact comparison: an added, missing or reordered field fails here, even if the values
    // checked below are right.
    EXPECT_EQ(FieldNames(pOptions), (std::vector<std::string>{"dwShowType", "bSaveMsg", "bSelfMsg", "dwSenderUin", "dwTime"}));
    EXPECT_EQ(DWordOf(pOptions, "dwShowType"), 23u);
    EXPECT_EQ(BoolOf(pOptions, "bSaveMsg"), FALSE);
    EXPECT_EQ(BoolOf(pOptions, "bSelfMsg"), FALSE);
    EXPECT_EQ(DWordOf(pOptions, "dwSenderUin"), kSender);
    EXPECT_EQ(DWordOf(pOptions, "dwTime"), static_cast<DWORD>(u64Now));

    DWORD dwCount = 0;
    msg.spPack->GetElemCount(&dwCount);
    ASSERT_EQ(dwCount, 2u);
    BYTE kind = 0;
    CJMComPtr<IUnknown> spElem;
    ASSERT_EQ(msg.spPack->GetElem(0, &kind, &spElem), S_OK);
    EXPECT_EQ(kind, kMsgElemBubble);
    DWORD dwBubble = 0;
    com::QueryTo<IJMMsgBubbleElem>(spElem.p())->GetBubbleID(&dwBubble);
    EXPECT_EQ(dwBubble, 7u) << "the sender's bubble";

    // Emptied first, so that what is checked next can only have come from the second GetElem and
    // not be the bubble element left over.
    spElem = nullptr;
    ASSERT_EQ(msg.spPack->GetElem(1, &kind, &spElem), S_OK);
    EXPECT_EQ(kind, kMsgElemCustom);
    CJMComPtr<IJMMsgCustomElem> spCustom = com::QueryTo<IJMMsgCustomElem>(spElem.p());
    ASSERT_TRUE(spCustom);
    GUID clsid = GUID_NULL;
    spCustom->GetElemClass(&clsid);
    EXPECT_EQ(clsid, CLSID_RichMediaMsgElem);
    CJMBSTR bsModule;
    spCustom->GetOwnerModule(&bsModule);
    EXPECT_EQ(std::wstring(bsModule.m_str), L"Folio");
    CJMComPtr<IJMData> spExtra, spData;
    spCustom->GetExtraData(&spExtra);
    spCustom->GetData(&spData);
    EXPECT_EQ(FieldNames(spExtra), (std::vector<std::string>{"bSelfMsg", "bMsgCombine", "ExtraData"}));
    // This flag sits in the element's extra data and is TRUE although the card comes from another
    // sender. The flag of the same name in the message options, checked above as FALSE, is the one
    // that follows the sender.
    EXPECT_EQ(BoolOf(spExtra, "bSelfMsg"), TRUE);
    EXPECT_EQ(BoolOf(spExtra, "bMsgCombine"), TRUE);
    // The control is made when the message is written and travels as a pointer inside the element.
    // The record found below must hold the same object, which shows that the chat's callback fills
    // this control and does not make a second one.
    CJMComPtr<IRichMediaMsgCtrl> spCtrl = PtrOf<IRichMediaMsgCtrl>(spExtra, "ExtraData");
    ASSERT_TRUE(spCtrl);
    const auto records = m_spMgr->Records(kGroup, kGroupChat);
    ASSERT_EQ(records.size(), 1u) << "the open chat showed the card";
    EXPECT_EQ(records[0].spCtrl.p(), spCtrl.p());

    EXPECT_EQ(FieldNames(spData), (std::vector<std::string>{"bAutoWidth", "bWidthAsRichEdit", "bTextNeedIndent",
                                                            "dwSessionUin", "nSessionChatType", "dataWording",
                                                            "dataBiz"}));
    EXPECT_EQ(BoolOf(spData, "bAutoWidth"), TRUE);
    EXPECT_EQ(BoolOf(spData, "bWidthAsRichEdit"), FALSE);
    EXPECT_EQ(BoolOf(spData, "bTextNeedIndent"), TRUE);
    EXPECT_EQ(DWordOf(spData, "dwSessionUin"), kGroup);
    EXPECT_EQ(IntOf(spData, "nSessionChatType"), kGroupChat);
    CJMComPtr<IJMData> spWording = DataOf(spData, "dataWording");
    EXPECT_EQ(TextOf(spWording, "bsContent"), L"Invitation");
    EXPECT_EQ(TextOf(spWording, "bsImage"), L"C:\\card.png");
    EXPECT_EQ(DataOf(spData, "dataBiz").p(), spBiz.p()) << "the business bag goes on unchanged";
}

// Runs both routes for each sender and expects the same marking from them. A sender of 0 is
// written as the user's own account 10001, yet its bubble is looked up under 0, which has none, so
// the id is 0 and not 3.
TEST_F(ConfEntryRichMediaMgrTest, TheUsersOwnCardIsMarkedAsItsOwn) {
    struct Case {
        DWORD dwSender;
        BOOL bSelf;
        DWORD dwWrittenSender;
        DWORD dwBubble;
    } cases[] = {
        {0, TRUE, kSelf, 0},  // the bubble of the sender as given
        {kSelf, TRUE, kSelf, 3},
        {kSender, FALSE, kSender, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwSender);
        // Drops the messages of the previous row. The count of two below relies on this: one from
        // the append, one from the second insert, and none from the insert that fails.
        tiller::sim::ResetMsgRoute();
        tiller::sim::SetChatHistory(kGroup, kGroupChat, {});
        ASSERT_EQ(Append(kGroup, c.dwSender), S_OK);
        ASSERT_EQ(InsertAt(1500, c.dwSender), E_FAIL) << "no history";
        // One message at 1000 is enough for an insert at 1500, because a card can be placed after
        // an earlier message without a later one.
        tiller::sim::SetChatHistory(kGroup, kGroupChat, {{1000, 10, 0, 40}});
        ASSERT_EQ(InsertAt(1500, c.dwSender), S_OK);
        const auto written = Written();
        ASSERT_EQ(written.size(), 2u);
        for (const auto& msg : written) {
            EXPECT_EQ(BoolOf(msg.spOptions, "bSelfMsg"), c.bSelf);
            EXPECT_EQ(DWordOf(msg.spOptions, "dwSenderUin"), c.dwWrittenSender);
            CJMComPtr<IUnknown> spElem;
            msg.spPack->GetElem(0, nullptr, &spElem);
            // The preset must differ from 0, as 0 is the id the first row expects; a read that
            // leaves the variable alone would otherwise pass.
            DWORD dwBubble = 0xFFFF;
            com::QueryTo<IJMMsgBubbleElem>(spElem.p())->GetBubbleID(&dwBubble);
            EXPECT_EQ(dwBubble, c.dwBubble);
        }
    }
}

// S_OK does not mean that a card was written. Both routes report success when the bubble or the
// control can't be had, so the list of written messages is what counts.
TEST_F(ConfEntryRichMediaMgrTest, WithoutABubbleOrAControlNothingIsWritten) {
    // The history has room at 1500, so the insert gets past the search for a place and stops at
    // building the message.
    tiller::sim::SetChatHistory(kGroup, kGroupChat, {{1000, 10, 0, 40}, {2000, 20, 42, 80}});
    calyx::sim::SetMsgBubbleAnswers(false);
    EXPECT_EQ(Append(kGroup), S_OK);
    EXPECT_EQ(InsertAt(1500), S_OK) << "a place was found, the message could not be built";
    calyx::sim::SetMsgBubbleAnswers(true);
    // With its factory gone no control can be created, while the bubble service answers again; the
    // two causes are thus tested apart.
    Core().UnregisterObjectFactory(com::IidOf<IRichMediaMsgCtrl>());
    EXPECT_EQ(Append(kGroup), S_OK);
    EXPECT_EQ(InsertAt(1500), S_OK);
    EXPECT_TRUE(Written().empty());
}

// Between two neighbours the new cookie is the lower one plus half the difference, rounded down:
// 10 and 13 give 10 + 3 / 2 = 11. A difference of 1 leaves no number free, and a later cookie that
// isn't larger is refused. With only a later message the cookie is 5 less, 100 to 95, and the
// position one past its start, 40 to 41. With only an earlier one the cookie is 1 more, 30 to 31,
// and the position two past its body end, 50 to 52.
TEST_F(ConfEntryRichMediaMgrTest, ACardFindsItsPlaceByTheCookiesAroundItsTime) {
    using tiller::sim::HistoryMsg;
    struct Case {
        const char* name;
        std::vector<HistoryMsg> history;  // time, cookie, start, body end
        HRESULT hr;
        DWORD dwCookie, dwPos;
    } cases[] = {
        {"between 10 and 20", {{1000, 10, 0, 40}, {2000, 20, 42, 80}}, S_OK, 15, 42},
        {"between 10 and 13", {{1000, 10, 0, 40}, {2000, 13, 42, 80}}, S_OK, 11, 42},
        {"between 10 and 12", {{1000, 10, 0, 40}, {2000, 12, 42, 80}}, S_OK, 11, 42},
        {"no room between 10 and 11", {{1000, 10, 0, 40}, {2000, 11, 42, 80}}, E_FAIL, 0, 0},
        {"cookies out of order", {{1000, 20, 0, 40}, {2000, 10, 42, 80}}, E_FAIL, 0, 0},
        {"the largest cookie below", {{1000, 0xFFFFFFFF, 0, 40}, {2000, 3, 42, 80}}, E_FAIL, 0, 0},
        {"a message at the very time counts as before", {{1500, 10, 0, 40}, {1501, 30, 42, 80}}, S_OK, 20, 42},
        {"only a later message", {{2000, 100, 40, 80}}, S_OK, 95, 41},
        {"only an earlier message", {{1000, 30, 0, 50}}, S_OK, 31, 52},
        {"an empty history", {}, E_FAIL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and logs are cleared for each row, since the count of one and the log line
        // below could otherwise be met by an earlier row.
        tiller::sim::ResetMsgRoute();
        ClearLogs();
        tiller::sim::SetChatHistory(kGroup, kGroupChat, c.history);
        ASSERT_EQ(InsertAt(1500), c.hr);
        const auto written = Written();
        // A refused place must leave the chat untouched, so the error code alone is not enough.
        if (FAILED(c.hr)) {
            EXPECT_TRUE(written.empty());
            continue;
        }
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(DWordOf(written[0].spOptions, "dwMsgCookie"), c.dwCookie);
        EXPECT_EQ(DWordOf(written[0].spOptions, "uInsertDetailPos"), c.dwPos);
        EXPECT_TRUE(HasLog(L"Calyx", L"WriteRichMediaByInviteTime | dwInviteTime=1500"));
    }
}

// The refusal can be traced from the log, which gives both cookies. With 10 and 11 there is no
// whole number in between.
TEST_F(ConfEntryRichMediaMgrTest, NeighboursWithoutRoomAreNamedInTheLog) {
    tiller::sim::SetChatHistory(kGroup, kGroupChat, {{1000, 10, 0, 40}, {2000, 11, 42, 80}});
    EXPECT_EQ(InsertAt(1500), E_FAIL);
    EXPECT_TRUE(HasLog(L"Calyx", L"dwGreaterCookie:11,dwLessEqualCookie=10")) << LogText();
}

TEST_F(ConfEntryRichMediaMgrTest, TheInsertBagIsExactlyWhatTheChatNeeds) {
    // There is room at 1500, so the two calls that write nothing below do so for want of an
    // invitation time and not for want of a place.
    tiller::sim::SetChatHistory(kGroup, kGroupChat, {{1000, 10, 0, 40}, {2000, 20, 42, 80}});
    EXPECT_EQ(m_spMgr->WriteRichMediaByInviteTime(kGroup, kGroupChat, kSender, CJMStringW(L"x"), CJMBSTR(L""), nullptr),
              S_OK);
    EXPECT_EQ(m_spMgr->WriteRichMediaByInviteTime(kGroup, kGroupChat, kSender, CJMStringW(L"x"), CJMBSTR(L""), Biz()),
              S_OK)
        << "without an invitation time nothing is done";
    EXPECT_TRUE(Written().empty());

    ASSERT_EQ(InsertAt(1500), S_OK);
    const auto written = Written();
    ASSERT_EQ(written.size(), 1u);
    IJMData* pBag = written[0].spOptions;
    // Tells the routes apart: an insert hands the chat one bag holding the message pack, whereas
    // an append passes its options beside it and is recorded with FALSE.
    EXPECT_TRUE(written[0].bFromBag);
    EXPECT_EQ(FieldNames(pBag), (std::vector<std::string>{"dwShowType", "nInsertLocation", "dwMsgCookie",
                                                          "uInsertDetailPos", "bEnableHotword", "iMsgPack",
                                                          "bSelfMsg", "dwSenderUin", "iMsgData"}));
    // Inserted cards use show type 7 where appended ones use 23. The nested iMsgData bag repeats
    // the 7, so the two values have to change together.
    EXPECT_EQ(DWordOf(pBag, "dwShowType"), 7u);
    EXPECT_EQ(IntOf(pBag, "nInsertLocation"), 3);
    EXPECT_EQ(BoolOf(pBag, "bEnableHotword"), FALSE);
    EXPECT_EQ(BoolOf(pBag, "bSelfMsg"), FALSE);
    EXPECT_EQ(DWordOf(pBag, "dwSenderUin"), kSender);
    CJMComPtr<IJMData> spMsgData = PtrOf<IJMData>(pBag, "iMsgData");
    ASSERT_TRUE(spMsgData);
    EXPECT_EQ(FieldNames(spMsgData), (std::vector<std::string>{"dwShowType", "bSaveMsg"}));
    EXPECT_EQ(DWordOf(spMsgData, "dwShowType"), 7u);
    EXPECT_EQ(BoolOf(spMsgData, "bSaveMsg"), FALSE);
    DWORD dwCount = 0;
    written[0].spPack->GetElemCount(&dwCount);
    EXPECT_EQ(dwCount, 2u);
}

// The creation bag the chat window gives for a card, with one part left out or changed.
class ConfEntryRichMediaFillTest : public ConfEntryRichMediaMgrTest {
protected:
    // The defaults describe a complete bag. Each flag takes out one part, so a test row changes a
    // single thing and any failure can be put down to it.
    struct Parts {
        GUID clsid = CLSID_RichMediaMsgElem;
        bool bCreateBag = true, bCustom = true, bSessionUin = true, bChatType = true, bWording = true;
        bool bInfo = true, bCtrl = true;
        LPCWSTR pszImage = L"card.png";
    };
    // Calls the manager directly with a bag made by hand, in place of the chat's callback. The
    // control, the custom data and the owner are kept in members so that tests can compare them by
    // identity afterwards.
    HRESULT Create(const Parts& p) {
        m_spCtrl = nullptr;
        // A fresh control is made on each call, even when the bag will leave it out, so that a
        // test can ask whether the manager touched it.
        calyx::sim::CreateRichMediaMsgCtrl(com::IidOf<IRichMediaMsgCtrl>(), m_spCtrl.ppv());
        CJMComPtr<IJMData> spCreate = Util::Data::NewData(), spCustom = Util::Data::NewData(),
                           spWording = Util::Data::NewData(), spInfo = Util::Data::NewData();
        spWording->SetString("bsContent", L"Invitation");
        spWording->SetString("bsImage", p.pszImage);
        if (p.bSessionUin) spCustom->SetDWord("dwSessionUin", kGroup);
        if (p.bChatType) spCustom->SetInt("nSessionChatType", kGroupChat);
        if (p.bWording) spCustom->SetData("dataWording", spWording);
        if (p.bCtrl) spInfo->SetPtr("ExtraData", m_spCtrl.p());
        if (p.bCustom) spCreate->SetPtr("pCustomData", spCustom.p());
        if (p.bInfo) spCreate->SetPtr("pInfoData", spInfo.p());
        m_spCustom = spCustom;
        m_spOwner = zk::sim::NewFrame(L"View");
        return m_spMgr->OnRichFrameCreateElem(p.clsid, p.bCreateBag ? spCreate.p() : nullptr, m_spOwner);
    }

    CJMComPtr<IRichMediaMsgCtrl> m_spCtrl;
    CJMComPtr<IJMData> m_spCustom;
    CJMComPtr<IZKFrame> m_spOwner;
};

TEST_F(ConfEntryRichMediaFillTest, ACardIsFilledOnlyFromACompleteCreationBag) {
    struct Case {
        const char* name;
        void (*change)(Parts&);
    } const cases[] = {
        {"another element class", [](Parts& p) { p.clsid = CLSID_ConfEntryRichMediaMgr; }},
        {"no creation bag", [](Parts& p) { p.bCreateBag = false; }},
        {"no custom data", [](Parts& p) { p.bCustom = false; }},
        {"no account", [](Parts& p) { p.bSessionUin = false; }},
        {"no chat type", [](Parts& p) { p.bChatType = false; }},
        {"no wording", [](Parts& p) { p.bWording = false; }},
        {"no info data", [](Parts& p) { p.bInfo = false; }},
        {"no control", [](Parts& p) { p.bCtrl = false; }},
        {"complete", [](Parts&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The complete row is recognised by being the last. New rows belong before it, also
        // because its record stays in the chat and would break the count of 0 expected from the
        // failing ones.
        const bool bComplete = &c == &cases[std::size(cases) - 1];
        Parts parts;
        c.change(parts);
        EXPECT_EQ(Create(parts), bComplete ? S_OK : E_FAIL);
        EXPECT_EQ(m_spMgr->Records(kGroup, kGroupChat).size(), bComplete ? 1u : 0u);
        // A failing bag must leave the control without a single call, not even Init. The manager
        // therefore has to check every part before it starts filling.
        EXPECT_EQ(calyx::sim::RichMediaCtrlStateOf(m_spCtrl).calls.empty(), !bComplete);
    }
}

// Init comes before the setters and the custom data goes in last. Content and image are taken from
// the wording bag; title, abstract and response are not in the bag at all, so the manager supplies
// them itself.
TEST_F(ConfEntryRichMediaFillTest, TheControlIsFilledInOrder) {
    ASSERT_EQ(Create(Parts{}), S_OK);
    calyx::sim::RichMediaCtrlState state = calyx::sim::RichMediaCtrlStateOf(m_spCtrl);
    EXPECT_EQ(state.calls, (std::vector<std::string>{"Init", "SetTitle", "SetContent", "SetAbstract", "SetResponse",
                                                     "SetShowMode", "SetImage", "SetCustomData"}));
    EXPECT_EQ(state.spOwner.p(), static_cast<IZKElement*>(m_spOwner.p()));
    EXPECT_TRUE(state.bCreateData);
    EXPECT_EQ(state.title, L"Conference_GroupConf_RichMedia_Title");
    EXPECT_EQ(state.content, L"Invitation");
    EXPECT_EQ(state.abstractText, L"Conference_GroupConf_RichMedia_Abstract");
    EXPECT_EQ(state.response, L"Conference_GroupConf_RichMedia_Response");
    EXPECT_EQ(state.dwShowMode, 5u);
    EXPECT_EQ(state.image, L"card.png");
    EXPECT_EQ(state.spCustomData.p(), m_spCustom.p());
    const auto records = m_spMgr->Records(kGroup, kGroupChat);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].strContent, L"Invitation");
    EXPECT_EQ(records[0].spCtrl.p(), m_spCtrl.p());

    Parts noImage;
    noImage.pszImage = L"";
    // Create has replaced m_spCtrl, so the state read next is that of the second control. The
    // first card's record remains, which gives two for the chat.
    ASSERT_EQ(Create(noImage), S_OK);
    state = calyx::sim::RichMediaCtrlStateOf(m_spCtrl);
    EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "SetImage"), 0) << "an empty image is not set";
    EXPECT_EQ(m_spMgr->Records(kGroup, kGroupChat).size(), 2u);
}

// Follows a card all the way: written, placed under the chat's view frame, recorded, clicked. The
// listener gets the account and chat type of the card's chat, and the very bag the caller passed
// in, not a copy.
TEST_F(ConfEntryRichMediaMgrTest, TheOpenChatShowsTheCardAndAClickReachesTheListeners) {
    CJMComPtr<IJMData> spBiz = Biz();
    tiller::sim::SetChatOpen(kGroup, kGroupChat, true);
    ASSERT_EQ(Append(kGroup, kSender, L"", spBiz), S_OK);
    const auto records = m_spMgr->Records(kGroup, kGroupChat);
    ASSERT_EQ(records.size(), 1u);
    const calyx::sim::RichMediaCtrlState state = calyx::sim::RichMediaCtrlStateOf(records[0].spCtrl);
    EXPECT_EQ(zk::sim::ParentOf(state.spElement).p(),
              static_cast<IZKElement*>(tiller::sim::ChatViewFrame(kGroup, kGroupChat).p()));

    ASSERT_TRUE(calyx::sim::ClickRichMediaCtrl(records[0].spCtrl));
    ASSERT_EQ(m_spClicks->clicks.size(), 1u);
    EXPECT_EQ(m_spClicks->clicks[0].dwUin, kGroup);
    EXPECT_EQ(m_spClicks->clicks[0].nChatType, kGroupChat);
    EXPECT_EQ(m_spClicks->clicks[0].pBiz, spBiz.p());
}

// The chat a click belongs to is read from the event's data. An account of 0 or a chat type of -1
// counts as absent, and the click is then dropped without reaching the extension.
TEST_F(ConfEntryRichMediaMgrTest, AClickWithoutTheChatInItsDataReachesNobody) {
    const CJMComPtr<IRichMediaMsgCtrl> spCard = ShowCard(kGroup);
    ASSERT_TRUE(spCard);
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spCard.p());
    struct Case {
        const char* name;
        bool bExtData;
        DWORD dwUin;
        INT nChatType;
    } cases[] = {
        {"no data", false, 0, 0},
        {"no account", true, 0, kGroupChat},
        {"no chat type", true, kGroup, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMComPtr<IJMData> spParam = Util::Data::NewData(), spExt = Util::Data::NewData();
        spExt->SetDWord("dwSessionUin", c.dwUin);
        spExt->SetInt("nSessionChatType", c.nChatType);
        if (c.bExtData) spParam->SetData("extData", spExt);
        // Fired at the element by hand, because the simulated click used elsewhere brings the
        // card's complete data with it.
        ASSERT_TRUE(zk::sim::FireEvent(spElement, ZKEvent_RichMediaMsgCtrlClick, spParam));
    }
    EXPECT_TRUE(m_spClicks->clicks.empty());
    ASSERT_TRUE(zk::sim::FireEvent(spElement, ZKEvent_Click, nullptr));
    EXPECT_TRUE(m_spClicks->clicks.empty()) << "only the card's own event counts";
}

TEST_F(ConfEntryRichMediaMgrTest, ClosingAChatDropsItsCardsOnly) {
    const CJMComPtr<IRichMediaMsgCtrl> spCard = ShowCard(kGroup);
    const CJMComPtr<IRichMediaMsgCtrl> spOther = ShowCard(kOtherGroup);
    ASSERT_TRUE(spCard && spOther);

    CJMComPtr<IYKChatFrameExt> spListener = ListenersOf<IYKChatFrameExt>()[0];
    // Without a bag the chat type is unknown, so the event is refused and the cards stay.
    EXPECT_EQ(spListener->OnEvent(kGroup, 16, nullptr), E_INVALIDARG);
    // Records are kept by account and chat type together; type 3 with the same number must not
    // touch the cards of type 1.
    ChatEvent16(kGroup, 3);  // another chat of the same number
    EXPECT_EQ(m_spMgr->Records(kGroup, kGroupChat).size(), 1u);

    ChatEvent16(kGroup, kGroupChat);
    EXPECT_TRUE(m_spMgr->Records(kGroup, kGroupChat).empty());
    // Closing empties the list but keeps the entry, unlike going offline, which removes the
    // entries as well. HasRecordList is what tells the two apart.
    EXPECT_TRUE(m_spMgr->HasRecordList(kGroup, kGroupChat)) << "the chat's entry stays";
    EXPECT_EQ(calyx::sim::RichMediaCtrlStateOf(spCard).calls.back(), "Uninit");
    calyx::sim::ClickRichMediaCtrl(spCard);
    EXPECT_TRUE(m_spClicks->clicks.empty()) << "a dropped card reaches nobody";

    calyx::sim::ClickRichMediaCtrl(spOther);
    ASSERT_EQ(m_spClicks->clicks.size(), 1u);
    EXPECT_EQ(m_spClicks->clicks[0].dwUin, kOtherGroup);

    // Clearing by a direct call has the same effect as the close event: the record goes and the
    // click is unbound, so the count stays at 1 below.
    EXPECT_EQ(m_spMgr->ClearRichMedia(kOtherGroup, kGroupChat), S_OK);
    EXPECT_TRUE(m_spMgr->Records(kOtherGroup, kGroupChat).empty());
    calyx::sim::ClickRichMediaCtrl(spOther);
    EXPECT_EQ(m_spClicks->clicks.size(), 1u);
}

// Of the user's own statuses tried here, 10 and 30 keep the cards while 0, 20 and 250 drop them in
// all chats. The sender's 20 changes nothing, since another account's status is ignored.
TEST_F(ConfEntryRichMediaMgrTest, GoingOfflineDropsTheCardsOfEveryChat) {
    struct Case {
        DWORD dwUin;
        WORD wStatus;
        bool bDropped;
    } cases[] = {
        {kSelf, 10, false}, {kSelf, 30, false}, {kSender, 20, false},
        {kSelf, 0, true},   {kSelf, 20, true},  {kSelf, 250, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dwUin << " status " << c.wStatus);
        // Rows that keep the cards leave them for the next row, so a card is shown again only
        // where the previous row dropped it.
        if (m_spMgr->Records(kGroup, kGroupChat).empty()) ShowCard(kGroup);
        if (m_spMgr->Records(kOtherGroup, kGroupChat).empty()) ShowCard(kOtherGroup);
        ClearLogs();
        StatusOf(c.dwUin, c.wStatus);
        EXPECT_EQ(m_spMgr->HasRecordList(kGroup, kGroupChat), !c.bDropped);
        EXPECT_EQ(m_spMgr->HasRecordList(kOtherGroup, kGroupChat), !c.bDropped);
        const std::wstring text = L"OnContactIMStatusEvt | dwUin=" + std::to_wstring(c.dwUin) +
                                  L", wStatus=" + std::to_wstring(c.wStatus);
        // The log line is written for each status of the user's own account, whether or not cards
        // are dropped, and not for other accounts.
        EXPECT_EQ(HasLog(L"Calyx", text), c.dwUin == kSelf);
    }
}

}  // namespace

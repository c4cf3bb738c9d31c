// The phone participants: the merge of the room's reports, tips, the in-call flag, masked names
// from the ksvc look-up, the member-list nodes and the cannot-read warning.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ConfDiscMemListNode.h"
#include "DiscussEventRecorder.h"
#include "HostFixture.h"
#include "IAVGSessionExtEvt.h"
#include "IConfPSTNUserMgr.h"
#include "IJMDiscussEventExt.h"
#include "com/ProvideClassInfo.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/KsvcSim.h"
#include "signalling/ConfPSTNUserMgr.h"
#include "tiller/MsgTipSim.h"

namespace {

constexpr DWORD kDisc = 40001;
const tagConfSessionID kCsid(kDisc, kSessionDiscuss);
// Phone accounts need all 64 bits: this one is 2 to the power of 57, plus 1. Cut to 32 bits, the
// two would become 1 and 2.
constexpr ULONGLONG kPhoneA = 144115188075855873ull;
constexpr ULONGLONG kPhoneB = 144115188075855874ull;

// The expected texts are the string names as they stand. A tip is the member's name followed
// directly by one of the two endings, so entering gives this name plus kEnter.
const std::wstring kDefaultName = L"Conference_PSTN_PhoneUser";
const std::wstring kEnter = L"Conference_PSTN_Tips_UserEnter";
const std::wstring kQuit = L"Conference_PSTN_Tips_UserQuit";

// In these tests the statuses 1, 2 and 3 count as being in the call, while 0 and 4 count as not
// being in it.
tagPSTNUserInfo Phone(ULONGLONG uin, BYTE status) { return tagPSTNUserInfo{uin, status, 0}; }

// A reply of the back end: `count` elements, each with the identifier when one is given.
CJMComPtr<IJMData> Reply(std::optional<std::wstring> identifier, DWORD count = 1) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spInfos;
    spReply->NewArray("rpt_tinyid2useracc_info", &spInfos);
    for (DWORD i = 0; i < count; ++i) {
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        // Without an identifier the field is left out altogether, which is a different reply from
        // one whose identifier is empty or unknown.
        if (identifier) spInfo->SetString("str_useracc_identifier", identifier->c_str());
        spInfos->AddData(spInfo);
    }
    return spReply;
}

// Counts the discussion member-change events raised to the discussion listeners.
using CDiscussListener = folio::test::CDiscussEventRecorder;

// Starts the manager as a host component and reaches it through its service interface, with a
// recording listener beside it. Tips, look-up requests and the send-failure switch live in global
// simulators, so they are cleared before and after each test.
class ConfPSTNUserMgrTest : public folio::testkit::HostFixture {
protected:
    ConfPSTNUserMgrTest() {
        tiller::sim::ClearMsgTips();
        keelson::sim::ClearKsvcRequests();
        keelson::sim::SetKsvcSendFails(false);
        com::MakeObject(listener);
        // Registered before the manager starts, so no member change can be missed. It also adds
        // one to the number of registrations at this point.
        Core().RegisterExtension(com::IidOf<IJMDiscussEventExt>(), GUID_NULL, nullptr, listener->GetUnknown());
        AddComponent(CLSID_ConfPSTNUserMgr, {com::IidOf<IConfPSTNUserMgr>()}, L"CConfPSTNUserMgr");
        StartComponents();
        Core().GetService(com::IidOf<IConfPSTNUserMgr>(), mgr.ppv());
    }
    ~ConfPSTNUserMgrTest() override {
        // The reference is dropped before the host shuts down, so that the manager does not
        // outlive the host services it uses.
        mgr = nullptr;
        Core().Shutdown();
        keelson::sim::ClearKsvcRequests();
        keelson::sim::SetKsvcSendFails(false);
        tiller::sim::ClearMsgTips();
    }

    // The cast holds because the class table creates a CConfPSTNUserMgr for this service. It gives
    // access to the display-name call of the class.
    CConfPSTNUserMgr* Impl() { return static_cast<CConfPSTNUserMgr*>(mgr.p()); }
    HRESULT Add(std::vector<tagPSTNUserInfo> list, tagConfSessionID csid = kCsid) {
        return mgr->AddPSTNUserList(csid, list);
    }
    // Turns each tip into text of the form "40001/3 name and ending": account, chat type, then the
    // message. Icon and flag are checked on the way, so each test that reads the tips also
    // verifies these two.
    std::vector<std::wstring> Tips() const {
        std::vector<std::wstring> texts;
        for (const auto& tip : tiller::sim::MsgTips()) {
            EXPECT_EQ(tip.nIcon, 0);
            EXPECT_EQ(tip.dwFlag, 0u);
            texts.push_back(std::to_wstring(tip.dwUin) + L"/" + std::to_wstring(tip.nChatType) + L" " + tip.text);
        }
        return texts;
    }
    static std::wstring Tip(const std::wstring& text) { return std::to_wstring(kDisc) + L"/3 " + text; }
    std::size_t MemberChanges() const { return listener->events.size(); }
    // Uses the success of the node data call as the answer. The manager refuses that data for an
    // unlisted member, and for the whole discussion once nobody in it is in the call.
    bool InCall(ULONGLONG uin) {
        CJMComPtr<IJMData> spData;
        return SUCCEEDED(mgr->GetPSTNUserNodeData(kDisc, uin, 2, 0, &spData));
    }
    std::wstring NameOf(ULONGLONG uin) {
        CJMComPtr<IJMData> spData;
        // The marker keeps a refused request apart from a member whose name is empty, which is a
        // valid result for the identifier "86-".
        if (FAILED(mgr->GetPSTNUserNodeData(kDisc, uin, 2, 0, &spData))) return L"<none>";
        CJMStringW text;
        Util::Data::GetJMDataStr(spData, ConfDiscMemListNode::kText, text);
        return text.str();
    }
    // A refused request and an empty list both come back as an empty vector, so callers can tell
    // that no nodes are shown but not why.
    std::vector<ULONGLONG> Nodes() {
        std::vector<ULONGLONG> uins;
        CJMComPtr<IJMArray> spNodes;
        if (FAILED(mgr->GetPSTNUserNodeList(kDisc, &spNodes))) return uins;
        DWORD count = 0;
        spNodes->GetCount(&count);
        for (DWORD i = 0; i < count; ++i) {
            CJMComPtr<IJMData> spNode;
            spNodes->GetData(i, &spNode);
            ULONGLONG uin = 0, flag = 0;
            spNode->GetUInt64(ConfDiscMemListNode::kNodeUin, &uin);
            spNode->GetUInt64(ConfDiscMemListNode::kNodeFlag, &flag);
            EXPECT_EQ(flag, 2u) << "the node state of a member in the call";
            uins.push_back(uin);
        }
        return uins;
    }
    // Tells the manager's session listener a session event.
    HRESULT SessionEvent(INT nEvt, DWORD dwUin, INT nType) {
        CJMComPtr<IJMExtensionProvider> spProvider = com::QueryTo<IJMExtensionProvider>(mgr.p());
        CJMComPtr<IUnknown> spUnknown;
        spProvider->GetExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, &spUnknown);
        CJMComPtr<IAVGSessionExtEvt> spEvt = com::QueryTo<IAVGSessionExtEvt>(spUnknown.p());
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetDWord("dwUin", dwUin);
        spBag->SetInt("nType", nType);
        return spEvt->OnSessionEvt(nEvt, spBag);
    }
    // Raises either a received or a sent message to the listeners of the discussion point; the
    // manager treats both alike for its warning.
    std::size_t DiscussMessage(DWORD dwDiscussUin, bool sent = false) {
        return Broadcast<IJMDiscussEventExt>(sent ? L"OnDiscussSent" : L"OnDiscussMsg", [&](IJMDiscussEventExt* p) {
            if (sent)
                p->OnDiscussSent(0, dwDiscussUin, 0, nullptr);
            else
                p->OnDiscussMsg(0, dwDiscussUin, 0, nullptr);
        });
    }
    // Answers the look-up request of `tinyid` (the last one sent for it).
    bool AnswerLookUp(ULONGLONG tinyid, IJMData* pReply) {
        const auto requests = keelson::sim::KsvcRequests();
        // Searches from the newest request to the oldest. The index is tested before it is
        // decremented, so the loop ends properly at 0 although the type is unsigned.
        for (std::size_t i = requests.size(); i-- > 0;) {
            CJMComPtr<IJMArray> spIds;
            CJMComPtr<IJMData> spId;
            // Stays 0 when a request has no readable account, so such a request matches none of
            // the accounts the tests look for.
            ULONGLONG asked = 0;
            if (SUCCEEDED(requests[i].spRequest->GetArray("rpt_tinyid", &spIds)) && SUCCEEDED(spIds->GetData(0, &spId)))
                spId->GetUInt64("uint64_tinyid", &asked);
            // Requests already answered are skipped. The simulator is then addressed by the same
            // index, because the copied list keeps its order.
            if (asked == tinyid && requests[i].state == keelson::sim::KsvcRequest::State::Pending)
                return keelson::sim::AnswerKsvcRequest(i, pReply);
        }
        return false;
    }

    CJMComPtr<com::CComObjectNoLock<CDiscussListener>> listener;
    CJMComPtr<IConfPSTNUserMgr> mgr;
};

TEST_F(ConfPSTNUserMgrTest, AComponentReachedAsAService) {
    ASSERT_TRUE(mgr) << "the class table makes it and the host offers it";
    CJMComPtr<IJMComponent> component = com::QueryTo<IJMComponent>(mgr.p());
    CJMComPtr<IDispatch> dispatch = com::QueryTo<IDispatch>(mgr.p());
    CJMComPtr<IJMExtensionProvider> provider = com::QueryTo<IJMExtensionProvider>(mgr.p());
    ASSERT_TRUE(component && dispatch && provider && com::QueryTo<IProvideClassInfo>(mgr.p()));
    // The component, dispatch and provider interfaces form one line of inheritance, so all three
    // queries return the same address.
    EXPECT_EQ(static_cast<void*>(component.p()), static_cast<void*>(provider.p())) << "one table for the three";
    EXPECT_EQ(static_cast<void*>(dispatch.p()), static_cast<void*>(provider.p()));
    EXPECT_EQ(mgr->Reserved(1, 2), S_OK);

    // A sentinel address that is compared and never used; for a point the manager does not serve,
    // the call succeeds and leaves the output untouched.
    IUnknown* untouched = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(provider->GetExtension(com::IidOf<IJMDiscussEventExt>(), GUID_NULL, nullptr, &untouched), S_OK);
    EXPECT_EQ(untouched, reinterpret_cast<IUnknown*>(0x1)) << "any other point: nothing";
    CJMComPtr<IUnknown> sessionListener;
    EXPECT_EQ(provider->GetExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, &sessionListener), S_OK);
    EXPECT_TRUE(com::QueryTo<IAVGSessionExtEvt>(sessionListener.p()));

    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussEventExt>()), 2u) << "ours and the manager's";
    // All references have to go before the components stop, because the manager takes back its
    // registration when it is destroyed and a held reference would keep it alive.
    mgr = nullptr;
    component = nullptr;
    dispatch = nullptr;
    provider = nullptr;
    sessionListener = nullptr;
    StopComponents();
    EXPECT_EQ(RegistrationCount(com::IidOf<IJMDiscussEventExt>()), 1u) << "the manager unregistered when it went";
}

// Takes one member through entering, an unchanged report, hanging up and returning. Tips and
// member changes follow a change of call state, not the number of reports.
TEST_F(ConfPSTNUserMgrTest, AMemberEntersAndHangsUp) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{Tip(kDefaultName + kEnter)}));
    EXPECT_EQ(MemberChanges(), 1u);
    EXPECT_EQ(listener->events[0], (std::vector<DWORD>{103, 0, kDisc, 1, 0}));
    EXPECT_TRUE(InCall(kPhoneA));
    EXPECT_EQ(Nodes(), (std::vector<ULONGLONG>{kPhoneA}));

    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK) << "the same report again";
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_EQ(MemberChanges(), 1u) << "nothing changed: no tip, no event";

    ASSERT_EQ(Add({Phone(kPhoneA, 0)}), S_OK);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{Tip(kDefaultName + kEnter), Tip(kDefaultName + kQuit)}));
    EXPECT_EQ(MemberChanges(), 2u);
    EXPECT_FALSE(InCall(kPhoneA)) << "nobody in the call: the flag is cleared";
    EXPECT_TRUE(Nodes().empty());

    std::vector<tagPSTNUserInfo> list;
    ASSERT_EQ(mgr->GetPSTNUserList(kCsid, &list), S_OK);
    ASSERT_EQ(list.size(), 1u) << "a member who left stays listed";
    EXPECT_EQ(list[0].cStatus, 0);

    // Status moves from 0 to 2, which is a fresh entry to the call, so the entering tip appears
    // again. The member was still listed, so its name is not asked for a second time.
    ASSERT_EQ(Add({Phone(kPhoneA, 2)}), S_OK);
    EXPECT_EQ(Tips().back(), Tip(kDefaultName + kEnter)) << "back in the call";
    EXPECT_EQ(keelson::sim::KsvcRequests().size(), 1u) << "a listed member starts no look-up";
}

TEST_F(ConfPSTNUserMgrTest, OneHangUpLeavesTheOthersInTheCall) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1), Phone(kPhoneB, 3)}), S_OK);
    EXPECT_EQ(MemberChanges(), 1u) << "one event for the whole report";
    // A report is merged into the list and does not replace it: B is not mentioned here and still
    // keeps its state.
    ASSERT_EQ(Add({Phone(kPhoneA, 0)}), S_OK);
    EXPECT_EQ(Nodes(), (std::vector<ULONGLONG>{kPhoneB})) << "member B's node stays";
    EXPECT_TRUE(InCall(kPhoneB));
    EXPECT_EQ(Tips().back(), Tip(kDefaultName + kQuit));

    // B goes from 3 to 4, out of the call, and as A has already left the node list becomes empty.
    ASSERT_EQ(Add({Phone(kPhoneB, 4)}), S_OK) << "status 4 is not in the call";
    EXPECT_TRUE(Nodes().empty());
}

TEST_F(ConfPSTNUserMgrTest, RemovingFollowsWhoIsLeftInTheCall) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1), Phone(kPhoneB, 0)}), S_OK) << "B is listed, not in the call";
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{Tip(kDefaultName + kEnter)}));
    const std::size_t changes = MemberChanges();

    // The account is not listed. The call still returns S_OK, while an invalid session in the call
    // further down is an error.
    EXPECT_EQ(mgr->RemovePSTNUserList(kCsid, {Phone(777, 1)}), S_OK);
    EXPECT_EQ(Tips().size(), 1u) << "a member not listed: no tip";
    EXPECT_EQ(MemberChanges(), changes) << "and no event";
    EXPECT_EQ(mgr->RemovePSTNUserList(tagConfSessionID(0, 1), {Phone(kPhoneA, 1)}), E_FAIL);

    EXPECT_EQ(mgr->RemovePSTNUserList(kCsid, {Phone(kPhoneA, 1)}), S_OK);
    EXPECT_EQ(Tips().back(), Tip(kDefaultName + kQuit));
    EXPECT_EQ(MemberChanges(), changes + 1);
    EXPECT_FALSE(InCall(kPhoneA)) << "nobody is in the call, though B is still listed";

    std::vector<tagPSTNUserInfo> list;
    ASSERT_EQ(mgr->GetPSTNUserList(kCsid, &list), S_OK);
    // Removing A ended its part in the call but kept its entry, so both members are still listed.
    // RemoveAllPSTNUser below is what empties the list.
    EXPECT_EQ(list.size(), 2u);

    const std::size_t tips = Tips().size();
    EXPECT_EQ(mgr->RemoveAllPSTNUser(kCsid), S_OK);
    EXPECT_EQ(Tips().size(), tips) << "removing all writes no tip";
    EXPECT_EQ(MemberChanges(), changes + 2);
    // After a full removal the list exists and is empty, so reading it succeeds. A session that
    // has never had a report returns E_FAIL instead.
    ASSERT_EQ(mgr->GetPSTNUserList(kCsid, &list), S_OK);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(mgr->RemoveAllPSTNUser(kCsid), S_OK);
    EXPECT_EQ(MemberChanges(), changes + 2) << "an empty list: nothing";
}

TEST_F(ConfPSTNUserMgrTest, InvalidSessionsAndOutputs) {
    // A session needs a nonzero account and a known type; types 0 and 4 fall outside the accepted
    // range.
    const tagConfSessionID invalid[] = {{0, 1}, {kDisc, 0}, {kDisc, 4}};
    std::vector<tagPSTNUserInfo> list;
    for (const auto& csid : invalid) {
        EXPECT_EQ(mgr->AddPSTNUserList(csid, {Phone(kPhoneA, 1)}), E_FAIL);
        EXPECT_EQ(mgr->RemoveAllPSTNUser(csid), E_FAIL);
        EXPECT_EQ(mgr->GetPSTNUserList(csid, &list), E_FAIL);
    }
    EXPECT_EQ(mgr->GetPSTNUserList(kCsid, &list), E_FAIL) << "no list yet";
    // The entry with account 0 is skipped and the rest of the report is still merged, so one
    // member, one tip and one event result.
    ASSERT_EQ(Add({Phone(0, 1), Phone(kPhoneA, 1)}), S_OK);
    ASSERT_EQ(mgr->GetPSTNUserList(kCsid, &list), S_OK);
    EXPECT_EQ(list.size(), 1u) << "account 0 is no member";
    EXPECT_EQ(mgr->GetPSTNUserList(kCsid, nullptr), E_FAIL);
    EXPECT_TRUE(Tips().size() == 1 && MemberChanges() == 1);

    CJMComPtr<IJMData> data;
    EXPECT_EQ(mgr->GetPSTNUserNodeData(kDisc, kPhoneA, 2, 0, nullptr), E_FAIL);
    EXPECT_EQ(mgr->GetPSTNUserNodeData(kDisc, kPhoneA, 1, 0, &data), E_FAIL) << "member type other than 2";
    EXPECT_EQ(mgr->GetPSTNUserNodeData(kDisc, kPhoneB, 2, 0, &data), E_FAIL) << "not listed";
    EXPECT_EQ(mgr->GetPSTNUserNodeData(kDisc + 1, kPhoneA, 2, 0, &data), E_FAIL) << "another discussion";
    EXPECT_EQ(mgr->GetPSTNUserNodeList(kDisc, nullptr), E_FAIL);
}

TEST_F(ConfPSTNUserMgrTest, DisplayBagOfAPhoneMember) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    CJMComPtr<IJMData> data;
    ASSERT_EQ(mgr->GetPSTNUserNodeData(kDisc, kPhoneA, 2, 12345, &data), S_OK);
    // The presets differ from the expected values, so each field has to be really present. The
    // status mask in particular has to be stored as an empty string, not left out.
    CJMStringW text, head, mask = L"preset";
    DWORD color = 7;
    BOOL gray = TRUE;
    EXPECT_TRUE(Util::Data::GetJMDataStr(data, "bsText", text));
    EXPECT_EQ(text, kDefaultName.c_str());
    EXPECT_TRUE(Util::Data::GetJMDataStr(data, "bsHeadFile", head));
    EXPECT_EQ(head, L"Foliores:PSTN\\PSTNUserHead.png");
    EXPECT_EQ(data->GetDWord("dwTextColor", &color), S_OK);
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(data->GetBool("bHeaderGray", &gray), S_OK);
    EXPECT_FALSE(gray);
    EXPECT_TRUE(Util::Data::GetJMDataStr(data, "bsStatusMask", mask));
    EXPECT_EQ(mask, L"");
}

TEST_F(ConfPSTNUserMgrTest, LookUpRequestOfANewMember) {
    ASSERT_EQ(Add({Phone(kPhoneA, 0)}), S_OK) << "listed while not in the call";
    EXPECT_TRUE(Tips().empty());
    const auto requests = keelson::sim::KsvcRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].reqType, "carvelo.im.ksvc.cmd0xa02.ReqBody");
    EXPECT_EQ(requests[0].rspType, "carvelo.im.ksvc.cmd0xa02.RspBody");
    // 2562 is 0xA02 in decimal, the same number that appears in the two message type names above.
    EXPECT_EQ(requests[0].dwCmd, 2562u);
    EXPECT_EQ(requests[0].dwChannelType, 0u);
    EXPECT_EQ(requests[0].dwFlag, 0u);
    CJMComPtr<IJMArray> ids;
    ASSERT_EQ(requests[0].spRequest->GetArray("rpt_tinyid", &ids), S_OK);
    DWORD count = 0;
    ids->GetCount(&count);
    ASSERT_EQ(count, 1u);
    CJMComPtr<IJMData> id;
    ids->GetData(0, &id);
    ULONGLONG tinyid = 0;
    EXPECT_EQ(id->GetUInt64("uint64_tinyid", &tinyid), S_OK);
    EXPECT_EQ(tinyid, kPhoneA);

    // Look-ups are tracked by account and not by session: the same account in another discussion
    // waits for the request already under way.
    ASSERT_EQ(Add({Phone(kPhoneA, 0)}, tagConfSessionID(kDisc + 1, kSessionDiscuss)), S_OK);
    EXPECT_EQ(keelson::sim::KsvcRequests().size(), 1u) << "a second look-up while one is pending is dropped";
}

// The name is the part after the first hyphen, up to the next one if there is one. Up to five
// characters are shown whole; longer parts keep the first three and the last two around three
// asterisks. So "86-123456-77" gives 123456 and then 123***56, while 12345 stays as it is. Without
// a hyphen the default name remains.
TEST_F(ConfPSTNUserMgrTest, MaskedNamesFromTheIdentifier) {
    const struct {
        std::wstring identifier;
        std::wstring name;
    } cases[] = {
        {L"86-13812345678", L"138***78"},      {L"86-1381234567", L"138***67"}, {L"86-12345-77", L"12345"},
        {L"86-123456-77", L"123***56"},        {L"8613812345678", kDefaultName}, {L"86-", L""},
        {L"-abc", L"abc"},                     {L"1-2-3", L"2"},
    };
    ULONGLONG tinyid = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier.c_str());
        // A new account for each case, because an account whose name is known or already asked for
        // would not send another request.
        ++tinyid;
        ASSERT_EQ(Add({Phone(tinyid, 1)}), S_OK);
        EXPECT_EQ(NameOf(tinyid), kDefaultName) << "unknown until the answer";
        const std::size_t changes = MemberChanges();
        ASSERT_TRUE(AnswerLookUp(tinyid, Reply(c.identifier)));
        EXPECT_EQ(NameOf(tinyid), c.name);
        // The answer raises a member change of its own, since the open lists still show the
        // default name.
        EXPECT_EQ(MemberChanges(), changes + 1) << "the lists refresh for the new name";
        EXPECT_EQ(Impl()->GetPSTNUserDisplayName(tinyid), c.name.c_str());
    }
}

// Covers answers that arrive but yield no name: an error text in any letter case, a number of
// elements other than one, a missing identifier or body, and a failed request. The default name
// stays and no member change is raised.
TEST_F(ConfPSTNUserMgrTest, FailedLookUpsKeepTheDefaultName) {
    const struct {
        const char* name;
        CJMComPtr<IJMData> reply;
        bool fail;
    } cases[] = {
        {"not found", Reply(L"@TLS#NOT_FOUND"), false},
        {"error in other letter case", Reply(L"@tls#error"), false},
        {"two elements", Reply(L"86-13812345678", 2), false},
        {"no element", Reply(L"86-13812345678", 0), false},
        {"no identifier", Reply(std::nullopt), false},
        {"no reply body", nullptr, false},
        {"the request failed", nullptr, true},
    };
    ULONGLONG tinyid = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++tinyid;
        ASSERT_EQ(Add({Phone(tinyid, 1)}), S_OK);
        // Taken right after Add, so the last request, at index requests - 1, is the one for this
        // member.
        const std::size_t requests = keelson::sim::KsvcRequests().size();
        const std::size_t changes = MemberChanges();
        if (c.fail)
            ASSERT_TRUE(keelson::sim::FailKsvcRequest(requests - 1));
        else
            ASSERT_TRUE(AnswerLookUp(tinyid, c.reply));
        EXPECT_EQ(NameOf(tinyid), kDefaultName);
        EXPECT_EQ(MemberChanges(), changes);

        // The look-up failed for good: the member added anew elsewhere asks nothing.
        ASSERT_EQ(Add({Phone(tinyid, 1)}, tagConfSessionID(kDisc + 1, kSessionDiscuss)), S_OK);
        // The failure is remembered for the account, so even its arrival in a new session sends
        // nothing. This differs from a request that could not be sent, which may be tried again.
        EXPECT_EQ(keelson::sim::KsvcRequests().size(), requests);
    }
}

TEST_F(ConfPSTNUserMgrTest, ALookUpThatWasNotSentIsTriedWhenTheMemberComesAnew) {
    // The send itself fails here, so no answer will come and the account must not be left marked
    // as pending.
    keelson::sim::SetKsvcSendFails(true);
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    EXPECT_TRUE(HasLog(L"Calyx|ConfPSTNUserMgr", L"not sent"));
    keelson::sim::SetKsvcSendFails(false);
    ASSERT_EQ(Add({Phone(kPhoneA, 2)}), S_OK);
    EXPECT_TRUE(keelson::sim::KsvcRequests().empty()) << "a member already listed starts no look-up";
    // A session where the account is not yet listed makes the member new again, and that is what
    // triggers the second attempt.
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}, tagConfSessionID(kDisc + 1, kSessionDiscuss)), S_OK);
    ASSERT_EQ(keelson::sim::KsvcRequests().size(), 1u);

    const std::size_t changes = MemberChanges();
    ASSERT_TRUE(AnswerLookUp(kPhoneA, Reply(L"86-13812345678")));
    EXPECT_EQ(MemberChanges(), changes + 1);
    // The third value of a recorded event is the discussion. The answer is credited to the session
    // of the unsent first attempt, not to the one whose request went out.
    EXPECT_EQ(listener->events.back()[2], kDisc) << "raised for the session that asked first";
    EXPECT_EQ(NameOf(kPhoneA), L"138***78");
}

TEST_F(ConfPSTNUserMgrTest, ATipNamesTheMemberOnceItsIdentifierIsKnown) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    ASSERT_TRUE(AnswerLookUp(kPhoneA, Reply(L"86-13812345678")));
    ASSERT_EQ(Add({Phone(kPhoneA, 0)}), S_OK);
    // A tip takes the name known at the moment it is written; the earlier entering tip keeps the
    // default name and is not rewritten.
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{Tip(kDefaultName + kEnter), Tip(L"138***78" + kQuit)}));
    EXPECT_TRUE(HasLog(L"Calyx|ConfPSTNUserMgr", L"(" + std::to_wstring(kPhoneA) + L", 0, 0)138***78"));
}

// The warning needs three things at once: a running session, somebody in the call, and no warning
// yet since the session started. Closing and starting again allows one more.
TEST_F(ConfPSTNUserMgrTest, CannotReadWarningOncePerRunningSession) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    // Adding the member wrote an entering tip, so the record is cleared to leave only warnings to
    // count.
    tiller::sim::ClearMsgTips();
    DiscussMessage(kDisc);
    EXPECT_TRUE(Tips().empty()) << "the session is not running";

    EXPECT_EQ(SessionEvent(1, kDisc, 1), S_OK);
    DiscussMessage(kDisc + 1);
    EXPECT_TRUE(Tips().empty()) << "another discussion";
    DiscussMessage(kDisc);
    // The sent message follows the received one, and together they produce a single warning: both
    // directions share the same once-per-session mark.
    DiscussMessage(kDisc, true);
    EXPECT_EQ(Tips(), (std::vector<std::wstring>{Tip(kDefaultName + L"Conference_PSTN_Tips_CannotRecvOrbMsg")}));
    // A repeated start must not reset that mark, or the next message would warn again.
    EXPECT_EQ(SessionEvent(1, kDisc, 1), S_OK);
    DiscussMessage(kDisc);
    EXPECT_EQ(Tips().size(), 1u) << "a second start while running changes nothing";

    EXPECT_EQ(SessionEvent(2, kDisc, 1), S_OK);
    DiscussMessage(kDisc);
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_EQ(SessionEvent(1, kDisc, 1), S_OK);
    DiscussMessage(kDisc, true);
    EXPECT_EQ(Tips().size(), 2u) << "one more after the session closed and started again";

    EXPECT_EQ(SessionEvent(2, kDisc, 1), S_OK);
    // Closing and starting allows a new warning, so the silence below can be put down to the empty
    // call and not to a warning already given.
    EXPECT_EQ(SessionEvent(1, kDisc, 1), S_OK);
    ASSERT_EQ(Add({Phone(kPhoneA, 0)}), S_OK);
    // Hanging up wrote a leaving tip, which would otherwise be counted as a warning.
    tiller::sim::ClearMsgTips();
    DiscussMessage(kDisc);
    EXPECT_TRUE(Tips().empty()) << "nobody in the call";
}

TEST_F(ConfPSTNUserMgrTest, SessionEventsItDoesNotTake) {
    // The listener is fetched by hand because the SessionEvent helper always supplies a bag, and
    // this test also needs a null one.
    CJMComPtr<IJMExtensionProvider> provider = com::QueryTo<IJMExtensionProvider>(mgr.p());
    CJMComPtr<IUnknown> unknown;
    provider->GetExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, &unknown);
    CJMComPtr<IAVGSessionExtEvt> evt = com::QueryTo<IAVGSessionExtEvt>(unknown.p());
    EXPECT_EQ(evt->OnSessionEvt(1, nullptr), E_INVALIDARG);
    // A missing bag and an unknown event number are errors, while a well-formed event for a group
    // or for account 0 is just not taken and returns S_FALSE.
    EXPECT_EQ(SessionEvent(0, kDisc, 1), E_INVALIDARG);
    EXPECT_EQ(SessionEvent(1, kDisc, 3), S_FALSE) << "a group session";
    EXPECT_EQ(SessionEvent(1, 0, 1), S_FALSE);

    // A group session is accepted for the list and gets its tip, but it raises no member change
    // because that event exists for discussions.
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}, tagConfSessionID(30001, kSessionGroup)), S_OK);
    EXPECT_EQ(MemberChanges(), 0u) << "only discussions raise the member change";
    EXPECT_EQ(tiller::sim::MsgTips().at(0).nChatType, 1) << "the tip goes to the group chat";
}

// Removes the manager while its look-up is still pending. The request has to be dropped along with
// it, so that a late answer finds no callback and the attempt to deliver it returns false.
TEST_F(ConfPSTNUserMgrTest, AnAnswerAfterTheManagerWentReachesNothing) {
    ASSERT_EQ(Add({Phone(kPhoneA, 1)}), S_OK);
    // The test's own reference goes first; otherwise the manager would survive StopComponents and
    // the request would remain pending.
    mgr = nullptr;
    StopComponents();
    EXPECT_EQ(keelson::sim::KsvcRequests().at(0).state, keelson::sim::KsvcRequest::State::Dropped);
    EXPECT_FALSE(keelson::sim::AnswerKsvcRequest(0, Reply(L"86-13812345678")));
}

}  // namespace

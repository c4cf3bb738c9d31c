// The member-list node managers against a fake engine: flags and weights per record, the node
// data both lists get, the conference's phase at the lists, the right and the clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "window/ChangkongFixture.h"
#include "ConfDiscMemListNode.h"
#include "ConfMemberList.h"
#include "IConfDiscMemListNodeMgrLogic.h"
#include "hearth/JMBSTR.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupMgr.h"
#include "keelson/sim.h"
#include "window/meeting/ConfMemListNodeMgrLogic.h"
#include "window/meeting/MemListNodeUILogic.h"
#include "calyx/ShareResPoolSim.h"
#include "vovido/DiscSidebarExt.h"
#include "win/CursorSim.h"
#include "zk/MemListNodeSim.h"
#include "zk/ElementExt.h"

namespace folio::test::changkong {
namespace {

namespace node = ConfDiscMemListNode;

constexpr DWORD kDisc = 40001;
// The command number the click tests hand to SentOf, so that other traffic from the managers does
// not enter their counts.
constexpr WORD kCmdSetMic = 17;

// The tests reach a manager from three sides. NewDisc and NewGroup give its own interface, Sink
// gives the object it handed to the fake engine, and Ask goes through the extension it registered
// in the fake core, as the member list does. The state behind the answers is set in `w` and
// `m_session` of the base fixture.
class MemListNodeMgrTest : public ChangkongFixture {
protected:
    // Group members are set through free functions in keelson::sim and so outlive the fixture
    // object. The reset stands in the destructor because that also runs when an ASSERT has left
    // the test body early.
    ~MemListNodeMgrTest() override { keelson::sim::ResetHostMgrs(); }

    // Creates the manager by its class id and binds it to kDisc at once. The result of InitNodeMgr
    // is dropped here, so callers check the pointer and, where they need the engine, Sink() as
    // well.
    CJMComPtr<IConfDiscMemListNodeMgrLogic> NewDisc() {
        CJMComPtr<IConfDiscMemListNodeMgrLogic> sp;
        Core().CreateObject(CLSID_ConfDiscMemListNodeMgrLogic, com::IidOf<IConfDiscMemListNodeMgrLogic>(), sp.ppv());
        if (sp) sp->InitNodeMgr(kDisc, m_session.p());
        return sp;
    }
    // Same as NewDisc, but a group manager also has to be told at which extension point its rows
    // belong. The point is named after binding, which is the order the adapter uses too.
    CJMComPtr<IConfGroupMemListNodeMgrLogic> NewGroup(REFGUID point = kGroupChatMemListExtPoint) {
        CJMComPtr<IConfGroupMemListNodeMgrLogic> sp;
        Core().CreateObject(CLSID_ConfGroupMemListNodeMgrLogic, com::IidOf<IConfGroupMemListNodeMgrLogic>(), sp.ppv());
        if (sp) {
            sp->InitNodeMgr(kGroup, m_session.p());
            sp->SetExtPointId(point);
        }
        return sp;
    }
    // The sink bound last, or null when no manager has bound. With two managers alive this reaches
    // the later one alone, so tests with both loop over w.nodeSinks. The pointer is borrowed and
    // lives as long as its entry in that list.
    IConfMemListNodeEvtSink* Sink() const { return w.nodeSinks.empty() ? nullptr : w.nodeSinks.back().p(); }

    // The extension registered at the point, and its item id.
    CJMComPtr<IZKElementExt> Ext(REFGUID point, GUID* pItem = nullptr) {
        // Exactly one registration is demanded. With none, or with two at the same point, the
        // result is null and *pItem stays untouched, so a double registration shows up as a
        // missing answer instead of a random pick.
        const auto regs = Core().Registrations(point);
        if (regs.size() != 1) return nullptr;
        if (pItem != nullptr) *pItem = regs[0].key;
        return com::QueryTo<IZKElementExt>(regs[0].listener.p());
    }
    // Puts a question the way the list does: it finds the extension at the point and passes the
    // item id it was registered with. When no extension is found the result is null and *phr is
    // not written, so a test that reads it has to give it a start value.
    CJMComPtr<IJMData> Ask(REFGUID point, LPCWSTR pszMethod, IJMData* pIn, HRESULT* phr = nullptr) {
        GUID item{};
        CJMComPtr<IZKElementExt> spExt = Ext(point, &item);
        CJMComPtr<IJMData> spOut;
        if (!spExt) return spOut;
        CJMBSTR bsMethod(pszMethod);
        const HRESULT hr = spExt->GetProperties(item, bsMethod, pIn, &spOut);
        if (phr != nullptr) *phr = hr;
        return spOut;
    }
    // Stores the values as 64-bit numbers, kinds as well as accounts. An empty list gives a bag
    // without fields, which is not the same as passing no bag.
    static CJMComPtr<IJMData> Bag(std::initializer_list<std::pair<LPCSTR, ULONGLONG>> values) {
        CJMComPtr<IJMData> sp;
        Util::Data::CreateJMData(&sp);
        for (const auto& [key, value] : values) sp->SetUInt64(key, value);
        return sp;
    }
    // Keeps a missing field apart from a field that holds 0. An expected 0 in the tests therefore
    // demands that the bag exists and carries the field.
    static std::optional<DWORD> DWordOf(IJMData* p, LPCSTR key) {
        DWORD v = 0;
        if (p == nullptr || FAILED(p->GetDWord(key, &v))) return std::nullopt;
        return v;
    }
    static std::optional<ULONGLONG> UInt64Of(IJMData* p, LPCSTR key) {
        ULONGLONG v = 0;
        if (p == nullptr || FAILED(p->GetUInt64(key, &v))) return std::nullopt;
        return v;
    }
    // Empty both when there is no bag at all and when the bag has no weight in it; a test that
    // expects no weight does not tell the two apart.
    static std::optional<INT> WeightOf(IJMData* p) {
        INT v = 0;
        if (p == nullptr || FAILED(p->GetInt(node::kWeight, &v))) return std::nullopt;
        return v;
    }
    // The data of the updates sent to one target at one point, in the order they were sent. The
    // fake core keeps collecting, so the count includes earlier updates of the same test unless
    // ClearUpdateItems was called in between.
    std::vector<CJMComPtr<IJMData>> PushedBags(REFGUID point, LPCWSTR pszTarget) const {
        std::vector<CJMComPtr<IJMData>> out;
        // Core() is not a const method, hence the cast; the list of updates is only read.
        for (const auto& u : const_cast<MemListNodeMgrTest*>(this)->Core().UpdateItems())
            if (u.point == point && u.target == pszTarget) out.push_back(u.data);
        return out;
    }
};

// One engine state of member kMember and what both lists make of it.
struct FlagCase {
    const char* name;
    bool hasRecord;
    // In the table the low four bits give the member's state: 1 and 2 are in the conference, 0 and
    // 5 are not. In the high four bits 1 counts as screen sharing, while 3 adds nothing to the
    // flags.
    BYTE cFlag;
    bool blocked;
    bool speaking;
    // The bits as the rows show them: 0x001 in the conference, 0x002 speaking, 0x004 video, 0x008
    // sharing, 0x010 blocked.
    DWORD flags;
    // Sharing gives 6, video 4 and any other member in the conference 2. Speaking and blocking
    // leave it alone. Empty means that no weight is answered, which holds for members who are not
    // in the conference.
    std::optional<INT> weight;
};

// Two rows show the precedence. Sharing replaces video: 0x11 gives 0x001 + 0x008 = 0x009, without
// 0x004. Blocked replaces speaking: 0x01, blocked and speaking, gives 0x001 + 0x004 + 0x010 =
// 0x015, without 0x002.
const FlagCase kFlagCases[] = {
    {"absent", false, 0, false, true, 0, std::nullopt},
    {"state 0", true, 0x00, false, true, 0, std::nullopt},
    {"left", true, 0x05, false, true, 0, std::nullopt},
    {"left while sharing", true, 0x15, false, false, 0, std::nullopt},
    {"audio only", true, 0x02, false, false, 0x001, 2},
    {"video", true, 0x01, false, false, 0x005, 4},
    {"sharing with video", true, 0x11, false, false, 0x009, 6},
    {"sharing without video", true, 0x12, false, false, 0x009, 6},
    {"document share is no screen", true, 0x32, false, false, 0x001, 2},
    {"speaking", true, 0x02, false, true, 0x003, 2},
    {"blocked", true, 0x02, true, false, 0x011, 2},
    {"blocked wins over speaking", true, 0x01, true, true, 0x015, 4},
};

TEST_F(MemListNodeMgrTest, FlagsAndWeightsPerRecordInBothLists) {
    auto spDisc = NewDisc();
    auto spGroup = NewGroup();
    ASSERT_TRUE(spDisc && spGroup);
    ASSERT_EQ(w.nodeSinks.size(), 2u);
    // Both managers must be active before the questions, or the discussion would answer with
    // kFlagInactive instead of the flags from the table.
    for (auto& sink : w.nodeSinks) sink->RegisterExt();
    w.members.erase(kMember);
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and one pair of managers, so what the previous case set is
        // removed first. Nothing is pushed between the cases: the answers have to follow the
        // engine's present state at the time of the question.
        w.records.clear();
        if (c.hasRecord) w.records[kMember].cFlag = c.cFlag;
        w.blocked.clear();
        if (c.blocked) w.blocked[kMember] = 1;
        // The stranger speaks in all cases and stands first in the list. A manager that checked
        // only whether somebody speaks, or looked at the first entry alone, would report the
        // member as speaking when he is silent.
        w.speaking = c.speaking ? std::vector<ULONGLONG>{kStranger, kMember} : std::vector<ULONGLONG>{kStranger};

        // In a discussion kNodeUin is the account and kNodeFlag the kind of the node. The group
        // question further down uses kNodeUin for the kind, so the two bags cannot be exchanged.
        auto spDiscIn = Bag({{node::kNodeUin, kMember}, {node::kNodeFlag, node::kKindAccount}});
        EXPECT_EQ(DWordOf(Ask(kDiscMemListExtPoint, node::kMethodDefault, spDiscIn), node::kUIFlags), c.flags);
        EXPECT_EQ(WeightOf(Ask(kDiscMemListExtPoint, node::kMethodGetWeight, spDiscIn)), c.weight);

        // In a group the account travels under kUin, and kNodeUin holds the kind of the node.
        auto spGroupIn = Bag({{node::kUin, kMember}, {node::kNodeUin, node::kKindAccount}});
        // The group answers node data to this method name, which is none of the constants used
        // elsewhere. A discussion leaves a name it does not know without an answer, as
        // QuestionsRefusedOrLeftEmpty shows.
        EXPECT_EQ(DWordOf(Ask(kGroupChatMemListExtPoint, L"flags", spGroupIn), node::kUIFlags), c.flags);
        EXPECT_EQ(WeightOf(Ask(kGroupChatMemListExtPoint, node::kMethodGetWeight, spGroupIn)), c.weight);
    }
}

TEST_F(MemListNodeMgrTest, FlagsWithoutActiveExtensionOrAudioCollections) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    w.records[kMember].cFlag = 0x01;
    // The discussion's extension is registered by the chat window before the conference runs.
    spDisc->StartNodeExt();
    auto spIn = Bag({{node::kNodeUin, kMember}});
    EXPECT_EQ(DWordOf(Ask(kDiscMemListExtPoint, node::kMethodDefault, spIn), node::kUIFlags), node::kFlagInactive);
    // Turns the registration that StartNodeExt made into an active one. The same question now
    // gives the member's real flags: 0x001 + 0x004 for a record with state 0x01.
    Sink()->RegisterExt();
    EXPECT_EQ(DWordOf(Ask(kDiscMemListExtPoint, node::kMethodDefault, spIn), node::kUIFlags), 0x005u);
    // Without the audio collections the answer is 0 even though the record still says video. It is
    // not kFlagInactive, because the extension itself is still active.
    w.hasAudioCollections = false;
    EXPECT_EQ(DWordOf(Ask(kDiscMemListExtPoint, node::kMethodDefault, spIn), node::kUIFlags), 0u);
    Sink()->UnregisterExt();
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 0u);
}

TEST_F(MemListNodeMgrTest, DiscussionNodeDataPushedAndAnswered) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    Sink()->RegisterExt();
    w.records[kMember] = {0x01, 1, 0, 0};
    CFakeUserMgr::CRecord* pRecord = new CFakeUserMgr::CRecord;
    pRecord->uin = kMember;
    pRecord->cFlag = 0x01;
    pRecord->cMicOff = 1;
    // Registering sends an update of its own to the list. Dropping what has been collected so far
    // leaves just the updates that RaiseUpdate causes.
    Core().ClearUpdateItems();
    Sink()->RaiseUpdate(kMember, pRecord);
    // Gives up the reference held since `new`. The expectations below read the bag and not the
    // record, so the node data must stand without it.
    pRecord->Release();
    const auto pushed = PushedBags(kDiscMemListExtPoint, node::kTargetDefault);
    ASSERT_EQ(pushed.size(), 1u);
    IJMData* p = pushed[0];
    EXPECT_EQ(DWordOf(p, node::kDiscUin), kDisc);
    EXPECT_EQ(DWordOf(p, node::kUIFlags), 0x005u);
    BYTE cMicOff = 0, cType = 0;
    EXPECT_EQ(p->GetByte(node::kMicOff, &cMicOff), S_OK);
    EXPECT_EQ(cMicOff, 1);
    EXPECT_EQ(p->GetByte(node::kUpdateType, &cType), S_OK);
    EXPECT_EQ(cType, node::kUpdatePushed);
    EXPECT_EQ(UInt64Of(p, node::kNodeUin), kMember);
    EXPECT_EQ(UInt64Of(p, node::kNodeFlag), node::kKindAccount);
    // HasField answers S_OK for a field that is there and S_FALSE for one that is not. Both are
    // success codes, so the exact value has to be compared.
    EXPECT_EQ(p->HasField(node::kSidebarExt), S_OK);

    // The same node data, this time asked for by the list. The update type tells the two ways
    // apart, and the group rows use it to decide whether the data may change their microphone
    // mode.
    auto spAnswer = Ask(kDiscMemListExtPoint, node::kMethodDefault, Bag({{node::kNodeUin, kMember}}));
    ASSERT_TRUE(spAnswer);
    EXPECT_EQ(spAnswer->GetByte(node::kUpdateType, &cType), S_OK);
    EXPECT_EQ(cType, node::kUpdateAnswered);

    // A new sort order goes to a target of its own and names the discussion, not a member.
    Sink()->RaiseResort();
    const auto resorts = PushedBags(kDiscMemListExtPoint, node::kTargetResort);
    ASSERT_EQ(resorts.size(), 1u);
    EXPECT_EQ(DWordOf(resorts[0], node::kDiscUin), kDisc);
}

TEST_F(MemListNodeMgrTest, GroupNodeDataOfAPhoneParticipant) {
    // Uses another point than the default, so the registration count and the updates below also
    // prove that the manager keeps to the point it was given.
    auto spGroup = NewGroup(kIndWndMemListModeId);
    ASSERT_TRUE(spGroup && Sink());
    Sink()->RegisterExt();
    EXPECT_EQ(Core().RegistrationCount(kIndWndMemListModeId), 1u);
    auto* pRecord = new CFakeUserMgr::CRecord;
    pRecord->uin = kStranger;
    pRecord->cFlag = 0x02;
    // This value is what makes the participant a phone: the node data then carries kKindPhone as
    // its kind, while the number stays under kUin.
    pRecord->dwUinType = 1;
    Sink()->RaiseUpdate(kStranger, pRecord);
    pRecord->Release();
    const auto pushed = PushedBags(kIndWndMemListModeId, node::kTargetDefault);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(DWordOf(pushed[0], node::kGroupId), kGroup);
    EXPECT_EQ(UInt64Of(pushed[0], node::kNodeUin), node::kKindPhone);
    EXPECT_EQ(UInt64Of(pushed[0], node::kUin), kStranger);
    EXPECT_EQ(DWordOf(pushed[0], node::kUIFlags), 0x001u);
    // The group's bag has no kNodeFlag. The kind is already in kNodeUin, where a discussion has
    // the account.
    EXPECT_FALSE(UInt64Of(pushed[0], node::kNodeFlag));
}

TEST_F(MemListNodeMgrTest, QuestionsRefusedOrLeftEmpty) {
    auto spDisc = NewDisc();
    auto spGroup = NewGroup();
    ASSERT_TRUE(spDisc && spGroup);
    for (auto& sink : w.nodeSinks) sink->RegisterExt();
    for (REFGUID point : {kDiscMemListExtPoint, kGroupChatMemListExtPoint}) {
        CJMComPtr<IZKElementExt> spExt = Ext(point);
        ASSERT_TRUE(spExt);
        CJMComPtr<IJMData> spOut;
        CJMBSTR bsMethod(node::kMethodGetWeight);
        // The method is a valid one, so the refusal comes from the item id: an extension answers
        // just for the id it was registered with.
        EXPECT_EQ(spExt->GetProperties(GUID_NULL, bsMethod, Bag({}), &spOut), E_INVALIDARG);
    }
    // Starts as a failure, so that the S_OK expected next must have been written by the call.
    HRESULT hr = E_FAIL;
    // An unknown method is no error for the discussion. It succeeds and leaves the output empty,
    // so a caller has to check the bag and not just the result.
    EXPECT_FALSE(Ask(kDiscMemListExtPoint, L"NoSuchMethod", Bag({{node::kNodeUin, kMember}}), &hr));
    EXPECT_EQ(hr, S_OK);
    // A weight cannot be found without a bag that names the member. Asking for a row, by contrast,
    // works with no input, as other tests here do.
    EXPECT_FALSE(Ask(kGroupChatMemListExtPoint, node::kMethodGetWeight, nullptr, &hr));
    EXPECT_EQ(hr, E_INVALIDARG);
    // The engine goes away after both managers have bound. The earlier success does not carry
    // over, and the question about node data fails.
    m_session->hasEngine = false;
    EXPECT_FALSE(Ask(kGroupChatMemListExtPoint, L"flags", Bag({{node::kUin, kMember}}), &hr));
    EXPECT_EQ(hr, E_FAIL);
}

TEST_F(MemListNodeMgrTest, InitNeedsNumberAndEngineAndBindsOnce) {
    // Created by hand, because NewDisc would bind the manager before the refused calls could be
    // tried.
    CJMComPtr<IConfDiscMemListNodeMgrLogic> sp;
    Core().CreateObject(CLSID_ConfDiscMemListNodeMgrLogic, com::IidOf<IConfDiscMemListNodeMgrLogic>(), sp.ppv());
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->InitNodeMgr(0, m_session.p()), E_FAIL);
    // Without a session the discussion reports success but hands no sink to the engine. S_OK
    // therefore does not mean bound, and the later call with a session still has to bind.
    EXPECT_EQ(sp->InitNodeMgr(kDisc, nullptr), S_OK);
    EXPECT_TRUE(w.nodeSinks.empty());
    EXPECT_EQ(sp->InitNodeMgr(kDisc, m_session.p()), S_OK);
    // A repeated call succeeds and adds no second sink; with two sinks the manager would get each
    // engine event twice.
    EXPECT_EQ(sp->InitNodeMgr(kDisc, m_session.p()), S_OK);
    EXPECT_EQ(w.nodeSinks.size(), 1u);

    CJMComPtr<IConfGroupMemListNodeMgrLogic> spGroup;
    Core().CreateObject(CLSID_ConfGroupMemListNodeMgrLogic, com::IidOf<IConfGroupMemListNodeMgrLogic>(),
                        spGroup.ppv());
    ASSERT_TRUE(spGroup);
    // The group is stricter than the discussion: no session, or a session without an engine, is a
    // failure.
    EXPECT_EQ(spGroup->InitNodeMgr(kGroup, nullptr), E_FAIL);
    m_session->hasEngine = false;
    EXPECT_EQ(spGroup->InitNodeMgr(kGroup, m_session.p()), E_FAIL);
    // The one sink is still the discussion's, so the refused group calls left nothing behind in
    // the engine.
    EXPECT_EQ(w.nodeSinks.size(), 1u);
}

TEST_F(MemListNodeMgrTest, DiscussionRightFromOwnRecordAndClicks) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    Sink()->RegisterExt();
    w.records[kMember].cFlag = 0x02;
    // HasRight and the click handler are called on the class itself. The cast relies on this class
    // id creating exactly this class.
    auto* pMgr = static_cast<CConfDiscMemListNodeMgrLogic*>(spDisc.p());
    ASSERT_FALSE(pMgr->HasRight());
    // The account and the event are good, so the right is the one thing missing, and no command
    // may go out.
    pMgr->OnMouseClickElem(kMember, 1, 2);
    EXPECT_TRUE(SentOf(kCmdSetMic).empty());

    auto* pSelf = new CFakeUserMgr::CRecord;
    pSelf->uin = kSelf;
    pSelf->cFlag = 0x02;
    pSelf->cOwnerMark = 1;
    // The right arrives with the user's own record: an update for kSelf whose cOwnerMark is set.
    // It needs no new registration.
    Sink()->RaiseUpdate(kSelf, pSelf);
    pSelf->Release();
    EXPECT_TRUE(pMgr->HasRight());
    pMgr->OnMouseClickElem(kMember, 1, 2);
    // Event 2 sends a command and event 7 is ignored, so the two clicks add up to one.
    pMgr->OnMouseClickElem(kMember, 1, 7);
    EXPECT_EQ(SentOf(kCmdSetMic).size(), 1u);
    // Account 0 names no member. Nothing is sent for it, although the right is held and event 1 is
    // a valid one.
    pMgr->OnMouseClickElem(0, 1, 1);
    EXPECT_EQ(SentOf(kCmdSetMic).size(), 1u);

    // The right ends with the registration and has to be found anew at the next one.
    Sink()->UnregisterExt();
    EXPECT_FALSE(pMgr->HasRight());
}

TEST_F(MemListNodeMgrTest, DiscussionRightFromRoomOwnerAtRegistration) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    auto* pMgr = static_cast<CConfDiscMemListNodeMgrLogic*>(spDisc.p());
    w.roomOwner = kMember;
    Sink()->RegisterExt();
    EXPECT_FALSE(pMgr->HasRight());
    // The owner is looked up when the rows are registered. Leaving and registering again makes the
    // manager look a second time, after the owner has changed.
    Sink()->UnregisterExt();
    w.roomOwner = kSelf;
    Sink()->RegisterExt();
    EXPECT_TRUE(pMgr->HasRight());
}

TEST_F(MemListNodeMgrTest, GroupRightFromGroupDataAndPhoneRowsSendNothing) {
    Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
    // Sets the first of the two marks of a group member. GroupRowsTakeTheRightFromTheGroupData
    // sets the second one instead, and either of them gives the right.
    keelson::sim::SetGroupMember(kGroup, kSelf, true, false);
    auto spGroup = NewGroup();
    ASSERT_TRUE(spGroup && Sink());
    Sink()->RegisterExt();
    auto* pMgr = static_cast<CConfGroupMemListNodeMgrLogic*>(spGroup.p());
    // The user already has the right in the group data, but the manager has not read it yet:
    // registering alone does not do that for a group.
    pMgr->OnMouseClickElem(kMember, 1, 1);
    EXPECT_TRUE(SentOf(kCmdSetMic).empty());
    // Asked for its side effect; the row in the answer is dropped. The question makes the manager
    // take the right from the group data, and one request is added to w.adminRequests.
    Ask(kGroupChatMemListExtPoint, node::kMethodGetUILogic, nullptr);
    EXPECT_TRUE(pMgr->HasRight());
    EXPECT_EQ(w.adminRequests.size(), 1u);
    pMgr->OnMouseClickElem(0, 1, 2);  // a phone participant's row has no account
    EXPECT_TRUE(SentOf(kCmdSetMic).empty());
    pMgr->OnMouseClickElem(kMember, 1, 1);
    EXPECT_EQ(SentOf(kCmdSetMic).size(), 1u);
}

TEST_F(MemListNodeMgrTest, GroupRegistersOnceAndItsEndUnregisters) {
    {
        auto spGroup = NewGroup();
        ASSERT_TRUE(spGroup && Sink());
        Sink()->RegisterExt();
        // A second call while registered must not add an entry; Ext would no longer find a single
        // registration then.
        Sink()->RegisterExt();
        EXPECT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 1u);
        const auto regs = Core().Registrations(kGroupChatMemListExtPoint);
        EXPECT_EQ(DWordOf(regs[0].match, node::kGroupId), kGroup);
        Sink()->UnregisterExt();
        EXPECT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 0u);
        // Unregistering is not final: the same manager can register again at the same point.
        Sink()->RegisterExt();
        EXPECT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 1u);
        // The engine lets go of its sink; the last reference then ends the manager.
        w.nodeSinks.clear();
    }
    // Both references are gone here, the engine's and the test's. Nobody called UnregisterExt for
    // the last registration, so the manager's end has removed it.
    EXPECT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 0u);
}

// In a running conference the engine registers the rows while InitNodeMgr binds, before the
// adapter names the list's point: they move there, and the end takes them from there.
TEST_F(MemListNodeMgrTest, RowsRegisteredBeforeThePointIsNamedMoveToIt) {
    CJMComPtr<IConfGroupMemListNodeMgrLogic> spGroup;
    Core().CreateObject(CLSID_ConfGroupMemListNodeMgrLogic, com::IidOf<IConfGroupMemListNodeMgrLogic>(),
                        spGroup.ppv());
    ASSERT_TRUE(spGroup);
    spGroup->InitNodeMgr(kGroup, m_session.p());
    ASSERT_TRUE(Sink());
    // Called before SetExtPointId, to stand for an engine that registers the rows while the
    // manager is being bound. NewGroup cannot be used here, as it names the point itself.
    Sink()->RegisterExt();
    spGroup->SetExtPointId(kGroupChatMemListExtPoint);
    // Until the point is named the rows are registered under GUID_NULL. An entry left there would
    // never be taken back, because UnregisterExt works on the named point.
    EXPECT_EQ(Core().RegistrationCount(GUID_NULL), 0u);
    ASSERT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 1u);
    EXPECT_EQ(DWordOf(Core().Registrations(kGroupChatMemListExtPoint)[0].match, node::kGroupId), kGroup);
    // The moved entry has to answer and not just be counted.
    EXPECT_TRUE(Ask(kGroupChatMemListExtPoint, node::kMethodGetUILogic, nullptr));
    Sink()->UnregisterExt();
    EXPECT_EQ(Core().RegistrationCount(kGroupChatMemListExtPoint), 0u);
}

TEST_F(MemListNodeMgrTest, GroupPassesOwnMicrophoneOncePerRegistration) {
    auto spGroup = NewGroup();
    ASSERT_TRUE(spGroup && Sink());
    // Counts the device calls that begin with "Level". It reads the list anew at each call, so a
    // difference of two results gives the calls made in between.
    const auto levels = [this] {
        return std::count_if(w.deviceCalls.begin(), w.deviceCalls.end(),
                             [](const std::string& s) { return s.rfind("Level", 0) == 0; });
    };
    Sink()->RegisterExt();
    const auto before = levels();
    auto* pSelf = new CFakeUserMgr::CRecord;
    pSelf->uin = kSelf;
    pSelf->cFlag = 0x02;
    pSelf->cMicOff = 1;
    Sink()->RaiseUpdate(kSelf, pSelf);
    Sink()->RaiseUpdate(kSelf, pSelf);
    // The record is the user's own but the update names another member, so no level may be passed.
    // Of the three updates just the first one counts.
    Sink()->RaiseUpdate(kMember, pSelf);
    EXPECT_EQ(levels(), before + 1);
    Sink()->UnregisterExt();
    // A new registration forgets that the microphone was already passed, so the next own update
    // passes it once more.
    Sink()->RegisterExt();
    const auto again = levels();
    Sink()->RaiseUpdate(kSelf, pSelf);
    EXPECT_EQ(levels(), again + 1);
    pSelf->Release();
}

TEST_F(MemListNodeMgrTest, DiscussionStartsOnceAndStopsUnlessInterview) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    spDisc->StartNodeExt();
    spDisc->StartNodeExt();
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 1u);
    const auto regs = Core().Registrations(kDiscMemListExtPoint);
    EXPECT_EQ(DWordOf(regs[0].match, node::kDiscUin), kDisc);
    Sink()->RegisterExt();
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 1u);
    // StartNodeExt sends no such update; this one comes from RegisterExt, which tells the list to
    // renew its rows. UnregisterExt sends the second one, hence the total of 2 at the end.
    EXPECT_EQ(PushedBags(kDiscMemListExtPoint, node::kTargetRefreshUILogic).size(), 1u);
    // Removes even the entry that StartNodeExt made, unlike in an interview.
    Sink()->UnregisterExt();
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 0u);
    EXPECT_EQ(PushedBags(kDiscMemListExtPoint, node::kTargetRefreshUILogic).size(), 2u);
}

}  // namespace
}  // namespace folio::test::changkong

namespace folio::test::changkong {
namespace {

TEST_F(MemListNodeMgrTest, InterviewDiscussionStaysRegisteredUntilItsWindowCloses) {
    Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
    keelson::sim::DiscussInfo info;
    info.confState = 2;  // an interview
    info.confAttr = 0;
    keelson::sim::SetDiscussInfo(kDisc, info);
    keelson::sim::SetDiscussExist(kDisc, true);
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    spDisc->StartNodeExt();
    Sink()->RegisterExt();
    // An interview's node data always carries the listener, also once the conference ended.
    Sink()->UnregisterExt();
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 1u);
    auto spData = Ask(kDiscMemListExtPoint, node::kMethodDefault, Bag({{node::kNodeUin, kMember}}));
    ASSERT_TRUE(spData);
    EXPECT_EQ(spData->HasField(node::kSidebarExt), S_OK);
    EXPECT_EQ(DWordOf(spData, node::kUIFlags), node::kFlagInactive);
    // The argument decides for an interview: FALSE leaves the entry in place, and TRUE takes it
    // away for good.
    spDisc->StopNodeExt(FALSE);
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 1u);
    spDisc->StopNodeExt(TRUE);
    EXPECT_EQ(Core().RegistrationCount(kDiscMemListExtPoint), 0u);
    keelson::sim::ResetDiscussMgr();
}

TEST_F(MemListNodeMgrTest, PlainDiscussionNodeDataHasNoListenerWhileInactive) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc);
    spDisc->StartNodeExt();
    auto spData = Ask(kDiscMemListExtPoint, node::kMethodDefault, Bag({{node::kNodeUin, kMember}}));
    ASSERT_TRUE(spData);
    // The bag itself is there; it merely lacks the listener. An interview in the same inactive
    // state does carry it.
    EXPECT_EQ(spData->HasField(node::kSidebarExt), S_FALSE);
}

}  // namespace
}  // namespace folio::test::changkong

namespace folio::test::changkong {
namespace {

namespace node = ConfDiscMemListNode;

// The row a "GetUILogic" answer carries, as the class it is.
template <class Row, class IRow>
Row* RowOf(IJMData* pOut) {
    CJMComPtr<IUnknown> spUnknown;
    if (pOut == nullptr || FAILED(pOut->GetPtr(node::kUILogic, &spUnknown)) || !spUnknown) return nullptr;
    // Asking for the interface first makes the cast valid: a row of the other kind does not
    // support IRow and ends as null.
    CJMComPtr<IRow> spRow = com::QueryTo<IRow>(spUnknown.p());
    return spRow ? static_cast<Row*>(spRow.p()) : nullptr;  // the bag keeps it alive
}

// Adds nothing of its own. It gives the row tests a suite name while they keep the helpers of the
// manager tests.
class MemListNodeRowsOfMgrTest : public MemListNodeMgrTest {};

TEST_F(MemListNodeRowsOfMgrTest, DiscussionRowsHandedOutReusedAndToldTheNodeEvents) {
    auto spDisc = NewDisc();
    ASSERT_TRUE(spDisc && Sink());
    // Has to be set before RegisterExt, which is when the discussion looks up the owner.
    w.roomOwner = kSelf;
    Sink()->RegisterExt();
    // Without the shared pool no row is handed out.
    calyx::sim::ClearShareResPool();
    EXPECT_FALSE(Ask(kDiscMemListExtPoint, node::kMethodGetUILogic, nullptr));
    calyx::sim::FillShareResPool();
    // This bag holds the row for the rest of the test; pRow is a plain pointer into it.
    CJMComPtr<IJMData> spOut = Ask(kDiscMemListExtPoint, node::kMethodGetUILogic, nullptr);
    CDiscMemListNodeUILogic* pRow = RowOf<CDiscMemListNodeUILogic, IDiscMemListNodeUILogic>(spOut);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->HasRight()) << "the room's owner holds the right";
    EXPECT_TRUE(HasLog(L"ChangkongLog CConfDiscMemListNodeMgrLogic::DiscMemNode_GetProperties CreateUINode bHaveRight=", L"1"));

    // Reused for another node: its noise goes.
    zk::sim::MemListNodeShape shape;
    // The row takes noise reports for its node's account alone, so the node must belong to kMember
    // for the report below to count.
    shape.u64Uin = kMember;
    CJMComPtr<IZKMemListNodeElement> spNode = zk::sim::NewMemListNode(shape);
    pRow->AttachNodeElement(spNode);
    pRow->OnMicNoisyEvent(kMember, TRUE, 10);
    ASSERT_TRUE(pRow->IsNoisy());
    CJMComPtr<IJMData> spReuse;
    Util::Data::CreateJMData(&spReuse);
    // The list hands back a row it wants to use again under this key. The refresh question then
    // clears the noise that belonged to the previous node.
    spReuse->SetPtr(node::kUiLogicReuse, static_cast<IDiscMemListNodeUILogic*>(pRow));
    Ask(kDiscMemListExtPoint, node::kMethodRefreshUILogic, spReuse);
    EXPECT_FALSE(pRow->IsNoisy());

    // The list's node events through the listener in the node data.
    w.records[kMember].cFlag = 0x01;
    CJMComPtr<IJMData> spData = Ask(kDiscMemListExtPoint, node::kMethodDefault,
                                    Bag({{node::kNodeUin, kMember}, {node::kNodeFlag, node::kKindAccount}}));
    CJMComPtr<IUnknown> spListener;
    ASSERT_TRUE(spData && SUCCEEDED(spData->GetPtr(node::kSidebarExt, &spListener)));
    CJMComPtr<IYKDiscSidebarExt> spSidebar = com::QueryTo<IYKDiscSidebarExt>(spListener.p());
    ASSERT_TRUE(spSidebar);
    pRow->SetExtData(spData);
    BOOL bLayout = FALSE;
    // Works out the areas of the row. Without it the mouse move below would have no media area to
    // hit.
    pRow->SetLayoutEvent(&bLayout);
    struct Event {
        BYTE kind;
        DWORD code;
        bool hover;
        BOOL handled;
    };
    win::sim::SetCursorPosition(160, 16);  // the media icon of a 200 x 32 node at (0, 0)
    // The order matters: the move sets the tooltip while the row is hovered, and the leave ends
    // the hover so that the last enter has something to change. That enter has another kind, which
    // is reported as handled.
    for (const Event& e : {Event{1, node::kEventMouseEnter, true, FALSE}, Event{1, node::kEventMouseMove, true, TRUE},
                           Event{1, node::kEventMouseLeave, false, FALSE}, Event{2, node::kEventMouseEnter, true, TRUE}}) {
        tagExtMemberNodeCtrlEvt evt;
        evt.cNodeKind = e.kind;
        evt.pUILogic = static_cast<IDiscMemListNodeUILogic*>(pRow);
        evt.dwEventCode = e.code;
        BOOL bHandled = FALSE;
        EXPECT_EQ(spSidebar->OnExtMemberNodeCtrlEvt(&evt, &bHandled), S_OK);
        EXPECT_EQ(pRow->IsHover(), e.hover ? TRUE : FALSE) << e.code;
        EXPECT_EQ(bHandled, e.handled) << e.code << " of kind " << int(e.kind);
    }
    EXPECT_EQ(zk::sim::MemListNodeStateOf(spNode).tipText, L"Conference_ListCtrl_OpenCamera");
    // The simulated pointer is shared by all tests, and this fixture does not put it back by
    // itself.
    win::sim::SetCursorPosition(0, 0);
    pRow->DetachNodeElement(nullptr);
}

TEST_F(MemListNodeRowsOfMgrTest, GroupRowsTakeTheRightFromTheGroupData) {
    Core().RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
    keelson::sim::SetGroupMember(kGroup, kSelf, false, true);
    auto spGroup = NewGroup();
    ASSERT_TRUE(spGroup && Sink());
    Sink()->RegisterExt();
    CJMComPtr<IJMData> spOut = Ask(kGroupChatMemListExtPoint, node::kMethodGetUILogic, nullptr);
    CGroupMemListNodeUILogic* pRow = RowOf<CGroupMemListNodeUILogic, IGroupMemListNodeUILogic>(spOut);
    ASSERT_NE(pRow, nullptr);
    EXPECT_TRUE(pRow->HasRight()) << "the group's creator";
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_FALSE((RowOf<CDiscMemListNodeUILogic, IDiscMemListNodeUILogic>(spOut))) << "a group row only";
}

}  // namespace
}  // namespace folio::test::changkong

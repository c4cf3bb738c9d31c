// The world of the invitation push entry: the routing manager's world (MsgRouteFixture) with the
// manager offered to the entry, a conference service of real room records and sessions in a
// state, the last-status memory, the chat entries, the host's switches and services; and the
// entry itself, made as the audio/video plug-in level makes it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ConfStubs.h"
#include "IConfBuddyEntry.h"
#include "IConfChoresMgr.h"
#include "IConfDiscEntry.h"
#include "IConfGroupEntry.h"
#include "IJMDiscussEventExt.h"
#include "MsgRouteFixture.h"
#include "calyx/AVCommEventExt.h"
#include "calyx/AVPushExt.h"
#include "calyx/CalyxUtilSim.h"
#include "calyx/CsJobSim.h"
#include "calyx/TipSim.h"
#include "core/ConfChoresMgr.h"
#include "core/ConfRoomInfo.h"
#include "hearth/TimeSim.h"
#include "keelson/AutoRefuseSim.h"
#include "keelson/DiscussSim.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/MobileOrbInfo.h"
#include "keelson/MobileOrbSim.h"
#include "keelson/UserSettings.h"
#include "signalling/ConfInvitePushExtEntry.h"
#include "tiller/ChatMsgSender.h"
#include "tiller/ChatMsgSenderSim.h"
#include "tiller/ChatSessionServiceSim.h"
#include "vovido/UrlWindowSim.h"

namespace folio::test {

// The constructor ties this code to kGroup, and GroupPush sends it in place of the group's own
// number. The code under test therefore has to map 3300 back to kGroup before it can reach the
// group's room.
constexpr DWORD kGroupCode = 3300;

// A session whose state is a plain public field. CFakeConfService::SetSession writes it, and
// GetSessionState reports whatever value stands there at the moment of the call.
class CFakeSession : public CConfSessionStub {
public:
    DWORD dwState = 0;
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        // The null check comes before the write, so a caller without an out pointer gets E_POINTER
        // and nothing is touched.
        if (pdwState == nullptr) return E_POINTER;
        *pdwState = dwState;
        return S_OK;
    }
};

// Room records are the plug-in's own; sessions exist only where a test put one.
class CFakeConfService : public CConfServiceStub {
public:
    // One recorded StartSession call. spData holds the very bag the caller passed, not a copy, so
    // a test can read its values after the call has returned.
    struct Start {
        tagConfSessionID csid;
        DWORD eStartType = 0;
        CJMComPtr<IJMData> spData;
    };
    // One recorded SendEbmedCmd call: the command and its session. The bag that came with it is
    // not kept.
    struct EmbedCmd {
        WORD wCmd = 0;
        tagConfSessionID csid;
    };
    // Filled by GetRoomInfo through operator[], so a key can exist with an empty pointer if making
    // the record failed. Readers therefore test the pointer as well as the key.
    std::map<tagConfSessionID, CJMComPtr<IConfRoomInfo>> rooms;
    std::map<tagConfSessionID, CJMComPtr<com::CComObjectNoLock<CFakeSession>>> sessions;
    // Starts and embed commands are appended in call order and are not cleared here. A test that
    // checks a later step has to compare counts or clear the vector itself.
    std::vector<Start> starts;
    std::vector<EmbedCmd> embedCmds;
    // What StartSession returns. Set it to a failure before the push to see how the entry reacts;
    // the call is recorded either way.
    HRESULT hrStart = S_OK;

    void SetSession(DWORD dwUin, DWORD dwType, DWORD dwState) {
        // operator[] leaves an empty slot for a new key, and the object is made the first time
        // only. A second call changes the state of the same object, so a pointer handed out
        // earlier by GetSession sees the new state too.
        CJMComPtr<com::CComObjectNoLock<CFakeSession>>& spSession = sessions[tagConfSessionID(dwUin, dwType)];
        if (!spSession) com::MakeObject(spSession);
        spSession->dwState = dwState;
    }
    // Looks a record up without creating it, unlike GetRoomInfo. Tests use this path so that their
    // own checks do not bring a room into being.
    CJMComPtr<IConfRoomInfo> Room(DWORD dwUin, DWORD dwType) const {
        auto it = rooms.find(tagConfSessionID(dwUin, dwType));
        return it != rooms.end() ? it->second : nullptr;
    }

    // Finds or creates. The first call for a (number, type) pair makes the record and reports TRUE
    // through pbCreated; later calls return the same record and report FALSE.
    HRESULT STDMETHODCALLTYPE GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo, BOOL* pbCreated) override {
        if (ppRoomInfo == nullptr) return E_POINTER;
        CJMComPtr<IConfRoomInfo>& spRoom = rooms[tagConfSessionID(dwUin, static_cast<DWORD>(nType))];
        // Taken before the record is made, because afterwards spRoom is set in both cases and the
        // two could not be told apart.
        const BOOL bCreated = spRoom ? FALSE : TRUE;
        if (!spRoom) {
            CJMComPtr<com::CComObjectNoLock<CConfRoomInfo>> spNew;
            if (FAILED(com::MakeObject(spNew))) return E_OUTOFMEMORY;
            // The record gets its identity before it goes into the map, so no caller can receive
            // one without its session id.
            spNew->SetSessionID(dwUin, static_cast<DWORD>(nType));
            spRoom = static_cast<IConfRoomInfo*>(spNew.p());
        }
        // pbCreated is optional, while ppRoomInfo is not.
        if (pbCreated != nullptr) *pbCreated = bCreated;
        return spRoom.CopyTo(ppRoomInfo);
    }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) override {
        if (ppRoomInfo == nullptr) return E_POINTER;
        *ppRoomInfo = nullptr;
        // Goes through Room, so a miss leaves the map as it was. The out pointer is already null
        // by then, and the caller gets E_FAIL.
        CJMComPtr<IConfRoomInfo> spRoom = Room(dwUin, static_cast<DWORD>(nType));
        return spRoom ? spRoom.CopyTo(ppRoomInfo) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) override {
        if (ppSession == nullptr) return E_POINTER;
        *ppSession = nullptr;
        // find rather than operator[]: asking for a session must not create one. A session that
        // SetSession did not place answers E_FAIL with a null out pointer.
        auto it = sessions.find(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
        if (it == sessions.end()) return E_FAIL;
        *ppSession = it->second.p();
        (*ppSession)->AddRef();
        return S_OK;
    }
    // Records the call and starts nothing: the session out pointer is not written and no entry
    // appears in sessions. A test that needs a running session afterwards must call SetSession.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData* pData,
                                           CConfParam*) override {
        starts.push_back({csid, eStartType, pData});
        return hrStart;
    }
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wCmd, tagConfSessionID csid, IJMData*) override {
        embedCmds.push_back({wCmd, csid});
        return S_OK;
    }
};

// Stands in for the buddy entry. Accepting is recorded; starting a call answers E_NOTIMPL, so a
// push that wrongly took that road would leave no trace in accepted.
class CFakeBuddyEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfBuddyEntry> {
public:
    FOLIO_COM_MAP(CFakeBuddyEntry, IConfBuddyEntry, com::Via<IDispatch, IConfBuddyEntry>)
    std::vector<DWORD> accepted;
    // Returned by AcceptBuddyConf after the number is recorded, so a refused accept still shows up
    // in accepted.
    HRESULT hrAccept = S_OK;
    HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD, DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) override {
        accepted.push_back(dwUin);
        return hrAccept;
    }
};

// Stands in for the discussion entry and keeps the number and start type of each start. The bag is
// ignored.
class CFakeDiscEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfDiscEntry> {
public:
    FOLIO_COM_MAP(CFakeDiscEntry, IConfDiscEntry, com::Via<IDispatch, IConfDiscEntry>)
    std::vector<std::pair<DWORD, DWORD>> starts;  // (discussion, start type)
    HRESULT STDMETHODCALLTYPE StartDiscConf(DWORD dwUin, DWORD eStartType, IJMData*) override {
        starts.emplace_back(dwUin, eStartType);
        return S_OK;
    }
};

// Stands in for the group entry. StartConf and CanStart are independent: StartConf records and
// succeeds even when nRefusal is set, so honouring a refusal is left to the caller under test.
class CFakeGroupEntry : public com::CComObjectRootEx, public com::IDispatchImpl<IConfGroupEntry> {
public:
    FOLIO_COM_MAP(CFakeGroupEntry, IConfGroupEntry, com::Via<IDispatch, IConfGroupEntry>)
    struct Start {
        DWORD dwUin = 0;
        INT eStartType = 0;
        BOOL bInvited = FALSE;
    };
    std::vector<Start> starts;
    INT nRefusal = 0;  // 0: the start may go on
    HRESULT STDMETHODCALLTYPE StartConf(DWORD dwUin, INT eStartType, IJMData* pArgs) override {
        BOOL bInvited = FALSE;
        // bInvited starts as FALSE and is read from the bag if there is one, so a start without a
        // bag is recorded as not invited.
        if (pArgs != nullptr) pArgs->GetBool("bInvited", &bInvited);
        starts.push_back({dwUin, eStartType, bInvited});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseConf(DWORD, INT, INT) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE CanStart(DWORD, INT* pReason) override {
        // The reason is written in both outcomes: 0 goes with TRUE, any other value with FALSE.
        if (pReason != nullptr) *pReason = nRefusal;
        return nRefusal == 0 ? TRUE : FALSE;
    }
};

// Hears the host's discussion events and the ends of one-to-one calls.
class CHostEventListener : public com::CComObjectRootEx, public IJMDiscussEventExt, public IJMAVCommEventExt {
public:
    // Both interfaces sit in one map, so the constructor can register the same object under two
    // extension ids and a test reads both kinds of event in one place.
    FOLIO_COM_MAP(CHostEventListener, IJMDiscussEventExt, IJMAVCommEventExt)
    std::vector<std::vector<DWORD>> discussEvents;
    std::vector<DWORD> forceClosed;
    HRESULT STDMETHODCALLTYPE OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType,
                                             DWORD dwReserved) override {
        // All five arguments are kept in the order of the signature, so a test can compare a whole
        // event with one braced list.
        discussEvents.push_back({dwEvent, dwParam, dwDiscussUin, dwType, dwReserved});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPreexitDiscuss(DWORD, DWORD, IJMData*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetDiscussHandle(DWORD, IUnknown**, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDiscussMsg(DWORD, DWORD, DWORD, IJMArray*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDiscussSent(DWORD, DWORD, DWORD, IJMArray*) override { return E_NOTIMPL; }
    // The BOOL out argument is left untouched; the buddy's number is the one thing recorded.
    HRESULT STDMETHODCALLTYPE OnBuddyForceCloseSession(DWORD dwBuddyUin, BOOL*, DWORD) override {
        forceClosed.push_back(dwBuddyUin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnBuddyAVStatusUpdate(DWORD, DWORD) override { return E_NOTIMPL; }
};

// An invitation push as the audio/video level hands it over.
struct InvitePush {
    // Sent twice: as the first argument of OnRecvData and inside the bag as "dwVideoMode".
    DWORD dwVideoMode = 0;
    // Travels as the second argument of OnRecvData and does not go into the bag. The bag carries
    // wAuthType instead, so a test can make the two disagree.
    DWORD dwAuthType = 0;
    ULONGLONG u64Uin = 0;  // the inviter
    DWORD dwDiscUin = 0;
    DWORD dwGroupCode = 0;
    // The default has kind 1 at index 4 and ends there, so it carries no auto-join byte. An empty
    // optional leaves "bufReserve" out of the bag, which differs from sending a buffer with no
    // bytes.
    std::optional<std::vector<BYTE>> reserve = std::vector<BYTE>{0, 0, 0, 0, 1};
    // Optional, so a time of 0 can be sent and still be told from a push with no time at all.
    std::optional<DWORD> dwTime;
    DWORD dwRoomID = 0;
    std::vector<BYTE> key{0x11, 0x22, 0x33};
    WORD wAuthType = 0;

    // Builds a fresh bag on each call, so two pushes of one InvitePush share nothing. A zero
    // discussion number or group code and an empty key leave their entries out; a zero room id is
    // written as 0.
    CJMComPtr<IJMData> Bag() const {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetUInt64("u64Uin", u64Uin);
        if (dwDiscUin != 0) spBag->SetDWord("dwDiscUin", dwDiscUin);
        // The field holds the group code, yet the bag names it "dwGroupUin". Keep the key as it
        // is, since the entry reads the bag by name.
        if (dwGroupCode != 0) spBag->SetDWord("dwGroupUin", dwGroupCode);
        if (reserve) spBag->SetBuffer("bufReserve", Buffer(*reserve));
        if (dwTime) spBag->SetDWord("dwTime", *dwTime);
        spBag->SetDWord("dwRoomID", dwRoomID);
        if (!key.empty()) spBag->SetBuffer("bufKey", Buffer(key));
        spBag->SetDWord("dwVideoMode", dwVideoMode);
        spBag->SetWord("wAuthType", wAuthType);
        return spBag;
    }
    // Wraps the bytes in a host buffer; the size given is the vector's size, so an empty vector
    // passes a length of 0.
    static CJMComPtr<IJMBuffer> Buffer(const std::vector<BYTE>& bytes) {
        CJMComPtr<IJMBuffer> spBuffer;
        Util::Data::CreateJMBuffer(&spBuffer);
        spBuffer->SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
        return spBuffer;
    }
};

// Reserve bytes with the media kind at 4 and the auto-join reason at 5.
inline std::vector<BYTE> MediaReserve(BYTE byKind, BYTE byAutoJoin = 0) { return {0, 0, 0, 0, byKind, byAutoJoin}; }

// A push of the relation (video mode, authentication type) from the inviter into the room.
inline InvitePush RelationPush(DWORD dwVideoMode, WORD wAuthType, ULONGLONG u64Inviter, DWORD dwRoomID, BYTE byKind) {
    InvitePush push;
    push.dwVideoMode = dwVideoMode;
    // The argument and the bag value get the same authentication type here, as in a consistent
    // push. Change one of them afterwards to test a mismatch.
    push.dwAuthType = wAuthType;
    push.wAuthType = wAuthType;
    push.u64Uin = u64Inviter;
    push.dwRoomID = dwRoomID;
    // Replaces the five-byte default with six bytes: kind 2 gives {0, 0, 0, 0, 2, 0}, so the
    // auto-join reason is present and 0.
    push.reserve = MediaReserve(byKind);
    return push;
}
// The pair (8, 3) marks a one-to-one call. The inviter is the buddy, so no discussion number or
// group code goes into the bag.
inline InvitePush BuddyPush(DWORD dwRoomID = 70002, BYTE byKind = 1) { return RelationPush(8, 3, kBuddy, dwRoomID, byKind); }
inline InvitePush DiscussPush(DWORD dwDiscUin = kDiscuss, DWORD dwRoomID = 70004, BYTE byKind = 1) {
    InvitePush push = RelationPush(1, 2, kInviter, dwRoomID, byKind);
    // The inviter and the discussion are separate numbers here. Passing 0 for the discussion makes
    // Bag leave "dwDiscUin" out.
    push.dwDiscUin = dwDiscUin;
    return push;
}
inline InvitePush GroupPush(DWORD dwRoomID = 70003, BYTE byKind = 1) {
    InvitePush push = RelationPush(10, 1, kInviter, dwRoomID, byKind);
    // Of the three builders, this one alone sets a group code and a time; buddy and discussion
    // pushes have no "dwTime" unless the test adds it.
    push.dwGroupCode = kGroupCode;
    push.dwTime = 1000;
    return push;
}

// Puts the entry into a complete world. Tests call Push, answer the requests it raises with
// Answer, and then read the fakes, the room records and the simulators.
class InvitePushFixture : public MsgRouteFixture {
public:
    InvitePushFixture() {
        // Comes first: simulator state outlives a fixture, and the group code and refusal text set
        // further down would be wiped if this ran after them.
        ResetEntryWorld();
        Offer<IConfMsgRouteMgr>(static_cast<IConfMsgRouteMgr*>(spMgr.p()));
        com::MakeObject(spService);
        Offer<IConfService>(static_cast<IConfService*>(spService.p()));
        com::MakeObject(spChores);
        Offer<IConfChoresMgr>(static_cast<IConfChoresMgr*>(spChores.p()));
        Offer<IAutoRefuseService>(keelson::sim::NewAutoRefuseService());
        Offer<IMobileOrbInfoService>(keelson::sim::NewMobileOrbInfoService());
        Offer<IJMChatMsgSender>(tiller::sim::NewChatMsgSender());
        com::MakeObject(spBuddyEntry);
        Offer<IConfBuddyEntry>(static_cast<IConfBuddyEntry*>(spBuddyEntry.p()));
        com::MakeObject(spDiscEntry);
        Offer<IConfDiscEntry>(static_cast<IConfDiscEntry*>(spDiscEntry.p()));
        com::MakeObject(spGroupEntry);
        Offer<IConfGroupEntry>(static_cast<IConfGroupEntry*>(spGroupEntry.p()));
        com::MakeObject(spHostEvents);
        // One object is registered twice, once for each extension id, so discussion events and
        // forced closes both end up in spHostEvents.
        Core().RegisterExtension(com::IidOf<IJMDiscussEventExt>(), GUID_NULL, nullptr, spHostEvents->GetUnknown());
        Core().RegisterExtension(com::IidOf<IJMAVCommEventExt>(), GUID_NULL, nullptr, spHostEvents->GetUnknown());
        keelson::sim::SetGroupExist(kGroup, true);
        keelson::sim::SetGroupCode(kGroup, kGroupCode);
        keelson::sim::SetDiscussExist(kDiscuss, true);
        hearth::sim::SetString(L"platform", L"KO_AutoRefuseFolio", L"I cannot take calls now");
        // Made last, when the services, fakes and host data above are all in place, so the entry
        // finds a full world from its first moment.
        com::MakeObject(spEntry);
    }
    ~InvitePushFixture() override {
        // The fixture lets go of the entry before the world is reset, while the fakes and the
        // manager are still alive for whatever the pending jobs do as they finish.
        spEntry = nullptr;
        ResetEntryWorld();
    }

    // What the entry left under way runs to its end first: its room-id jobs hold themselves
    // until the library answers.
    void ResetEntryWorld() {
        // Must precede ClearCsRequests, because the pending requests are found through that list.
        // Once it is cleared, no key is left to answer them with.
        FinishPendingRequests();
        calyx::sim::SetCsServer(nullptr);
        calyx::sim::ClearCsRequests();
        calyx::sim::ClearChatTips();
        calyx::sim::SetMso(0);
        hearth::sim::SetLoginServerTime(0);
        hearth::sim::ClearStringTables();
        keelson::sim::ClearGroupCodes();
        vovido::sim::ClearUrlWindows();
        tiller::sim::ResetChatSessionService();
    }

    // Every request still waiting is answered with a time-out.
    void FinishPendingRequests() {
        for (const auto& request : calyx::sim::CsRequests())
            if (request.state == calyx::sim::CsRequest::State::Pending)
                calyx::sim::DeliverCsReply(request.dwKey, -5, nullptr);
        // The replies may leave work queued, and it has to run before the caller goes on to clear
        // the simulators.
        RunUntilIdle();
    }

    HRESULT Push(const InvitePush& push) { return Push(push.dwVideoMode, push.dwAuthType, push.Bag()); }
    // Takes the arguments and the bag separately, so a test can pass a null bag or arguments that
    // contradict it. E_UNEXPECTED means the entry gave no listener; otherwise the result is the
    // listener's own.
    HRESULT Push(DWORD dwVideoMode, DWORD dwAuthType, IJMData* pBag) {
        CJMComPtr<IUnknown> spListener;
        if (FAILED(spEntry->GetExtension(com::IidOf<IAVGInvitePushExt>(), GUID_NULL, nullptr, &spListener)))
            return E_UNEXPECTED;
        return com::QueryTo<IAVGInvitePushExt>(spListener.p())->OnRecvData(dwVideoMode, dwAuthType, pBag);
    }

    // The requests of a job, in order.
    static std::vector<calyx::sim::CsRequest> Requests(const std::string& job) {
        // Returns copies, so the states are those at the time of the call. Ask again after an
        // answer to see what changed.
        std::vector<calyx::sim::CsRequest> out;
        for (const auto& request : calyx::sim::CsRequests())
            if (request.job == job) out.push_back(request);
        return out;
    }
    // Answers the last pending request of the job; false when there is none.
    bool Answer(const std::string& job, LONG nResult, IJMData* pReply) {
        // Works on a copy of the list, so requests that the reply itself raises cannot disturb the
        // loop.
        const auto requests = Requests(job);
        // Walks from the newest back, skipping answered ones. With two requests pending, two calls
        // answer the second and then the first.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->state != calyx::sim::CsRequest::State::Pending) continue;
            const bool bDelivered = calyx::sim::DeliverCsReply(it->dwKey, nResult, pReply);
            // Runs the queued work before returning, so a test can check the effects straight
            // after Answer.
            RunUntilIdle();
            return bDelivered;
        }
        return false;
    }
    static CJMComPtr<IJMData> RoomIdReply(DWORD dwRoomID) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        // A return code of 0 together with the id; a test that wants a refusal overwrites
        // "nRetCode" on the returned bag.
        spReply->SetInt("nRetCode", 0);
        spReply->SetDWord("dwRoomID", dwRoomID);
        return spReply;
    }
    // An application information reply for the chat with one running conference.
    static CJMComPtr<IJMData> AppInfoReply(DWORD dwUin, int nChatType, DWORD dwAppType, DWORD dwRoomID) {
        CJMComPtr<IJMData> spReply = Util::Data::NewData();
        spReply->SetDWord("dwUin", dwUin);
        spReply->SetInt("nChatType", nChatType);
        CJMComPtr<IJMArray> spInfos;
        // The running conference is the single element of "arAppInfo"; its user count is fixed at
        // 2, and the chat's number and type stay on the outer bag.
        spReply->NewArray("arAppInfo", &spInfos);
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        spInfo->SetDWord("dwAppType", dwAppType);
        spInfo->SetDWord("dwRoomID", dwRoomID);
        spInfo->SetDWord("dwUserNum", 2);
        spInfos->AddData(spInfo);
        return spReply;
    }
    std::size_t RouteCount(DWORD dwUin) const {
        std::size_t n = 0;
        // Counts start events for this number alone; other event kinds for the same chat add 0.
        for (const InviteEvent& e : spListener->events)
            n += e.dwUin == dwUin && e.eEvt == Calyx::ConfMsgRoute::IET_StartInvite ? 1 : 0;
        return n;
    }
    std::size_t ReportCount(const std::wstring& id) const {
        std::size_t n = 0;
        for (const std::wstring& report : spReports->reports) n += report == id ? 1 : 0;
        return n;
    }
    // A value of the session's room record; 0 without a record.
    DWORD RoomValue(DWORD dwUin, DWORD dwType, HRESULT (STDMETHODCALLTYPE IConfRoomInfo::*get)(DWORD*)) const {
        DWORD dwValue = 0;
        // The getter is passed as a member pointer, so one function serves several fields. A
        // result of 0 can mean no record, a stored 0 or a getter that wrote nothing.
        if (CJMComPtr<IConfRoomInfo> spRoom = spService->Room(dwUin, dwType)) (spRoom.p()->*get)(&dwValue);
        return dwValue;
    }
    DWORD RoomIdOf(DWORD dwUin, DWORD dwType) const { return RoomValue(dwUin, dwType, &IConfRoomInfo::get_RoomID); }
    DWORD AppTypeOf(DWORD dwUin, DWORD dwType) const { return RoomValue(dwUin, dwType, &IConfRoomInfo::get_AppType); }
    std::vector<BYTE> RoomKeyOf(DWORD dwUin, DWORD dwType) const {
        CJMComPtr<IConfRoomInfo> spRoom = spService->Room(dwUin, dwType);
        CJMComPtr<IUnknown> spObject;
        // The key is held as a plain IUnknown attribute and has to be queried for its buffer. No
        // record, no attribute and no data all give an empty vector.
        if (spRoom) spRoom->get_AttrObject(&spObject);
        CJMComPtr<IJMBuffer> spKey = spObject ? com::QueryTo<IJMBuffer>(spObject.p()) : nullptr;
        if (!spKey || spKey->GetData() == nullptr) return {};
        return std::vector<BYTE>(spKey->GetData(), spKey->GetData() + spKey->GetSize());
    }
    // The number of sidebar refreshes of the buddy's invitation panel.
    std::size_t InvitePanelRefreshes(DWORD dwUin) {
        const GUID item = GuidOf(L"{76AD4523-CE6E-46DD-8C4F-404771495440}");
        std::size_t n = 0;
        for (const auto& update : Core().UpdateItems()) {
            DWORD dw = 0;
            // An update counts if it is for the panel and its bag names this buddy. Updates
            // without a bag or without "dwUin" are skipped, not taken as number 0.
            if (update.item == item && update.data && SUCCEEDED(update.data->GetDWord("dwUin", &dw)) && dw == dwUin) ++n;
        }
        return n;
    }
    static GUID GuidOf(LPCWSTR pszText) {
        GUID guid = GUID_NULL;
        com::ParseGuid(std::wstring(pszText), guid);
        return guid;
    }

    // The fixture keeps its own reference to each fake it offers, so tests can set answers and
    // read records directly instead of asking the host for the service.
    CJMComPtr<com::CComObjectNoLock<CFakeConfService>> spService;
    CJMComPtr<com::CComObjectNoLock<CConfChoresMgr>> spChores;
    CJMComPtr<com::CComObjectNoLock<CFakeBuddyEntry>> spBuddyEntry;
    CJMComPtr<com::CComObjectNoLock<CFakeDiscEntry>> spDiscEntry;
    CJMComPtr<com::CComObjectNoLock<CFakeGroupEntry>> spGroupEntry;
    CJMComPtr<com::CComObjectNoLock<CHostEventListener>> spHostEvents;
    CJMComPtr<com::CComObjectNoLock<CConfInvitePushExtEntry>> spEntry;
};

}  // namespace folio::test

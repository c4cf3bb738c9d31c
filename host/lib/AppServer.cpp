/*
 * Plays the application server by building reply bags for the plug-in's command jobs. An installed
 * handler logs each request, tells the invitation watcher where that applies, and then has Answer
 * choose the reply by job name. Replies about rooms draw on a table of running conferences that
 * callers fill through SetChatRoom. The table and the watcher are process-wide, each behind its
 * own mutex, and stay in place when the server is uninstalled.
 */
#include "AppServer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "InfoServer.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"

namespace host {

namespace {

constexpr LONG kReplyData = -2;
constexpr LONG kReplyTimeout = -5;

bool SetBytes(IJMData* pBag, LPCSTR pszKey, const BYTE* pData, DWORD dwSize) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || FAILED(spBuffer->SetData(pData, dwSize))) return false;
    return SUCCEEDED(pBag->SetBuffer(pszKey, spBuffer));
}

// Stores the characters without a terminating zero: "North" becomes a buffer of 5 bytes, and the
// reader has to go by its size.
bool SetText(IJMData* pBag, LPCSTR pszKey, const char* pszText) {
    return SetBytes(pBag, pszKey, reinterpret_cast<const BYTE*>(pszText), static_cast<DWORD>(std::strlen(pszText)));
}

bool AddIPv4Server(IJMArray* pServers, DWORD dwIP, WORD wPort, BOOL bTCP) {
    CJMComPtr<IJMData> spServer = Util::Data::NewData();
    if (!spServer) return false;
    spServer->SetDWord("dwIP", dwIP);
    spServer->SetWord("wPort", wPort);
    spServer->SetBool("bTCP", bTCP);
    return SUCCEEDED(pServers->AddData(spServer));
}

struct ChatRoom {
    DWORD dwRoomID = 0;
    DWORD dwAppType = 0;
    std::vector<ULONGLONG> members;
};

// Read and changed only with `lock` held.
struct ChatRooms {
    std::mutex lock;
    std::map<std::pair<DWORD, DWORD>, ChatRoom> rooms;  // (session type, account)
};

std::mutex& InviteWatcherLock() {
    static std::mutex lock;
    return lock;
}

// Hands out a reference to the shared watcher, so the caller must hold InviteWatcherLock while
// using it.
std::function<void(const calyx::sim::CsRequest&)>& InviteWatcher() {
    static auto* watcher = new std::function<void(const calyx::sim::CsRequest&)>;
    return *watcher;
}

ChatRooms& TheChatRooms() {
    static auto* rooms = new ChatRooms;  // never destroyed: read until the process ends
    return *rooms;
}

// Returns a copy, so the caller can read the members after the lock is gone. An unknown chat gives
// a default ChatRoom, whose room 0 stands for no conference.
ChatRoom FindChatRoom(DWORD dwSessionType, DWORD dwUin) {
    std::lock_guard<std::mutex> guard(TheChatRooms().lock);
    auto it = TheChatRooms().rooms.find({dwSessionType, dwUin});
    return it != TheChatRooms().rooms.end() ? it->second : ChatRoom{};
}

// The session type a room-id query names by its operation; 0 for another.
DWORD SessionTypeOfQuery(const std::string& op) {
    if (op == "QueryRoomID_Discuss") return 1;
    if (op == "QueryRoomID_Buddy") return 2;
    if (op == "QueryRoomID_Group") return 3;
    return 0;
}

// Turns a chat type into the session type that keys the room table: 0 and 2 give buddy (2), 1
// gives group (3), 3 gives discussion (1). The two numberings differ, so a chat type must not be
// used as a key directly.
DWORD SessionTypeOfChat(INT nChatType) {
    switch (nChatType) {
        case 0:
        case 2: return 2;
        case 1: return 3;
        case 3: return 1;
        default: return 0;
    }
}

// A chat without a conference is not an error here: the return code is still 0 and the room id is
// 0.
CJMComPtr<IJMData> RoomIdReply(const calyx::sim::CsRequest& request) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    if (!spReply) return nullptr;
    spReply->SetInt("nRetCode", 0);
    spReply->SetDWord("dwRoomID", FindChatRoom(SessionTypeOfQuery(request.op), request.dwUin).dwRoomID);
    return spReply;
}

CJMComPtr<IJMData> AppInfoReply(const calyx::sim::CsRequest& request) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spInfos;
    if (!spReply || FAILED(spReply->NewArray("arAppInfo", &spInfos)) || !spInfos) return nullptr;
    spReply->SetDWord("dwUin", request.dwUin);
    spReply->SetInt("nChatType", request.nChatType);
    const ChatRoom room = FindChatRoom(SessionTypeOfChat(request.nChatType), request.dwUin);
    // With no conference running, the reply keeps its empty "arAppInfo" array, so a reader finds
    // the array either way.
    if (room.dwRoomID == 0) return spReply;
    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    if (!spInfo) return spReply;
    // The information names the chat it is of, and the members in its room.
    spInfo->SetDWord("dwDiscUin", request.dwUin);
    spInfo->SetDWord("dwRoomID", room.dwRoomID);
    spInfo->SetDWord("dwAppType", room.dwAppType);
    // A room set without members still reports one user, and "arUin64" is then left out. With
    // three members the count is 3 and the array lists them.
    spInfo->SetDWord("dwUserNum", room.members.empty() ? 1 : static_cast<DWORD>(room.members.size()));
    CJMComPtr<IJMArray> spUins;
    if (!room.members.empty() && SUCCEEDED(spInfo->NewArray("arUin64", &spUins)) && spUins)
        for (ULONGLONG u64Uin : room.members) spUins->AddUInt64(u64Uin);
    spInfos->AddData(spInfo);
    return spReply;
}

// Repeats the seed's four bytes, lowest first, over 16 bytes and adds each position, modulo 256.
// Seed 30001 (0x7531) starts 31 76 02 03 35 7A 06 07 in hex. Different seeds give different keys,
// since the first four bytes determine the seed; RunningRoomOfKey depends on that.
std::array<BYTE, 16> KeyOf(DWORD dwSeed) {
    std::array<BYTE, 16> key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<BYTE>((dwSeed >> (8 * (i % 4))) + i);
    return key;
}

// The room of the running conference in the chat of a room request; 0 for none. A group's or
// a discussion's conference is found by the chat (relation type 2 names a discussion): whoever
// asks for a room in it, the invited user accepting included, is given the room that runs.
DWORD RunningRoomOfRequest(const calyx::sim::CsRequest& request) {
    // A join is left out because it already carries its room number.
    if (request.job != "AppCs0x01_0x02") return 0;
    if (request.op == "RequestBuddyRoom") return FindChatRoom(2, request.dwUin).dwRoomID;
    if (request.op == "RequestConfRoom") return FindChatRoom(request.dwRelationType == 2 ? 1 : 3, request.dwUin).dwRoomID;
    return 0;
}

}  // namespace

// Does not decode the key: it computes the key of each known room and compares. A key of another
// length matches nothing. SetChatRoom never stores room 0, so a result of 0 can only mean no
// match.
DWORD CAppServer::RunningRoomOfKey(const std::vector<BYTE>& key) {
    std::lock_guard<std::mutex> guard(TheChatRooms().lock);
    for (const auto& [chat, room] : TheChatRooms().rooms) {
        const std::array<BYTE, 16> roomKey = KeyOf(room.dwRoomID);
        if (key.size() == roomKey.size() && std::equal(key.begin(), key.end(), roomKey.begin())) return room.dwRoomID;
    }
    return 0;
}

CJMComPtr<IJMData> CAppServer::ConferenceReply(const calyx::sim::CsRequest& request, bool bNew,
                                               const AppServerOptions& options) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    if (!spReply) return nullptr;
    // A refusal carries just the code and a text, with no key or servers. It still travels as a
    // normal reply, unlike a timeout.
    if (options.nFailCode != 0) {
        spReply->SetInt("nRetCode", options.nFailCode);
        spReply->SetString("strRetMsg", L"refused by the application server");
        return spReply;
    }
    // The key names the chat (or the room joined) so that a join can be traced to its room; a
    // buddy's or group's request in a chat whose conference runs gets the key of that room.
    const DWORD dwRunningRoom = RunningRoomOfRequest(request);
    // Say room 5001 runs in group 30001. Creating there seeds the key with 5001, the same as
    // joining room 5001, so both lead to one room. With no conference running, creating seeds it
    // with 30001.
    const DWORD dwSeed = !bNew ? request.dwRoomID : dwRunningRoom != 0 ? dwRunningRoom : request.dwUin;
    const std::array<BYTE, 16> key = KeyOf(dwSeed);
    SetBytes(spReply, "bufKey", key.data(), static_cast<DWORD>(key.size()));

    CJMComPtr<IJMArray> spIPv4;
    if (SUCCEEDED(spReply->NewArray("arRoomServer", &spIPv4)) && spIPv4) {
        // One entry has "bTCP" off and the other on, so the plug-in gets a server of each kind.
        AddIPv4Server(spIPv4, 0x0A000001, 8000, FALSE);
        AddIPv4Server(spIPv4, 0x0A000002, 443, TRUE);
    }
    CJMComPtr<IJMArray> spIPv6;
    if (SUCCEEDED(spReply->NewArray("rpt_interface_addr", &spIPv6)) && spIPv6) {
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        if (spServer) {
            // The address goes in as 16 raw bytes in network order, not as text.
            const BYTE addr[16] = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
            SetBytes(spServer, "ipv6_addr", addr, sizeof addr);
            spServer->SetDWord("port", 8000);
            spServer->SetDWord("flag", 0);
            spIPv6->AddData(spServer);
        }
    }
    spReply->SetDWord("uint32_interface_net_type", options.dwNetType);
    // A reply to a join has no "cVideoMode" field at all.
    if (bNew) spReply->SetByte("cVideoMode", options.cVideoMode);
    SetText(spReply, "bytes_isp", "Example Net");
    SetText(spReply, "bytes_country", "Examplia");
    SetText(spReply, "bytes_province", "North");
    SetText(spReply, "bytes_city", "Harbour");
    return spReply;
}

calyx::sim::CsAnswer CAppServer::Answer(const calyx::sim::CsRequest& request, const AppServerOptions& options) {
    // The information server gets the first claim on a request. Describe asks in the same order,
    // so the log and the answer agree on who handled it.
    if (CInfoServer::Handles(request)) return CInfoServer::Answer(request);
    calyx::sim::CsAnswer answer;
    // Set before the job is looked at, so the branches below need to fill in only the reply, and
    // each answer gets the same delay.
    answer.bReply = true;
    answer.dwDelayMs = options.dwDelayMs;
    answer.nResult = kReplyData;
    if (request.job == "AppCs0xC1_0xC2") {
        answer.spReply = Util::Data::NewData();
        return answer;
    }
    if (request.job == "InfoCs0x30_0x31") {
        answer.spReply = RoomIdReply(request);
        return answer;
    }
    if (request.job == "AppCs0x360") {
        answer.spReply = AppInfoReply(request);
        return answer;
    }
    if (request.job == "AppCs0x103_0x104") {
        answer.spReply = Util::Data::NewData();
        return answer;
    }
    const bool bNew = request.job == "AppCs0x01_0x02";
    if (!bNew && request.job != "AppCs0x05_0x06") {
        answer.bReply = false;  // not this server's command: it stays unanswered
        return answer;
    }
    // Reached only for creating and joining; other jobs are answered even with bTimeout set. It is
    // tested before the reply is built, so it wins over nFailCode, and the answer has no reply
    // bag.
    if (options.bTimeout) {
        answer.nResult = kReplyTimeout;
        return answer;
    }
    answer.spReply = ConferenceReply(request, bNew, options);
    return answer;
}

std::string CAppServer::Describe(const calyx::sim::CsRequest& request) {
    if (CInfoServer::Handles(request)) return CInfoServer::Describe(request);
    std::string text = request.job + " " + request.op;
    // Returns early, so both numbers are shown even when they are 0; for the other jobs below,
    // zero fields are left out.
    if (request.job == "AppCs0x360") return text + " uin " + std::to_string(request.dwUin) + " chat type " +
                                             std::to_string(request.nChatType);
    if (request.dwUin != 0)
        text += " uin " + std::to_string(request.dwUin) + " (" + std::to_string(request.dwRelationType) + ", " +
                std::to_string(request.dwSubType) + ")";
    if (request.dwRoomID != 0) text += " room " + std::to_string(request.dwRoomID);
    if (request.dwOperation != 0) text += " operation " + std::to_string(request.dwOperation);
    if (request.job == "AppCs0x97_0x98") {
        const char* command = request.op == "AcceptInviteC2C"   ? "1"
                              : request.op == "RefuseInviteC2C" ? "2"
                              : request.op == "CancelInviteC2C" ? "3"
                                                                : nullptr;
        // Only the accept, refuse and cancel operations get this note; another operation of the
        // job is described without it.
        if (command != nullptr) text += std::string(" (embedded command ") + command + ")";
    }
    return text;
}

void CAppServer::Install(const AppServerOptions& options, CTimeline* pTimeline) {
    // The options are copied into the handler, so changing the caller's struct later has no
    // effect; a new Install is needed. The timeline is held as a bare pointer.
    calyx::sim::SetCsServer([options, pTimeline](const calyx::sim::CsRequest& request) {
        if (pTimeline != nullptr) pTimeline->Add("appserver", Describe(request));
        if (request.job == "AppCs0x103_0x104") {
            std::function<void(const calyx::sim::CsRequest&)> watcher;
            {
                std::lock_guard<std::mutex> guard(InviteWatcherLock());
                // The watcher is copied under the lock and called after it is released. It may
                // therefore call SetInviteWatcher itself, which would otherwise lock the same
                // non-recursive mutex twice.
                watcher = InviteWatcher();
            }
            // Runs before the answer is built, so a room the watcher sets is already in the table
            // by then.
            if (watcher) watcher(request);
        }
        return Answer(request, options);
    });
}

// Takes effect from the next invitation; a copy the handler has already taken still runs.
void CAppServer::SetInviteWatcher(std::function<void(const calyx::sim::CsRequest&)> watcher) {
    std::lock_guard<std::mutex> guard(InviteWatcherLock());
    InviteWatcher() = std::move(watcher);
}

void CAppServer::Uninstall() { calyx::sim::SetCsServer(nullptr); }

void CAppServer::SetChatRoom(DWORD dwSessionType, DWORD dwUin, DWORD dwRoomID, DWORD dwAppType,
                             std::vector<ULONGLONG> members) {
    std::lock_guard<std::mutex> guard(TheChatRooms().lock);
    // Forgetting a chat that was never set does nothing. Any other room number replaces the whole
    // entry, members included, so a call without members empties the earlier list.
    if (dwRoomID == 0)
        TheChatRooms().rooms.erase({dwSessionType, dwUin});
    else
        TheChatRooms().rooms[{dwSessionType, dwUin}] = {dwRoomID, dwAppType, std::move(members)};
}

void CAppServer::ClearChatRooms() {
    std::lock_guard<std::mutex> guard(TheChatRooms().lock);
    TheChatRooms().rooms.clear();
}

}  // namespace host

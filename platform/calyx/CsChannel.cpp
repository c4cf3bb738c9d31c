/*
 * Keeps one process-wide list of requests and settles each pending one once, as Answered or
 * Dropped, unless the list is cleared first. SendCsRequest consults the installed server, files a
 * record under a fresh key and may post a reply; DeliverCsReply posts one later. Both paths end in
 * Deliver, which looks the key up again when its task runs, so a drop or a clear in between
 * silences the reply. One mutex guards the list, the key counter and the server; servers and
 * listeners are called with it released.
 */
#include "calyx/CsChannel.h"

#include "calyx/CsJobBase.h"

#include <map>
#include <mutex>
#include <utility>

#include "quillon/MessageLoop.h"

namespace {

using calyx::sim::CsRequest;

struct Record {
    CsRequest request;
    CJMComPtr<IJMCallbackKey> spCallback;  // held while pending
    bool bDeliveryPosted = false;
};

struct Channel {
    std::mutex lock;
    DWORD dwLastKey = 0;
    std::vector<Record> records;  // in sending order
    calyx::sim::CsServer server;

    // The caller holds `lock`, and the pointer is good only while it does, since a later push_back
    // can move the records. Key 0 is refused because every unsent request is stored with it: a
    // look-up of 0 would otherwise return the first of those.
    Record* FindLocked(DWORD dwKey) {
        if (dwKey == 0) return nullptr;
        for (Record& r : records)
            if (r.request.dwKey == dwKey) return &r;
        return nullptr;
    }
};

// Never destroyed: a reply posted late still finds its channel.
Channel& TheChannel() {
    static auto* channel = new Channel;
    return *channel;
}

// Runs on the UI loop: the reply of `dwKey`, unless it was dropped meanwhile.
void Deliver(DWORD dwKey, LONG nResult, CJMComPtr<IJMData> spReply) {
    Channel& channel = TheChannel();
    CJMComPtr<IJMCallbackKey> spCallback;
    {
        std::lock_guard<std::mutex> guard(channel.lock);
        Record* record = channel.FindLocked(dwKey);
        // Two replies can be posted for one key: the first to run makes the state Answered, and
        // the second stops here.
        if (record == nullptr || record->request.state != CsRequest::State::Pending) return;
        record->request.state = CsRequest::State::Answered;
        record->request.nResult = nResult;
        spCallback = std::move(record->spCallback);
    }
    // The listener may delete the job or send new requests: nothing of the channel is held.
    spCallback->OnCallback(nResult, dwKey, spReply);
}

bool PostDelivery(DWORD dwKey, LONG nResult, IJMData* pReply, DWORD dwDelayMs) {
    Quillon::MessageLoop* loop = Quillon::MessageLoop::Current();
    if (loop == nullptr) return false;
    loop->PostDelayedTask([dwKey, nResult, spReply = CJMComPtr<IJMData>(pReply)] { Deliver(dwKey, nResult, spReply); },
                          dwDelayMs);
    return true;
}

}  // namespace

namespace calyx::detail {

DWORD SendCsRequest(CsRequest request, IJMCallbackKey* pCallback) {
    Channel& channel = TheChannel();
    calyx::sim::CsServer server;
    {
        std::lock_guard<std::mutex> guard(channel.lock);
        // Copied so that the server runs unlocked: it may call CsRequests or send another request,
        // and taking this non-recursive mutex twice on one thread would deadlock.
        server = channel.server;
    }
    calyx::sim::CsAnswer answer;
    request.dwKey = 0;
    request.state = CsRequest::State::Pending;
    // The server sees key 0, as a key is given only once the sending is settled. Without a server
    // the default answer stands: sent, no reply, so the request stays Pending.
    if (server) answer = server(request);
    if (pCallback == nullptr) answer.bSend = false;

    DWORD dwKey = 0;
    {
        std::lock_guard<std::mutex> guard(channel.lock);
        if (answer.bSend) {
            dwKey = ++channel.dwLastKey;
            // Zero means "not sent", so a wrapped counter skips it: after 0xFFFFFFFF the first
            // increment gives 0 and this one gives 1.
            if (dwKey == 0) dwKey = ++channel.dwLastKey;
            request.dwKey = dwKey;
        } else {
            request.state = CsRequest::State::NotSent;
        }
        channel.records.push_back({std::move(request), answer.bSend ? pCallback : nullptr, false});
    }
    // Posted after the record is filed, because Deliver ignores a key it can't find.
    if (dwKey != 0 && answer.bReply) PostDelivery(dwKey, answer.nResult, answer.spReply, answer.dwDelayMs);
    return dwKey;
}

void DropCsRequest(DWORD dwKey) {
    Channel& channel = TheChannel();
    CJMComPtr<IJMCallbackKey> spCallback;  // released after the lock
    std::lock_guard<std::mutex> guard(channel.lock);
    Record* record = channel.FindLocked(dwKey);
    if (record == nullptr || record->request.state != CsRequest::State::Pending) return;
    record->request.state = CsRequest::State::Dropped;
    spCallback = std::move(record->spCallback);
}

// A failed send leaves both `keys` and *pdwCookie untouched.
HRESULT SendJobRequest(CsRequest request, IJMCallbackKey* pCallback, DWORD* pdwCookie, std::vector<DWORD>& keys) {
    const DWORD dwKey = SendCsRequest(std::move(request), pCallback);
    if (dwKey == 0) return E_FAIL;
    keys.push_back(dwKey);
    if (pdwCookie != nullptr) *pdwCookie = dwKey;
    return S_OK;
}

// Keys of answered requests are still in the list and are passed over: with {3, 4} and 3 already
// answered, only 4 turns Dropped.
void DropJobRequests(std::vector<DWORD>& keys) {
    for (DWORD dwKey : keys) DropCsRequest(dwKey);
    keys.clear();
}

std::vector<BYTE> BytesOfBuffer(IJMBuffer* pBuffer) {
    if (pBuffer == nullptr) return {};
    const BYTE* p = pBuffer->GetData();
    const DWORD n = pBuffer->GetSize();
    return p != nullptr && n != 0 ? std::vector<BYTE>(p, p + n) : std::vector<BYTE>{};
}

}  // namespace calyx::detail

namespace calyx::sim {

void SetCsServer(CsServer server) {
    Channel& channel = TheChannel();
    // Declared before the guard, so it is destroyed after the unlock; destructors of the old
    // server's captures can then use the channel.
    CsServer old;
    std::lock_guard<std::mutex> guard(channel.lock);
    old = std::exchange(channel.server, std::move(server));
}

std::vector<CsRequest> CsRequests() {
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> guard(channel.lock);
    std::vector<CsRequest> out;
    for (const Record& r : channel.records) out.push_back(r.request);
    return out;
}

CJMComPtr<IJMCallbackKey> PendingCsCallback(DWORD dwKey) {
    Channel& channel = TheChannel();
    std::lock_guard<std::mutex> guard(channel.lock);
    Record* record = channel.FindLocked(dwKey);
    if (record == nullptr || record->request.state != CsRequest::State::Pending) return nullptr;
    return record->spCallback;
}

// The key counter is not reset, so a late reply can't hit a newer request: if 5 was the last key,
// the next request gets 6 and a posted Deliver for 5 finds nothing.
void ClearCsRequests() {
    Channel& channel = TheChannel();
    std::vector<Record> dropped;  // their listeners are released after the lock
    std::lock_guard<std::mutex> guard(channel.lock);
    dropped.swap(channel.records);
}

bool DeliverCsReply(DWORD dwKey, LONG nResult, IJMData* pReply, DWORD dwDelayMs) {
    {
        Channel& channel = TheChannel();
        std::lock_guard<std::mutex> guard(channel.lock);
        Record* record = channel.FindLocked(dwKey);
        // An early answer for the caller only: true means the reply was posted, and Deliver checks
        // the state again when it runs.
        if (record == nullptr || record->request.state != CsRequest::State::Pending) return false;
    }
    return PostDelivery(dwKey, nResult, pReply, dwDelayMs);
}

}  // namespace calyx::sim

namespace calyx {

CCsJobBase::~CCsJobBase() { detail::DropJobRequests(m_keys); }

}  // namespace calyx

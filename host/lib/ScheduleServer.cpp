/*
 * Answers the plug-in's 0x394 commands inside the process. The constructor hooks an observer into
 * the simulated command sender; it picks out the 0x394 sends and passes their index, op and
 * conference to OnSend. OnSend records the request and reads or trims the bookings under the lock,
 * builds the reply outside it, and posts the answer to the loop under the same index. Steps find
 * the object through Current(), so it must exist before a booking is added.
 */
#include "ScheduleServer.h"

#include <string>

#include "Cs0x394.h"
#include "Timeline.h"
#include "hearth/DataUtil.h"
#include "keelson/CsProtoSenderSim.h"
#include "quillon/TaskFactory.h"

namespace host {

namespace {

// The server constructed last; not owned, and not guarded by m_lock.
CScheduleServer* g_pCurrent = nullptr;

// Gives 0 for a null object and for a key that GetDWord does not fill in.
DWORD DWordOf(IJMData* pData, LPCSTR key) {
    DWORD dw = 0;
    if (pData != nullptr) pData->GetDWord(key, &dw);
    return dw;
}

}  // namespace

CScheduleServer::CScheduleServer(CTimeline* pTimeline, DWORD dwDelayMs) : m_pTimeline(pTimeline), m_dwDelayMs(dwDelayMs) {
    g_pCurrent = this;
    // The observer is registered under this, the key the destructor uses to take it away.
    keelson::sim::SetCsProtoSendObserver(this, [this](std::size_t index, const keelson::sim::CsProtoSend& send) {
        WORD wCmd = 0;
        if (!send.spRequest || FAILED(send.spRequest->GetWord(Cs0x394::kKeyCmdNo, &wCmd)) || wCmd != Cs0x394::kCmdNo)
            return;
        OnSend(index, DWordOf(send.spRequest, Cs0x394::kKeyOpType), DWordOf(send.spRequest, Cs0x394::kKeyConfId));
    });
}

CScheduleServer::~CScheduleServer() {
    // The observer captures this, so it goes before the members it would use.
    keelson::sim::SetCsProtoSendObserver(this, nullptr);
    // The sender's records hold the plug-in's reply sinks: they go before the library does.
    keelson::sim::ClearCsProtoSends();
    // A server constructed later may have taken the place; it stays current then.
    if (g_pCurrent == this) g_pCurrent = nullptr;
}

CScheduleServer* CScheduleServer::Current() { return g_pCurrent; }

void CScheduleServer::AddBooking(const ScheduleBooking& booking) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (ScheduleBooking& b : m_bookings) {
        if (b.dwConfId == booking.dwConfId) {
            b = booking;
            return;
        }
    }
    m_bookings.push_back(booking);
}

std::vector<ScheduleRequest> CScheduleServer::Requests() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

void CScheduleServer::OnSend(std::size_t index, DWORD dwOpType, DWORD dwConfId) {
    std::vector<ScheduleBooking> bookings;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_requests.push_back({dwOpType, dwConfId});
        // Copied so that the reply is built without holding the lock.
        if (dwOpType == Cs0x394::kOpRequestConfList) bookings = m_bookings;
        // A booking whose conference has been held leaves the list.
        if (dwOpType == Cs0x394::kOpConfEnded)
            std::erase_if(m_bookings, [dwConfId](const ScheduleBooking& b) { return b.dwConfId == dwConfId; });
    }
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    // The request stays recorded, but gets neither an answer nor a timeline entry.
    if (!spReply) return;
    spReply->SetWord(Cs0x394::kKeyCmdNo, Cs0x394::kCmdNo);
    spReply->SetDWord(Cs0x394::kKeyRetCode, 0);
    spReply->SetDWord(Cs0x394::kKeyOpType, dwOpType);
    spReply->SetString(Cs0x394::kKeyErrorInfo, L"");
    std::string text;
    if (dwOpType == Cs0x394::kOpRequestConfList) {
        CJMComPtr<IJMArray> spConfs;
        spReply->NewArray(Cs0x394::kKeyConfs, &spConfs);
        for (const ScheduleBooking& b : bookings) {
            CJMComPtr<IJMData> spConf = Util::Data::NewData();
            spConf->SetDWord(Cs0x394::kKeyConfId, b.dwConfId);
            spConf->SetDWord(Cs0x394::kKeyBeginTime, b.dwStartTime);
            spConf->SetDWord(Cs0x394::kKeyEndTime, b.dwEndTime);
            spConf->SetUInt64(Cs0x394::kKeyOwnerUin, b.dwOwnerUin);
            if (spConfs) spConfs->AddData(spConf);
        }
        text = "the booking list: " + std::to_string(bookings.size()) + " booking(s)";
    } else if (dwOpType == Cs0x394::kOpConfStarted) {
        text = "the conference of " + std::to_string(dwConfId) + " started";
    } else if (dwOpType == Cs0x394::kOpConfEnded) {
        text = "the conference of " + std::to_string(dwConfId) + " ended; its booking is closed";
    } else {
        text = "op " + std::to_string(dwOpType);
    }
    if (m_pTimeline != nullptr) m_pTimeline->Add("schedule", "0x394 op " + std::to_string(dwOpType) + ": " + text);
    // The task holds its own reference to the reply and does not use this server.
    Quillon::PostTaskToLoop([index, spReply] { keelson::sim::AnswerCsProtoSend(index, spReply); }, m_dwDelayMs);
}

}  // namespace host

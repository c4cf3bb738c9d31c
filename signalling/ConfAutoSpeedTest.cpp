/*
 * Measures round trip time and packet loss for a list of servers and reports the figures. Start
 * asks for the task; its reply fills m_pTask and one record per server, and TestCurrentServer
 * opens a room for the server at m_nIndex. From there a timer sends the packets one by one while
 * OnTestSpeedResult collects their outcomes, and the last outcome moves on to the next server.
 * When no server is left, Finish builds the results and sends the report. m_records and
 * m_pTask->servers run in parallel, so one index must fit both.
 */
#include "signalling/ConfAutoSpeedTest.h"

#include <new>

#include "ConfSessionID.h"
#include "base/FolioLog.h"
#include "calyx/InfoCs0xd2_0xd3.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"
#include "keelson/GroupCode.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfAutoSpeedTest";
// Result code with which the two server replies carry data. The -2 in OnTestSpeedResult is a
// packet outcome and has nothing to do with it.
constexpr LONG kReplyData = -2;

// With cb 0 the buffer is returned without data set; the result is null when the buffer cannot be
// created.
CJMComPtr<IJMBuffer> BufferOf(const BYTE* pData, DWORD cb) {
    CJMComPtr<IJMBuffer> spBuffer;
    if (Util::Data::CreateJMBuffer(&spBuffer) && spBuffer && cb != 0) spBuffer->SetData(pData, cb);
    return spBuffer;
}

}  // namespace

CConfAutoSpeedTest::CConfAutoSpeedTest() {
    m_spRequestCallback->BindOnCallback(&CConfAutoSpeedTest::OnTestIPSpeedReply);
    m_spReportCallback->BindOnCallback(&CConfAutoSpeedTest::OnReportReply);
    m_spSendTimer->BindOnTimer(&CConfAutoSpeedTest::OnSendTimer);
    m_spPacketCallback->BindOnTestSpeedResult(&CConfAutoSpeedTest::OnTestSpeedResult);
}

CConfAutoSpeedTest::~CConfAutoSpeedTest() {
    // The timer and callbacks are bound to methods of this object, so they are taken down before
    // the members go, and the request job is released after its callback.
    m_spSendTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spPacketCallback.Teardown();
    m_spRequestCallback.Teardown();
    m_spReportCallback.Teardown();
    m_pRequestJob.reset();
}

// Shared by the request and the report, so both describe the same session. A group is sent by its
// code with types 10 and 1, a discussion by its number unchanged with types 1 and 2. Start must
// have stored the number and session type first.
void CConfAutoSpeedTest::FillRelation(IJMData* pBag) const {
    const bool bGroup = m_wSessionType == kSessionGroup;
    pBag->SetDWord("dwGroupUin", bGroup ? Util::Group::GetCodeByUin(m_dwGroupUin) : m_dwGroupUin);
    pBag->SetWord("wBussType", bGroup ? 10 : 1);
    pBag->SetWord("wAuthType", bGroup ? 1 : 2);
}

HRESULT CConfAutoSpeedTest::Start(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    // A second start during a test succeeds without effect: its data is not read and the first
    // test goes on.
    if (m_bRunning) {
        FOLIO_AVLOG(2, kTag, L"自动测速正在进行");
        return S_OK;
    }
    DWORD dwGroupUin = 0;
    WORD wSessionType = 0;
    pData->GetDWord("dwGroupUin", &dwGroupUin);
    pData->GetWord("wSessionType", &wSessionType);
    // Checked before the members are written, so a refused session type leaves the previous values
    // alone.
    if (wSessionType != kSessionDiscuss && wSessionType != kSessionGroup) return E_FAIL;
    m_dwGroupUin = dwGroupUin;
    m_wSessionType = wSessionType;

    CJMComPtr<IJMBuffer> spReverse;
    pData->GetBuffer("buffReverse", &spReverse);
    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    if (!spRequest) return E_OUTOFMEMORY;
    spRequest->SetWord("wSupportTaskType", 1);
    FillRelation(spRequest);
    spRequest->SetDWord("dwSdkAppid", 0);
    spRequest->SetByte("cClientType", 1);
    const DWORD cbReverse = spReverse ? spReverse->GetSize() : 0;
    spRequest->SetWord("wReverseLen", static_cast<WORD>(cbReverse));
    // Without a reverse buffer the length is sent as 0 and the buffer field is left out.
    if (spReverse) spRequest->SetBuffer("buffReverse", spReverse);

    // The nothrow form returns null on lack of memory, which the next check depends on. An earlier
    // job is released here.
    m_pRequestJob.reset(new (std::nothrow) InfoCs0xd0_0xd1::CCsJob);
    if (!m_pRequestJob) return E_OUTOFMEMORY;
    if (FAILED(m_pRequestJob->TestIPSpeed(spRequest, m_spRequestCallback, nullptr))) {
        FOLIO_AVLOG(3, kTag, L"Start, TestIPSpeed failed, dwGroupUin[%lu], wSessionType[%u], wReverseLen[%lu]",
                    dwGroupUin, wSessionType, cbReverse);
        return E_FAIL;
    }
    // Set only once the request is out, so a failed start does not block the next one.
    m_bRunning = TRUE;
    return S_OK;
}

// Only lowers the flag. The timer is still registered until the next tick of OnSendTimer sees the
// flag and erases it instead of sending.
HRESULT CConfAutoSpeedTest::Stop() {
    if (m_bRunning) {
        m_bRunning = FALSE;
        FOLIO_AVLOG(2, kTag, L"主动停止测速");
    }
    return S_OK;
}

HRESULT CConfAutoSpeedTest::OnTestIPSpeedReply(LONG nResult, DWORD, IJMData* pReply) {
    FOLIO_AVLOG(2, kTag, L"Info测速请求回包 Result : %d ", nResult);
    if (pReply == nullptr) return E_FAIL;
    // Any other result ends the test and lets Start be called again.
    if (nResult != kReplyData) {
        m_bRunning = FALSE;
        return E_FAIL;
    }
    StartTest(pReply);
    return S_OK;
}

void CConfAutoSpeedTest::StartTest(IJMData* pReply) {
    auto pTask = std::make_unique<tagSpeedTestTask>();
    ReadSpeedTestTask(pReply, *pTask);
    FOLIO_AVLOG(2, kTag, L"Info测速请求回包 IPNum : %u  Interval : %u  TimeOut : %u  SendPkgNum : %u  PkgLen : %u  BufSize : %u",
                pTask->dwServersInReply, pTask->dwInterval, pTask->dwTimeOut, pTask->dwSendPkgNum, pTask->dwPkgLen,
                static_cast<DWORD>(pTask->pkg.size()));
    for (std::size_t i = 0; i < pTask->servers.size(); ++i) {
        const tagSpeedTestServer& s = pTask->servers[i];
        FOLIO_AVLOG(2, kTag, L"Info测速请求回包 IPindex : %d InterfaceIP : %u  Port : %u  cIdcId : %u  cIsp : %u ",
                    static_cast<int>(i), s.dwInterfaceIP, s.wInterfacePort, s.cIdcId, s.cIsp);
    }
    // Fresh records drop the counts and keys of an earlier run. Each server gets the same packet
    // count from the task.
    m_records.assign(pTask->servers.size(), tagSpeedTestIPStat());
    for (tagSpeedTestIPStat& record : m_records) record.dwSendCount = pTask->dwSendPkgNum;
    // The move empties pTask, so the logging and the records above have to come before it.
    m_pTask = std::move(pTask);
    m_nIndex = 0;
    TestCurrentServer();
}

// Releases the sender before its room is closed. Calling it with no room open does nothing.
void CConfAutoSpeedTest::CloseRoom() {
    m_spSender = nullptr;
    if (m_spRoom) {
        m_spRoom->Close(0, 0);
        m_spRoom = nullptr;
    }
}

void CConfAutoSpeedTest::TestCurrentServer() {
    // A server without packets is done at once.
    while (m_nIndex < m_records.size() && m_records[m_nIndex].dwSendCount == 0) ++m_nIndex;
    if (m_nIndex >= m_records.size()) {
        Finish();
        return;
    }
    // The previous server's room is closed first, so one room is open at a time and m_spRoom is
    // null when CreateTestRoom fills it.
    CloseRoom();
    const tagSpeedTestServer& server = m_pTask->servers[m_nIndex];
    CJMComPtr<IUnknown> spObject;
    CJMComPtr<IAVGTestSpeedMgr> spMgr;
    if (SUCCEEDED(AVCommon::API::GetSingletonObj(com::IidOf<IAVGTestSpeedMgr>(), &spObject)))
        spMgr = com::QueryTo<IAVGTestSpeedMgr>(spObject.p());
    CJMComPtr<IJMData> spServer = Util::Data::NewData();
    if (spServer) {
        spServer->SetDWord("dwIP", server.dwInterfaceIP);
        spServer->SetWord("wPort", server.wInterfacePort);
        spServer->SetBool("bTCP", FALSE);
    }
    // A failure here ends the whole run, not just this server: Finish is not called, so servers
    // measured before it are not reported either.
    if (!spMgr || !spServer || FAILED(spMgr->CreateTestRoom(spServer, &m_spRoom)) || !m_spRoom ||
        FAILED(m_spRoom->GetSender(&m_spSender)) || !m_spSender) {
        FOLIO_AVLOG(3, kTag, L"创建测速房间失败，停止测速");
        CloseRoom();
        m_bRunning = FALSE;
        return;
    }
    // Erased before it is set again, so moving to another server does not leave a second timer
    // running.
    JMTimer::EraseTimerCallback(m_spSendTimer, kSendTimer);
    JMTimer::SetInterval(m_pTask->dwInterval, m_spSendTimer, kSendTimer);
}

// Sends at most one packet per tick. After the last packet the timer keeps ticking idly until the
// next server resets it or Finish erases it.
HRESULT CConfAutoSpeedTest::OnSendTimer(DWORD) {
    if (!m_pTask) return E_FAIL;
    if (!m_bRunning) {
        JMTimer::EraseTimerCallback(m_spSendTimer, kSendTimer);
        return S_OK;
    }
    if (m_nIndex >= m_records.size() || !m_spSender) return E_FAIL;
    tagSpeedTestIPStat& record = m_records[m_nIndex];
    if (record.dwSentCount >= record.dwSendCount) return S_OK;  // the answers are awaited
    DWORD dwKey = 0;
    if (!m_spSender->SendPacket(m_pTask->pkg.data(), static_cast<DWORD>(m_pTask->pkg.size()), m_pTask->dwTimeOut,
                                m_spPacketCallback, &dwKey)) {
        // A failed send is not counted, so the next tick tries the same packet again.
        FOLIO_AVLOG(3, kTag, L"Int发送测速包失败");
        return S_OK;
    }
    const ULONGLONG u64Now = Util::Time::GetTickCount64();
    // The key is known only after SendPacket returns. OnTestSpeedResult accepts just the keys
    // noted here and takes the send time from the same record.
    record.sentKeys.insert(dwKey);
    record.sendTimes[dwKey] = u64Now;
    ++record.dwSentCount;
    const DWORD dwIP = m_pTask->servers[m_nIndex].dwInterfaceIP;
    FOLIO_AVLOG(2, kTag, L"Int发送测速包 TestIP - [%lu][%s] , PkgNum - [%lu], SendTime - [%I64d], key - [%lu]", dwIP,
                Util::Network::IPToString(dwIP).GetString(), record.dwSentCount, static_cast<LONGLONG>(u64Now), dwKey);
    return S_OK;
}

HRESULT CConfAutoSpeedTest::OnTestSpeedResult(DWORD dwKey, INT nResult) {
    if (!m_pTask || m_nIndex >= m_records.size()) return S_OK;
    tagSpeedTestIPStat& record = m_records[m_nIndex];
    // This drops late outcomes of an earlier server, whose keys are in another record.
    if (record.sentKeys.count(dwKey) == 0) return S_OK;  // not a packet of the current server
    ++record.dwCallbackCount;
    const DWORD dwIP = m_pTask->servers[m_nIndex].dwInterfaceIP;
    // -1 and -2 count as lost and 0 as answered. Another value raises only the callback count, so
    // it adds neither a loss nor a time.
    if (nResult == -1 || nResult == -2) {
        ++record.dwLostCount;
        FOLIO_AVLOG(2, kTag, L"Int测速包回包失败或超时 InterfaceIP : %u, key : %u", dwIP, dwKey);
    } else if (nResult == 0) {
        const ULONGLONG u64Now = Util::Time::GetTickCount64();
        const ULONGLONG u64Rtt = u64Now - record.sendTimes[dwKey];
        record.answerTimes[dwKey] = u64Now;
        record.rttSamples[dwKey] = u64Rtt;
        FOLIO_AVLOG(2, kTag, L"Int测速包回包 InterfaceIP : %u, key : %u, RTT : %I64u", dwIP, dwKey, u64Rtt);
    }
    // The server is done when outcomes, not sends, reach the planned count, so lost packets also
    // move the test forward.
    if (record.dwCallbackCount < record.dwSendCount) return S_OK;

    FOLIO_AVLOG(2, kTag,
                L"Int测速包收到回包 当前IP测速完成 SendPkgNum : %u , HasSendPkgNum : %u, CallBakPkgNum : %u, HasLostPkgNum : %u",
                record.dwSendCount, record.dwSentCount, record.dwCallbackCount, record.dwLostCount);
    ULONGLONG u64Sum = 0;
    for (const auto& [key, rtt] : record.rttSamples) u64Sum += rtt;
    // The average covers answered packets only, the loss rate all planned ones. With 4 packets,
    // times of 30, 40 and 50 and one loss, the average is 120 / 3 = 40 and the rate 1 / 4 = 0.25.
    // If none was answered the average is 0, so it has to be read together with the loss rate.
    record.dwAvgRtt = record.rttSamples.empty() ? 0 : static_cast<DWORD>(u64Sum / record.rttSamples.size());
    record.dLossRate = static_cast<double>(record.dwLostCount) / static_cast<double>(record.dwSendCount);
    // The index must advance first, because TestCurrentServer works on whatever it points to.
    ++m_nIndex;
    TestCurrentServer();
    return S_OK;
}

void CConfAutoSpeedTest::Finish() {
    JMTimer::EraseTimerCallback(m_spSendTimer, kSendTimer);
    if (m_records.empty()) {
        // Nothing to test: no room, no timer, no report.
        FOLIO_AVLOG(2, kTag, L"Int测速任务没有服务器");
        return;
    }
    CJMComPtr<IJMArray> spResults;
    CJMComPtr<IJMArray> spReportServers;
    // From here to the end of the loop, a failed allocation gives up without a report and leaves
    // m_spResults as it was.
    if (!Util::Data::CreateJMArray(&spResults) || !Util::Data::CreateJMArray(&spReportServers)) return;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const tagSpeedTestIPStat& record = m_records[i];
        const tagSpeedTestServer& server = m_pTask->servers[i];
        CJMComPtr<IJMData> spResult = Util::Data::NewData();
        CJMComPtr<IJMData> spEntry = Util::Data::NewData();
        if (!spResult || !spEntry) return;
        spResult->SetDWord("dwInterfaceIP", server.dwInterfaceIP);
        spResult->SetDWord("dwAvgRtt", record.dwAvgRtt);
        spResult->SetDWord("dwLostPkgNum", record.dwLostCount);
        spResult->SetDouble("dLostPkgRate", record.dLossRate);
        spResult->SetDWord("cIdcId", server.cIdcId);
        spResult->SetDWord("cIsp", server.cIsp);
        spResults->AddData(spResult);
        // Adding 0.5 before the cast rounds the percentage: 2 lost of 3 gives 66.67 + 0.5 and is
        // logged as 67.
        FOLIO_AVLOG(2, kTag, L"Int测速完成!  ip:%u  丢包率:%u 延时:%u", server.dwInterfaceIP,
                    static_cast<DWORD>(record.dLossRate * 100.0 + 0.5), record.dwAvgRtt);

        // The counts that were really sent.
        spEntry->SetDWord("dwInterfaceIP", server.dwInterfaceIP);
        spEntry->SetWord("wInterfacePort", server.wInterfacePort);
        spEntry->SetByte("cIdcId", server.cIdcId);
        spEntry->SetByte("cIsp", server.cIsp);
        spEntry->SetDWord("dwClientIp", m_pTask->dwClientIp);
        spEntry->SetDWord("dwSendPkgNum", record.dwSentCount);
        // Received means not lost: 10 sent with 1 lost gives 9.
        spEntry->SetDWord("dwRecvPkgNum", record.dwSentCount - record.dwLostCount);
        spEntry->SetDWord("dwDelay", record.dwAvgRtt);
        spEntry->SetDWord("dwSpeed", 0);
        spEntry->SetBuffer("buffTracertText", BufferOf(nullptr, 0));
        spReportServers->AddData(spEntry);
    }
    // Stored before the report is built, so the results remain available even when the report
    // cannot be sent.
    m_spResults = spResults;

    CJMComPtr<IJMData> spReport = Util::Data::NewData();
    if (!spReport) return;
    spReport->SetByte("cClientType", 1);
    spReport->SetByte("cTaskType", 1);
    FillRelation(spReport);
    spReport->SetDWord("dwSdkAppid", 0);
    spReport->SetDWord("dwInterval", m_pTask->dwInterval);
    spReport->SetArray("arrIPInfo", spReportServers);
    spReport->SetBuffer("bufReserve", BufferOf(nullptr, 0));
    spReport->SetWord("wReserve", 0);
    InfoCs0xd2_0xd3::CCsJob reportJob;
    if (FAILED(reportJob.SendIPPingInfo(spReport, m_spReportCallback, nullptr)))
        FOLIO_AVLOG(3, kTag, L"Info测速结果上报失败");
}

// The reply is only logged. A code of 0 also appears when no data came, so it has meaning only
// beside an nResult of kReplyData.
HRESULT CConfAutoSpeedTest::OnReportReply(LONG nResult, DWORD, IJMData* pReply) {
    WORD wRetCode = 0;
    if (nResult == kReplyData && pReply != nullptr) pReply->GetWord("wRetCode", &wRetCode);
    FOLIO_AVLOG(2, kTag, L"Info测速结果上报回包 nResult : %d RetCode : %u ", nResult, wRetCode);
    return S_OK;
}

// CConfAutoSpeedTest: for a discussion or group conference, asks the info server for a speed
// test task (0xd0/0xd1), sends the task's test packets to each interface server in turn
// through the audio/video library's speed-test manager, and reports each server's round-trip
// time and packet loss (0xd2/0xd3). A finished test stays marked running until Stop.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "IConfAutoSpeedTest.h"
#include "base/JMTimerCallback.h"
#include "base/ListenerAdapter.h"
#include "base/adapters/JMCallbackKey.h"
#include "calyx/InfoCs0xd0_0xd1.h"
#include "calyx/TestSpeed.h"
#include "com/ComObject.h"
#include "hearth/JMCore.h"
#include "signalling/SpeedTestTask.h"

FOLIO_DEFINE_GUID(CLSID_ConfAutoSpeedTest, "{05DF5173-195E-436A-8607-BB531C25843F}");

FOLIO_ADAPTER_KIND(CAVGTestSpeedCallback, IAVGTestSpeedCallback, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnTestSpeedResult, (DWORD dwKey, INT nResult), (dwKey, nResult))
};
FOLIO_ADAPTER_PTR(CAVGTestSpeedCallback);

// What one interface server's test came to.
struct tagSpeedTestIPStat {
    DWORD dwSendCount = 0;
    DWORD dwLostCount = 0;
    DWORD dwCallbackCount = 0;
    DWORD dwSentCount = 0;
    DWORD dwAvgRtt = 0;
    std::set<DWORD> sentKeys;
    std::map<DWORD, ULONGLONG> sendTimes;
    std::map<DWORD, ULONGLONG> answerTimes;
    std::map<DWORD, ULONGLONG> rttSamples;
    double dLossRate = 0;
};

class CConfAutoSpeedTest : public com::CComObjectRootEx,
                           public IConfAutoSpeedTest,
                           public com::IDispatchImpl<IJMComponent> {
public:
    CConfAutoSpeedTest();
    ~CConfAutoSpeedTest();
    CConfAutoSpeedTest(const CConfAutoSpeedTest&) = delete;
    CConfAutoSpeedTest& operator=(const CConfAutoSpeedTest&) = delete;

    FOLIO_COM_MAP(CConfAutoSpeedTest, IConfAutoSpeedTest, IJMComponent, com::Via<IDispatch, IJMComponent>)

    // IJMComponent: nothing to do.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }

    // IConfAutoSpeedTest
    HRESULT STDMETHODCALLTYPE Start(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Stop() override;

    HRESULT OnTestIPSpeedReply(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT OnReportReply(LONG nResult, DWORD dwKey, IJMData* pReply);
    HRESULT OnSendTimer(DWORD dwTimerId);
    HRESULT OnTestSpeedResult(DWORD dwKey, INT nResult);

    // The results of the last finished test, one bag a server.
    CJMComPtr<IJMArray> LastResults() const { return m_spResults; }

private:
    static constexpr DWORD kSendTimer = 0;

    void StartTest(IJMData* pReply);
    // Tests the server at the index; servers without packets are done at once; past the last,
    // the test finishes.
    void TestCurrentServer();
    void CloseRoom();
    void Finish();
    void FillRelation(IJMData* pBag) const;

    BOOL m_bRunning = FALSE;
    CJMCallbackKeyPtr<CConfAutoSpeedTest> m_spRequestCallback{this};
    CJMCallbackKeyPtr<CConfAutoSpeedTest> m_spReportCallback{this};
    CJMTimerCallbackPtr<CConfAutoSpeedTest> m_spSendTimer{this};
    CAVGTestSpeedCallbackPtr<CConfAutoSpeedTest> m_spPacketCallback{this};
    std::unique_ptr<InfoCs0xd0_0xd1::CCsJob> m_pRequestJob;
    std::unique_ptr<tagSpeedTestTask> m_pTask;
    std::size_t m_nIndex = 0;
    std::vector<tagSpeedTestIPStat> m_records;  // one a server of the task, in its order
    CJMComPtr<IAVGTestSpeedRoom> m_spRoom;
    CJMComPtr<IAVGTestSpeedSender> m_spSender;
    DWORD m_dwGroupUin = 0;
    WORD m_wSessionType = 0;
    CJMComPtr<IJMArray> m_spResults;
};

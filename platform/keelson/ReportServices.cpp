/*
 * Provides three host services whose answers are fixed when they are made: real-time reports, the
 * own public address and network statistics. The report service runs the caller's codec over the
 * bag, appends the outcome to a list shared by the whole process and then tells the observer. The
 * list and the observer sit behind one lock, while the preset answers live in each service object.
 * The New... functions build the objects through MakeService, which passes their arguments to Set.
 */
#include <mutex>

#include "com/ComObject.h"
#include "hearth/CmdCodecSim.h"
#include "keelson/BagCopy.h"
#include "keelson/ReportServicesSim.h"

namespace {

std::mutex g_lock;
std::vector<keelson::sim::RealTimeReportRecord> g_reports;
std::function<void(const keelson::sim::RealTimeReportRecord&)> g_observer;

class CCsRealTimeReportService : public com::CComObjectRootEx, public ICsRealTimeReportService {
public:
    FOLIO_COM_MAP(CCsRealTimeReportService, ICsRealTimeReportService)

    void Set(HRESULT hr) { m_hrAnswer = hr; }

    HRESULT STDMETHODCALLTYPE CsRealTimeReportData(DWORD dwReportId, IJMData* pData, ICmdCodec* pCodec) override {
        keelson::sim::RealTimeReportRecord record;
        record.reportId = dwReportId;
        // The bag is copied before the codec runs, so the record shows it as the caller passed it
        // in.
        record.spData = keelson::CopyBag(pData);
        // A call without a codec or a bag still leaves a record, with E_POINTER as both the
        // encoding result and the answer.
        if (pCodec == nullptr || pData == nullptr) {
            record.hrEncode = E_POINTER;
        } else {
            CJMComPtr<IJMBuffer> spBytes;
            record.hrEncode = pCodec->CodeJMData(pData, &spBytes);
            // Read after CodeJMData and whatever its result, so a failed encoding still shows the
            // fields the codec lists.
            record.fields = hearth::sim::CodedFields(pCodec);
            if (SUCCEEDED(record.hrEncode) && spBytes && spBytes->GetData() != nullptr)
                record.bytes.assign(reinterpret_cast<const char*>(spBytes->GetData()), spBytes->GetSize());
        }
        // A codec failure outranks the preset answer: with E_FAIL from the codec and S_OK preset,
        // the caller gets E_FAIL.
        record.hrAnswer = FAILED(record.hrEncode) ? record.hrEncode : m_hrAnswer;
        std::function<void(const keelson::sim::RealTimeReportRecord&)> observer;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            g_reports.push_back(record);
            // The observer is copied under the lock and called after it is released. It may
            // therefore call RealTimeReports or ClearRealTimeReports itself; under the held lock
            // that would block, as std::mutex is not recursive.
            observer = g_observer;
        }
        if (observer) observer(record);
        return record.hrAnswer;
    }

private:
    HRESULT m_hrAnswer = S_OK;
};

class CSelfPublicAddrService : public com::CComObjectRootEx, public ISelfPublicAddrService {
public:
    FOLIO_COM_MAP(CSelfPublicAddrService, ISelfPublicAddrService)

    void Set(DWORD dwIP, WORD wPort, HRESULT hr) {
        m_dwIP = dwIP;
        m_wPort = wPort;
        m_hrAnswer = hr;
    }

    HRESULT STDMETHODCALLTYPE GetSelfPublicAddr(DWORD* pdwIP, WORD* pwPort) override {
        if (pdwIP == nullptr || pwPort == nullptr) return E_POINTER;
        // On a preset failure both outputs keep what the caller had in them.
        if (FAILED(m_hrAnswer)) return m_hrAnswer;
        *pdwIP = m_dwIP;
        *pwPort = m_wPort;
        return S_OK;
    }

private:
    DWORD m_dwIP = 0;
    WORD m_wPort = 0;
    HRESULT m_hrAnswer = S_OK;
};

class CNetStatisticsService : public com::CComObjectRootEx, public INetStatisticsService {
public:
    FOLIO_COM_MAP(CNetStatisticsService, INetStatisticsService)

    void Set(IJMData* pStatistics) { m_spStatistics = pStatistics; }

    HRESULT STDMETHODCALLTYPE GetNetStatistics(IJMData** ppStatistics) override {
        if (ppStatistics == nullptr) return E_POINTER;
        *ppStatistics = nullptr;
        // The output is already null here, so a service without statistics gives E_FAIL and no
        // bag. Otherwise the temporary pointer takes a reference of its own and Detach passes it
        // to the caller, who must release it.
        if (!m_spStatistics) return E_FAIL;
        *ppStatistics = CJMComPtr<IJMData>(m_spStatistics).Detach();
        return S_OK;
    }

private:
    CJMComPtr<IJMData> m_spStatistics;
};

// Makes a service of type T and hands the arguments to its Set, so T needs a Set that takes them.
// The result is null when the object can't be made.
template <class T, class... Args>
CJMComPtr<IUnknown> MakeService(Args&&... args) {
    CJMComPtr<com::CComObjectNoLock<T>> spService;
    if (FAILED(com::MakeObject(spService))) return {};
    spService->Set(std::forward<Args>(args)...);
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewCsRealTimeReportService(HRESULT hrAnswer) {
    return MakeService<CCsRealTimeReportService>(hrAnswer);
}

std::vector<RealTimeReportRecord> RealTimeReports() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_reports;
}

void ClearRealTimeReports() {
    // Declared before the guard and so destroyed after it: the old records, and the bags they
    // refer to, are released once the lock is free.
    std::vector<RealTimeReportRecord> gone;
    std::lock_guard<std::mutex> guard(g_lock);
    gone.swap(g_reports);
}

void SetRealTimeReportObserver(std::function<void(const RealTimeReportRecord&)> observer) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_observer = std::move(observer);
}

CJMComPtr<IUnknown> NewSelfPublicAddrService(DWORD dwIP, WORD wPort, HRESULT hrAnswer) {
    return MakeService<CSelfPublicAddrService>(dwIP, wPort, hrAnswer);
}

CJMComPtr<IUnknown> NewNetStatisticsService(IJMData* pStatistics) {
    return MakeService<CNetStatisticsService>(pStatistics);
}

}  // namespace keelson::sim

/*
 * Simulates file downloads without fetching anything: DownloadFile logs the request, then reports
 * the outcome chosen beforehand with SetCscDownloadAnswer. The answer, the log and the key counter
 * live in one process-wide world behind a mutex, so every manager object shares them.
 * Configuration calls go through to a second manager that each object obtains when it is built. An
 * answer must be set before the download it is meant for, since DownloadFile takes its own copy at
 * the call.
 */
#include "calyx/CscMgr.h"

#include <mutex>
#include <utility>

#include "calyx/CscMgrSim.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/HostMgrsSim.h"
#include "quillon/MainLoop.h"

namespace {

struct CscWorld {
    std::mutex lock;
    calyx::sim::CscDownloadAnswer answer;
    std::vector<calyx::sim::CscDownload> downloads;
    DWORD nextKey = 0;
};

CscWorld& World() {
    static auto* world = new CscWorld;  // never destroyed: read until the process ends
    return *world;
}

CJMStringW Field(IJMData* pData, LPCSTR key) {
    CJMStringW text;
    Util::Data::GetJMDataStr(pData, key, text);
    return text;
}

// The downloads are this library's; the configuration data and its sinks are the
// configuration manager's of keelson (keelson/HostMgrsSim.h), which this one forwards to.
class CCscMgr : public com::CComObjectRootEx, public CSCMgr {
public:
    FOLIO_COM_MAP(CCscMgr, CSCMgr)

    HRESULT STDMETHODCALLTYPE GetCurrentConfigData(DWORD* pdwConfigId, IJMData** ppData) override {
        // Like the two sink calls below, this fails with E_FAIL when no configuration manager was
        // obtained.
        return m_spConfig ? m_spConfig->GetCurrentConfigData(pdwConfigId, ppData) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE AddCSCMiscSink(DWORD dwConfigId, IAppCSCMiscSink* pSink) override {
        return m_spConfig ? m_spConfig->AddCSCMiscSink(dwConfigId, pSink) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE RemoveCSCMiscSink(DWORD dwConfigId, IAppCSCMiscSink* pSink) override {
        return m_spConfig ? m_spConfig->RemoveCSCMiscSink(dwConfigId, pSink) : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE DownloadFile(IJMData* pRequest, IAppCSCDownloadSink* pSink) override {
        if (pRequest == nullptr) return E_INVALIDARG;
        std::wstring request;
        // The order here fixes the order of the logged lines, so name "a.zip" gives "name=a.zip"
        // as the second one. The keys are plain ASCII, which lets them be widened character by
        // character.
        for (LPCSTR key : {"category", "name", "zipmd5", "url", "isfile", "downloadfolder"}) {
            request += std::wstring(key, key + std::char_traits<char>::length(key)) + L"=" + Field(pRequest, key).str() +
                       L"\n";
        }
        calyx::sim::CscDownloadAnswer answer;
        DWORD dwKey = 0;
        std::wstring file;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            answer = World().answer;
            // A refused download uses up no key and leaves `file` empty, but it is still logged
            // below.
            if (!answer.bRefused) {
                dwKey = ++World().nextKey;
                // The two fields are joined as they are, with no separator added: "C:\tmp\" and
                // "a.zip" give "C:\tmp\a.zip", while "C:\tmp" would give "C:\tmpa.zip".
                if (answer.bSuccess) file = Field(pRequest, "downloadfolder").str() + Field(pRequest, "name").str();
            }
            World().downloads.push_back({request, file});
        }
        if (answer.bRefused) return E_FAIL;
        CJMComPtr<IAppCSCDownloadSink> spSink(pSink);
        // Captures everything by value, because it may run long after this call has returned; the
        // captured pointer keeps the sink alive until then. A failed download reports a bag
        // without "downloadfile".
        auto done = [spSink, dwKey, answer, file] {
            CJMComPtr<IJMData> spReply = Util::Data::NewData();
            if (spReply && answer.bSuccess) spReply->SetString("downloadfile", file.c_str());
            if (spSink) spSink->OnDownloadComplete(answer.bSuccess ? TRUE : FALSE, dwKey, spReply);
        };
        Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
        // Without a main loop the sink is called before DownloadFile returns and the delay is
        // ignored. The lock is already released, so the sink may start another download.
        if (pLoop == nullptr)
            done();
        else
            pLoop->PostDelayedTask(std::move(done), answer.dwDelayMs);
        return S_OK;
    }

private:
    const CJMComPtr<CSCMgr> m_spConfig = com::QueryTo<CSCMgr>(keelson::sim::NewCSCMgr().p());
};

}  // namespace

namespace Util::Calyx {

DWORD GetSelfUin() { return Util::Contact::GetSelfUin(); }

}  // namespace Util::Calyx

namespace calyx::sim {

CJMComPtr<IUnknown> NewCscMgr() {
    CJMComPtr<com::CComObjectNoLock<CCscMgr>> mgr;
    com::MakeObject(mgr);
    return mgr ? CJMComPtr<IUnknown>(mgr->GetUnknown()) : CJMComPtr<IUnknown>();
}

void SetCscDownloadAnswer(const CscDownloadAnswer& answer) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().answer = answer;
}

std::vector<CscDownload> CscDownloads() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().downloads;
}

void ResetCscMgr() {
    std::lock_guard<std::mutex> guard(World().lock);
    // Back to the defaults: success after 200 ms. The key counter goes on, so keys from before the
    // reset are not handed out again.
    World().answer = {};
    World().downloads.clear();
}

}  // namespace calyx::sim

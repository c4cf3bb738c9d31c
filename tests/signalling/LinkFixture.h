// The world of the link jobs and flows in a test: the own account 10001, the host's discussion
// and remark managers and server-configuration manager, the links' web service on loopback
// (with the login information), a recording conference service, and a recorder of job results.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ConfStubs.h"
#include "HostFixture.h"
#include "IConfJobSink.h"
#include "LinkWebService.h"
#include "WebServiceKit.h"
#include "base/ConfJobSinkAdapter.h"
#include "calyx/CscMgr.h"
#include "calyx/CscMgrSim.h"
#include "hearth/DataUtil.h"
#include "hearth/HttpSim.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "tiller/sim.h"
#include "win/sim.h"

namespace folio::test {

constexpr DWORD kSelfUin = 10001;

inline CJMComPtr<IJMData> TextBag(std::initializer_list<std::pair<const char*, const wchar_t*>> texts) {
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    for (const auto& [key, text] : texts) bag->SetString(key, text);
    return bag;
}

// A session whose state the test sets.
class CStateSession : public CConfSessionStub {
public:
    DWORD dwState = 0;
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = dwState;
        return S_OK;
    }
};

// What the flows ask of the conference service, recorded; its answers are the test's.
class CRecordingConfService : public CConfServiceStub {
public:
    struct Start {
        DWORD dwUin;
        DWORD dwType;
        DWORD dwStartType;
        bool bWithParam;
        friend bool operator==(const Start&, const Start&) = default;
    };
    bool bRoomReady = true;        // CreateSession gives a session
    HRESULT hrStart = S_OK;        // what StartSession answers
    CJMComPtr<com::CComObjectNoLock<CStateSession>> spSession;
    std::vector<Start> starts;

    CRecordingConfService() { com::MakeObject(spSession); }
    HRESULT STDMETHODCALLTYPE CreateSession(DWORD, LONG, IConfSession** ppSession, BOOL* pbCreated) override {
        if (pbCreated != nullptr) *pbCreated = FALSE;
        if (!bRoomReady) return E_FAIL;
        *ppSession = spSession.p();
        (*ppSession)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData*,
                                           CConfParam* pParam) override {
        starts.push_back({csid.dwUin, csid.dwType, eStartType, pParam != nullptr});
        return hrStart;
    }
};

// The results a job sink received, as "OnJoinDiscResult(0, 40001)" and the like.
class CResultRecorder {
public:
    CResultRecorder() {
        m_spSink->BindOnJoinDiscResult(&CResultRecorder::OnJoinDiscResult);
        m_spSink->BindOnStartConf(&CResultRecorder::OnStartConf);
        m_spSink->BindOnGetDiscTickByDiscId(&CResultRecorder::OnGetDiscTickByDiscId);
        m_spSink->BindOnFeedBack(&CResultRecorder::OnFeedBack);
        m_spSink->BindOnGetConfIdByDiscId(&CResultRecorder::OnGetConfIdByDiscId);
        m_spSink->BindOnUploadMemberName(&CResultRecorder::OnUploadMemberName);
        m_spSink->BindOnGetMemberName(&CResultRecorder::OnGetMemberName);
        m_spSink->BindOnGetHRConfInfo(&CResultRecorder::OnGetHRConfInfo);
        m_spSink->BindOnGetConfRoomID(&CResultRecorder::OnGetConfRoomID);
    }
    ~CResultRecorder() { m_spSink.Teardown(); }
    CResultRecorder(const CResultRecorder&) = delete;
    CResultRecorder& operator=(const CResultRecorder&) = delete;

    IConfJobSink* Sink() { return m_spSink; }
    std::vector<std::string> results;

private:
    HRESULT Add(std::string text) {
        results.push_back(std::move(text));
        return S_OK;
    }
    static std::string Text(const CJMStringW* p) { return p != nullptr ? hearth::WideToUtf8(p->str()) : "(null)"; }
    HRESULT OnJoinDiscResult(VPCConfJobResult r, DWORD d) {
        return Add("OnJoinDiscResult(" + std::to_string(r) + ", " + std::to_string(d) + ")");
    }
    HRESULT OnStartConf(VPCConfJobResult r) { return Add("OnStartConf(" + std::to_string(r) + ")"); }
    HRESULT OnGetDiscTickByDiscId(VPCConfJobResult r, const CJMStringW* t) {
        return Add("OnGetDiscTickByDiscId(" + std::to_string(r) + ", " + Text(t) + ")");
    }
    HRESULT OnFeedBack(VPCConfJobResult r) { return Add("OnFeedBack(" + std::to_string(r) + ")"); }
    HRESULT OnGetConfIdByDiscId(VPCConfJobResult r, ULONGLONG d, ULONGLONG c, ULONGLONG p) {
        return Add("OnGetConfIdByDiscId(" + std::to_string(r) + ", " + std::to_string(d) + ", " + std::to_string(c) +
                   ", " + std::to_string(p) + ")");
    }
    HRESULT OnUploadMemberName(VPCConfJobResult r) { return Add("OnUploadMemberName(" + std::to_string(r) + ")"); }
    HRESULT OnGetMemberName(VPCConfJobResult r, ULONGLONG d, ULONGLONG u, const CJMStringW& n, DWORD f) {
        return Add("OnGetMemberName(" + std::to_string(r) + ", " + std::to_string(d) + ", " + std::to_string(u) + ", " +
                   hearth::WideToUtf8(n.str()) + ", " + std::to_string(f) + ")");
    }
    HRESULT OnGetHRConfInfo(VPCConfJobResult r, ULONGLONG d) {
        return Add("OnGetHRConfInfo(" + std::to_string(r) + ", " + std::to_string(d) + ")");
    }
    HRESULT OnGetConfRoomID(VPCConfJobResult r, ULONGLONG u, DWORD t, DWORD room) {
        return Add("OnGetConfRoomID(" + std::to_string(r) + ", " + std::to_string(u) + ", " + std::to_string(t) + ", " +
                   std::to_string(room) + ")");
    }

    CConfJobSinkPtr<CResultRecorder> m_spSink{this};
};

class LinkFixture : public testkit::HostFixture {
protected:
    LinkFixture() {
        keelson::sim::Reset();
        keelson::sim::SetSelfUin(kSelfUin);
        keelson::sim::ClearSyncReports();
        calyx::sim::ResetCscMgr();
        tiller::sim::Reset();
        win::sim::ResetWindows();
        links.PointPluginAt(L"Folio");
        hearth::sim::SetString(L"Folio", L"CF_UNNAME_Discuss", L"Unnamed discussion");
        for (const auto& [id, text] : kTemplates) hearth::sim::SetString(L"Folio", id, text);
        Core().RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
        Core().RegisterService(com::IidOf<IDiscussRemarkMgr>(), keelson::sim::NewDiscussRemarkMgr());
        Core().RegisterService(com::IidOf<CSCMgr>(), calyx::sim::NewCscMgr());
        com::MakeObject(spService);
        Core().RegisterService(com::IidOf<IConfService>(), spService->GetUnknown());
    }
    // Every job a test left under way runs to its end (a job owns itself until it delivers).
    ~LinkFixture() override {
        links.Server().HoldReplies(false);
        for (int i = 0; i < 40; ++i) {
            Settle();
            Advance(1000);
        }
        Settle();
        EXPECT_TRUE(testkit::WebServiceKit::WaitForHttpWorkers());
        Core().Shutdown();
        keelson::sim::Reset();
        keelson::sim::ClearSyncReports();
        calyx::sim::ResetCscMgr();
        tiller::sim::Reset();
        win::sim::ResetWindows();
        hearth::sim::ClearStringTables();
    }

    // The steps reported so far ("op_name"), in order.
    static std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const CJMComPtr<IJMData>& record : keelson::sim::SyncReports()) {
            CJMStringW name;
            Util::Data::GetJMDataStr(record, "op_name", name);
            steps.push_back(hearth::WideToUtf8(name.str()));
        }
        return steps;
    }
    // The requests the web service received on `path`.
    std::vector<host::WebRequest> Requests(const std::string& path) {
        std::vector<host::WebRequest> out;
        for (const host::WebRequest& r : links.Server().Requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    // Runs the loop until `done`, waiting for the HTTP client's threads in between.
    bool Pump(const std::function<bool()>& done) { return web.PumpUntil(done); }
    // Runs the loop until no HTTP request is under way and nothing more falls due now.
    void Settle() {
        for (int i = 0; i < 50; ++i) {
            RunUntilIdle();
            if (hearth::sim::HttpWorkersRunning() == 0) {
                RunUntilIdle();
                if (hearth::sim::HttpWorkersRunning() == 0) return;
            }
            testkit::WebServiceKit::WaitForHttpWorkers();
        }
    }

    static constexpr std::pair<const wchar_t*, const wchar_t*> kTemplates[] = {
        {L"CONFERENCE_URL_PLUGIN_NOTIFY_Create",
         L"$HOST$/cgi-bin/conf/notify_create?feedkey=$feedkey$&ret=$ret$&disuin=$disuin$&ticket=$ticket$"},
        {L"CONFERENCE_URL_PLUGIN_NOTIFY_Join", L"$HOST$/cgi-bin/conf/notify_join?feedkey=$feedkey$&ret=$ret$&disuin=$disuin$"},
        {L"CONFERENCE_URL_PLUGIN_GetConfId", L"$HOST$/cgi-bin/conf/getconfid?discid=$discid$"},
        {L"CONFERENCE_URL_PLUGIN_GetHRConfInfo", L"$HOST$/cgi-bin/conf/gethrconfinfo?discid=$discid$"},
        {L"CONFERENCE_URL_PLUGIN_GetMemberName", L"$HOST$/cgi-bin/conf/getmembername?uin=$uin$&discid=$discid$"},
        {L"CONFERENCE_URL_PLUGIN_GetVKNName", L"$HOST$/cgi-bin/conf/getvknname"},
        {L"CONFERENCE_URL_PLUGIN_UploadMemberName",
         L"$HOST$/cgi-bin/conf/uploadmembername?uin=$uin$&discid=$discid$&stask=$stask$&name=$name$"},
        {L"CONFERENCE_URL_PLUGIN_GetDiscSig", L"$HOST$/cgi-bin/conf/getdiscsig?ticket=$ticket$"},
        {L"CONFERENCE_URL_PLUGIN_GetDiscSigNew", L"$HOST$/cgi-bin/conf/getdiscsignew?ticket=$ticket$"},
    };

    testkit::WebServiceKit web{*this};  // the login information and the web key
    host::CLinkWebService links;        // the service every address points at
    CJMComPtr<com::CComObjectNoLock<CRecordingConfService>> spService;
};

}  // namespace folio::test

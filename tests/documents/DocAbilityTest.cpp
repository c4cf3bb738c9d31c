// The document-share ability and its manager: the numbered requests, the export-and-upload
// pipeline over the storage and file-transfer services (fakes here), and the download
// pipeline that feeds the ranged stream from the loopback web service.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FolioAbility.h"
#include "WebServiceKit.h"
#include "base/CoreUtil.h"
#include "base/Md5.h"
#include "documents/PageFileKit.h"
#include "documents/ability/HttpDocTlvAbility.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/sim.h"
#include "keelson/FileTransfer.h"
#include "keelson/sim.h"
#include "office/sim.h"
#include "win/ThreadSim.h"

namespace {

using folio::test::Bytes;

constexpr DWORD kSelf = 123456;
// The fake storage hands out this id for every scan. The events the tests raise carry it back, and
// a different id stands for somebody else's task.
constexpr ULONGLONG kTask = 77;

// A storage service that only writes down what it is asked. It never raises an event by itself, so
// a pipeline stays at its stage until the test sends the progress or end event, which makes the
// order of the stages fully controllable.
class CFakeFileStore : public com::CComObjectRootEx, public IJMFileStoreExt {
public:
    FOLIO_COM_MAP(CFakeFileStore, IJMFileStoreExt)
    struct Call {
        std::wstring op;
        std::wstring file;
        std::wstring fileId;  // of an upload's parameters
    };
    HRESULT STDMETHODCALLTYPE ScanFile(BSTR bsFile, DWORD, IJMData* pResult) override {
        calls.push_back({L"ScanFile", bsFile, L""});
        // The pipeline gets its task id from this field and later uses it to tell its own events
        // from others.
        if (pResult != nullptr) pResult->SetUInt64("n64TaskId", kTask);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopScanFile(BSTR bsFile, DWORD, IJMData*) override {
        calls.push_back({L"StopScanFile", bsFile, L""});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UploadFile(BSTR bsFile, IJMData* pParam, IJMData*) override {
        CJMBSTR id;
        if (pParam != nullptr) pParam->GetString("strFileId", &id);
        calls.push_back({L"UploadFile", bsFile, id.m_str != nullptr ? id.m_str : L""});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopUploadFile(BSTR bsFile, DWORD, IJMData*) override {
        calls.push_back({L"StopUploadFile", bsFile, L""});
        return S_OK;
    }
    std::vector<Call> calls;
};

// The file-transfer service works the same way: it records the request ids and answers at once
// with the accept flags. The address and key that would come from a server are supplied by the
// tests through OnUploadBegin and OnDownloadBegin, which need the recorded id.
class CFakeFileTrans : public com::CComObjectRootEx, public IGVideoFileTrans {
public:
    FOLIO_COM_MAP(CFakeFileTrans, IGVideoFileTrans)
    BOOL STDMETHODCALLTYPE RequestUploadData(DWORD dwRequestId, BSTR, ULONGLONG u64Size, BSTR bsMd5, BSTR, DWORD dwGroupUin,
                                             DWORD) override {
        uploads.push_back(dwRequestId);
        uploadSize = u64Size;
        uploadMd5 = bsMd5 != nullptr ? bsMd5 : L"";
        uploadGroup = dwGroupUin;
        return acceptUpload;
    }
    BOOL STDMETHODCALLTYPE RequestDownloadData(DWORD dwRequestId, BSTR, DWORD, DWORD) override {
        downloads.push_back(dwRequestId);
        return acceptDownload;
    }
    std::vector<DWORD> uploads;
    std::vector<DWORD> downloads;
    ULONGLONG uploadSize = 0;
    std::wstring uploadMd5;
    DWORD uploadGroup = 0;
    // Setting one of these to FALSE makes the service turn down the next request on the spot,
    // before any event.
    BOOL acceptUpload = TRUE;
    BOOL acceptDownload = TRUE;
};

template <class T>
CJMComPtr<com::CComObjectNoLock<T>> Make() {
    CJMComPtr<com::CComObjectNoLock<T>> p;
    com::MakeObject(p);
    return p;
}

CJMComPtr<IJMData> NewBag() {
    CJMComPtr<IJMData> bag;
    Util::Data::CreateJMData(&bag);
    return bag;
}

// A null bag, a missing field and a null string all come back as empty text, so a comparison in a
// test never touches a null pointer, but cannot tell the three apart either.
std::wstring StringIn(IJMData* bag, const char* key) {
    CJMBSTR bs;
    if (bag == nullptr || FAILED(bag->GetString(key, &bs)) || bs.m_str == nullptr) return L"";
    return bs.m_str;
}

// The fixture puts the fakes in the place of the real services, before any ability exists, and
// points the temporary folder at the test's own directory, so the page files of exports and
// downloads can be looked up on disk.
class DocAbilityTest : public folio::test::PageFileFixture {
protected:
    DocAbilityTest() {
        keelson::sim::SetSelfUin(kSelf);
        office::sim::Reset();
        office::sim::SetInstalled(true);
        hearth::sim::SetPathAlias(L"UserSysWinTemp", m_temp.WPath());
        Core().RegisterExtension(com::IidOf<IJMFileStoreExt>(), GUID_NULL, nullptr, m_store->GetUnknown());
        Core().RegisterService(com::IidOf<IGVideoFileTrans>(), m_trans->GetUnknown());
        hearth::sim::SetString(CoreGetPluginName().GetString(), L"URL_Folio_DownloadFile",
                               L"http://$HOST$:$PORT$$DOWNLOADURL$");
    }
    ~DocAbilityTest() override {
        // The order matters: the ability is let go first, then its HTTP workers and threads are
        // waited for, and only then are the emulated office program and the host core taken away,
        // since a running worker could still need them.
        if (m_ability) m_ability->Release();
        folio::testkit::WebServiceKit::WaitForHttpWorkers();
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        office::sim::Reset();
        Core().Shutdown();
    }

    CHttpDocTlvAbility* Ability() {
        // The ability is made on first use, so a test that gets its ability from the manager does
        // not create a second one. The fixture's destructor releases it.
        if (m_ability == nullptr) m_ability = new CHttpDocTlvAbility;
        return m_ability;
    }
    // A presentation on disk that the program opens with that many slides.
    std::wstring Deck(const std::string& name = "deck.pptx", int slides = 3) {
        // The three bytes only make the file exist. The slides come from what the emulated program
        // is told about this path. Calling it again with the same name gives the same path, which
        // is how a test asks about an upload by its source.
        folio::test::WriteBytes(m_work.File(name), {1, 2, 3});
        office::sim::AddPresentationFile(m_work.WFile(name), {720, 540, 1, slides});
        return m_work.WFile(name);
    }
    // Runs the export on its worker and both deliveries.
    void Settle() {
        // One pass is not enough: a message starts the worker, and what the worker delivers is
        // handled only in a later pass, after the time has moved on. The ASSERT leaves just this
        // method when it fails, so the tests go on to check for the scanned file.
        for (int i = 0; i < 4; ++i) {
            RunUntilIdle();
            ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
            Advance(100);
        }
    }
    template <class F>
    void RaiseStore(LPCWSTR method, F call) {
        Broadcast<IJMFileStoreEventExt>(method, call);
    }
    template <class F>
    void RaiseTrans(LPCWSTR method, F call) {
        Broadcast<IGVideoFileTransEventExt>(method, call);
    }
    // Returns the values of the progress reports in the order they came, leaving out the final
    // one, whose value is a result code and not a percentage.
    std::vector<DWORD> Progress(folio::test::RecordingSinkPtr& sink) {
        std::vector<DWORD> values;
        for (const auto& r : sink->Reports())
            if (!r.complete) values.push_back(r.dwValue);
        return values;
    }
    std::wstring ScannedFile() const {
        // Only the first scan is returned, so a test that runs a second pipeline has to clear the
        // recorded calls before it.
        for (const auto& call : m_store->calls)
            if (call.op == L"ScanFile") return call.file;
        return L"";
    }

    CJMComPtr<com::CComObjectNoLock<CFakeFileStore>> m_store = Make<CFakeFileStore>();
    CJMComPtr<com::CComObjectNoLock<CFakeFileTrans>> m_trans = Make<CFakeFileTrans>();
    CHttpDocTlvAbility* m_ability = nullptr;
};

TEST_F(DocAbilityTest, TheManagerSharesOneAbilityAndMakesNewOnesOnRequest) {
    CJMComPtr<ICommonAbilityMgr> mgr;
    ASSERT_EQ(CoreInterface()->CreateObject(CLSID_CommonAbilityMgr, com::IidOf<ICommonAbilityMgr>(), mgr.ppv()), S_OK);
    CJMComPtr<IFolioAbilityLogic> a;
    CJMComPtr<IFolioAbilityLogic> b;
    ASSERT_EQ(mgr->GetAbility(&a, nullptr), S_OK);
    ASSERT_EQ(mgr->GetAbility(&b, nullptr), S_OK);
    EXPECT_EQ(a.p(), b.p());
    // This raw pointer takes no reference. It only makes the out-parameter nonzero, and the
    // manager must refuse it, because overwriting it would lose the object it points to.
    IFolioAbilityLogic* held = a.p();
    EXPECT_EQ(mgr->GetAbility(&held, nullptr), E_FAIL) << "an out-parameter that holds an object";
    EXPECT_EQ(mgr->GetAbility(nullptr, nullptr), E_FAIL);
    CJMComPtr<IJMData> fresh = NewBag();
    // Only this flag in the bag asks for a separate object. The two calls above pass no bag and
    // share one.
    fresh->SetBool("bNewInstance", TRUE);
    CJMComPtr<IFolioAbilityLogic> c;
    ASSERT_EQ(mgr->GetAbility(&c, fresh), S_OK);
    EXPECT_NE(c.p(), a.p());
    // The ability answers both of its identifiers with itself.
    CJMComPtr<IUnknown> second;
    EXPECT_EQ(a->QueryInterface(IID_FolioAbilityLogic2, second.ppv()), S_OK);
    EXPECT_TRUE(com::QueryTo<CommonShare::Tlv::Doc::Http::IHttpDocTlv>(a.p()));

    auto provider = com::QueryTo<IJMExtensionProvider>(mgr.p());
    ASSERT_TRUE(provider);
    CJMComPtr<IUnknown> listener;
    // The manager implements this interface itself but does not offer it as an extension. The
    // failed call leaves the pointer empty for the next one.
    EXPECT_EQ(provider->GetExtension(com::IidOf<ICommonAbilityMgr>(), GUID_NULL, nullptr, &listener), E_NOINTERFACE);
    ASSERT_EQ(provider->GetExtension(com::IidOf<IFolioExt>(), GUID_NULL, nullptr, &listener), S_OK);
    auto ext = com::QueryTo<IFolioExt>(listener.p());
    ASSERT_TRUE(ext);
    struct Case {
        DWORD type, number;
        HRESULT hr;
    };
    // The number has to be 1, and the type has to lie inside the range whose ends 1 and 4 are
    // accepted. 0 and 5 fall just outside, and the last row fails by its number alone.
    for (const Case& c : {Case{1, 1, S_OK}, Case{4, 1, S_OK}, Case{5, 1, E_FAIL}, Case{0, 1, E_FAIL}, Case{2, 2, E_FAIL}}) {
        CJMComPtr<IFolioAbilityLogic> got;
        EXPECT_EQ(ext->QuerySpecialLogic(c.type, c.number, &got, nullptr), c.hr) << c.type << "/" << c.number;
        if (c.hr == S_OK) {
            // The special logic is the manager's shared ability, not one made for the caller.
            EXPECT_EQ(got.p(), a.p());
        }
    }
}

TEST_F(DocAbilityTest, RequestsCheckTheirNumberAndBag) {
    // The bag is valid here, so the refusal can only be due to the number.
    for (DWORD id : {0u, 10u}) EXPECT_EQ(Ability()->Invoke(id, NewBag()), E_FAIL) << id;
    // These requests read or fill their bag and cannot do without one. Disposing and prestarting
    // are left out because they accept null, as the checks further down show.
    for (DWORD id : {1u, 3u, 4u, 5u, 6u, 7u, 8u}) EXPECT_EQ(Ability()->Invoke(id, nullptr), E_FAIL) << id;
    EXPECT_EQ(Ability()->Invoke(kAbilityDispose, nullptr), S_OK);

    CJMComPtr<IJMData> bag = NewBag();
    bag->SetString("strSrc", L"/nowhere/deck.pptx");
    EXPECT_EQ(Ability()->Invoke(kAbilityGetFileState, bag), S_OK);
    // HasField answers S_FALSE for a field that is not there. An unknown source is therefore no
    // error, and the caller has to look for the field rather than at the return code.
    EXPECT_EQ(bag->HasField("bUploading"), S_FALSE) << "no record: the bag stays as it was";

    CJMComPtr<IJMData> version = NewBag();
    EXPECT_EQ(Ability()->Invoke(kAbilityGetPowerpointVersion, version), S_OK);
    double dbl = 0;
    version->GetDouble("dblVersion", &dbl);
    EXPECT_EQ(dbl, 16.0);
    CJMComPtr<IJMData> types = NewBag();
    EXPECT_EQ(Ability()->Invoke(kAbilityGetSupportedFileTypes, types), S_OK);
    EXPECT_NE(StringIn(types, "strSupportedFileTypes").find(L"*.ppt;"), std::wstring::npos);

    EXPECT_EQ(Ability()->Invoke(kAbilityPrestartPowerpoint, nullptr), S_OK);
    // The request only posts the work and returns, so the log entry may appear no earlier than the
    // next run of the message loop.
    EXPECT_FALSE(HasLog(L"Folio", L"AsyncId_PrestartPowerpoint")) << "on a later turn";
    RunUntilIdle();
    EXPECT_TRUE(HasLog(L"Folio", L"AsyncId_PrestartPowerpoint"));
    ASSERT_TRUE(win::sim::WaitForSuspendedThreads(1, 5000)) << "the program is held";
    // Without a bag the request starts the program. With bEnd set, the same request ends the
    // prestart, again on a later turn.
    CJMComPtr<IJMData> end = NewBag();
    end->SetBool("bEnd", TRUE);
    EXPECT_EQ(Ability()->Invoke(kAbilityPrestartPowerpoint, end), S_OK);
    RunUntilIdle();
    EXPECT_TRUE(HasLog(L"Folio", L"AsyncId_EndPrestartPowerpoint"));
}

TEST_F(DocAbilityTest, AnUploadGoesThroughEveryStageOnOneScaleAndCleansUp) {
    auto sink = folio::test::NewRecordingSink();
    CJMComPtr<IJMData> bag = NewBag();
    bag->SetString("strSrc", Deck().c_str());
    bag->SetPtr("pDocExportSink", sink);
    bag->SetDWord("dwGroupUin", 30001);
    bag->SetDWord("dwGroupCode", 9001);
    // S_OK means only that the upload was accepted. The export itself runs in Settle, and the
    // result reaches the sink much later.
    ASSERT_EQ(Ability()->Invoke(kAbilityUploadPowerpoint, bag), S_OK) << LogText();
    CJMComPtr<IJMData> state = NewBag();
    state->SetString("strSrc", Deck().c_str());
    // The state is asked for before anything was exported: the record exists from the moment the
    // request is accepted and is found by the source path.
    Ability()->Invoke(kAbilityGetFileState, state);
    BOOL uploading = FALSE;
    state->GetBool("bUploading", &uploading);
    EXPECT_TRUE(uploading);
    Settle();

    const std::wstring tlv = ScannedFile();
    ASSERT_FALSE(tlv.empty()) << "the page file goes to the storage services' scan";
    // The pipeline writes into the caller's bag, so the bag serves as the request and as the place
    // where the results can be read.
    EXPECT_EQ(tlv, StringIn(bag, "strDst"));
    EXPECT_NE(tlv.find(L"deck_pptx.jmdoctlv"), std::wstring::npos);
    const std::string tlvPath = hearth::WideToUtf8(tlv);
    ASSERT_TRUE(folio::test::Exists(tlvPath));
    // The size is taken now because the file is deleted when the upload ends. It stands for 100
    // percent in the progress events and is the size the transfer service must be told.
    const ULONGLONG size = std::filesystem::file_size(tlvPath);

    auto scan = [&](ULONGLONG scanned) {
        RaiseStore(L"OnScanProgress", [&](IJMFileStoreEventExt* l) {
            CJMComPtr<IJMData> r = NewBag();
            r->SetUInt64("n64ScanedSize", scanned);
            CJMBSTR f(tlv.c_str());
            l->OnScanProgress(kTask, f.m_str, r);
        });
    };
    scan(size);
    // Another task's events are not this pipeline's.
    RaiseStore(L"OnScanProgress", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        CJMBSTR f(tlv.c_str());
        // The file is the right one and only the task id differs, so the id alone must keep this
        // event out. A report caused by it would shift the last three progress values checked at
        // the end.
        l->OnScanProgress(kTask + 1, f.m_str, r);
    });
    RaiseStore(L"OnScanEnd", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        r->SetString("strMd5", L"0123456789abcdef0123456789abcdef");
        r->SetString("strSha", L"sha-text");
        CJMBSTR f(tlv.c_str());
        l->OnScanEnd(kTask, f.m_str, r);
    });
    // The end of the scan starts the next stage: its digest, the file size and the group from the
    // bag go into one upload request. The group is the 30001 of dwGroupUin, not the group code
    // 9001.
    ASSERT_EQ(m_trans->uploads.size(), 1u);
    EXPECT_EQ(m_trans->uploadSize, size);
    EXPECT_EQ(m_trans->uploadMd5, L"0123456789abcdef0123456789abcdef");
    EXPECT_EQ(m_trans->uploadGroup, 30001u);
    const DWORD request = m_trans->uploads[0];
    // A stale request id is refused.
    RaiseTrans(L"OnUploadBegin", [&](IGVideoFileTransEventExt* l) {
        CJMBSTR f(tlv.c_str()), id(L"fid"), server(L"127.0.0.1"), key(L"k"), index(L"ix");
        // The wrong id comes first, to show that a refused event does not use up the waiting
        // request: the right one is still accepted after it.
        EXPECT_EQ(l->OnUploadBegin(request + 100, f.m_str, id.m_str, server.m_str, 8080, key.m_str, index.m_str), E_FAIL);
        EXPECT_EQ(l->OnUploadBegin(request, f.m_str, id.m_str, server.m_str, 8080, key.m_str, index.m_str), S_OK);
    });
    ASSERT_FALSE(m_store->calls.empty());
    // Only now, with a file id and a server at hand, is the file given to the storage service for
    // the real upload.
    EXPECT_EQ(m_store->calls.back().op, L"UploadFile");
    EXPECT_EQ(m_store->calls.back().fileId, L"fid");
    EXPECT_EQ(StringIn(bag, "strServer"), L"127.0.0.1");
    RaiseStore(L"OnUploadProgress", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        r->SetUInt64("n64UploadedSize", size);
        CJMBSTR f(tlv.c_str());
        l->OnUploadProgress(kTask, f.m_str, r);
    });
    // An end event without an error code counts as success and is reported to the sink as 0.
    RaiseStore(L"OnUploadEnd", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        CJMBSTR f(tlv.c_str());
        l->OnUploadEnd(kTask, f.m_str, r);
    });

    const auto reports = sink->Reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().complete);
    EXPECT_EQ(reports.back().dwValue, 0u);
    const std::vector<DWORD> progress = Progress(sink);
    // At least three values are needed, since the checks below index from size() - 3 and the
    // unsigned subtraction would wrap around for a shorter list.
    ASSERT_GE(progress.size(), 3u);
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_LE(progress[i - 1], progress[i]);
    EXPECT_EQ(progress[progress.size() - 3], 50u) << "packed";
    EXPECT_EQ(progress[progress.size() - 2], 60u) << "scanned: 50 + 10";
    EXPECT_EQ(progress.back(), 98u) << "all uploaded: 60 + 38";
    EXPECT_FALSE(folio::test::Exists(tlvPath)) << "an upload's page file goes at its end";
    // When the upload is over, strDst no longer names the deleted page file but holds the same
    // text as strDstOrg.
    EXPECT_EQ(StringIn(bag, "strDst"), StringIn(bag, "strDstOrg"));
    EXPECT_EQ(Ability()->RecordCount(), 0u);
}

TEST(DocAbilityProgress, EachStageLandsOnItsPartOfTheScale) {
    struct Case {
        float scale, base;
        DWORD percent;
        BYTE expected;
    };
    // The result is the base plus scale times percent, cut to a whole number: 0.4 * 99 = 39.6
    // gives 39, and 60 + 0.38 = 60.38 gives 60. The full stages must still hit 40, 50, 60 and 98
    // exactly, despite float arithmetic, and each one begins where the last one ended, so the
    // progress never jumps back.
    for (const Case& c : {Case{0.4f, 0, 100, 40}, Case{0.4f, 0, 99, 39}, Case{0.1f, 40, 100, 50}, Case{0.1f, 50, 0, 50},
                          Case{0.1f, 50, 100, 60}, Case{0.38f, 60, 1, 60}, Case{0.38f, 60, 100, 98}})
        EXPECT_EQ(Folio::Ability::MapProgress(c.scale, c.base, c.percent), c.expected) << c.scale << " " << c.percent;
}

TEST(DocAbilityNames, ExportFoldersDigestsAndDownloadAddresses) {
    // The folder is dropped and every dot becomes an underscore, including the one before the
    // extension, so my.deck.pptx and my.deck.ppt get different names.
    EXPECT_EQ(Folio::Ability::ExportFolderName(L"/d/my.deck.pptx"), CJMStringW(L"my_deck_pptx"));
    EXPECT_EQ(Folio::Ability::ExportFolderName(L"/d/plain"), CJMStringW(L"plain"));
    // Exactly the 32 hexadecimal digits of a digest pass, in either case. One g at the end is
    // enough to fail, and so is text that forms a path.
    EXPECT_TRUE(Folio::Ability::IsMd5Text(L"0123456789abcdefABCDEF0123456789"));
    EXPECT_FALSE(Folio::Ability::IsMd5Text(L"0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(Folio::Ability::IsMd5Text(L"../../etc/passwd"));
    struct Case {
        const wchar_t* url;
        const wchar_t* host;
        DWORD port;
        BOOL allowed;
    };
    // The address must name the announced host and port. Plain http is accepted only for the
    // loopback address, other hosts need https, and no other scheme passes. Each refused row
    // breaks one rule: the https rows without a port mean 443, so it is the foreign host or the
    // semicolon that rules them out.
    for (const Case& c : {Case{L"http://127.0.0.1:8080/f", L"127.0.0.1", 8080, TRUE},
                          Case{L"https://files.example:443/f", L"files.example", 443, TRUE},
                          Case{L"http://files.example:80/f", L"files.example", 80, FALSE},
                          Case{L"http://127.0.0.1:8081/f", L"127.0.0.1", 8080, FALSE},
                          Case{L"https://other.example/f", L"files.example", 443, FALSE},
                          Case{L"https://files.example/f;x", L"files.example", 443, FALSE},
                          Case{L"https://files.example/f", L"files.example;a=b", 443, FALSE},
                          Case{L"ftp://127.0.0.1:21/f", L"127.0.0.1", 21, FALSE}})
        EXPECT_EQ(Folio::Ability::IsDownloadUrlAllowed(c.url, c.host, c.port), c.allowed) << c.url;
}

TEST_F(DocAbilityTest, AnExportOnlyKeepsItsPageFileAndAFailedScanEndsTheUpload) {
    auto sink = folio::test::NewRecordingSink();
    CJMComPtr<IJMData> bag = NewBag();
    bag->SetString("strSrc", Deck().c_str());
    bag->SetPtr("pDocExportSink", sink);
    ASSERT_EQ(Ability()->Invoke(kAbilityExportPowerpoint, bag), S_OK);
    Settle();
    const std::wstring tlv = ScannedFile();
    ASSERT_FALSE(tlv.empty());
    RaiseStore(L"OnScanEnd", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        CJMBSTR f(tlv.c_str());
        // An export passes through the scan too, but ends with it. The result bag is empty here,
        // without even a digest, and the export still completes with 0.
        l->OnScanEnd(kTask, f.m_str, r);
    });
    ASSERT_TRUE(sink->Reports().back().complete);
    EXPECT_EQ(sink->Reports().back().dwValue, 0u);
    EXPECT_TRUE(m_trans->uploads.empty());
    EXPECT_TRUE(folio::test::Exists(hearth::WideToUtf8(tlv))) << "the product of an export stays";
    EXPECT_EQ(StringIn(bag, "strDst"), tlv);

    // An upload whose scan fails ends with the scan's code and loses its page file.
    m_store->calls.clear();
    auto failed = folio::test::NewRecordingSink();
    CJMComPtr<IJMData> upload = NewBag();
    upload->SetString("strSrc", Deck("other.pptx").c_str());
    upload->SetPtr("pDocExportSink", failed);
    ASSERT_EQ(Ability()->Invoke(kAbilityUploadPowerpoint, upload), S_OK);
    Settle();
    const std::wstring other = ScannedFile();
    ASSERT_FALSE(other.empty());
    RaiseStore(L"OnScanProgress", [&](IJMFileStoreEventExt* l) {
        CJMComPtr<IJMData> r = NewBag();
        // An error code inside a progress event ends the pipeline at once. No OnScanEnd follows,
        // and the sink receives the 7 unchanged.
        r->SetDWord("dwErrorCode", 7);
        CJMBSTR f(other.c_str());
        l->OnScanProgress(kTask, f.m_str, r);
    });
    ASSERT_TRUE(failed->Reports().back().complete);
    EXPECT_EQ(failed->Reports().back().dwValue, 7u);
    EXPECT_FALSE(folio::test::Exists(hearth::WideToUtf8(other)));
}

// Adds a loopback web server that holds a real page file of five pictures, so that the download
// runs over actual HTTP while the transfer service in front of it is still the fake.
class DocAbilityDownloadTest : public DocAbilityTest {
protected:
    DocAbilityDownloadTest() {
        std::vector<Bytes> pictures;
        for (int i = 0; i < 5; ++i) pictures.push_back(folio::test::PaddedJpeg(i, 90000));
        m_file = folio::test::BuildPageFile(pictures);
        host::WebReply stored{200, std::string(m_file.begin(), m_file.end()), "application/octet-stream", ""};
        // The server has to answer requests for parts of the file, because the download reads it
        // in ranges. The flag is set before the route takes the reply.
        stored.ranged = true;
        m_kit.Server().SetRoute("/files/deck", stored);
    }
    CJMComPtr<IJMData> Request(const std::wstring& fileId, const std::wstring& md5 = L"") {
        CJMComPtr<IJMData> bag = NewBag();
        bag->SetString("strFileId", fileId.c_str());
        bag->SetString("strMd5", md5.c_str());
        bag->SetDWord("dwFileSize", static_cast<DWORD>(m_file.size()));
        bag->SetDWord("dwGroupUin", 30001);
        bag->SetDWord("dwGroupCode", 9001);
        bag->SetPtr("pDocDownloadSink", m_sink);
        return bag;
    }
    // Plays the transfer service's answer to the latest download request, so at least one request
    // must have been made. A port of 0 stands for the loopback server's own. The result is what
    // the pipeline returned, or E_UNEXPECTED if nobody was listening.
    HRESULT Begin(const std::wstring& fileId, const std::wstring& host, const std::wstring& key, DWORD port = 0) {
        HRESULT hr = E_UNEXPECTED;
        RaiseTrans(L"OnDownloadBegin", [&](IGVideoFileTransEventExt* l) {
            CJMBSTR id(fileId.c_str()), h(host.c_str()), path(L"/files/deck"), k(key.c_str());
            hr = l->OnDownloadBegin(m_trans->downloads.back(), id.m_str, h.m_str, path.m_str, k.m_str,
                                    port != 0 ? port : static_cast<DWORD>(m_kit.Server().Port()));
        });
        return hr;
    }
    // Tells whether the sink got a final notice for this page with this code. Negative page
    // numbers are not pages: -1 is the end of a failed download and -2 the arrival of the header.
    bool Heard(int page, DWORD code) const {
        for (const auto& h : m_sink->heard)
            if (h.complete && h.page == page && h.value == code) return true;
        return false;
    }

    folio::testkit::WebServiceKit m_kit{*this};
    folio::test::DownloadSinkPtr m_sink = folio::test::NewDownloadSink();
    Bytes m_file;
};

TEST_F(DocAbilityDownloadTest, AnotherMembersPageFileComesDownAndItsPagesAreHandedOut) {
    const std::wstring fileId = L"/group/30001/deck";
    ASSERT_EQ(Ability()->Invoke(kAbilityOpenPowerpointUrl, Request(fileId)), S_OK);
    ASSERT_EQ(m_trans->downloads.size(), 1u);
    // Downloads are known by their file id, so the repeated request succeeds without asking the
    // transfer service again.
    EXPECT_EQ(Ability()->Invoke(kAbilityOpenPowerpointUrl, Request(fileId)), S_OK);
    EXPECT_EQ(m_trans->downloads.size(), 1u) << "a second request for the same file does nothing";
    ASSERT_EQ(Begin(fileId, L"127.0.0.1", L"key1"), S_OK);

    // The header is in: page 3 is asked of the file as it stands.
    ASSERT_TRUE(m_kit.PumpUntil([&] { return Heard(-2, 0); }));
    CJMComPtr<IJMData> page = NewBag();
    page->SetDWord("dwPageNum", 3);
    page->SetPtr("pDocDownloadSink", m_sink);
    const HRESULT first = Ability()->Invoke(kAbilityGetPageData, page);
    // Which of the two comes back depends on how far the transfer has got: S_OK when the page is
    // already there, S_FALSE when it will be handed to the sink later.
    EXPECT_TRUE(first == S_FALSE || first == S_OK);
    ASSERT_TRUE(m_kit.PumpUntil([&] {
        BOOL b = FALSE;
        return SUCCEEDED(Ability()->IsDownloadComplete(&b)) && b;
    })) << LogText();
    // The sink is waited for only when the first call could not deliver the page itself.
    ASSERT_TRUE(m_kit.PumpUntil([&] { return first == S_OK || m_sink->CompletedWithTexture(3); }));
    // A texture left in the bag by the first call would hide a second call that delivers nothing.
    page->RemoveField("pTexture");
    EXPECT_EQ(Ability()->Invoke(kAbilityGetPageData, page), S_OK);
    CJMComPtr<IUnknown> texture;
    EXPECT_EQ(page->GetPtr("pTexture", &texture), S_OK);
    EXPECT_TRUE(texture);

    const auto requests = m_kit.Server().Requests();
    ASSERT_FALSE(requests.empty());
    // The account is written as the letter o and ten digits with leading zeros, so 123456 becomes
    // o0000123456. The last part is the key that came with OnDownloadBegin.
    EXPECT_EQ(requests[0].cookie,
              std::string("skey=") + folio::testkit::WebServiceKit::kSKey + "; uin=o0000123456; KVR5K=key1;");
    // The local file is named by the digest of the file id, never by its text.
    BYTE digest[16] = {};
    const std::string id = hearth::WideToUtf8(fileId);
    // The expected name is worked out from the UTF-8 bytes of the id. Each byte gives two
    // lowercase digits, the high half first, so 0xA7 would become a7.
    Folio::Md5Digest(reinterpret_cast<const BYTE*>(id.data()), id.size(), digest);
    std::string hex;
    for (BYTE b : digest) {
        const char* digits = "0123456789abcdef";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    const auto files = folio::test::FilesIn(m_temp.File(hearth::WideToUtf8(CoreGetPluginName().GetString())));
    ASSERT_EQ(files.size(), 1u);
    // The name begins with the own account, which keeps the downloads of different accounts apart
    // in the same folder.
    EXPECT_EQ(files[0].rfind("123456-", 0), 0u) << files[0];
    EXPECT_NE(files[0].find("-" + hex + ".jmdoctlv"), std::string::npos) << files[0];

    CJMComPtr<IJMData> state = NewBag();
    state->SetString("strSrc", fileId.c_str());
    EXPECT_EQ(Ability()->Invoke(kAbilityGetFileState, state), S_OK);
    // The finished download keeps its record, since its pages can still be asked for, until it is
    // disposed of.
    EXPECT_EQ(Ability()->Invoke(kAbilityDispose, nullptr), S_OK);
    EXPECT_EQ(Ability()->RecordCount(), 0u);
}

TEST_F(DocAbilityDownloadTest, TheKeyGoesOnlyToALoopbackOrSafeAddressOfTheNamedPlace) {
    struct Case {
        const wchar_t* host;
        const wchar_t* key;
    };
    // The first row has a good key but a host that plain http may not reach. A line break in the
    // key would start a new header line, a semicolon in it would add another cookie, and the last
    // host carries a semicolon itself.
    for (const Case& c : {Case{L"files.example", L"key1"}, Case{L"127.0.0.1", L"key1\r\nX: 1"},
                          Case{L"127.0.0.1", L"k; uin=o1"}, Case{L"127.0.0.1;x", L"key1"}}) {
        // The notices of the row before would otherwise satisfy the check. The file id is also
        // different for each row, so that each one starts a download of its own.
        m_sink->heard.clear();
        const std::wstring fileId = std::wstring(L"id-") + c.host + c.key;
        ASSERT_EQ(Ability()->Invoke(kAbilityOpenPowerpointUrl, Request(fileId)), S_OK);
        EXPECT_EQ(Begin(fileId, c.host, c.key), E_FAIL) << hearth::WideToUtf8(c.host);
        EXPECT_TRUE(Heard(-1, kDocDownloadNotOpened)) << hearth::WideToUtf8(c.host);
        EXPECT_EQ(Ability()->RecordCount(), 0u);
    }
    EXPECT_EQ(m_kit.Server().RequestCount(), 0u) << "nothing was sent";
}

TEST_F(DocAbilityDownloadTest, RefusalsAndThirtyRetriesEndWithPageMinusOne) {
    m_trans->acceptDownload = FALSE;
    EXPECT_EQ(Ability()->Invoke(kAbilityOpenPowerpointUrl, Request(L"refused")), E_FAIL);
    // The refusal reaches the caller twice, as the return code and as a notice to the sink, and
    // leaves no record behind.
    EXPECT_TRUE(Heard(-1, kDocDownloadRefused));
    EXPECT_EQ(Ability()->RecordCount(), 0u);

    m_trans->acceptDownload = TRUE;
    ASSERT_EQ(Ability()->Invoke(kAbilityOpenPowerpointUrl, Request(L"flaky")), S_OK);
    // Every failure below is raised with this first id and is still accepted after many retries,
    // so a retry keeps the id of its download.
    const DWORD request = m_trans->downloads.back();
    auto fail = [&](DWORD code) {
        HRESULT hr = E_UNEXPECTED;
        RaiseTrans(L"OnDownloadFailed", [&](IGVideoFileTransEventExt* l) {
            CJMBSTR id(L"flaky");
            hr = l->OnDownloadFailed(request, id.m_str, code);
        });
        return hr;
    };
    // The codes run from 40 to 69. Each of these failures is answered with a new request and is
    // not reported, which the check for 69, the last of them, confirms.
    for (int i = 0; i < 30; ++i) ASSERT_EQ(fail(40 + i), S_OK) << i;
    EXPECT_EQ(m_trans->downloads.size(), 32u) << "the refused one, the first and thirty more";
    EXPECT_FALSE(Heard(-1, 69));
    // The thirty-first failure finds no retry left. Its own code, 99, is the one the sink hears,
    // and the record is removed.
    EXPECT_EQ(fail(99), E_FAIL);
    EXPECT_TRUE(Heard(-1, 99));
    EXPECT_EQ(Ability()->RecordCount(), 0u);
}

}  // namespace

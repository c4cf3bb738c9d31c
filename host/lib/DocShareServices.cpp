/*
 * Plays the storage and file-transfer services of document sharing and adds the steps that drive
 * them. An upload needs RequestUpload and then Upload, which keeps the page file in memory and
 * publishes it as a web route; RequestDownload later points the plug-in at that route. Accepted
 * calls return at once, and Impl::Later tells the listeners afterwards through the message loop.
 * Abilities report to a CSink kept by scenario name, whose pictures PagePicture and the pixel step
 * read. Stop takes the services down in a fixed order, and the destructor calls it.
 */
#include "DocShareServices.h"

#include <openssl/evp.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Broadcast.h"
#include "ConfDocLogic.h"
#include "DataText.h"
#include "FolioAbility.h"
#include "HostCore.h"
#include "JsonObject.h"
#include "RunFiles.h"
#include "Scenario.h"
#include "ScenarioSteps.h"
#include "Timeline.h"
#include "WebService.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/FileTransfer.h"
#include "office/sim.h"
#include "quillon/MessageLoop.h"
#include "zk/ImageObjSim.h"

namespace host {

namespace {

constexpr char kCategory[] = "doc share";
// The delay before listeners hear of an event, so that the call that caused it can return first.
constexpr DWORD kEventDelayMs = 10;
// The live instance, set by the constructor and cleared by the destructor; the steps find the
// services through it.
std::atomic<CDocShareServices*> g_current{nullptr};

using Bytes = std::vector<BYTE>;

std::string Hex(const unsigned char* digest, unsigned int size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

// MD5 gives 32 characters and SHA-1 gives 40. If the digest fails the text is empty.
std::string DigestText(const Bytes& bytes, const EVP_MD* md) {
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr) != 1) return {};
    return Hex(digest, size);
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// These names are also what a scenario writes in "expect"; codes without a name are compared in
// their hexadecimal form, such as "0x80070057".
std::string ResultName(HRESULT hr) {
    if (hr == S_OK) return "S_OK";
    if (hr == S_FALSE) return "S_FALSE";
    if (hr == E_FAIL) return "E_FAIL";
    return HresultText(hr);
}

// Only reads the string and leaves it to its owner. The text ends at the first zero character.
std::string Narrow(BSTR bs) { return bs == nullptr ? std::string() : hearth::WideToUtf8(bs); }

// Reads four bytes, lowest first: 2C 01 00 00 is 300. A read past the end gives 0 instead of
// failing, and PagePixels relies on its later bounds check to refuse such a file.
DWORD U32(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return 0;
    return static_cast<DWORD>(b[at]) | (static_cast<DWORD>(b[at + 1]) << 8) | (static_cast<DWORD>(b[at + 2]) << 16) |
           (static_cast<DWORD>(b[at + 3]) << 24);
}

// The picture of a page of a page file, decoded by the host's image objects.
bool PagePixels(const Bytes& file, DWORD page, zk::sim::ImagePixels* pixels) {
    // Pages count from 0, so the page must be below the number at offset 8.
    if (page >= U32(file, 8)) return false;
    // The page entries follow a 28-byte head and take 24 bytes each: page 2 starts at 28 + 48 =
    // 76, its position is read at 84 and its unpacked size at 96.
    const std::size_t entry = 28 + 24 * static_cast<std::size_t>(page);
    const DWORD position = U32(file, entry + 8);
    const DWORD unzipped = U32(file, entry + 20);
    const DWORD zipped = U32(file, static_cast<std::size_t>(position) + 4);
    // Widened to size_t so that a large position cannot wrap round in 32 bits. The unpacked size
    // comes from the file, so it is held to 67108863 bytes before a buffer of that size is made.
    if (static_cast<std::size_t>(position) + 8 + zipped > file.size() || unzipped > 0x3FFFFFF) return false;
    Bytes picture(unzipped);
    // On the way in this is the room in the buffer; on return it is the number of bytes really
    // unpacked, which is the length given to the image below.
    uLongf size = unzipped;
    if (uncompress(picture.data(), &size, file.data() + position + 8, zipped) != Z_OK) return false;
    CJMComPtr<ImageObj> spImage;
    CJMComPtr<IJMBuffer> spBuffer;
    if (FAILED(zk::sim::CreateImageObj(com::IidOf<ImageObj>(), spImage.ppv())) || !Util::Data::CreateJMBuffer(&spBuffer) ||
        FAILED(spBuffer->SetData(picture.data(), static_cast<DWORD>(size))) || FAILED(spImage->LoadFromBuffer(spBuffer)))
        return false;
    return zk::sim::PixelsOf(spImage, pixels);
}

}  // namespace

// The shared state behind the public class. The COM objects hold a plain pointer back to it, and
// posted tasks check the alive flag before they touch it.
struct CDocShareServices::Impl {
    struct Stored {
        std::string fileId;
        std::string path;  // the web route
        Bytes bytes;
        std::string md5;
    };

    // The registered storage service. A component may hold it longer than Impl exists, so Stop
    // clears owner; after that scans and uploads return E_UNEXPECTED, and the two stop calls just
    // return S_OK.
    class CStore : public com::CComObjectRootEx, public IJMFileStoreExt {
    public:
        FOLIO_COM_MAP(CStore, IJMFileStoreExt)
        Impl* owner = nullptr;
        HRESULT STDMETHODCALLTYPE ScanFile(BSTR bsFile, DWORD, IJMData* pResult) override {
            return owner ? owner->Scan(Narrow(bsFile), pResult) : E_UNEXPECTED;
        }
        HRESULT STDMETHODCALLTYPE StopScanFile(BSTR bsFile, DWORD, IJMData*) override {
            if (owner) owner->timeline.Add(kCategory, "storage: stop scanning " + Narrow(bsFile));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE UploadFile(BSTR bsFile, IJMData* pParam, IJMData*) override {
            return owner ? owner->Upload(Narrow(bsFile), pParam) : E_UNEXPECTED;
        }
        HRESULT STDMETHODCALLTYPE StopUploadFile(BSTR bsFile, DWORD, IJMData*) override {
            if (owner) owner->timeline.Add(kCategory, "storage: stop uploading " + Narrow(bsFile));
            return S_OK;
        }
    };

    // The registered transfer service, with the same owner rule as CStore: once Stop has run,
    // requests are refused with FALSE.
    class CTrans : public com::CComObjectRootEx, public IGVideoFileTrans {
    public:
        FOLIO_COM_MAP(CTrans, IGVideoFileTrans)
        Impl* owner = nullptr;
        BOOL STDMETHODCALLTYPE RequestUploadData(DWORD dwRequestId, BSTR bsFile, ULONGLONG u64Size, BSTR bsMd5, BSTR,
                                                 DWORD dwGroupUin, DWORD) override {
            return owner ? owner->RequestUpload(dwRequestId, Narrow(bsFile), u64Size, Narrow(bsMd5), dwGroupUin) : FALSE;
        }
        BOOL STDMETHODCALLTYPE RequestDownloadData(DWORD dwRequestId, BSTR bsFileId, DWORD, DWORD) override {
            return owner ? owner->RequestDownload(dwRequestId, Narrow(bsFileId)) : FALSE;
        }
    };

    // What an ability's caller hears, on the timeline; the pictures by page.
    class CSink : public com::CComObjectRootEx,
                  public Folio::DocExport::IDocExportSink,
                  public IDocDownloadSink {
    public:
        FOLIO_COM_MAP(CSink, Folio::DocExport::IDocExportSink, IDocDownloadSink)
        Impl* owner = nullptr;
        std::string name;
        // The latest picture of each page; the reference held here keeps the texture alive after
        // the callback.
        std::map<int, CJMComPtr<IUnknown>> pictures;
        HRESULT STDMETHODCALLTYPE OnProgress(DWORD, BSTR, BSTR, DWORD dwPercent, IJMData*) override {
            Line("export progress " + std::to_string(dwPercent));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnComplete(DWORD, BSTR, BSTR, DWORD dwResult, IJMData* pData) override {
            CJMBSTR bsDst;
            if (pData != nullptr) pData->GetString("strDst", &bsDst);
            std::error_code ec;
            // Looks at the disk at the moment of the callback. With the error code given, a failed
            // look counts as no file instead of throwing.
            const bool kept = bsDst.m_str != nullptr && std::filesystem::exists(Narrow(bsDst.m_str), ec);
            Line("export complete " + std::to_string(dwResult) + (kept ? ", the page file kept" : ", no page file kept"));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnDocDownloadProgress(int nPage, DWORD dwPercent, IJMData*) override {
            Line("page " + std::to_string(nPage) + " progress " + std::to_string(dwPercent));
            return S_OK;
        }
        HRESULT STDMETHODCALLTYPE OnDocDownloadComplete(int nPage, DWORD dwCode, IJMData* pData) override {
            CJMComPtr<IUnknown> spTexture;
            if (pData != nullptr && SUCCEEDED(pData->GetPtr("pTexture", &spTexture)) && spTexture) {
                pictures[nPage] = spTexture;
                pData->RemoveField("pTexture");
            }
            Line("page " + std::to_string(nPage) + " complete " + std::to_string(dwCode) + (spTexture ? " with pTexture" : ""));
            return S_OK;
        }

    private:
        void Line(const std::string& text) {
            if (owner) owner->timeline.Add(kCategory, "ability " + name + ": " + text);
        }
    };

    Impl(CHostCore& c, CWebService& w, CTimeline& t) : core(c), web(w), timeline(t) {}

    // Runs `task` on the loop a little later while this lives.
    template <class F>
    void Later(F task) {
        // Copied into the task, so the flag still exists if the task runs after Impl is gone. Stop
        // sets it to false, and the task then does nothing.
        auto live = alive;
        // On a thread without a message loop nothing is posted, so the listeners hear nothing.
        if (Quillon::MessageLoop* loop = Quillon::MessageLoop::Current()) {
            loop->PostDelayedTask([live, task] {
                if (*live) task();
            }, kEventDelayMs);
        }
    }

    // Gives out the task id at once and reports later: listeners first get OnScanProgress with the
    // whole size, then OnScanEnd with the hashes. The first scan is task 1. The file is read when
    // the delayed task runs, so it must still exist then.
    HRESULT Scan(const std::string& file, IJMData* pResult) {
        const ULONGLONG task = ++nextTask;
        if (pResult != nullptr) pResult->SetUInt64("n64TaskId", task);
        timeline.Add(kCategory, "storage: scan " + std::filesystem::path(file).filename().string() + " as task " +
                                    std::to_string(task));
        Later([this, file, task] {
            const Bytes bytes = ReadFile(file);
            const std::wstring wide = hearth::Utf8ToWide(file);
            Broadcast<IJMFileStoreEventExt>(&core, L"OnScanProgress", [&](IJMFileStoreEventExt* l) {
                CJMComPtr<IJMData> r = Util::Data::NewData();
                r->SetUInt64("n64ScanedSize", bytes.size());
                CJMBSTR bs(wide.c_str());
                l->OnScanProgress(task, bs.m_str, r);
            });
            Broadcast<IJMFileStoreEventExt>(&core, L"OnScanEnd", [&](IJMFileStoreEventExt* l) {
                CJMComPtr<IJMData> r = Util::Data::NewData();
                r->SetString("strMd5", hearth::Utf8ToWide(DigestText(bytes, EVP_md5())).c_str());
                r->SetString("strSha", hearth::Utf8ToWide(DigestText(bytes, EVP_sha1())).c_str());
                r->SetDWord("dwSize", static_cast<DWORD>(bytes.size()));
                CJMBSTR bs(wide.c_str());
                l->OnScanEnd(task, bs.m_str, r);
            });
        });
        return S_OK;
    }

    // Grants a transfer and later tells the listeners where to send the file. The grant is noted
    // in pendingUploads, because Upload looks the file up there. For group 30001 with nothing
    // stored yet the id is "/30001/1"; with two files stored it is "/30001/3".
    BOOL RequestUpload(DWORD request, const std::string& file, ULONGLONG size, const std::string& md5, DWORD group) {
        if (refuseUpload) {
            // A refusal counts once; the next request is granted again.
            refuseUpload = false;
            timeline.Add(kCategory, "file transfer: upload refused");
            return FALSE;
        }
        const std::size_t n = stored.size() + 1;
        const std::string fileId = "/" + std::to_string(group) + "/" + std::to_string(n);
        timeline.Add(kCategory, "file transfer: upload " + std::to_string(size) + " bytes md5 " + md5 + " as " + fileId);
        pendingUploads[file] = fileId;
        Later([this, request, file, fileId, n] {
            Broadcast<IGVideoFileTransEventExt>(&core, L"OnUploadBegin", [&](IGVideoFileTransEventExt* l) {
                CJMBSTR bsFile(hearth::Utf8ToWide(file).c_str()), bsId(hearth::Utf8ToWide(fileId).c_str()),
                    bsServer(L"127.0.0.1"), bsKey(L"upload-key"), bsIndex(std::to_wstring(n).c_str());
                l->OnUploadBegin(request, bsFile.m_str, bsId.m_str, bsServer.m_str, static_cast<DWORD>(web.Port()),
                                 bsKey.m_str, bsIndex.m_str);
            });
        });
        return TRUE;
    }

    HRESULT Upload(const std::string& file, IJMData*) {
        // Without an accepted RequestUpload for the same path the upload fails. The entry is
        // erased below, so one grant serves one upload.
        auto it = pendingUploads.find(file);
        if (it == pendingUploads.end()) return E_FAIL;
        Stored s;
        s.fileId = it->second;
        s.path = "/files" + it->second;
        s.bytes = ReadFile(file);
        s.md5 = DigestText(s.bytes, EVP_md5());
        pendingUploads.erase(it);
        WebReply reply{200, std::string(s.bytes.begin(), s.bytes.end()), "application/octet-stream", ""};
        reply.ranged = true;
        // Counts the requests of this route alone. It is shared because the route's handler keeps
        // it, and atomic because requests come in on the server's threads.
        auto count = std::make_shared<std::atomic<int>>(0);
        web.SetRoute(s.path, [reply, count, stallAt = stallRequest](const WebRequest&) {
            WebReply answer = reply;
            // With stallRequest 2 the first request is answered in full, the second stalls and the
            // third is full again. The count is 1 at the first request, so 0 stalls none. The
            // setting is read at each request, so a later step also affects routes already set.
            if (++*count == stallAt->load()) answer.stallAfter = 1000;
            return answer;
        });
        timeline.Add(kCategory, "storage: stored " + std::to_string(s.bytes.size()) + " bytes at " + s.path);
        const ULONGLONG size = s.bytes.size();
        // Not a new number: upload events carry the id of the latest scan.
        const ULONGLONG task = nextTask;
        // s must not be read after this move, so the route, the timeline text and the size are
        // taken from it first.
        stored.push_back(std::move(s));
        Later([this, file, size, task] {
            const std::wstring wide = hearth::Utf8ToWide(file);
            Broadcast<IJMFileStoreEventExt>(&core, L"OnUploadProgress", [&](IJMFileStoreEventExt* l) {
                CJMComPtr<IJMData> r = Util::Data::NewData();
                r->SetUInt64("n64UploadedSize", size);
                CJMBSTR bs(wide.c_str());
                l->OnUploadProgress(task, bs.m_str, r);
            });
            Broadcast<IJMFileStoreEventExt>(&core, L"OnUploadEnd", [&](IJMFileStoreEventExt* l) {
                CJMComPtr<IJMData> r = Util::Data::NewData();
                CJMBSTR bs(wide.c_str());
                l->OnUploadEnd(task, bs.m_str, r);
            });
        });
        return S_OK;
    }

    // A refusal returns FALSE and no event follows. An accepted request returns TRUE, even one
    // that will fail, and its outcome comes later as OnDownloadBegin or OnDownloadFailed.
    BOOL RequestDownload(DWORD request, const std::string& fileId) {
        if (refuseDownload) {
            refuseDownload = false;
            timeline.Add(kCategory, "file transfer: download refused");
            return FALSE;
        }
        const Stored* found = nullptr;
        for (const Stored& s : stored)
            if (s.fileId == fileId) found = &s;
        const bool fail = found == nullptr || failDownloads > 0;
        // With failDownloads 2 the next two downloads fail, and the third succeeds if its file is
        // stored. A request for an unknown file id fails anyway and still uses up one of the
        // scripted failures.
        if (failDownloads > 0) --failDownloads;
        timeline.Add(kCategory, "file transfer: download " + fileId + (fail ? " fails" : " from " + (found ? found->path : "")));
        // Copied now, because found points into stored, and an upload before the task runs may
        // move its elements.
        const std::string path = found != nullptr ? found->path : std::string();
        Later([this, request, fileId, path, fail] {
            const std::wstring wideId = hearth::Utf8ToWide(fileId);
            if (fail) {
                Broadcast<IGVideoFileTransEventExt>(&core, L"OnDownloadFailed", [&](IGVideoFileTransEventExt* l) {
                    CJMBSTR bsId(wideId.c_str());
                    l->OnDownloadFailed(request, bsId.m_str, 404);
                });
                return;
            }
            Broadcast<IGVideoFileTransEventExt>(&core, L"OnDownloadBegin", [&](IGVideoFileTransEventExt* l) {
                CJMBSTR bsId(wideId.c_str()), bsHost(L"127.0.0.1"), bsPath(hearth::Utf8ToWide(path).c_str()),
                    bsKey(L"download-key");
                l->OnDownloadBegin(request, bsId.m_str, bsHost.m_str, bsPath.m_str, bsKey.m_str,
                                   static_cast<DWORD>(web.Port()));
            });
        });
        return TRUE;
    }

    // One sink for each ability name, made at first use, so pictures from several steps with that
    // name come together.
    CJMComPtr<com::CComObjectNoLock<CSink>>& SinkOf(const std::string& name) {
        auto& sink = sinks[name];
        if (!sink) {
            com::MakeObject(sink);
            sink->owner = this;
            sink->name = name;
        }
        return sink;
    }

    CHostCore& core;
    CWebService& web;
    CTimeline& timeline;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    CJMComPtr<com::CComObjectNoLock<CStore>> store;
    CJMComPtr<com::CComObjectNoLock<CTrans>> trans;
    CJMComPtr<ICommonAbilityMgr> manager;
    // Kept by scenario name, so later steps invoke the same instance until Stop disposes of it.
    std::map<std::string, CJMComPtr<IFolioAbilityLogic>> abilities;
    std::map<std::string, CJMComPtr<com::CComObjectNoLock<CSink>>> sinks;
    std::map<std::string, std::string> pendingUploads;  // page file -> file id
    std::vector<Stored> stored;
    std::map<std::string, std::string> presentations;  // name -> path
    std::filesystem::path folder;
    ULONGLONG nextTask = 0;
    bool refuseUpload = false;
    bool refuseDownload = false;
    int failDownloads = 0;
    // That request of each stored file stalls after 1000 bytes (read on the server's threads).
    std::shared_ptr<std::atomic<int>> stallRequest = std::make_shared<std::atomic<int>>(0);
    bool stopped = false;
};

CDocShareServices::CDocShareServices(CHostCore& core, CWebService& web, CTimeline& timeline)
    : m_impl(std::make_unique<Impl>(core, web, timeline)) {
    // The owners are set before the objects are registered, because from then on components can
    // call them.
    com::MakeObject(m_impl->store);
    m_impl->store->owner = m_impl.get();
    com::MakeObject(m_impl->trans);
    m_impl->trans->owner = m_impl.get();
    core.RegisterExtension(com::IidOf<IJMFileStoreExt>(), GUID_NULL, nullptr, m_impl->store->GetUnknown());
    core.RegisterService(com::IidOf<IGVideoFileTrans>(), m_impl->trans->GetUnknown());
    m_impl->folder = std::filesystem::temp_directory_path() / ("folio-host-docs-" + std::to_string(::getpid()));
    // The user's and the machine's temporary folders and the machine-wide data folder are the
    // run's own: export folders, downloaded page files, the presentation's slide cache and
    // their pictures go with them, and no other run empties them.
    std::filesystem::create_directories(m_impl->folder / "user");
    std::filesystem::create_directories(m_impl->folder / "global");
    std::filesystem::create_directories(m_impl->folder / "root");
    hearth::sim::SetPathAlias(L"UserSysWinTemp", (m_impl->folder / "user").wstring());
    hearth::sim::SetPathAlias(L"GlobalSysTemp", (m_impl->folder / "global").wstring());
    hearth::sim::SetPathAlias(L"GlobalSysRoot", (m_impl->folder / "root").wstring());
    g_current.store(this);
}

// Stop comes first, while the folder and the path aliases still serve the abilities being disposed
// of. The aliases are pointed elsewhere before the folder is deleted, and the error code keeps a
// failed deletion from throwing out of the destructor.
CDocShareServices::~CDocShareServices() {
    Stop();
    g_current.store(nullptr);
    hearth::sim::SetPathAlias(L"UserSysWinTemp", std::filesystem::temp_directory_path().wstring());
    hearth::sim::SetPathAlias(L"GlobalSysTemp", std::filesystem::temp_directory_path().wstring());
    hearth::sim::SetPathAlias(L"GlobalSysRoot", (std::filesystem::temp_directory_path() / "folio-root").wstring());
    std::error_code ec;
    std::filesystem::remove_all(m_impl->folder, ec);
}

CDocShareServices* CDocShareServices::Current() { return g_current.load(); }

// Does its work once, so the destructor may follow an explicit Stop. The order matters: delayed
// tasks are switched off first, the abilities are disposed of while the services still answer, and
// the manager goes after them. Then the services are unregistered and their owner pointers
// cleared, for components that still hold the objects.
void CDocShareServices::Stop() {
    Impl& d = *m_impl;
    if (d.stopped) return;
    d.stopped = true;
    *d.alive = false;
    for (auto& [name, ability] : d.abilities) ability->Dispose();
    d.abilities.clear();
    d.manager.Release();
    for (auto& [name, sink] : d.sinks) sink->pictures.clear();
    d.core.UnregisterExtension(com::IidOf<IJMFileStoreExt>(), d.store->GetUnknown());
    d.core.UnregisterService(com::IidOf<IGVideoFileTrans>());
    d.store->owner = nullptr;
    d.trans->owner = nullptr;
}

// Copies a page's picture out as opaque ARGB values. Returns false and leaves the outputs
// untouched if the ability or the page is unknown, the pixels cannot be read, or their number does
// not fit the size: 720 by 540 needs 1166400 bytes.
bool CDocShareServices::PagePicture(const std::string& ability, int page, LONG* pWidth, LONG* pHeight,
                                    std::vector<DWORD>* pPixels) {
    auto sink = m_impl->sinks.find(ability);
    if (sink == m_impl->sinks.end()) return false;
    auto picture = sink->second->pictures.find(page);
    zk::sim::ImagePixels pixels;
    if (picture == sink->second->pictures.end() || !zk::sim::PixelsOf(picture->second, &pixels) ||
        pixels.rgb.size() != static_cast<std::size_t>(pixels.nWidth) * pixels.nHeight * 3)
        return false;
    pPixels->clear();
    pPixels->reserve(pixels.rgb.size() / 3);
    // Three bytes become one value: 10, 20, 30 gives 0xFF0A141E.
    for (std::size_t i = 0; i + 2 < pixels.rgb.size(); i += 3)
        pPixels->push_back(0xFF000000u | (static_cast<DWORD>(pixels.rgb[i]) << 16) |
                           (static_cast<DWORD>(pixels.rgb[i + 1]) << 8) | pixels.rgb[i + 2]);
    *pWidth = pixels.nWidth;
    *pHeight = pixels.nHeight;
    return true;
}

namespace {

using Impl = CDocShareServices::Impl;

// Gives the live state, or fills r with a failure and gives null, so that a step only has to
// return r.
Impl* Services(StepResult& r) {
    CDocShareServices* p = CDocShareServices::Current();
    if (p == nullptr) {
        r.passed = false;
        r.message = "no document-share services in this host";
        return nullptr;
    }
    return &p->Inner();
}

bool ParsePresentation(CJsonObject& fields, ScenarioStep& step) {
    std::string file;
    std::uint64_t slides = 3;
    bool runFolder = false;
    fields.String("file", file, true);
    fields.UInt("slides", slides, 200, false);
    fields.Bool("runFolder", runFolder, false);
    if (!fields.Ok()) return false;
    step.description = "a presentation \"" + file + "\" of " + std::to_string(slides) + " slide(s)";
    step.run = [file, slides, runFolder](StepContext& ctx) {
        StepResult r;
        Impl* d = Services(r);
        if (d == nullptr) return r;
        const std::filesystem::path path = runFolder ? ResolveRunFile(file) : d->folder / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // it is registered. The slide count is given to the simulation below and is not part of
        // this content.
        std::ofstream(path, std::ios::binary) << "presentation";
        office::sim::SetInstalled(true);
        office::sim::AddPresentationFile(path.wstring(), {720, 540, 1, static_cast<int>(slides)});
        // Lets "strSrc" of an ability step use the scenario's name instead of the path.
        d->presentations[file] = path.string();
        r.message = "at " + path.string();
        ctx.timeline.Add(kCategory, "presentation " + file + " with " + std::to_string(slides) + " slide(s)");
        return r;
    };
    return true;
}

// Invokes an ability under a scenario name, making the manager and the instance at first use.
// Answers that arrive after Invoke has returned go to the sink and are not part of this step's
// message.
bool ParseAbilityInvoke(CJsonObject& fields, ScenarioStep& step) {
    std::string ability, src, expect;
    std::uint64_t id = 0, page = 0, outWidth = 0, outHeight = 0;
    bool newInstance = false, fromUpload = false;
    fields.UInt("nOutputWidth", outWidth, 10000, false);
    fields.UInt("nOutputHeight", outHeight, 10000, false);
    fields.String("ability", ability, true);
    fields.UInt("id", id, 10, true);
    fields.Bool("newInstance", newInstance, false);
    fields.String("strSrc", src, false);
    fields.UInt("dwPageNum", page, 10000, false);
    fields.Bool("fromUpload", fromUpload, false);
    fields.String("expect", expect, false);
    if (!fields.Ok()) return false;
    step.description = "ability " + ability + ": Invoke " + std::to_string(id);
    step.expectation = !expect.empty();
    step.run = [=](StepContext& ctx) {
        StepResult r;
        Impl* d = Services(r);
        if (d == nullptr) return r;
        if (!d->manager &&
            FAILED(ctx.core.CreateObject(CLSID_CommonAbilityMgr, com::IidOf<ICommonAbilityMgr>(), d->manager.ppv()))) {
            r.passed = false;
            r.message = "no document-share ability manager";
            return r;
        }
        // A reference into the map: a failed GetAbility leaves the entry empty, and the next step
        // of that name tries again. "newInstance" counts only while the entry is empty.
        CJMComPtr<IFolioAbilityLogic>& spAbility = d->abilities[ability];
        if (!spAbility) {
            CJMComPtr<IJMData> spAsk = Util::Data::NewData();
            spAsk->SetBool("bNewInstance", newInstance ? TRUE : FALSE);
            IFolioAbilityLogic* pAbility = nullptr;
            if (FAILED(d->manager->GetAbility(&pAbility, spAsk)) || pAbility == nullptr) {
                r.passed = false;
                r.message = "GetAbility failed";
                return r;
            }
            spAbility.Attach(pAbility);
        }
        auto& sink = d->SinkOf(ability);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // CSink has two interface bases, so the casts choose which one is stored under which key.
        spBag->SetPtr("pDocExportSink", static_cast<Folio::DocExport::IDocExportSink*>(sink.p()));
        spBag->SetPtr("pDocDownloadSink", static_cast<IDocDownloadSink*>(sink.p()));
        if (!src.empty()) {
            // A name not made by a presentation step is passed on as it is, so a scenario can also
            // give a path.
            auto it = d->presentations.find(src);
            spBag->SetString("strSrc", hearth::Utf8ToWide(it != d->presentations.end() ? it->second : src).c_str());
        }
        spBag->SetDWord("dwPageNum", static_cast<DWORD>(page));
        if (outWidth != 0) spBag->SetInt("nOutputWidth", static_cast<INT>(outWidth));
        if (outHeight != 0) spBag->SetInt("nOutputHeight", static_cast<INT>(outHeight));
        spBag->SetDWord("dwGroupUin", 30001);
        spBag->SetDWord("dwGroupCode", 30001);
        // Describes the last stored file, so an Upload must have succeeded before this step.
        if (fromUpload) {
            if (d->stored.empty()) {
                r.passed = false;
                r.message = "nothing was uploaded";
                return r;
            }
            const auto& s = d->stored.back();
            spBag->SetString("strFileId", hearth::Utf8ToWide(s.fileId).c_str());
            spBag->SetString("strMd5", hearth::Utf8ToWide(s.md5).c_str());
            spBag->SetDWord("dwFileSize", static_cast<DWORD>(s.bytes.size()));
        }
        const HRESULT hr = spAbility->Invoke(static_cast<DWORD>(id), spBag);
        CJMComPtr<IUnknown> spTexture;
        // A texture that the ability wrote into the bag during the call is kept under the
        // requested page, just like one that comes through the sink.
        if (SUCCEEDED(spBag->GetPtr("pTexture", &spTexture)) && spTexture) sink->pictures[static_cast<int>(page)] = spTexture;
        r.message = "Invoke " + std::to_string(id) + " -> " + ResultName(hr);
        ctx.timeline.Add(kCategory, "ability " + ability + ": " + r.message);
        if (!expect.empty() && ResultName(hr) != expect) {
            r.passed = false;
            r.message += ", expected " + expect;
        }
        return r;
    };
    return true;
}

bool ParseFileTransfer(CJsonObject& fields, ScenarioStep& step) {
    std::string refuse;
    std::uint64_t failDownloads = 0, stallRequest = 0;
    bool releaseStalls = false;
    fields.Bool("releaseStalls", releaseStalls, false);
    fields.String("refuse", refuse, false);
    fields.UInt("failDownloads", failDownloads, 100, false);
    fields.UInt("stallRequest", stallRequest, 100, false);
    if (!fields.Ok()) return false;
    if (!refuse.empty() && refuse != "upload" && refuse != "download") return false;
    step.description = "the file-transfer service is scripted";
    step.run = [refuse, failDownloads, stallRequest, releaseStalls](StepContext&) {
        StepResult r;
        Impl* d = Services(r);
        if (d == nullptr) return r;
        // Each such step replaces the whole script: a field left out goes back to no refusal, no
        // failures and no stall.
        d->refuseUpload = refuse == "upload";
        d->refuseDownload = refuse == "download";
        d->failDownloads = static_cast<int>(failDownloads);
        d->stallRequest->store(static_cast<int>(stallRequest));
        if (releaseStalls) d->web.ReleaseStalls();
        return r;
    };
    return true;
}

// Passes only if the size and every RGB byte match the same page of the last stored file. That
// page is unpacked afresh from the uploaded bytes, so the comparison does not depend on anything
// the ability kept.
bool ParseExpectPagePixels(CJsonObject& fields, ScenarioStep& step) {
    std::string ability;
    std::uint64_t page = 0;
    fields.String("ability", ability, true);
    fields.UInt("page", page, 10000, true);
    if (!fields.Ok()) return false;
    step.description = "ability " + ability + " shows page " + std::to_string(page) + " as uploaded";
    step.expectation = true;
    step.run = [ability, page](StepContext&) {
        StepResult r;
        Impl* d = Services(r);
        if (d == nullptr) return r;
        auto sink = d->sinks.find(ability);
        // Presence is tested with count first, because operator[] below would add an empty picture
        // for a missing page.
        if (sink == d->sinks.end() || sink->second->pictures.count(static_cast<int>(page)) == 0) {
            r.passed = false;
            r.message = "no picture of that page came";
            return r;
        }
        zk::sim::ImagePixels shown, uploaded;
        if (!zk::sim::PixelsOf(sink->second->pictures[static_cast<int>(page)], &shown) || d->stored.empty() ||
            !PagePixels(d->stored.back().bytes, static_cast<DWORD>(page), &uploaded)) {
            r.passed = false;
            r.message = "a picture cannot be read";
            return r;
        }
        r.passed = shown.nWidth == uploaded.nWidth && shown.nHeight == uploaded.nHeight && shown.rgb == uploaded.rgb;
        r.message = std::to_string(shown.nWidth) + "x" + std::to_string(shown.nHeight) +
                    (r.passed ? ", the uploaded slide's pixels" : ", pixels differ from the uploaded slide's");
        return r;
    };
    return true;
}

}  // namespace

// Parsing needs no services; each step looks for the live instance only when it runs, and fails if
// there is none.
void AddDocShareSteps(CStepKinds& kinds) {
    kinds.Add("presentation", ParsePresentation);
    kinds.Add("ability invoke", ParseAbilityInvoke);
    kinds.Add("file transfer", ParseFileTransfer);
    kinds.Add("expect page pixels", ParseExpectPagePixels);
}

}  // namespace host

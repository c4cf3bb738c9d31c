/*
 * Plays the host's side of the chat quick bar. One COM object answers as the face panel, face
 * record, screen capture and hot key service, and the steps steer that same object through the
 * host-only script interface. A face can be chosen only after a component has shown the panel and
 * left its callback there. The file steps place relative paths in one folder per process, and the
 * expectation step compares what the newest chat's input edit has recorded.
 */
#include "QuickbarSteps.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>

#include "ChatSteps.h"
#include "ConfWindowCtrl.h"
#include "HostCore.h"
#include "RunFiles.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "vovido/FileDialogSim.h"
#include "zk/ChatQuickbar.h"
#include "zk/ChatRichEditSim.h"
#include "zk/ImageObjSim.h"

namespace host {
// The definition below stands outside the namespace under its qualified name, which C++ allows
// only after a declaration inside it.
struct IQuickbarScript;
}

// What the steps tell the host's quick-bar services (host only).
struct host::IQuickbarScript : IUnknown {
    // Tells the open face panel's callback (nResult, pReply) once; S_FALSE when no panel is open.
    virtual HRESULT STDMETHODCALLTYPE PlayFacePanel(LONG nResult, IJMData* pReply) = 0;
    // What StartCapture answers from now on.
    virtual HRESULT STDMETHODCALLTYPE SetCaptureResult(HRESULT hr) = 0;
};
// Gives the interface the id by which Script queries for it, so it has to come before that use.
FOLIO_DECLARE_IID(host::IQuickbarScript, "{AE98FC3C-9B38-428A-8BA5-54E133740015}");

namespace host {

namespace {

// Results for the panel's callback: this one comes with a reply bag describing the face, the next
// one with a null reply.
constexpr LONG kFacePanelChosen = -2;
constexpr LONG kFacePanelClosed = -3;
constexpr LPCWSTR kCameraHotKeyText = L"Ctrl+Alt+A";

std::string Utf8(const std::wstring& text) { return hearth::WideToUtf8(text); }
std::wstring Wide(const std::string& text) { return hearth::Utf8ToWide(text); }

std::string Yes(bool b) { return b ? "yes" : "no"; }

// Owns the folder for files named by relative paths. Resolve only forms paths and creates nothing
// on disk; the destructor removes the folder with all its contents.
class CRunFiles {
public:
    ~CRunFiles() {
        std::error_code ec;
        // An empty name means that no relative path was ever resolved, so there is nothing to
        // remove. The error code keeps a failed removal from throwing out of the destructor.
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }
    std::filesystem::path Resolve(const std::string& path) {
        const std::filesystem::path given(path);
        // An absolute path is used as it stands. It does not make the folder name come into being,
        // and a file outside the folder stays after the run.
        if (given.is_absolute()) return given;
        if (m_folder.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            // Chosen at the first relative path and then kept, so a later change of TMPDIR has no
            // effect. The process id keeps hosts running side by side apart: without TMPDIR,
            // process 4321 resolves "a.png" to /tmp/folio-host-files-4321/a.png.
            m_folder = std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
                       ("folio-host-files-" + std::to_string(::getpid()));
        }
        return m_folder / given;
    }

private:
    std::filesystem::path m_folder;
};

CRunFiles& RunFiles() {
    // One instance shared by all callers, so "picture file" and "choose file" mean the same file
    // by the same relative path. It is destroyed at normal program exit, and that is when the
    // folder goes away.
    static CRunFiles files;
    return files;
}

// A single object stands behind all the interfaces, so what a step sets through IQuickbarScript is
// the very state the services answer from.
class CQuickbarServices : public com::CComObjectRootEx,
                          public IYKFacePanelService,
                          public IYKFaceRecordService,
                          public IYKScreenCaptureService,
                          public IYKHotKeyService,
                          public IQuickbarScript {
public:
    // IQuickbarScript must stay in this map although it is not registered as a service: Script
    // reaches it by querying the face panel service.
    FOLIO_COM_MAP(CQuickbarServices, IYKFacePanelService, IYKFaceRecordService, IYKScreenCaptureService,
                  IYKHotKeyService, IQuickbarScript)
    void Init(CHostCore& core) { m_pCore = &core; }

    // The panel opens at the bag's rectangle while "bShow" is TRUE and keeps the callback
    // until it tells it; FALSE closes it without a word to the callback.
    HRESULT STDMETHODCALLTYPE ShowFacePanel(IZKElement*, IJMData* pBag, IJMCallback* pCallback) override {
        if (pBag == nullptr) return E_INVALIDARG;
        // These starting values stand in for missing keys, as the results of the reads below are
        // not checked. A bag without "bShow" therefore closes the panel.
        BOOL bShow = FALSE, bCustom = FALSE, bShortcutMenu = FALSE;
        INT nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
        pBag->GetBool("bShow", &bShow);
        pBag->GetBool("bShowCustomFace", &bCustom);
        pBag->GetBool("bShowEnableShortCutMenu", &bShortcutMenu);
        pBag->GetInt("nLeft", &nLeft);
        pBag->GetInt("nTop", &nTop);
        pBag->GetInt("nRight", &nRight);
        pBag->GetInt("nBottom", &nBottom);
        if (!bShow) {
            // Once the callback is dropped the panel counts as closed, and a later "face chosen"
            // step fails.
            m_spCallback = nullptr;
            Tell("face panel closed");
            return S_OK;
        }
        // Showing the panel again replaces the earlier callback, which is not told. A null
        // callback leaves the panel counted as closed, although it is reported as shown.
        m_spCallback = pCallback;
        Tell("face panel shown at (" + std::to_string(nLeft) + ", " + std::to_string(nTop) + ", " +
             std::to_string(nRight) + ", " + std::to_string(nBottom) + "), own faces " + Yes(bCustom) +
             ", shortcut menu " + Yes(bShortcutMenu));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE AddFaceRecord(IJMData* pFace) override {
        if (pFace == nullptr) return E_INVALIDARG;
        INT nType = 0;
        pFace->GetInt("nFaceType", &nType);
        Tell("face record " + Text(pFace, "strId") + " (type " + std::to_string(nType) + ")");
        return S_OK;
    }

    // Starts nothing real: it reports both values and returns what SetCaptureResult stored last,
    // or S_OK if no step has set it.
    HRESULT STDMETHODCALLTYPE StartCapture(DWORD dwValue1, DWORD dwValue2) override {
        Tell(std::string(SUCCEEDED(m_hrCapture) ? "screen capture started (" : "screen capture refused (") +
             std::to_string(dwValue1) + ", " + std::to_string(dwValue2) + ")");
        return m_hrCapture;
    }

    HRESULT STDMETHODCALLTYPE GetHotKeyText(LPCWSTR pszName, BSTR* pbsText) override {
        if (pbsText == nullptr) return E_POINTER;
        // A null name is treated like an unknown one: the call succeeds with an empty text. Detach
        // gives the string to the caller, who has to free it.
        const std::wstring name = pszName != nullptr ? pszName : L"";
        *pbsText = CJMBSTR(name == L"Camera" ? kCameraHotKeyText : L"").Detach();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE PlayFacePanel(LONG nResult, IJMData* pReply) override {
        if (!m_spCallback) return S_FALSE;
        // The panel closes as it answers: the callback is told once.
        CJMComPtr<IJMCallback> spCallback = m_spCallback;
        // Cleared before the call, not after it: if the callback shows the panel again from
        // inside, ShowFacePanel stores a new callback, which a later clearing would wipe out. The
        // local pointer keeps the old one alive until the call is over.
        m_spCallback = nullptr;
        spCallback->OnCallback(nResult, pReply);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetCaptureResult(HRESULT hr) override {
        m_hrCapture = hr;
        return S_OK;
    }

private:
    void Tell(const std::string& text) const {
        if (m_pCore != nullptr) m_pCore->Tell("quick bar", text);
    }
    static std::string Text(IJMData* pData, LPCSTR key) {
        CJMBSTR bs;
        if (FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return "<none>";
        return "\"" + Utf8(bs.m_str) + "\"";
    }

    // A plain pointer that holds no reference, so the core has to outlive every call that reports
    // something. Before Init it is null and Tell stays silent.
    CHostCore* m_pCore = nullptr;
    // Doubles as the "panel is open" flag: non-null from ShowFacePanel until the panel is closed
    // or has answered.
    CJMComPtr<IJMCallback> m_spCallback;
    HRESULT m_hrCapture = S_OK;
};

// Finds the services object by the id of the face panel service, then asks it for the script
// interface. The result is null if the service is not registered or its object lacks that
// interface, so callers have to check it.
CJMComPtr<IQuickbarScript> Script(StepContext& ctx) {
    CJMComPtr<IUnknown> spService;
    if (FAILED(ctx.core.GetService(com::IidOf<IYKFacePanelService>(), spService.ppv())) || !spService) return nullptr;
    return com::QueryTo<IQuickbarScript>(spService.p());
}

bool ParsePictureFile(CJsonObject& fields, ScenarioStep& step) {
    std::string path, format;
    std::uint64_t width = 0, height = 0, bytes = 0;
    fields.String("path", path, true);
    fields.String("format", format, true);
    fields.UInt("width", width, 0xFFFF, false);
    fields.UInt("height", height, 0xFFFF, false);
    fields.UInt("bytes", bytes, std::uint64_t{1} << 40, true);
    if (!fields.Ok()) return false;
    if (path.empty()) return fields.Fail("path", "must not be empty");
    // Keeps this value only for "none"; any other word outside the list fails the parse.
    DWORD dwFormat = kImageFormatUnknown;
    if (format == "gif")
        dwFormat = kImageFormatGif;
    else if (format == "jpeg")
        dwFormat = kImageFormatJpeg;
    else if (format == "png")
        dwFormat = kImageFormatPng;
    else if (format != "none")
        return fields.Fail("format", "is \"gif\", \"jpeg\", \"png\" or \"none\"");
    step.description = "a " + format + " picture file \"" + path + "\" of " + std::to_string(width) + " x " +
                       std::to_string(height) + ", " + std::to_string(bytes) + " bytes";
    step.run = [=](StepContext&) {
        const std::filesystem::path native = RunFiles().Resolve(path);
        if (!zk::sim::WriteImageFile(native.string(), dwFormat, static_cast<DWORD>(width),
                                     static_cast<DWORD>(height), bytes))
            return FailedStep("cannot write " + native.string());
        StepResult r;
        // The resolved path becomes the step's message, which shows where a relative name ended
        // up.
        r.message = native.string();
        return r;
    };
    return true;
}

bool ParseChooseFile(CJsonObject& fields, ScenarioStep& step) {
    std::string path;
    fields.String("path", path, true);
    if (!fields.Ok()) return false;
    step.description = path.empty() ? "the next file dialog is cancelled"
                                    : "the user picks \"" + path + "\" in the next file dialog";
    step.run = [=](StepContext&) {
        vovido::sim::FileDialogChoice choice;
        // An empty path leaves the choice at its default values, which plays the cancelled dialog.
        // A pick needs both the result 1 and the path.
        if (!path.empty()) {
            choice.nResult = 1;
            choice.path = RunFiles().Resolve(path).wstring();
        }
        // Only queues the answer, so this step has to come before the one that makes a component
        // open the dialog.
        vovido::sim::QueueFileDialogChoice(choice);
        return StepResult{};
    };
    return true;
}

bool ParseFaceChosen(CJsonObject& fields, ScenarioStep& step) {
    std::int64_t type = 0;
    std::string file, id, shortcut;
    bool closed = false;
    // Read first because it decides whether "type" is required: a chosen face needs a type, a
    // closed panel must not have one.
    fields.Bool("closed", closed, false);
    fields.Int("type", type, 0, 100, !closed);
    fields.String("file", file, false);
    fields.String("id", id, false);
    fields.String("shortcut", shortcut, false);
    if (!fields.Ok()) return false;
    // Face fields next to "closed" are refused rather than ignored, so a contradictory step does
    // not pass unnoticed.
    if (closed && (fields.Has("type") || fields.Has("file") || fields.Has("id") || fields.Has("shortcut")))
        return fields.Fail("closed", "a panel closed without a choice has no face");
    // Remembered now because the reader is not available when the step runs. It lets an empty id
    // be sent as an empty string while an omitted one leaves its key out of the reply.
    const bool bId = fields.Has("id"), bShortcut = fields.Has("shortcut");
    step.description = closed ? "the face panel closes without a choice"
                              : "the user picks a face of type " + std::to_string(type) + " (\"" + file + "\")";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IQuickbarScript> spScript = Script(ctx);
        if (!spScript) return FailedStep("no face panel service");
        // Stays null for a panel closed without a choice, and the callback then gets a null reply.
        CJMComPtr<IJMData> spReply;
        if (!closed) {
            spReply = Util::Data::NewData();
            // This key is set even without a file, then to an empty text. The temporary string
            // behind c_str lives until the end of the statement, so the pointer holds for the
            // whole call.
            spReply->SetString("strFileorg", file.empty() ? L"" : RunFiles().Resolve(file).wstring().c_str());
            spReply->SetInt("nFaceType", static_cast<INT>(type));
            if (bId) spReply->SetString("strId", Wide(id).c_str());
            if (bShortcut) spReply->SetString("strShortcut", Wide(shortcut).c_str());
        }
        // Compared with S_OK because "no panel open" comes back as S_FALSE, a success code that
        // FAILED would let through.
        if (spScript->PlayFacePanel(closed ? kFacePanelClosed : kFacePanelChosen, spReply) != S_OK)
            return FailedStep("no face panel is open");
        return StepResult{};
    };
    return true;
}

bool ParseCapture(CJsonObject& fields, ScenarioStep& step) {
    bool fail = false;
    fields.Bool("fail", fail, true);
    if (!fields.Ok()) return false;
    step.description = fail ? "the screen capture refuses to start" : "the screen capture starts when asked";
    step.run = [=](StepContext& ctx) {
        CJMComPtr<IQuickbarScript> spScript = Script(ctx);
        if (!spScript) return FailedStep("no screen capture service");
        // Holds for every later capture until another step changes it, so it has to run before the
        // capture it is meant for.
        spScript->SetCaptureResult(fail ? E_FAIL : S_OK);
        return StepResult{};
    };
    return true;
}

// A null bag, a missing key and a null string all give an empty text, so a caller that must tell
// them apart has to check the bag itself.
std::wstring BagText(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData == nullptr || FAILED(pData->GetString(key, &bs)) || bs.m_str == nullptr) return L"";
    return bs.m_str;
}

bool ParseExpectChatInputEdit(CJsonObject& fields, ScenarioStep& step) {
    // An empty optional means "not checked", so that 0 or an empty text can be expected like any
    // other value.
    struct Wanted {
        std::optional<std::uint64_t> inserted, kind, mask, faces, focus, captures;
        std::optional<std::wstring> path, shortcut;
    } want;
    auto number = [&](const char* name, std::optional<std::uint64_t>& out) {
        std::uint64_t value = 0;
        // Has is needed besides the successful read, since an optional field may be absent without
        // an error. Otherwise an omitted number would be expected to be 0.
        if (fields.UInt(name, value, 0xFFFFFFFFu, false) && fields.Has(name)) out = value;
    };
    auto text = [&](const char* name, std::optional<std::wstring>& out) {
        std::string value;
        if (fields.String(name, value, false) && fields.Has(name)) out = Wide(value);
    };
    number("inserted", want.inserted);
    number("picKind", want.kind);
    number("mask", want.mask);
    number("faces", want.faces);
    number("focus", want.focus);
    number("captures", want.captures);
    text("path", want.path);
    text("shortcut", want.shortcut);
    if (!fields.Ok()) return false;
    step.expectation = true;
    step.description = "expect the conference chat's input edit";
    step.run = [want](StepContext&) {
        CJMComPtr<ICFChatFrameCtrl> spChat = NewestChatCtrl();
        CJMComPtr<IUnknown> spEditUnk;
        if (spChat) spChat->GetInputEdit(&spEditUnk);
        zk::sim::RichEditState s;
        if (!zk::sim::RichEditOf(com::QueryTo<IZKElement>(spEditUnk.p()), s)) return FailedStep("no chat input edit");
        std::string wrong;
        // Collects every mismatch instead of stopping at the first, giving for example "inserted
        // is 2, faces is 0".
        auto check = [&](const char* what, bool ok, const std::string& actual) {
            if (!ok) wrong += std::string(wrong.empty() ? "" : ", ") + what + " is " + actual;
        };
        if (want.inserted) check("inserted", s.inserted.size() == *want.inserted, std::to_string(s.inserted.size()));
        if (want.faces) check("faces", s.faces.size() == *want.faces, std::to_string(s.faces.size()));
        // A lower limit, unlike the other numbers, which must match exactly: wanting 1 passes when
        // the edit was focused 3 times.
        if (want.focus)
            check("focus", static_cast<std::uint64_t>(s.nFocus) >= *want.focus, std::to_string(s.nFocus));
        if (want.captures)
            check("captures", static_cast<std::uint64_t>(s.nPrepareCapture) == *want.captures,
                  std::to_string(s.nPrepareCapture));
        if (want.path || want.kind || want.mask || want.shortcut) {
            // The remaining checks look at the newest picture alone. Without any picture, back()
            // below would be undefined behaviour, so the step ends here.
            if (s.inserted.empty()) return FailedStep("nothing was inserted");
            const YKPicInfo& last = s.inserted.back();
            const std::wstring& lastPath = last.strPath.str();
            // Only the end of the path has to match, since the folder in front differs from run to
            // run: "a.png" fits any path ending in it. The length is compared first because the
            // subtraction would wrap for a shorter path and make compare throw.
            if (want.path)
                check("path", lastPath.size() >= want.path->size() &&
                                  lastPath.compare(lastPath.size() - want.path->size(), want.path->size(),
                                                   *want.path) == 0,
                      "\"" + Utf8(lastPath) + "\"");
            if (want.kind) check("picKind", last.dwPicKind == *want.kind, std::to_string(last.dwPicKind));
            if (want.mask) check("mask", last.dwMask == *want.mask, std::to_string(last.dwMask));
            if (want.shortcut) {
                const std::wstring shortcut = BagText(last.spShortcut, "bsShortcut");
                // The bag itself must exist as well, so expecting an empty shortcut does not pass
                // when the picture carries no shortcut bag at all.
                check("shortcut", last.spShortcut && shortcut == *want.shortcut, "\"" + Utf8(shortcut) + "\"");
            }
        }
        StepResult r;
        r.passed = wrong.empty();
        r.message = wrong.empty() ? std::to_string(s.inserted.size()) + " picture(s), " +
                                        std::to_string(s.faces.size()) + " face(s), focused " +
                                        std::to_string(s.nFocus) + " time(s)"
                                  : wrong;
        return r;
    };
    return true;
}

}  // namespace

// Gives callers outside this namespace the same folder, so their relative names lead to the files
// these steps write.
std::filesystem::path ResolveRunFile(const std::string& path) { return RunFiles().Resolve(path); }

void OfferQuickbarServices(CHostCore& core) {
    CJMComPtr<com::CComObjectNoLock<CQuickbarServices>> sp;
    // A failure here registers nothing and is not reported; the face and capture steps then fail
    // with their "no ... service" messages.
    if (FAILED(com::MakeObject(sp))) return;
    // Comes before the registration, so that even the first call a component makes is reported.
    sp->Init(core);
    auto offer = [&core, &sp](REFGUID id, const char* name) {
        core.NameGuid(id, name);
        // The same object is registered under each of the four ids, so a callback left through one
        // interface is there for the script interface too.
        core.RegisterService(id, sp->GetUnknown());
    };
    offer(com::IidOf<IYKFacePanelService>(), "IYKFacePanelService");
    offer(com::IidOf<IYKFaceRecordService>(), "IYKFaceRecordService");
    offer(com::IidOf<IYKScreenCaptureService>(), "IYKScreenCaptureService");
    offer(com::IidOf<IYKHotKeyService>(), "IYKHotKeyService");
}

// The order of steps in a scenario matters: a picture file has to be written before anything reads
// it, and a file choice queued before its dialog opens.
void AddQuickbarSteps(CStepKinds& kinds) {
    kinds.Add("picture file", ParsePictureFile);
    kinds.Add("choose file", ParseChooseFile);
    kinds.Add("face chosen", ParseFaceChosen);
    kinds.Add("capture", ParseCapture);
    kinds.Add("expect chat input edit", ParseExpectChatInputEdit);
}

}  // namespace host

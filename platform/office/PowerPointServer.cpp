/*
 * Plays the presentation program for its callers: an application hands out the collection of
 * presentations, which hands out presentations, which hand out their page set-up. The objects draw
 * on one mutex-guarded server record that holds the known files, the open count, the scripted
 * failures and the call log. Many methods note the call first, then ask for a scripted failure,
 * and only then do their work, so a failing call is still logged. The functions in office::sim
 * prepare that record and read it back. Through office::detail the word processor and spreadsheet
 * servers write to the same log and use the same failures.
 */
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <cwctype>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "office/PowerPoint.h"
#include "office/sim.h"
#include "office/ServerDetail.h"
#include "pictor/Pictor.h"

namespace {

// What one scripted call returns, with the text left behind as its error description.
struct Failure {
    HRESULT hr = S_OK;
    std::wstring description;
};

// The mutex is not recursive, and Note and Scripted both lock it, so neither may be called while
// it is held. Entries with the same index in calls and callThreads belong to the same call.
struct Server {
    std::mutex mu;
    std::wstring version = L"16.0";
    std::map<std::wstring, office::sim::Presentation> files;
    int openCount = 0;
    std::map<std::wstring, Failure> failures;
    std::vector<std::wstring> calls;
    std::vector<DWORD> callThreads;
};

Server& TheServer() {
    // Never deleted, so objects released during process shutdown can still reach it.
    static auto* server = new Server;
    return *server;
}

// Atomic because an application may be created and released on different threads, outside the
// server's mutex.
std::atomic<int> g_liveApplications{0};

void Note(const std::wstring& call) {
    // Both lists grow under one lock. With separate locks, two threads could pair a call with the
    // wrong thread id.
    std::lock_guard<std::mutex> lock(TheServer().mu);
    TheServer().calls.push_back(call);
    TheServer().callThreads.push_back(GetCurrentThreadId());
}

// The scripted failure of the call, once; S_OK when none is set.
HRESULT Scripted(const std::wstring& call) {
    // The failure is copied out so that the lock need only cover the map lookup and the erase.
    std::optional<Failure> failure;
    {
        Server& s = TheServer();
        std::lock_guard<std::mutex> lock(s.mu);
        auto it = s.failures.find(call);
        if (it == s.failures.end()) return S_OK;
        failure = it->second;
        // Erasing it makes the failure happen once: the next call of that name succeeds unless it
        // is scripted again.
        s.failures.erase(it);
    }
    SetErrorDescription(failure->description);
    return failure->hr;
}

// Turns a Windows path into one for the POSIX file calls: backslashes become slashes and the
// characters are written as UTF-8. So U+00E9 becomes the two bytes C3 A9, and U+20AC the three
// bytes E2 82 AC.
std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        const auto c = static_cast<char32_t>(wc == L'\\' ? L'/' : wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A slide picture: a colour of its own, shaded from left to right, so that every slide differs.
bool WriteSlide(const std::string& path, int nSlide, int nWidth, int nHeight) {
    // Has to come before the buffer is sized: a negative number cast to size_t would ask for an
    // enormous allocation.
    if (nWidth <= 0 || nHeight <= 0) return false;
    std::vector<DWORD> pixels(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight));
    // Red, green and blue sit in the low three bytes, each cut to 8 bits. For slide 1 at x = 8, y
    // = 3, red is 53 + 2 = 55, green 97 + 1 = 98 and blue 31 + 11 = 42.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(nWidth) + static_cast<std::size_t>(x)] =
                (static_cast<DWORD>((nSlide * 53 + x / 4) & 0xFF) << 16) |
                (static_cast<DWORD>((nSlide * 97 + y / 3) & 0xFF) << 8) | static_cast<DWORD>((nSlide * 31 + (x ^ y)) & 0xFF);
    CxImage image;
    if (!image.CreateFromArgb(pixels.data(), static_cast<DWORD>(nWidth), static_cast<DWORD>(nHeight))) return false;
    image.SetJpegQuality(85);
    // The data is JPEG whatever filter the caller of Export named, since the filter only shapes
    // the file extension.
    return image.Save(hearth::Utf8ToWide(path).c_str(), CXIMAGE_FORMAT_JPG);
}

// Works on its own copy, so the caller's filter text stays as it was for the log.
std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Holds a copy of the presentation's data, so it stays usable after the presentation itself is
// released.
class CPageSetup : public com::CComObjectRootEx, public com::IDispatchImpl<PowerPoint::PageSetup> {
public:
    FOLIO_COM_MAP(CPageSetup, PowerPoint::PageSetup, com::Via<IDispatch, PowerPoint::PageSetup>)
    void Init(const office::sim::Presentation& p) { m_presentation = p; }

    HRESULT STDMETHODCALLTYPE get_SlideSize(PowerPoint::PpSlideSizeType* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        *pSize = static_cast<PowerPoint::PpSlideSizeType>(m_presentation.nSlideSizeType);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_SlideHeight(float* pPoints) override {
        if (pPoints == nullptr) return E_POINTER;
        *pPoints = m_presentation.fSlideHeight;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_SlideWidth(float* pPoints) override {
        if (pPoints == nullptr) return E_POINTER;
        *pPoints = m_presentation.fSlideWidth;
        return S_OK;
    }

private:
    office::sim::Presentation m_presentation;
};

// Works on a snapshot taken at Init, so later changes to the server's files do not reach it. The
// item number is the position for one got through Item, and 0 for one got through Open.
class CPresentation : public com::CComObjectRootEx, public com::IDispatchImpl<PowerPoint::_Presentation> {
public:
    FOLIO_COM_MAP(CPresentation, PowerPoint::_Presentation, com::Via<IDispatch, PowerPoint::_Presentation>)
    void Init(const office::sim::Presentation& p, int nItem) {
        m_presentation = p;
        m_nItem = nItem;
    }

    HRESULT STDMETHODCALLTYPE get_PageSetup(PowerPoint::PageSetup** ppPageSetup) override {
        if (ppPageSetup == nullptr) return E_POINTER;
        CJMComPtr<com::CComObjectNoLock<CPageSetup>> setup;
        // This path neither notes the call nor asks for a scripted failure, so a test cannot see
        // or break it by name.
        const HRESULT hr = com::MakeObject(setup);
        if (FAILED(hr)) return hr;
        setup->Init(m_presentation);
        return setup->QueryInterface(com::IidOf<PowerPoint::PageSetup>(), reinterpret_cast<void**>(ppPageSetup));
    }
    HRESULT STDMETHODCALLTYPE Export(BSTR bsPath, BSTR bsFilterName, INT nScaleWidth, INT nScaleHeight) override {
        const std::wstring path = bsPath == nullptr ? L"" : bsPath;
        const std::wstring filter = bsFilterName == nullptr ? L"" : bsFilterName;
        // Noted before the arguments are checked, so a rejected export also shows in the log with
        // the sizes it was given.
        Note(L"Export " + path + L" " + filter + L" " + std::to_wstring(nScaleWidth) + L"x" +
             std::to_wstring(nScaleHeight));
        if (const HRESULT hr = Scripted(L"Export"); FAILED(hr)) return hr;
        if (path.empty() || nScaleWidth <= 0 || nScaleHeight <= 0) return E_INVALIDARG;
        // The result of mkdir below is not looked at, because an existing folder is an ordinary
        // case. It creates one level only, so a missing parent shows up when the first slide
        // cannot be written.
        const std::string folder = Utf8(path);
        ::mkdir(folder.c_str(), 0755);
        // Stops at the first picture that fails and leaves the earlier ones in the folder. A
        // presentation without slides succeeds and writes none.
        for (int i = 1; i <= m_presentation.nSlides; ++i) {
            // For the folder "C:\out" and the filter "jpg", the first file is "C:/out/Slide1.JPG".
            const std::string file = folder + "/Slide" + std::to_string(i) + "." + Utf8(Upper(filter));
            if (!WriteSlide(file, i, nScaleWidth, nScaleHeight)) return E_FAIL;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        // Closing is only recorded: the object goes on working, the open count stays, and a
        // failure scripted for "Close" is not used up here.
        Note(L"Close");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Save() override {
        // Logs "Save 2" for the second open presentation and "Save 0" for one that came from Open.
        Note(L"Save " + std::to_wstring(m_nItem));
        return Scripted(L"Save");
    }

private:
    office::sim::Presentation m_presentation;
    int m_nItem = 0;
};

template <class T, class I>
HRESULT NewObject(I** out, const office::sim::Presentation& p, int nItem) {
    CJMComPtr<com::CComObjectNoLock<T>> object;
    const HRESULT hr = com::MakeObject(object);
    if (FAILED(hr)) return hr;
    object->Init(p, nItem);
    return object->QueryInterface(com::IidOf<I>(), reinterpret_cast<void**>(out));
}

class CPresentations : public com::CComObjectRootEx, public com::IDispatchImpl<PowerPoint::Presentations> {
public:
    FOLIO_COM_MAP(CPresentations, PowerPoint::Presentations, com::Via<IDispatch, PowerPoint::Presentations>)

    HRESULT STDMETHODCALLTYPE get_Count(INT* pnCount) override {
        Note(L"Count");
        if (const HRESULT hr = Scripted(L"Count"); FAILED(hr)) return hr;
        if (pnCount == nullptr) return E_POINTER;
        // Locked only now, since Note and Scripted above take the same mutex.
        std::lock_guard<std::mutex> lock(TheServer().mu);
        *pnCount = TheServer().openCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Item(VARIANT index, PowerPoint::_Presentation** ppPresentation) override {
        if (ppPresentation == nullptr) return E_POINTER;
        *ppPresentation = nullptr;
        // An index of another type than VT_I4 is logged as item 0 and turned down below.
        const int nItem = index.vt == VT_I4 ? index.lVal : 0;
        Note(L"Item " + std::to_wstring(nItem));
        if (const HRESULT hr = Scripted(L"Item"); FAILED(hr)) return hr;
        {
            // The block ends the lock before the object is created.
            std::lock_guard<std::mutex> lock(TheServer().mu);
            if (index.vt != VT_I4 || nItem < 1 || nItem > TheServer().openCount) return E_INVALIDARG;
        }
        // An open presentation is known only by its number. It carries default data, not that of a
        // file that was added.
        return NewObject<CPresentation>(ppPresentation, office::sim::Presentation{}, nItem);
    }
    HRESULT STDMETHODCALLTYPE Open(BSTR bsFileName, PowerPoint::MsoTriState readOnly, PowerPoint::MsoTriState untitled,
                                   PowerPoint::MsoTriState withWindow,
                                   PowerPoint::_Presentation** ppPresentation) override {
        if (ppPresentation == nullptr) return E_POINTER;
        *ppPresentation = nullptr;
        const std::wstring path = bsFileName == nullptr ? L"" : bsFileName;
        // The three flags are recorded but change nothing in how the file is opened. As msoTrue is
        // -1, a read-only open is logged as "ReadOnly=-1".
        Note(L"Open " + path + L" ReadOnly=" + std::to_wstring(readOnly) + L" Untitled=" + std::to_wstring(untitled) +
             L" WithWindow=" + std::to_wstring(withWindow));
        if (const HRESULT hr = Scripted(L"Open"); FAILED(hr)) return hr;
        office::sim::Presentation presentation;
        {
            std::lock_guard<std::mutex> lock(TheServer().mu);
            // The path must match the added one character for character, including case and the
            // kind of slash.
            auto it = TheServer().files.find(path);
            if (it == TheServer().files.end()) {
                SetErrorDescription(L"The file could not be opened.");
                return E_FAIL;
            }
            presentation = it->second;
        }
        // Opening does not raise the open count, so get_Count and Item go on as
        // SetOpenPresentations left them.
        return NewObject<CPresentation>(ppPresentation, presentation, 0);
    }
};

class CApplication : public com::CComObjectRootEx, public com::IDispatchImpl<PowerPoint::_Application> {
public:
    FOLIO_COM_MAP(CApplication, PowerPoint::_Application, com::Via<IDispatch, PowerPoint::_Application>)
    CApplication() { ++g_liveApplications; }
    ~CApplication() { --g_liveApplications; }

    HRESULT STDMETHODCALLTYPE get_Version(BSTR* pbsVersion) override {
        if (pbsVersion == nullptr) return E_POINTER;
        *pbsVersion = nullptr;
        // The version read can be made to fail but is not noted, so it does not appear in the call
        // log. The same holds for get_Presentations.
        if (const HRESULT hr = Scripted(L"Version"); FAILED(hr)) return hr;
        std::lock_guard<std::mutex> lock(TheServer().mu);
        *pbsVersion = SysAllocString(TheServer().version.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Presentations(PowerPoint::Presentations** ppPresentations) override {
        if (ppPresentations == nullptr) return E_POINTER;
        *ppPresentations = nullptr;
        if (const HRESULT hr = Scripted(L"Presentations"); FAILED(hr)) return hr;
        CJMComPtr<com::CComObjectNoLock<CPresentations>> presentations;
        const HRESULT hr = com::MakeObject(presentations);
        if (FAILED(hr)) return hr;
        return presentations->QueryInterface(com::IidOf<PowerPoint::Presentations>(),
                                             reinterpret_cast<void**>(ppPresentations));
    }
};

// Each creation makes a new application object, but they share one server record, so a second one
// sees the same files and open count.
HRESULT CreateApplication(REFIID riid, void** ppv) {
    if (const HRESULT hr = Scripted(L"Create"); FAILED(hr)) return hr;
    CJMComPtr<com::CComObjectNoLock<CApplication>> app;
    const HRESULT hr = com::MakeObject(app);
    if (FAILED(hr)) return hr;
    return app->QueryInterface(riid, ppv);
}

// Knows its own application by the interface it answers to. S_FALSE hands a foreign object back
// unhandled, while one of ours gives S_OK or the failure scripted for "Run".
HRESULT RunApplication(IUnknown* pUnknown) {
    CJMComPtr<PowerPoint::_Application> app;
    if (FAILED(pUnknown->QueryInterface(com::IidOf<PowerPoint::_Application>(), reinterpret_cast<void**>(&app))))
        return S_FALSE;  // not one of ours
    return Scripted(L"Run");
}

}  // namespace

namespace office::detail {

// One log for the three programs keeps their calls in the order in which they were made.
void NoteCall(const std::wstring& call) { Note(call); }
HRESULT ScriptedFailure(const std::wstring& call) { return Scripted(call); }

}  // namespace office::detail

namespace office::sim {

void SetInstalled(bool bInstalled) {
    if (bInstalled)
        com::sim::RegisterClass(PowerPoint::CLSID_Application, CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                &CreateApplication, &RunApplication);
    else
        com::sim::UnregisterClass(PowerPoint::CLSID_Application);
}

void SetVersion(const std::wstring& version) {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    TheServer().version = version;
}

void AddPresentationFile(const std::wstring& path, Presentation presentation) {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    // Adding the same path again replaces the data, but presentations already opened keep their
    // copy.
    TheServer().files[path] = presentation;
}

void SetOpenPresentations(int nCount) {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    // Item accepts 1 up to this number, so with 0 each index is refused.
    TheServer().openCount = nCount;
}

// The key is the bare name, such as "Open" or "Save", not the longer text in the log. A second
// failure for the same name replaces one still waiting.
void FailNextCall(const std::wstring& call, HRESULT hr, const std::wstring& description, const std::wstring& message) {
    {
        std::lock_guard<std::mutex> lock(TheServer().mu);
        TheServer().failures[call] = Failure{hr, description};
    }
    // The message is tied to the result code rather than to the call, and is set after the
    // server's lock is released.
    com::sim::SetErrorMessage(hr, message);
}

std::vector<std::wstring> Calls() {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding calls.
    return TheServer().calls;
}

std::vector<DWORD> CallThreads() {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    return TheServer().callThreads;
}

// Empties both lists together to keep them in step. Files, version and waiting failures stay;
// Reset clears those.
void ClearCalls() {
    std::lock_guard<std::mutex> lock(TheServer().mu);
    TheServer().calls.clear();
    TheServer().callThreads.clear();
}

int LiveApplications() { return g_liveApplications.load(); }

void Reset() {
    SetInstalled(false);
    // Runs before the lock below is taken, so the mutex of the other two servers is never locked
    // inside this one.
    office::detail::ResetDocApps();
    std::lock_guard<std::mutex> lock(TheServer().mu);
    Server& s = TheServer();
    // The count of live applications is left alone here, because it follows objects that callers
    // may still hold.
    s.version = L"16.0";
    s.files.clear();
    s.openCount = 0;
    s.failures.clear();
    s.calls.clear();
    s.callThreads.clear();
}

}  // namespace office::sim

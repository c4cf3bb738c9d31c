// The word processor and the spreadsheet program as late-bound automation servers: an
// application with its settings, its collection of documents or workbooks, and the opened item
// that saves itself as a small page of ours.
#include <atomic>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>

#include "office/DocApps.h"
#include "office/ServerDetail.h"
#include "office/sim.h"
#include "win/FileApi.h"
#include "win/Thread.h"

namespace {

using office::sim::DocApp;

// The mutex guards the versions and the save delays. The two settings are atomics, so they are
// read and written without it, and one pair of them serves both programs.
struct DocAppState {
    std::mutex mu;
    std::wstring version[2] = {L"16.0", L"16.0"};
    std::map<std::wstring, DWORD> saveDelays;
    std::atomic<LONG> automationSecurity{1};
    std::atomic<LONG> fileValidation{0};
};

// The state is allocated once and never deleted, so a call that comes late in process shutdown
// still finds it.
DocAppState& State() {
    static auto* state = new DocAppState;
    return *state;
}

int Index(DocApp app) { return app == DocApp::kWord ? 0 : 1; }

// Turns an argument into text for the call log. A true boolean is logged as 1 although
// VARIANT_TRUE is -1, a null string as empty text, and an optional argument passed as
// DISP_E_PARAMNOTFOUND as "missing".
std::wstring ArgText(const VARIANT& v) {
    switch (v.vt) {
        case VT_BSTR: return v.bstrVal != nullptr ? v.bstrVal : L"";
        case VT_BOOL: return v.boolVal != 0 ? L"1" : L"0";
        case VT_I4: return std::to_wstring(v.lVal);
        case VT_ERROR: return v.scode == DISP_E_PARAMNOTFOUND ? L"missing" : L"error";
        default: return L"?";
    }
}

// A late-bound object: names to ids, Invoke checks the locale, the argument count and, for a
// put, the named argument; arguments come last first.
class CDispObject : public IDispatch {
public:
    // Release deletes through a base pointer, so the destructor has to be virtual.
    virtual ~CDispObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        if (!(riid == com::IidOf<IUnknown>()) && !(riid == com::IidOf<IDispatch>())) return E_NOINTERFACE;
        *ppv = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_ref; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself.
        const ULONG left = --m_ref;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
        if (pctinfo != nullptr) *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPWSTR* rgszNames, UINT cNames, LCID lcid,
                                            DISPID* rgDispId) override {
        if (rgszNames == nullptr || rgDispId == nullptr || cNames != 1) return E_INVALIDARG;
        // Name lookup accepts only the user default locale while Invoke accepts only the system
        // default, so a caller has to pass a different one to each.
        if (lcid != LOCALE_USER_DEFAULT) return E_INVALIDARG;
        const wchar_t* const* names = Names();
        for (DISPID id = 0; names[id] != nullptr; ++id) {
            if (std::wcscmp(names[id], rgszNames[0]) == 0) {
                // An id is the position in the name list plus one: for a document item, "SaveAs"
                // is 1 and "Close" is 2. The comparison is case-sensitive.
                rgDispId[0] = id + 1;
                return S_OK;
            }
        }
        rgDispId[0] = -1;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD wFlags, DISPPARAMS* pParams,
                                     VARIANT* pResult, EXCEPINFO*, UINT*) override {
        if (lcid != LOCALE_SYSTEM_DEFAULT || pParams == nullptr) return E_INVALIDARG;
        // This check is what lets a put handler read rgvarg[0] without testing the count again.
        if (wFlags == DISPATCH_PROPERTYPUT &&
            (pParams->cNamedArgs != 1 || pParams->rgdispidNamedArgs == nullptr ||
             pParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT || pParams->cArgs != 1))
            return DISP_E_PARAMNOTFOUND;
        const wchar_t* const* names = Names();
        int count = 0;
        while (names[count] != nullptr) ++count;
        // Ids run from 1 to the length of the list, so the lookup below with id - 1 stays inside
        // it.
        if (id < 1 || id > count) return DISP_E_MEMBERNOTFOUND;
        // The result starts out empty, so a handler that returns no value, or fails, leaves a
        // valid VARIANT behind.
        if (pResult != nullptr) VariantInit(pResult);
        return Call(names[id - 1], wFlags, *pParams, pResult);
    }

protected:
    // The list must end with a null pointer, since both loops above stop there. Its order fixes
    // the ids.
    virtual const wchar_t* const* Names() const = 0;
    virtual HRESULT Call(const std::wstring& name, WORD wFlags, const DISPPARAMS& params, VARIANT* pResult) = 0;

    // Takes a position counted from the first argument as the caller wrote it. With three
    // arguments, position 0 is rgvarg[2] and position 2 is rgvarg[0]. Null means the argument was
    // not passed.
    static const VARIANT* Arg(const DISPPARAMS& params, UINT nFromFirst) {
        if (nFromFirst >= params.cArgs) return nullptr;
        return &params.rgvarg[params.cArgs - 1 - nFromFirst];
    }
    // Takes over the reference the object was created with: it moves into the result, or is
    // released when the caller wants no result, which destroys a fresh object.
    static HRESULT GiveObject(CDispObject* pObject, VARIANT* pResult) {
        if (pResult == nullptr) {
            pObject->Release();
            return S_OK;
        }
        pResult->vt = VT_DISPATCH;
        pResult->pdispVal = pObject;
        return S_OK;
    }

private:
    // Starts at one, so whoever creates the object owns a reference without calling AddRef.
    std::atomic<ULONG> m_ref{1};
};

class CDocItem : public CDispObject {
protected:
    const wchar_t* const* Names() const override {
        static const wchar_t* const names[] = {L"SaveAs", L"Close", nullptr};
        return names;
    }
    // Invoke passes on only names from the list above, so whatever is not "Close" here is
    // "SaveAs". A name added to that list needs its own branch before the save code.
    HRESULT Call(const std::wstring& name, WORD wFlags, const DISPPARAMS& params, VARIANT*) override {
        if (wFlags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        if (name == L"Close") {
            const VARIANT* save = Arg(params, 0);
            office::detail::NoteCall(L"Close SaveChanges=" + (save ? ArgText(*save) : L"missing"));
            return office::detail::ScriptedFailure(L"Close");
        }
        const VARIANT* file = Arg(params, 0);
        const VARIANT* format = Arg(params, 1);
        // A wrong file argument is turned down before the call is noted, so it leaves no trace in
        // the log and does not use up a scripted failure.
        if (file == nullptr || file->vt != VT_BSTR || file->bstrVal == nullptr) return DISP_E_TYPEMISMATCH;
        const std::wstring path = file->bstrVal;
        office::detail::NoteCall(L"SaveAs " + path + L" FileFormat=" + (format ? ArgText(*format) : L"missing"));
        DWORD dwDelay = 0;
        {
            // The lock covers only the lookup. Holding it through the sleep below would block
            // version reads and the set-up functions for the whole delay.
            std::lock_guard<std::mutex> lock(State().mu);
            auto it = State().saveDelays.find(path);
            if (it != State().saveDelays.end()) dwDelay = it->second;
        }
        // The delay comes before the scripted failure and before the file is created, so a slow
        // save can also fail, and the output is not touched until the delay is over.
        if (dwDelay != 0) Sleep(dwDelay);
        if (const HRESULT hr = office::detail::ScriptedFailure(L"SaveAs"); FAILED(hr)) return hr;
        // An existing file is truncated, and share mode 0 keeps others from opening it until the
        // handle is closed.
        HANDLE hFile = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile == INVALID_HANDLE_VALUE) return E_ACCESSDENIED;
        static const char kPage[] = "<html><body>exported</body></html>";
        DWORD dwWritten = 0;
        // One is taken off the size so that the terminating zero of the literal does not reach the
        // file.
        const BOOL bWritten = WriteFile(hFile, kPage, sizeof kPage - 1, &dwWritten, nullptr);
        CloseHandle(hFile);
        return bWritten ? S_OK : E_FAIL;
    }
};

class CDocCollection : public CDispObject {
protected:
    const wchar_t* const* Names() const override {
        static const wchar_t* const names[] = {L"Open", nullptr};
        return names;
    }
    HRESULT Call(const std::wstring&, WORD wFlags, const DISPPARAMS& params, VARIANT* pResult) override {
        if (wFlags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        std::wstring text = L"Open";
        // Builds the log line in the caller's order: a path, false and true give "Open <path>
        // ConfirmConversions=0 ReadOnly=1". From the fourth argument on, values are added without
        // a label.
        for (UINT i = 0; i < params.cArgs; ++i) {
            static const wchar_t* const kNames[] = {L"", L" ConfirmConversions=", L" ReadOnly="};
            text += (i < 3 ? kNames[i] : L" ") + (i == 0 ? L" " + ArgText(*Arg(params, i)) : ArgText(*Arg(params, i)));
        }
        office::detail::NoteCall(text);
        if (const HRESULT hr = office::detail::ScriptedFailure(L"Open"); FAILED(hr)) return hr;
        // The item keeps nothing of the path, and whether the file exists is not checked. A test
        // that wants Open to fail has to script it.
        return GiveObject(new CDocItem, pResult);
    }
};

class CDocApplication : public CDispObject {
public:
    // Creating either program puts both shared settings back, so the values read later through
    // office::sim date from the latest creation.
    explicit CDocApplication(DocApp app) : m_app(app) {
        State().automationSecurity = 1;
        State().fileValidation = 0;
    }

protected:
    const wchar_t* const* Names() const override {
        static const wchar_t* const names[] = {L"Version",     L"Visible",        L"DisplayAlerts",
                                               L"ShowWindowsInTaskbar", L"AutomationSecurity", L"FileValidation",
                                               L"Documents",   L"Workbooks",      L"Quit",
                                               nullptr};
        return names;
    }
    HRESULT Call(const std::wstring& name, WORD wFlags, const DISPPARAMS& params, VARIANT* pResult) override {
        const std::wstring collection = m_app == DocApp::kWord ? L"Documents" : L"Workbooks";
        if (name == L"Quit") {
            if (wFlags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
            office::detail::NoteCall(L"Quit");
            return office::detail::ScriptedFailure(L"Quit");
        }
        if (name == L"Documents" || name == L"Workbooks") {
            // Both collection names have ids in both programs, so the refusal comes here:
            // "Workbooks" asked of the word processor ends as an unknown member, and is not noted.
            if (name != collection) return DISP_E_MEMBERNOTFOUND;
            office::detail::NoteCall(L"Get " + name);
            if (const HRESULT hr = office::detail::ScriptedFailure(name); FAILED(hr)) return hr;
            return GiveObject(new CDocCollection, pResult);
        }
        if (wFlags == DISPATCH_PROPERTYPUT) {
            const VARIANT& value = params.rgvarg[0];
            office::detail::NoteCall(L"Put " + name + L"=" + ArgText(value));
            // A scripted failure returns before anything is stored, so the setting keeps its old
            // value.
            if (const HRESULT hr = office::detail::ScriptedFailure(name); FAILED(hr)) return hr;
            if (name == L"Version") return DISP_E_MEMBERNOTFOUND;
            // Only a VT_I4 value is stored, and only for these two names. Other puts, such as
            // Visible, are noted and succeed without changing anything.
            if (value.vt == VT_I4 && name == L"AutomationSecurity") State().automationSecurity = value.lVal;
            if (value.vt == VT_I4 && name == L"FileValidation") State().fileValidation = value.lVal;
            return S_OK;
        }
        if (wFlags != DISPATCH_PROPERTYGET) return DISP_E_MEMBERNOTFOUND;
        office::detail::NoteCall(L"Get " + name);
        if (const HRESULT hr = office::detail::ScriptedFailure(name); FAILED(hr)) return hr;
        if (pResult == nullptr) return S_OK;
        if (name == L"Version") {
            std::lock_guard<std::mutex> lock(State().mu);
            pResult->vt = VT_BSTR;
            // The string is a fresh copy that the caller must free, as VariantClear does.
            pResult->bstrVal = SysAllocString(State().version[Index(m_app)].c_str());
        } else {
            pResult->vt = VT_I4;
            // Properties without stored state, such as Visible, read as 0 even after a put.
            pResult->lVal = name == L"AutomationSecurity" ? State().automationSecurity.load()
                            : name == L"FileValidation"   ? State().fileValidation.load()
                                                          : 0;
        }
        return S_OK;
    }

private:
    DocApp m_app;
};

// There is no range check here: nClass must be 0 to 2, where 0 is the suite's own class and 1 and
// 2 are the compatible ones.
const GUID& ClassOf(DocApp app, int nClass) {
    return app == DocApp::kWord ? *OfficeDocApps::kWordClasses[nClass] : *OfficeDocApps::kExcelClasses[nClass];
}

}  // namespace

namespace office::detail {

void ResetDocApps() {
    for (DocApp app : {DocApp::kWord, DocApp::kExcel})
        for (int i = 0; i < 3; ++i) com::sim::UnregisterClass(ClassOf(app, i));
    // Taken only after the classes are unregistered, so the lock is not held during calls into the
    // COM runtime.
    std::lock_guard<std::mutex> lock(State().mu);
    State().version[0] = State().version[1] = L"16.0";
    State().saveDelays.clear();
    State().automationSecurity = 1;
    State().fileValidation = 0;
}

}  // namespace office::detail

namespace office::sim {

void SetDocAppInstalled(DocApp app, int nClass, bool bInstalled) {
    // An index outside the three classes is ignored, because ClassOf would read past the end of
    // its table.
    if (nClass < 0 || nClass > 2) return;
    const GUID& clsid = ClassOf(app, nClass);
    if (!bInstalled) {
        com::sim::UnregisterClass(clsid);
        return;
    }
    // The lambda runs long after this function has returned, so it captures the program and the
    // index by value.
    com::sim::RegisterClass(clsid, CLSCTX_LOCAL_SERVER, [app, nClass](REFIID riid, void** ppv) {
        office::detail::NoteCall(std::wstring(app == DocApp::kWord ? L"Word" : L"Excel") + L" Create " +
                                 std::to_wstring(nClass));
        // The "Create" key is shared with the presentation program: whichever of the programs is
        // created next uses up the failure.
        if (const HRESULT hr = office::detail::ScriptedFailure(L"Create"); FAILED(hr)) return hr;
        auto* pApp = new CDocApplication(app);
        // QueryInterface gives the caller its own reference and Release drops the one from
        // creation, so an unsupported interface destroys the object right here.
        const HRESULT hr = pApp->QueryInterface(riid, ppv);
        pApp->Release();
        return hr;
    });
}

void SetDocAppVersion(DocApp app, const std::wstring& version) {
    std::lock_guard<std::mutex> lock(State().mu);
    // The version is looked up on each read, so applications that are already running report the
    // new one too.
    State().version[Index(app)] = version;
}

void SetSaveAsDelay(const std::wstring& outputPath, DWORD dwMs) {
    std::lock_guard<std::mutex> lock(State().mu);
    // The delay applies to each save to exactly this path until it is replaced or reset. Zero
    // turns it off.
    State().saveDelays[outputPath] = dwMs;
}

LONG LastAutomationSecurity() { return State().automationSecurity.load(); }
LONG LastFileValidation() { return State().fileValidation.load(); }

}  // namespace office::sim

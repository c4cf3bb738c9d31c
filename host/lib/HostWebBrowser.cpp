/*
 * Simulates an embedded web browser without a real page engine. A navigation is announced to the
 * element's listeners, which may cancel it; otherwise it completes later on the message loop,
 * drawing the target file's bytes as a picture and firing a completion event. Each browser writes
 * what it was asked into a record shared with a process-wide world, so the record can still be
 * read after the browser is gone. A load number, raised by each new load and by Destroy, decides
 * whether a pending load may still finish. The functions at the end read the records, set the
 * delay and scroll position, and play page actions on the newest live browser.
 */
#include "HostWebBrowser.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "ElementForward.h"
#include "HostCore.h"
#include "HostObjectKit.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/EncodeUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/FileUtil.h"
#include "hearth/StrConv.h"
#include "quillon/MessageLoop.h"
#include "tessel/Tessel.h"
#include "zk/WebBrowserCtrl.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKTexture.h"
#include "zk/sim.h"

namespace host {

namespace browser {

namespace {

struct World {
    // Shared ownership keeps a record here after its browser is released, until Reset.
    std::vector<std::shared_ptr<BrowserRecord>> browsers;
    DWORD dwLoadDelay = 50;
    LONG nScrollLeft = 0;
    LONG nScrollTop = 0;
};

World& TheWorld() {
    static auto* world = new World;  // never destroyed: a browser may outlive the statics
    return *world;
}

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;

// The plain path of a file address, or of a path given as it is.
std::wstring FilePathOf(const std::wstring& address) {
    const std::wstring prefix = L"file:///";
    // The rest of a file address is decoded before use. Any other address comes back as it is, so
    // a web address is later tried as a file name and normally yields no bytes.
    if (address.rfind(prefix, 0) == 0)
        return Util::Encode::DecodeUrl(CJMStringW(address.substr(prefix.size())), TRUE).str();
    return address;
}

std::vector<unsigned char> ReadFile(const std::wstring& path) {
    // A file that cannot be opened gives an empty vector, which PictureOfBytes turns into no
    // picture. The stream iterators copy raw bytes, white space included.
    std::ifstream in(hearth::WideToUtf8(FS::ConvertToPureFile(CJMStringW(path)).GetString()), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture whose pixels walk the file's bytes; null for no bytes.
HGTEXTURE PictureOfBytes(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return nullptr;
    HGTEXTURE hTexture = Tessel::CreateTexture(kPictureWidth, kPictureHeight, 0);
    if (hTexture == nullptr) return nullptr;
    int nPitch = 0;
    BYTE* pBits = Tessel::LockTextureBits(hTexture, &nPitch);
    if (pBits == nullptr) {
        // The texture is still owned here, so it must be deleted before giving up.
        Tessel::DeleteTexture(hTexture);
        return nullptr;
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        // The row start uses the pitch in bytes, not the width, because texture rows may be
        // padded.
        auto* pRow = reinterpret_cast<DWORD*>(pBits + static_cast<std::ptrdiff_t>(y) * nPitch);
        for (int x = 0; x < kPictureWidth; ++x) {
            // Three bytes per pixel, wrapping at the end of the file. For x = 1, y = 1 the index
            // is (64 + 1) * 3 = 195, so a 10-byte file gives bytes 5, 6 and 7. The picture holds
            // 64 * 48 * 3 = 9216 bytes; what follows in a longer file does not change it.
            const std::size_t i = (static_cast<std::size_t>(y) * kPictureWidth + x) * 3;
            const DWORD r = bytes[i % bytes.size()], g = bytes[(i + 1) % bytes.size()], b = bytes[(i + 2) % bytes.size()];
            pRow[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    Tessel::UnlockTextureBits(hTexture);
    return hTexture;
}

}  // namespace

// The browser: the framework element it made, with its own operations; events fire on the
// element, so its listeners see the element.
class CHostWebBrowser : public com::CComObjectRootEx, public TElementForward<IJMWebBrowserCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMWebBrowserCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (riid == com::IidOf<IJMWebBrowserCtrl>())
            return com::detail::QueryEntries<CHostWebBrowser, IJMWebBrowserCtrl>(this, riid, ppv);
        return QueryInner(riid, ppv);
    }
    CHostWebBrowser() : m_record(std::make_shared<BrowserRecord>()) {
        m_spInner = zk::sim::NewTypedElement(L"control", L"WebBrowser", nullptr);
        if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(m_spInner.p()))
            spAttributes->SetAttribute(L"dock", L"4");
        m_spListener = std::make_shared<CMessageRecorderHolder>(m_record);
        // The world and the browser share one record, so later writes by the browser show in
        // Browsers() at once.
        TheWorld().browsers.push_back(m_record);
    }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        m_record->destroyed = true;
        // Raising the number makes a pending load stale, so no completion event follows Destroy.
        // The object itself may live on while references to it remain.
        ++m_generation;
        return m_spInner ? m_spInner->Destroy() : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE CreateCtrl(IZKElement* pParent, IJMData* pSettings) override {
        // Kept before the parent is checked, so a call refused for a null parent still leaves its
        // settings in the record.
        m_record->spSettings = pSettings;
        if (pParent == nullptr) return E_INVALIDARG;
        CJMBSTR bsName;
        pParent->GetName(&bsName);
        m_record->parentName = bsName.m_str != nullptr ? bsName.m_str : L"";
        // The listener is attached before AddChild so that messages dispatched while the element
        // is being added are recorded too.
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(m_spInner.p()))
            spMessages->AddMessageListener(m_spListener->Listener());
        return pParent->AddChild(m_spInner, 0);
    }
    HRESULT STDMETHODCALLTYPE SetupText1(LPCWSTR psz) override { return Setup("text1 " + hostobj::Narrow(psz)); }
    HRESULT STDMETHODCALLTYPE SetupText2(LPCWSTR psz) override { return Setup("text2 " + hostobj::Narrow(psz)); }
    HRESULT STDMETHODCALLTYPE SetupCall() override { return Setup("call"); }
    HRESULT STDMETHODCALLTYPE SetupId(LPCWSTR psz) override { return Setup("id " + hostobj::Narrow(psz)); }
    HRESULT STDMETHODCALLTYPE SetupValue(INT n) override { return Setup("value " + std::to_string(n)); }

    // A path is asked for as its file address, as the browser reports it to its listeners.
    HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR pszAddress) override {
        std::wstring address = pszAddress != nullptr ? pszAddress : L"";
        if (address.find(L"://") == std::wstring::npos && !address.empty()) {
            std::replace(address.begin(), address.end(), L'\\', L'/');
            address = L"file:///" + address;
        }
        return Go(address) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Refresh(INT) override {
        ++m_record->refreshes;
        // Loads again without BeforeNavigate, so listeners cannot cancel a refresh. A load still
        // pending is replaced by the new one. Before the first accepted navigation there is
        // nothing to load, and only the count rises.
        if (!m_current.empty()) StartLoad(m_current);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback, BOOL bForce) override {
        if (pCallback == nullptr) return E_INVALIDARG;
        m_record->valueRequests.push_back(nId);
        CJMComPtr<IGetDocumentValueCallback> spCallback(pCallback);
        // The task holds the callback but not the browser, so the answer comes even if the browser
        // is released meanwhile. The scroll position is read when the task runs, not when the
        // value was asked for. Ids 8 and 9 give left and top; other ids give 0.
        auto answer = [spCallback, nId, bForce]() {
            const LONG nValue = nId == 8 ? TheWorld().nScrollLeft : nId == 9 ? TheWorld().nScrollTop : 0;
            spCallback->OnGetDocumentValue(nId, nValue, bForce);
        };
        // With a loop the answer arrives after this call has returned; without one it arrives
        // inside the call, so a caller must be ready for both.
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current())
            pLoop->PostTask(answer);
        else
            answer();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) override {
        m_record->bInput = bInput;
        return S_OK;
    }

    // A navigation the page makes itself; false when it was cancelled.
    bool Go(const std::wstring& address) {
        // Noted before listeners are asked, so this list holds cancelled navigations too.
        m_record->navigations.push_back(address);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) spBag->SetString("URL", address.c_str());
        // Listeners answer by writing into the same bag, which is read back right after the event.
        // Either "cancel" or "bCancel" is enough to stop the navigation; without a bag it goes on.
        Fire(kWebBrowserEvt_BeforeNavigate, spBag);
        INT nCancel = 0;
        BOOL bCancel = FALSE;
        if (spBag) {
            spBag->GetInt("cancel", &nCancel);
            spBag->GetBool("bCancel", &bCancel);
        }
        // A cancelled navigation leaves m_current and the load number alone, so an earlier load
        // that is still pending can finish.
        if (nCancel != 0 || bCancel != FALSE) {
            m_record->cancelled.push_back(address);
            return false;
        }
        m_current = address;
        StartLoad(address);
        return true;
    }
    void Fire(DWORD dwEvent, IJMData* pBag) {
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spInner.p()))
            spEvents->FireEvent(dwEvent, pBag);
    }
    bool Live() const { return !m_record->destroyed; }
    const std::shared_ptr<BrowserRecord>& Record() const { return m_record; }

private:
    // Framework messages dispatched to the browser.
    class CMessageRecorder : public com::CComObjectRootEx, public IZKMessageListener {
    public:
        FOLIO_COM_MAP(CMessageRecorder, IZKMessageListener)
        HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) override {
            // The weak pointer lets the listener outlive the browser and its record; messages that
            // come after the record is gone are dropped.
            if (auto spRecord = m_record.lock(); spRecord && pMsg != nullptr) spRecord->messages.push_back(pMsg->dwMsg);
            return S_OK;
        }
        std::weak_ptr<BrowserRecord> m_record;
    };
    struct CMessageRecorderHolder {
        explicit CMessageRecorderHolder(const std::shared_ptr<BrowserRecord>& record) {
            com::MakeObject(m_sp);
            // The record is handed over after creation, since MakeObject is given only the pointer
            // to fill.
            if (m_sp) m_sp->m_record = record;
        }
        IZKMessageListener* Listener() const { return m_sp.p(); }
        CJMComPtr<com::CComObjectNoLock<CMessageRecorder>> m_sp;
    };
    using CMessageRecorderPtr = std::shared_ptr<CMessageRecorderHolder>;

    HRESULT Setup(const std::string& text) {
        m_record->setup.push_back(text);
        return S_OK;
    }
    void StartLoad(const std::wstring& address) {
        const unsigned nLoad = ++m_generation;
        // The task's own reference keeps the browser alive until the delay is over, so Complete
        // never runs on a freed object.
        CJMComPtr<CHostWebBrowser> spSelf(this);
        auto complete = [spSelf, nLoad, address]() { spSelf->Complete(nLoad, address); };
        // Without a loop on this thread nothing is posted: the load gets its number but no
        // completion event.
        if (Quillon::MessageLoop* pLoop = Quillon::MessageLoop::Current())
            pLoop->PostDelayedTask(complete, TheWorld().dwLoadDelay);
    }
    void Complete(unsigned nLoad, const std::wstring& address) {
        // Only the latest load may finish. If a second navigation starts while load 1 waits, the
        // number becomes 2 and Complete(1) returns here without a picture or an event.
        if (nLoad != m_generation || !Live()) return;
        // No picture is no failure: when the file gives no bytes, the element's texture is left as
        // it was and completion is still reported with status 200.
        if (HGTEXTURE hPicture = PictureOfBytes(ReadFile(FilePathOf(address)))) {
            CJMComPtr<IZKTextureSupporter> spPicture = com::QueryTo<IZKTextureSupporter>(m_spInner.p());
            // The texture is deleted here only when the element did not accept it.
            if (spPicture && SUCCEEDED(spPicture->SetTexture(hPicture)))
                spPicture->SetImageMode(kZKImageModeStretch);
            else
                Tessel::DeleteTexture(hPicture);
        }
        m_record->completed.push_back(address);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) {
            spBag->SetInt("StatusCode", 200);
            spBag->SetBool("bMain", TRUE);
            spBag->SetString("URL", address.c_str());
        }
        // Fired last, after the record is updated, so a listener sees this address as completed
        // and may start another navigation from the event.
        Fire(kWebBrowserEvt_DocumentComplete, spBag);
    }

    std::shared_ptr<BrowserRecord> m_record;
    CMessageRecorderPtr m_spListener;
    std::wstring m_current;
    unsigned m_generation = 0;
};

namespace {

// The live browsers, newest last (not held: a browser leaves when it is released).
std::vector<CHostWebBrowser*>& LiveBrowsers() {
    // Plain pointers, so an entry must go before its object is freed; the destructor of
    // CLiveBrowser sees to that.
    static std::vector<CHostWebBrowser*> live;
    return live;
}

// Walks from the end and passes over browsers that were destroyed but are still referenced. The
// pointer is borrowed; null means no live browser.
CHostWebBrowser* Newest() {
    for (auto it = LiveBrowsers().rbegin(); it != LiveBrowsers().rend(); ++it)
        if ((*it)->Live()) return *it;
    return nullptr;
}

class CLiveBrowser : public CHostWebBrowser {
public:
    CLiveBrowser() { LiveBrowsers().push_back(this); }
    ~CLiveBrowser() { std::erase(LiveBrowsers(), static_cast<CHostWebBrowser*>(this)); }
};

}  // namespace

std::vector<BrowserRecord> Browsers() {
    std::vector<BrowserRecord> out;
    // Each record is copied, destroyed browsers included, in order of creation; the result does
    // not follow later calls.
    for (const auto& record : TheWorld().browsers) out.push_back(*record);
    return out;
}

// Applies to loads started from now on; tasks already posted keep their old delay.
void SetLoadDelay(DWORD dwMs) { TheWorld().dwLoadDelay = dwMs; }

// One position serves all browsers, and setting it fires no event; ScrollPage does both.
void SetScrollPosition(LONG nLeft, LONG nTop) {
    TheWorld().nScrollLeft = nLeft;
    TheWorld().nScrollTop = nTop;
}

bool NavigatePage(const std::wstring& address) {
    CHostWebBrowser* pBrowser = Newest();
    // Calls Go directly, so a plain path is not turned into a file address as Navigate does. False
    // means either no live browser or a cancelled navigation.
    return pBrowser != nullptr && pBrowser->Go(address);
}

bool ScrollPage(LONG nLeft, LONG nTop) {
    CHostWebBrowser* pBrowser = Newest();
    if (pBrowser == nullptr) return false;
    // The position changes before the event, so a listener that asks for value 8 or 9 in response
    // gets the new one. With no live browser it stays as it was.
    SetScrollPosition(nLeft, nTop);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt("type", 1);
    pBrowser->Fire(kWebBrowserEvt_Browser, spBag);
    return true;
}

void Reset() {
    // Drops the records and restores the delay of 50 and the zero scroll position. Existing
    // browsers stay in LiveBrowsers and keep writing to their own records, which Browsers() no
    // longer lists.
    TheWorld() = World{};
}

}  // namespace browser

void OfferHostWebBrowser(CHostCore& core) {
    // The factory must make CLiveBrowser, not its base: only the derived class enters
    // LiveBrowsers, where NavigatePage and ScrollPage look.
    hostobj::OfferHostObjectAs<browser::CLiveBrowser>(core, com::IidOf<IJMWebBrowserCtrl>(), "web browser",
                                                      "the embedded web browser of the document view");
}

}  // namespace host

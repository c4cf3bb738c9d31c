#include "PluginStandIns.h"

#include "ChooseWindow.h"
#include "HostCore.h"
#include "PanelStandIns.h"
#include "IConfBuddyEntry.h"
#include "IConfService.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"

// How the host reaches its own stand-in chooser behind the chooser's service.
struct IHostChooserStandIn : IUnknown {
    virtual std::vector<host::ChooserStart> Starts() = 0;
    virtual bool Answer(INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink) = 0;
};
FOLIO_DECLARE_IID(IHostChooserStandIn, "{7C0B5E21-3F4A-4D8E-9B16-5A2E8C4D1F90}");

namespace host {

namespace {

class CStandInChooseWindowMgr : public com::CComObjectRootEx,
                                public ICFChooseWindowMgr,
                                public IHostChooserStandIn {
public:
    FOLIO_COM_MAP(CStandInChooseWindowMgr, ICFChooseWindowMgr, IHostChooserStandIn)

    HRESULT STDMETHODCALLTYPE Start(INT eShareMode, HWND hOwner, IJMData* pData, IChooseWindowSink* pSink) override {
        if (pSink == nullptr) return E_INVALIDARG;
        m_starts.push_back({eShareMode, hOwner, pData != nullptr});
        if (m_spSink && m_spSink.p() != pSink) {
            const CJMComPtr<IChooseWindowSink> spOld = std::move(m_spSink);
            spOld->OnChooseEvent(kChooseEventClosed, ModeBag(m_eShareMode, 0));
        }
        m_spSink = pSink;
        m_eShareMode = eShareMode;
        m_dwHostUin = 0;
        if (pData != nullptr) pData->GetDWord("uHostUin", &m_dwHostUin);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Stop() override {
        m_spSink = nullptr;
        m_eShareMode = 0;
        return S_OK;
    }

    std::vector<ChooserStart> Starts() override { return m_starts; }
    bool Answer(INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink) override {
        if (!m_spSink) return false;
        const CJMComPtr<IChooseWindowSink> spSink = std::move(m_spSink);
        m_eShareMode = 0;
        CJMComPtr<IJMData> spBag = nFlag == kChooseEventChosen ? ModeBag(static_cast<INT>(dwShareMode), hMonitor)
                                                                : CJMComPtr<IJMData>();
        // The chooser hands the caller's chat back with the choice.
        if (spBag && m_dwHostUin != 0) spBag->SetDWord("uHostUin", m_dwHostUin);
        const HRESULT hr = spSink->OnChooseEvent(nFlag, spBag);
        if (phrSink != nullptr) *phrSink = hr;
        return true;
    }

private:
    static CJMComPtr<IJMData> ModeBag(INT eShareMode, DWORD hMonitor) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (!spBag) return spBag;
        spBag->SetDWord("eShareMode", static_cast<DWORD>(eShareMode));
        if (eShareMode == kShareModeMonitor) spBag->SetDWord("hChooseMonitor", hMonitor);
        return spBag;
    }

    std::vector<ChooserStart> m_starts;
    CJMComPtr<IChooseWindowSink> m_spSink;
    INT m_eShareMode = 0;
    DWORD m_dwHostUin = 0;
};

// The plug-in's chat entry class whose stand-in the host offers while it is missing.
FOLIO_DEFINE_GUID(CLSID_ConfBuddyEntry, "{AA09F3C6-7E10-4371-9C72-EB2C024768B5}");

// The chat entry goes straight to the conference service.
class CStandInEntryBase {
public:
    void SetCore(CHostCore* pCore) { m_pCore = pCore; }

protected:
    HRESULT StartSessionOf(DWORD dwUin, DWORD dwSessionType, DWORD eStartType, IJMData* pData) {
        CJMComPtr<IConfService> spService = Service();
        if (!spService) return E_FAIL;
        return spService->StartSession(tagConfSessionID(dwUin, dwSessionType), eStartType, nullptr, pData, nullptr);
    }
    CJMComPtr<IConfService> Service() {
        CJMComPtr<IConfService> spService;
        if (m_pCore == nullptr || FAILED(m_pCore->GetService(com::IidOf<IConfService>(), spService.ppv())))
            spService = nullptr;
        return spService;
    }

private:
    CHostCore* m_pCore = nullptr;
};

class CStandInBuddyEntry : public com::CComObjectRootEx,
                           public com::IDispatchImpl<IConfBuddyEntry>,
                           public CStandInEntryBase {
public:
    FOLIO_COM_MAP(CStandInBuddyEntry, IConfBuddyEntry, com::Via<IDispatch, IConfBuddyEntry>)
    HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD dwUin, DWORD eStartType, IJMData* pData) override {
        return StartSessionOf(dwUin, kSessionBuddy, eStartType, pData);
    }
    // Starts with type 7 and, unless that failed, tells the buddy (embedded command 1).
    HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) override {
        constexpr DWORD kStartAccept = 7;
        constexpr WORD kEmbedAccept = 1;
        const HRESULT hr = StartBuddyConf(dwUin, kStartAccept, nullptr);
        if (FAILED(hr)) return hr;
        if (CJMComPtr<IConfService> spService = Service())
            spService->SendEmbedCmd(kEmbedAccept, tagConfSessionID(dwUin, kSessionBuddy), nullptr);
        return hr;
    }
};

// Offers `T` as the service `I` unless the plug-in gives one or has the class `clsid`.
template <class T, class I>
void OfferEntryStandIn(CHostCore& core, REFCLSID clsid, const char* pszName, const char* pszWhat) {
    CJMComPtr<I> spService;
    if ((SUCCEEDED(core.GetService(com::IidOf<I>(), spService.ppv())) && spService) || core.HasClass(clsid)) return;
    CJMComPtr<com::CComObjectNoLock<T>> spStandIn;
    if (FAILED(com::MakeObject(spStandIn))) return;
    spStandIn->SetCore(&core);
    core.NoteStandIn(com::IidOf<I>(), pszName, pszWhat);
    core.RegisterService(com::IidOf<I>(), static_cast<I*>(spStandIn.p()));
}

CJMComPtr<IHostChooserStandIn> ChooserStandIn(CHostCore& core) {
    CJMComPtr<IUnknown> spService;
    if (FAILED(core.GetService(com::IidOf<ICFChooseWindowMgr>(), spService.ppv())) || !spService) return nullptr;
    return com::QueryTo<IHostChooserStandIn>(spService.p());
}

}  // namespace

std::vector<ChooserStart> ChooserStarts(CHostCore& core) {
    CJMComPtr<IHostChooserStandIn> spStandIn = ChooserStandIn(core);
    return spStandIn ? spStandIn->Starts() : std::vector<ChooserStart>{};
}

bool AnswerChooser(CHostCore& core, INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink) {
    CJMComPtr<IHostChooserStandIn> spStandIn = ChooserStandIn(core);
    return spStandIn && spStandIn->Answer(nFlag, dwShareMode, hMonitor, phrSink);
}

void OfferPluginStandIns(CHostCore& core) {
    CJMComPtr<IUnknown> spChooser;
    if (FAILED(core.GetService(com::IidOf<ICFChooseWindowMgr>(), spChooser.ppv())) || !spChooser) {
        CJMComPtr<com::CComObjectNoLock<CStandInChooseWindowMgr>> spStandIn;
        if (SUCCEEDED(com::MakeObject(spStandIn))) {
            core.NoteStandIn(com::IidOf<ICFChooseWindowMgr>(), "ICFChooseWindowMgr",
                             "a window chooser that keeps the caller's sink until the scenario answers it");
            core.RegisterService(com::IidOf<ICFChooseWindowMgr>(),
                                 static_cast<ICFChooseWindowMgr*>(spStandIn.p()));
        }
    }
    OfferEntryStandIn<CStandInBuddyEntry, IConfBuddyEntry>(
        core, CLSID_ConfBuddyEntry, "IConfBuddyEntry",
        "a buddy entry that accepts with start type 7 through the conference service and tells the buddy");
    OfferPanelStandIns(core);
}

}  // namespace host

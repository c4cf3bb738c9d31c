#include "PluginStandIns.h"

#include "ChooseWindow.h"
#include "HostCore.h"
#include "PanelStandIns.h"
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
    OfferPanelStandIns(core);
}

}  // namespace host

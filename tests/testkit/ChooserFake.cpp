/*
 * Stands in for the chooser service and lets a test play the user. Start stores one sink with its
 * share mode and host account; AnswerChooser finds the fake again through the core, takes the sink
 * out and reports the choice to it. The free functions reach the fake by querying the service for
 * a test-only interface, so another implementation of the service gives empty results instead of a
 * bad cast.
 */
#include "ChooserFake.h"

#include "ChooseWindow.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"

// How a test reaches the fake behind the chooser's service.
struct ITestChooserFake : IUnknown {
    virtual std::vector<folio::testkit::ChooserStart> Starts() = 0;
    virtual bool Answer(INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink) = 0;
};
FOLIO_DECLARE_IID(ITestChooserFake, "{7C0B5E21-3F4A-4D8E-9B16-5A2E8C4D1F90}");

namespace folio::testkit {

namespace {

class CFakeChooseWindowMgr : public com::CComObjectRootEx, public ICFChooseWindowMgr, public ITestChooserFake {
public:
    FOLIO_COM_MAP(CFakeChooseWindowMgr, ICFChooseWindowMgr, ITestChooserFake)

    HRESULT STDMETHODCALLTYPE Start(INT eShareMode, HWND hOwner, IJMData* pData, IChooseWindowSink* pSink) override {
        if (pSink == nullptr) return E_INVALIDARG;
        m_starts.push_back({eShareMode, hOwner, pData != nullptr});
        // Starting again with the same sink is no replacement, so that sink gets no closed event.
        if (m_spSink && m_spSink.p() != pSink) {
            // The local reference keeps the old sink alive through the call, even if its handler
            // calls Stop.
            const CJMComPtr<IChooseWindowSink> spOld = std::move(m_spSink);
            // Has to run before m_eShareMode is overwritten, as the bag reports the old sink's
            // mode. Unlike a closed event from Answer, this one carries a bag.
            spOld->OnChooseEvent(kChooseEventClosed, ModeBag(m_eShareMode, 0));
        }
        m_spSink = pSink;
        m_eShareMode = eShareMode;
        // Cleared first so that an account from an earlier Start cannot turn up in this caller's
        // answer; 0 means no account was given.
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
        // The sink is taken out before it is called. Its handler may call Start again, and the new
        // sink stays in place because no member is written after the call.
        const CJMComPtr<IChooseWindowSink> spSink = std::move(m_spSink);
        m_eShareMode = 0;
        CJMComPtr<IJMData> spBag = nFlag == kChooseEventChosen ? ModeBag(static_cast<INT>(dwShareMode), hMonitor)
                                                                : CJMComPtr<IJMData>();
        // The chooser hands the caller's bag back with the choice.
        if (spBag && m_dwHostUin != 0) spBag->SetDWord("uHostUin", m_dwHostUin);
        const HRESULT hr = spSink->OnChooseEvent(nFlag, spBag);
        if (phrSink != nullptr) *phrSink = hr;
        return true;
    }

private:
    static CJMComPtr<IJMData> ModeBag(INT eShareMode, DWORD hMonitor) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        // When no bag can be made, the sink is still called, with a null bag.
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

CJMComPtr<ITestChooserFake> Fake(host::CHostCore& core) {
    CJMComPtr<IUnknown> spService;
    if (FAILED(core.GetService(com::IidOf<ICFChooseWindowMgr>(), spService.ppv())) || !spService) return nullptr;
    return com::QueryTo<ITestChooserFake>(spService.p());
}

}  // namespace

void OfferChooserFake(host::CHostCore& core) {
    // A repeated call keeps the first fake, along with its recorded starts and waiting sink.
    if (Fake(core)) return;
    CJMComPtr<com::CComObjectNoLock<CFakeChooseWindowMgr>> spFake;
    if (SUCCEEDED(com::MakeObject(spFake)))
        core.RegisterService(com::IidOf<ICFChooseWindowMgr>(), static_cast<ICFChooseWindowMgr*>(spFake.p()));
}

std::vector<ChooserStart> ChooserStarts(host::CHostCore& core) {
    CJMComPtr<ITestChooserFake> spFake = Fake(core);
    return spFake ? spFake->Starts() : std::vector<ChooserStart>{};
}

bool AnswerChooser(host::CHostCore& core, INT nFlag, DWORD dwShareMode, DWORD hMonitor, HRESULT* phrSink) {
    CJMComPtr<ITestChooserFake> spFake = Fake(core);
    return spFake && spFake->Answer(nFlag, dwShareMode, hMonitor, phrSink);
}

}  // namespace folio::testkit

// The contact chooser's stand-in: records what each panel is told; a shown panel builds a
// frame and tells its sink, and waits for the user (ConfirmSelectContact or CloseSelectContact).
#include "tiller/SelectContact.h"

#include <mutex>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "tiller/SelectContactSim.h"
#include "zk/sim.h"

namespace {

struct ChooserWorld {
    std::mutex mu;
    std::vector<tiller::sim::SelectContactShow> shows;
    HRESULT hrShow = S_OK;
    bool bFrameAtShow = true;
    // The chooser shown last, waiting for its frame or for the user.
    CJMComPtr<ISelectContactPanelSink> spSink;
    CJMComPtr<IZKFrame> spFrame;
    bool bFramePending = false;
};

ChooserWorld& World() {
    static auto* world = new ChooserWorld;  // never destroyed: read until the process ends
    return *world;
}

// Builds the waiting chooser's frame and tells its sink.
bool InitFrame() {
    CJMComPtr<ISelectContactPanelSink> spSink;
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"SelectContactFrame");
    {
        std::lock_guard<std::mutex> guard(World().mu);
        if (!World().bFramePending || !spFrame) return false;
        World().bFramePending = false;
        World().spFrame = spFrame;
        spSink = World().spSink;
    }
    if (spSink) spSink->OnInitFrame(spFrame);
    return true;
}

// Takes the open chooser's frame and sink out of the world.
bool TakeOpen(CJMComPtr<IZKFrame>& spFrame, CJMComPtr<ISelectContactPanelSink>& spSink) {
    std::lock_guard<std::mutex> guard(World().mu);
    if (!World().spFrame) return false;
    spFrame = std::move(World().spFrame);
    spSink = std::move(World().spSink);
    World().spFrame = nullptr;
    World().spSink = nullptr;
    return true;
}

class CSelectContactPanel : public com::CComObjectRootEx, public ISelectContactPanel {
public:
    FOLIO_COM_MAP(CSelectContactPanel, ISelectContactPanel)

    HRESULT STDMETHODCALLTYPE SetSink(ISelectContactPanelSink* pSink) override {
        m_spSink = pSink;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFlag(BOOL bFlag) override {
        m_flags.push_back(bFlag);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowSelectContactFrame(IUnknown* pParent, INT nMode, IJMData* pOptions,
                                                     INT nArg) override {
        HRESULT hr = S_OK;
        bool bFrameAtShow = true;
        {
            std::lock_guard<std::mutex> guard(World().mu);
            World().shows.push_back(
                {m_flags, m_spSink != nullptr, pParent != nullptr, nMode, CJMComPtr<IJMData>(pOptions), nArg});
            hr = World().hrShow;
            if (SUCCEEDED(hr)) {
                World().spSink = m_spSink;
                World().bFramePending = true;
            }
            bFrameAtShow = World().bFrameAtShow;
        }
        if (SUCCEEDED(hr) && bFrameAtShow) InitFrame();
        return hr;
    }

private:
    CJMComPtr<ISelectContactPanelSink> m_spSink;
    std::vector<BOOL> m_flags;
};

}  // namespace

namespace tiller::sim {

HRESULT CreateSelectContactPanel(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CSelectContactPanel>> spPanel;
    const HRESULT hr = com::MakeObject(spPanel);
    return FAILED(hr) ? hr : spPanel->QueryInterface(riid, ppv);
}

std::vector<SelectContactShow> SelectContactShows() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().shows;
}

void SetSelectContactShowResult(HRESULT hr) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().hrShow = hr;
}

void SetSelectContactFrameAtShow(bool atShow) {
    std::lock_guard<std::mutex> guard(World().mu);
    World().bFrameAtShow = atShow;
}

bool InitSelectContactFrame() { return InitFrame(); }

bool IsSelectContactOpen() {
    std::lock_guard<std::mutex> guard(World().mu);
    return World().spFrame != nullptr;
}

CJMComPtr<IJMData> NewSelection(const std::vector<std::pair<std::string, std::vector<DWORD>>>& entries) {
    CJMComPtr<IJMData> spSelection = Util::Data::NewData();
    if (!spSelection) return spSelection;
    for (const auto& [name, accounts] : entries) {
        CJMComPtr<IJMArray> spAccounts;
        if (FAILED(spSelection->NewArray(name.c_str(), &spAccounts)) || !spAccounts) continue;
        for (DWORD dwUin : accounts) spAccounts->AddDWord(dwUin);
    }
    return spSelection;
}

bool ConfirmSelectContact(IJMData* pSelection, HRESULT* phrSink) {
    CJMComPtr<IZKFrame> spFrame;
    CJMComPtr<ISelectContactPanelSink> spSink;
    if (!TakeOpen(spFrame, spSink)) return false;
    const HRESULT hr = spSink ? spSink->OnSetData(pSelection) : E_UNEXPECTED;
    if (phrSink != nullptr) *phrSink = hr;
    spFrame->Destroy();
    return true;
}

bool CloseSelectContact() {
    CJMComPtr<IZKFrame> spFrame;
    CJMComPtr<ISelectContactPanelSink> spSink;
    if (!TakeOpen(spFrame, spSink)) return false;
    spFrame->Destroy();
    return true;
}

void ResetSelectContact() {
    CJMComPtr<IZKFrame> spFrame;
    CJMComPtr<ISelectContactPanelSink> spSink;
    {
        std::lock_guard<std::mutex> guard(World().mu);
        World().shows.clear();
        World().hrShow = S_OK;
        World().bFrameAtShow = true;
        World().bFramePending = false;
        spFrame = std::move(World().spFrame);
        spSink = std::move(World().spSink);
        World().spFrame = nullptr;
        World().spSink = nullptr;
    }
}

}  // namespace tiller::sim

/*
 * Supplies the chat frame's quick-bar buttons for class ids that the core has no class for. One
 * template serves all three buttons, told apart by the element name it is given, and a factory for
 * each class id makes a new object per request. Such an object has no element of its own until
 * Create is called with a parent.
 */
#include "ChatCtrlStandIn.h"

#include "ConfWindowCtrl.h"
#include "ElementForward.h"
#include "HostCore.h"
#include "com/ComObject.h"
#include "zk/sim.h"

namespace host {

namespace {

// A quick-bar button: a button element named after its kind, under the parent.
template <const wchar_t* kName>
class CStandInQuickbarBtn : public com::CComObjectRootEx, public TElementForward<ICFChatFrameQuickbarBtn> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFChatFrameQuickbarBtn*>(this); }
    // The button answers its own interfaces first and passes other requests to the inner element,
    // so callers asking for the listed ones get this object.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInQuickbarBtn, ICFChatFrameQuickbarBtn, IZKControl,
                                                     IZKFrame, IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        if (pParent == nullptr) return E_INVALIDARG;
        m_spInner = zk::sim::NewTypedElement(L"button", kName, pParent);
        return m_spInner ? S_OK : E_FAIL;
    }
};

// Named arrays, because a string literal cannot be a template argument; these have static storage,
// so their addresses can.
constexpr wchar_t kFaceBtn[] = L"QuickbarFaceBtn";
constexpr wchar_t kPictureBtn[] = L"QuickbarPictureBtn";
constexpr wchar_t kScrCapBtn[] = L"QuickbarScrCapBtn";

template <class T>
void OfferButton(CHostCore& core, REFCLSID clsid, const char* pszName) {
    if (core.HasClass(clsid)) return;
    core.NoteStandIn(clsid, pszName, "a quick-bar button built under the chat box's quick bar");
    core.RegisterObjectFactory(clsid, [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}

}  // namespace

void OfferQuickbarButtonStandIns(CHostCore& core) {
    OfferButton<CStandInQuickbarBtn<kFaceBtn>>(core, CLSID_CFChatFrameQuickbarFaceBtn, "CCFChatFrameQuickbarFaceBtn");
    OfferButton<CStandInQuickbarBtn<kPictureBtn>>(core, CLSID_CFChatFrameQuickbarPictureBtn,
                                                  "CCFChatFrameQuickbarPictureBtn");
    OfferButton<CStandInQuickbarBtn<kScrCapBtn>>(core, CLSID_CFChatFrameQuickbarScrCapBtn,
                                                 "CCFChatFrameQuickbarScrCapBtn");
}

}  // namespace host

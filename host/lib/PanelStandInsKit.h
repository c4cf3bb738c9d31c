// What the panel stand-ins share: the record of their calls, the layout they are built from,
// the forwarding of framework operations to the element a stand-in built, and the offer of a
// stand-in class while the plug-in lacks it.
#pragma once

#include <string>
#include <vector>

#include "HostCore.h"
#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "zk/ZKElement.h"
#include "zk/ZKXtml.h"

namespace host {

class CHostCore;

// Offers the member-list stand-ins (the member-list control, its item source, the group's
// node manager and the independent list's event handler); called by OfferPanelStandIns.
void OfferMemberListStandIns(CHostCore& core);

namespace standin {

// Every call the panel stand-ins took, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The core the stand-ins were offered at (their calls go to its timeline); null before.
inline CHostCore*& Core() {
    static CHostCore* pCore = nullptr;
    return pCore;
}
inline void SetCore(CHostCore* pCore) { Core() = pCore; }

inline void Record(const std::string& text) {
    Calls().push_back(text);
    if (Core() != nullptr) Core()->Tell("stand-in", text);
}

inline std::string Narrow(LPCWSTR psz) { return psz != nullptr ? hearth::WideToUtf8(psz) : std::string(); }

inline HRESULT BuildFromLayout(LPCWSTR pszElement, IZKElement* pParent, CJMComPtr<IZKElement>& spOut) {
    const std::wstring layout = (Core() != nullptr ? Core()->PluginName() : std::wstring()) +
                                L"xtml:Conference\\CFShare.xml|" + pszElement;
    spOut = nullptr;
    const HRESULT hr = Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &spOut, pParent, nullptr, 0);
    return SUCCEEDED(hr) && spOut ? S_OK : E_FAIL;
}

// Forwards the framework operations of I to the element the stand-in built.
template <class I>
class TElementForward : public com::IDispatchImpl<I> {
public:
#define FOLIO_FWD(Name, Params, Args) \
    HRESULT STDMETHODCALLTYPE Name Params override { return m_spInner ? m_spInner->Name Args : E_FAIL; }
    FOLIO_FWD(GetName, (BSTR * p), (p))
    FOLIO_FWD(SetName, (LPCWSTR p), (p))
    FOLIO_FWD(GetType, (BSTR * p), (p))
    FOLIO_FWD(GetParent, (IZKElement * *p), (p))
    FOLIO_FWD(GetOwner, (IZKElement * *p), (p))
    FOLIO_FWD(AddChild, (IZKElement * p, INT n), (p, n))
    FOLIO_FWD(RemoveChild, (IZKElement * p), (p))
    FOLIO_FWD(GetChildCount, (DWORD * p), (p))
    FOLIO_FWD(GetChild, (DWORD i, IZKElement** p), (i, p))
    FOLIO_FWD(GetElementByName, (LPCWSTR n, IZKElement** p), (n, p))
    FOLIO_FWD(SetHidden, (BOOL b), (b))
    FOLIO_FWD(IsHidden, (BOOL * p), (p))
    FOLIO_FWD(IsVisible, (BOOL * p), (p))
    FOLIO_FWD(SetEnabled, (BOOL b), (b))
    FOLIO_FWD(IsEnabled, (BOOL * p), (p))
    FOLIO_FWD(SetText, (LPCWSTR p), (p))
    FOLIO_FWD(GetText, (BSTR * p), (p))
    FOLIO_FWD(SetTooltip, (LPCWSTR p), (p))
    FOLIO_FWD(GetTooltip, (BSTR * p), (p))
    FOLIO_FWD(SetFace, (INT n), (n))
    FOLIO_FWD(GetFace, (INT * p), (p))
    FOLIO_FWD(SetStyle, (DWORD d), (d))
    FOLIO_FWD(GetStyle, (DWORD * p), (p))
    FOLIO_FWD(SetMargins, (const RECT* p), (p))
    FOLIO_FWD(GetMargins, (RECT * p), (p))
    FOLIO_FWD(SetSize, (LONG x, LONG y), (x, y))
    FOLIO_FWD(GetSize, (SIZE * p), (p))
    FOLIO_FWD(SetRect, (const RECT* p), (p))
    FOLIO_FWD(GetRect, (RECT * p), (p))
    FOLIO_FWD(GetPropertyBag, (IJMData * *p), (p))
    FOLIO_FWD(SetPropertyBag, (IJMData * p), (p))
    FOLIO_FWD(Destroy, (), ())
    FOLIO_FWD(IsDestroyed, (BOOL * p), (p))
    FOLIO_FWD(AddDestroyListener, (IZKElementDestroyListener * p), (p))
    FOLIO_FWD(RemoveDestroyListener, (IZKElementDestroyListener * p), (p))
#undef FOLIO_FWD
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** pp) override {
        CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(m_spInner.p());
        return spFrame ? spFrame->GetOwnerWin(pp) : E_FAIL;
    }

protected:
    // The element's other interfaces (events, messages) come from the element itself.
    HRESULT QueryInner(REFIID riid, void** ppv) {
        return m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    CJMComPtr<IZKElement> m_spInner;
};

// Offers T as class clsid while the plug-in has no such class.
template <class T>
void OfferObjectAs(CHostCore& core, REFCLSID clsid, const char* pszName, const char* pszWhat) {
    if (core.HasClass(clsid)) return;
    core.NoteStandIn(clsid, pszName, pszWhat);
    core.RegisterObjectFactory(clsid, [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}
// Offers T under the id of I, used as class and interface id.
template <class T, class I>
void OfferObject(CHostCore& core, const char* pszName, const char* pszWhat) {
    OfferObjectAs<T>(core, com::IidOf<I>(), pszName, pszWhat);
}

}  // namespace standin

}  // namespace host

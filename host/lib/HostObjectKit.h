// What the host's own framework objects share: the record of their calls, the conference layout
// they are built from, and their registration at the core.
#pragma once

#include <string>
#include <vector>

#include "ElementForward.h"
#include "HostCore.h"
#include "com/ComObject.h"
#include "hearth/StrConv.h"
#include "zk/ZKElement.h"
#include "zk/ZKXtml.h"

namespace host {

class CHostCore;

namespace hostobj {

// Every call the host objects (and the tests' fakes beside them) took, in order.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The core the objects were offered at (their calls go to its timeline); null before.
inline CHostCore*& Core() {
    static CHostCore* pCore = nullptr;
    return pCore;
}
inline void SetCore(CHostCore* pCore) { Core() = pCore; }

inline void Record(const std::string& text, std::string_view category = "host object") {
    Calls().push_back(text);
    if (Core() != nullptr) Core()->Tell(category, text);
}

inline std::string Narrow(LPCWSTR psz) { return psz != nullptr ? hearth::WideToUtf8(psz) : std::string(); }

inline HRESULT BuildFromLayout(LPCWSTR pszElement, IZKElement* pParent, CJMComPtr<IZKElement>& spOut) {
    const std::wstring layout = (Core() != nullptr ? Core()->PluginName() : std::wstring()) +
                                L"xtml:Conference\\CFShare.xml|" + pszElement;
    spOut = nullptr;
    const HRESULT hr = Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &spOut, pParent, nullptr, 0);
    return SUCCEEDED(hr) && spOut ? S_OK : E_FAIL;
}

template <class T>
void RegisterFactoryOf(CHostCore& core, REFCLSID clsid) {
    core.RegisterObjectFactory(clsid, [](REFIID riid, void** out) -> HRESULT {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        CJMComPtr<com::CComObjectNoLock<T>> sp;
        const HRESULT hr = com::MakeObject(sp);
        return FAILED(hr) ? hr : sp->QueryInterface(riid, out);
    });
}
// Offers T as an object of the host's own framework: always the host's, whatever the plug-in has.
template <class T>
void OfferHostObjectAs(CHostCore& core, REFCLSID clsid, const char* pszName, const char* pszWhat) {
    core.NoteHostObject(clsid, pszName, pszWhat);
    RegisterFactoryOf<T>(core, clsid);
}

}  // namespace hostobj

}  // namespace host

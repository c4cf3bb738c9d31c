// What the host's stand-ins of the plug-in's framework controls share: building a conference
// layout, finding a named element, and the forwarding base (ElementForward.h).
#pragma once

#include <string>

#include "ElementForward.h"
#include "HostCore.h"
#include "com/ComObject.h"
#include "zk/ZKElement.h"
#include "zk/ZKXtml.h"

namespace host {

// Builds the element of a conference layout ("CFShare.xml|CFMainWinCtrl") under the parent
// (may be null), from the plug-in's layout folder.
inline HRESULT BuildFromConferenceLayout(const CHostCore* pCore, const std::wstring& strLayout, IZKElement* pParent,
                                         CJMComPtr<IZKElement>& spOut) {
    const std::wstring layout =
        (pCore != nullptr ? pCore->PluginName() : std::wstring()) + L"xtml:Conference\\" + strLayout;
    spOut = nullptr;
    const HRESULT hr = Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &spOut, pParent, nullptr, 0);
    return SUCCEEDED(hr) && spOut ? S_OK : E_FAIL;
}

// The named descendant of the element, or null.
inline CJMComPtr<IZKElement> Named(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> sp;
    if (pRoot != nullptr) pRoot->GetElementByName(pszName, &sp);
    return sp;
}

}  // namespace host

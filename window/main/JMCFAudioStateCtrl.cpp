#include "window/main/JMCFAudioStateCtrl.h"

#include <iterator>

#include "base/ConfUtil.h"

namespace {

constexpr LPCWSTR kLayout = L"CFAudioStateCtrl.xml|CFAudioStateCtrl";
constexpr LPCWSTR kParts[] = {L"ImageFrame", L"ClockText", L"BaseText", L"JoinedBtn"};

}  // namespace

HRESULT STDMETHODCALLTYPE CJMCFAudioStateCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    return SUCCEEDED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr)) ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CJMCFAudioStateCtrl::GetAudioStateElement(INT nIndex, IZKFrame** ppElement) {
    if (ppElement == nullptr) return E_INVALIDARG;
    if (nIndex < 0 || nIndex >= static_cast<INT>(std::size(kParts))) return S_OK;
    *ppElement = nullptr;
    ::GetElementByName<IZKFrame>(GetOwnElement(), kParts[nIndex], ppElement);
    return S_OK;
}

#include "zk/ZKSimElement.h"

#include <algorithm>

#include "zk/sim.h"

namespace zk {

CZKSimElement::CZKSimElement(Kind kind, std::wstring name, HWND hWnd)
    : m_kind(kind), m_name(std::move(name)), m_hWnd(hWnd) {}

CZKSimElement::~CZKSimElement() {
    for (auto& child : m_children) child->m_pParent = nullptr;
}

HRESULT CZKSimElement::InternalQueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    IUnknown* found = nullptr;
    if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IDispatch>() || riid == com::IidOf<IZKElement>())
        found = static_cast<IZKElement*>(this);
    else if (riid == com::IidOf<IZKFrame>() && m_kind != Kind::Element)
        found = static_cast<IZKFrame*>(this);
    else if ((riid == com::IidOf<IZKControl>() || riid == com::IidOf<IZKWin>()) && m_kind == Kind::Win)
        found = static_cast<IZKWin*>(this);
    if (found == nullptr) return E_NOINTERFACE;
    found->AddRef();
    *ppv = found;
    return S_OK;
}

HRESULT CZKSimElement::GetName(BSTR* pbsName) {
    if (pbsName == nullptr) return E_POINTER;
    *pbsName = SysAllocString(m_name.c_str());
    return S_OK;
}

HRESULT CZKSimElement::GetParent(IZKElement** ppParent) {
    if (ppParent == nullptr) return E_POINTER;
    *ppParent = m_pParent;
    if (m_pParent == nullptr) return S_FALSE;
    m_pParent->AddRef();
    return S_OK;
}

HRESULT CZKSimElement::AddChild(IZKElement* pChild) {
    auto* child = dynamic_cast<CZKSimElement*>(pChild);
    if (child == nullptr || child->m_pParent != nullptr) return E_INVALIDARG;
    for (CZKSimElement* p = this; p != nullptr; p = p->m_pParent)
        if (p == child) return E_INVALIDARG;
    child->m_pParent = this;
    m_children.emplace_back(child);
    return S_OK;
}

HRESULT CZKSimElement::RemoveChild(IZKElement* pChild) {
    auto* child = dynamic_cast<CZKSimElement*>(pChild);
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const CJMComPtr<CZKSimElement>& c) { return c.p() == child; });
    if (child == nullptr || it == m_children.end()) return E_INVALIDARG;
    CJMComPtr<CZKSimElement> keep = *it;  // released after the list no longer names it
    m_children.erase(it);
    child->m_pParent = nullptr;
    return S_OK;
}

CZKSimElement* CZKSimElement::FindDescendant(const std::wstring& name) {
    for (auto& child : m_children) {
        if (child->m_name == name) return child.p();
        if (CZKSimElement* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

HRESULT CZKSimElement::GetElementByName(LPCWSTR pszName, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_POINTER;
    *ppElement = nullptr;
    if (pszName == nullptr) return E_INVALIDARG;
    CZKSimElement* found = FindDescendant(pszName);
    if (found == nullptr) return E_FAIL;
    found->AddRef();
    *ppElement = found;
    return S_OK;
}

HRESULT CZKSimElement::SetHidden(BOOL bHidden) {
    m_bHidden = bHidden ? TRUE : FALSE;
    return S_OK;
}

HRESULT CZKSimElement::IsHidden(BOOL* pbHidden) {
    if (pbHidden == nullptr) return E_POINTER;
    *pbHidden = m_bHidden;
    return S_OK;
}

HRESULT CZKSimElement::GetOwnerWin(IZKWin** ppWin) {
    if (ppWin == nullptr) return E_POINTER;
    *ppWin = nullptr;
    for (CZKSimElement* p = this; p != nullptr; p = p->m_pParent) {
        if (p->m_kind == Kind::Win) {
            p->AddRef();
            *ppWin = p;
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT CZKSimElement::GetHWND(HWND* phWnd) {
    if (phWnd == nullptr) return E_POINTER;
    *phWnd = m_hWnd;
    return S_OK;
}

}  // namespace zk

namespace zk::sim {

namespace {

CJMComPtr<com::CComObjectNoLock<CZKSimElement>> Make(CZKSimElement::Kind kind, LPCWSTR pszName, IZKElement* pParent,
                                                     HWND hWnd) {
    CJMComPtr<com::CComObjectNoLock<CZKSimElement>> element;
    com::MakeObject(element, kind, std::wstring(pszName != nullptr ? pszName : L""), hWnd);
    if (element && pParent != nullptr) pParent->AddChild(element.p());
    return element;
}

}  // namespace

CJMComPtr<IZKElement> NewElement(LPCWSTR pszName, IZKElement* pParent) {
    auto element = Make(CZKSimElement::Kind::Element, pszName, pParent, nullptr);
    return CJMComPtr<IZKElement>(static_cast<IZKElement*>(element.p()));
}

CJMComPtr<IZKFrame> NewFrame(LPCWSTR pszName, IZKElement* pParent) {
    auto element = Make(CZKSimElement::Kind::Frame, pszName, pParent, nullptr);
    return CJMComPtr<IZKFrame>(static_cast<IZKFrame*>(element.p()));
}

CJMComPtr<IZKWin> NewWin(LPCWSTR pszName, HWND hWnd) {
    auto element = Make(CZKSimElement::Kind::Win, pszName, nullptr, hWnd);
    return CJMComPtr<IZKWin>(static_cast<IZKWin*>(element.p()));
}

}  // namespace zk::sim

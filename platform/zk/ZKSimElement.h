// The element of the simulated GUI framework: one class for plain elements, frames and
// windows, answering the interfaces of its kind.
#pragma once

#include <string>
#include <vector>

#include "com/ComObject.h"
#include "zk/ZKElement.h"

namespace zk {

class CZKSimElement : public com::CComObjectRootEx, public com::IDispatchImpl<IZKWin> {
public:
    enum class Kind { Element, Frame, Win };

    CZKSimElement(Kind kind, std::wstring name, HWND hWnd);
    ~CZKSimElement();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv);
    IUnknown* GetUnknown() { return static_cast<IZKElement*>(this); }

    // IZKElement
    HRESULT STDMETHODCALLTYPE GetName(BSTR* pbsName) override;
    HRESULT STDMETHODCALLTYPE GetParent(IZKElement** ppParent) override;
    HRESULT STDMETHODCALLTYPE AddChild(IZKElement* pChild) override;
    HRESULT STDMETHODCALLTYPE RemoveChild(IZKElement* pChild) override;
    HRESULT STDMETHODCALLTYPE GetElementByName(LPCWSTR pszName, IZKElement** ppElement) override;
    HRESULT STDMETHODCALLTYPE SetHidden(BOOL bHidden) override;
    HRESULT STDMETHODCALLTYPE IsHidden(BOOL* pbHidden) override;
    // IZKFrame: the nearest window among the element and its ancestors.
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** ppWin) override;
    // IZKWin
    HRESULT STDMETHODCALLTYPE GetHWND(HWND* phWnd) override;

private:
    CZKSimElement* FindDescendant(const std::wstring& name);

    Kind m_kind;
    std::wstring m_name;
    HWND m_hWnd;
    BOOL m_bHidden = FALSE;
    CZKSimElement* m_pParent = nullptr;  // the parent holds its children, not the reverse
    std::vector<CJMComPtr<CZKSimElement>> m_children;
};

}  // namespace zk

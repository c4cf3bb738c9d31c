// TZKCustomControl<T, I>: the base of the plug-in's framework controls (T the control class,
// I its own interface, derived from IZKControl). The control wraps one framework control, made
// empty in the constructor, that its layout fills (CreateElementByXtml; a second fill refills
// it). The framework operations of I go to that element, and so do its event, message,
// attribute and look interfaces: in the tree the element stands for the control. The control
// answers IJMDump, IZKCalcSizeSupporter and IProvideClassInfo itself; it binds its own
// messages with a message listener on the element. T names itself in kClassName (its log tag
// is "Calyx|" + that) and its class-table id in kClassId; a T that measures itself hides
// CalcControlSize.
//
//     class CCFVideoInfoPanel : public TZKCustomControl<CCFVideoInfoPanel, ICFVideoInfoPanel> {
//         static constexpr LPCWSTR kClassName = L"CFVideoInfoPanel";
//         static constexpr const CLSID& kClassId = CLSID_CFVideoInfoPanel;
//         HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
//             return QueryControl<ICFVideoInfoPanel>(riid, ppv);
//         }
//     };
#pragma once

#include <string>

#include "JMDump.h"
#include "ZKElementHelper.h"
#include "base/ZKHelpers.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKElementForward.h"
#include "zk/ZKText.h"
#include "zk/ZKXtml.h"

template <class T, class I>
class TZKCustomControl : public com::CComObjectRootEx,
                         public zk::TZKElementForward<T, I>,
                         public IJMDump,
                         public IZKCalcSizeSupporter,
                         public IProvideClassInfo,
                         public IZKCreatable {
public:
    // A layout node naming T's class id: T's own create operation, with no data.
    HRESULT STDMETHODCALLTYPE CreateUnder(IZKElement* pParent) override {
        T* const pThis = static_cast<T*>(this);
        if constexpr (requires { pThis->Create(pParent, static_cast<IJMData*>(nullptr)); })
            return pThis->Create(pParent, static_cast<IJMData*>(nullptr));
        else if constexpr (requires { pThis->Create(pParent, DWORD{0}); })
            return pThis->Create(pParent, DWORD{0});
        else
            return E_NOTIMPL;
    }

    IUnknown* GetUnknown() { return static_cast<I*>(this); }
    IZKElement* ForwardTarget() const { return m_spOwnElement.p(); }
    IZKElement* GetOwnElement() const { return m_spOwnElement.p(); }

    // Fills the own element from the layout (FillElementByXtml's result) and puts it into
    // pParent when it has no parent yet; without one (its creation failed) makes the layout's new element the own element: S_OK, or E_FAIL when
    // none resulted.
    HRESULT CreateElementByXtml(LPCWSTR pszLayout, IZKElement* pParent, IJMCore* pCore) {
        if (m_spOwnElement) {
            const HRESULT hr = FillElementByXtml(pszLayout, m_spOwnElement, pParent, pCore);
            // A filled control sits in the parent it was built under.
            CJMComPtr<IZKElement> spHolder;
            if (SUCCEEDED(hr) && pParent != nullptr && m_spOwnElement->GetParent(&spHolder) == S_FALSE)
                pParent->AddChild(m_spOwnElement, 0);
            return hr;
        }
        CJMComPtr<IZKElement> spElement;
        CreateZKElementByXtml(pszLayout, &spElement, pParent, pCore, 0);
        if (!spElement) return E_FAIL;
        m_spOwnElement = com::QueryTo<IZKControl>(spElement.p());
        LeadBack();
        return m_spOwnElement ? S_OK : E_FAIL;
    }
    // The named descendant of the own element (as a static text); null when missing.
    CJMComPtr<IZKElement> GetElementFromChild(LPCWSTR pszName) const {
        CJMComPtr<IZKElement> spElement;
        ::GetElementByName<IZKElement>(m_spOwnElement.p(), pszName, &spElement);
        return spElement;
    }
    CJMComPtr<StaticElement> GetStaticFromChild(LPCWSTR pszName) const {
        CJMComPtr<StaticElement> spStatic;
        ::GetElementByName<StaticElement>(m_spOwnElement.p(), pszName, &spStatic);
        return spStatic;
    }
    // Raises a framework event on the control's own event supporter.
    void RaiseEvent(DWORD dwEventId, IJMData* pParam) {
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spOwnElement.p()))
            spEvents->FireEvent(dwEventId, pParam);
    }
    static std::wstring LogTag() { return std::wstring(L"Calyx|") + T::kClassName; }

    // IJMDump: the class, its element's name and how many children it has.
    HRESULT STDMETHODCALLTYPE Dump(BSTR* pbsText) override {
        if (pbsText == nullptr) return E_POINTER;
        std::wstring text = T::kClassName;
        if (m_spOwnElement) {
            BSTR bsName = nullptr;
            m_spOwnElement->GetName(&bsName);
            DWORD dwChildren = 0;
            m_spOwnElement->GetChildCount(&dwChildren);
            text += std::wstring(L" \"") + (bsName != nullptr ? bsName : L"") + L"\" children=" +
                    std::to_wstring(dwChildren);
            SysFreeString(bsName);
        } else {
            text += L" (no element)";
        }
        *pbsText = SysAllocString(text.c_str());
        return S_OK;
    }

    // IProvideClassInfo: the type information of the class-table entry the control is made by
    // (a control outside the class table, such as a test's, names none).
    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override {
        if constexpr (requires { T::kClassId; }) {
            return com::NewClassTypeInfo(T::kClassId, ppTI);
        } else {
            if (ppTI != nullptr) *ppTI = nullptr;
            return E_NOTIMPL;
        }
    }

    // IZKCalcSizeSupporter: the framework asks in device pixels while it ignores the display
    // scale, in layout units otherwise; T measures in layout units with the scaling on. -1 is
    // no limit and is passed on as it is.
    HRESULT STDMETHODCALLTYPE CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        const bool bIgnore = Util::ZK::DPI::IsScaleIgnore();
        if (bIgnore) {
            if (cxLimit != -1) cxLimit = Util::ZK::DPI::Unscale(cxLimit);
            if (cyLimit != -1) cyLimit = Util::ZK::DPI::Unscale(cyLimit);
        }
        HRESULT hr;
        {
            CDPIScaleIgnoreResetHelper scaling;
            hr = static_cast<T*>(this)->CalcControlSize(cxLimit, cyLimit, pSize);
        }
        if (FAILED(hr)) return hr;
        pSize->cx = Util::ZK::DPI::ScaleX(pSize->cx);
        pSize->cy = Util::ZK::DPI::ScaleY(pSize->cy);
        if (!bIgnore) {
            pSize->cx = Util::ZK::DPI::Unscale(pSize->cx);
            pSize->cy = Util::ZK::DPI::Unscale(pSize->cy);
        }
        return hr;
    }
    // The size T wants within the limits (layout units, -1 no limit): by default the own
    // element's size, each side cut to its limit; E_FAIL without the element.
    HRESULT CalcControlSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) {
        if (!m_spOwnElement) return E_FAIL;
        SIZE size{0, 0};
        const HRESULT hr = m_spOwnElement->GetSize(&size);
        if (FAILED(hr)) return hr;
        if (cxLimit != -1 && size.cx > cxLimit) size.cx = cxLimit;
        if (cyLimit != -1 && size.cy > cyLimit) size.cy = cyLimit;
        *pSize = size;
        return S_OK;
    }

protected:
    TZKCustomControl() {
        Util::ZK::CreateObject<IZKControl>(&m_spOwnElement);
        LeadBack();
    }
    ~TZKCustomControl() {
        if (m_spOwnElement) Util::ZK::ForgetElementController(m_spOwnElement, GetUnknown());
    }
    TZKCustomControl(const TZKCustomControl&) = delete;
    TZKCustomControl& operator=(const TZKCustomControl&) = delete;

    // T's own interfaces (Entries, as com::detail::QueryEntries takes them), then IJMDump,
    // IZKCalcSizeSupporter and IProvideClassInfo, then the own element's interfaces.
    template <class... Entries>
    HRESULT QueryControl(REFIID riid, void** ppv) {
        T* const self = static_cast<T*>(this);
        HRESULT hr = com::detail::QueryEntries<T, Entries..., com::Via<IDispatch, I>, IJMDump,
                                                IZKCalcSizeSupporter, IProvideClassInfo, IZKCreatable>(
            self, riid, ppv);
        if (SUCCEEDED(hr) || ppv == nullptr) return hr;
        return m_spOwnElement ? m_spOwnElement->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }

    CJMComPtr<IZKControl> m_spOwnElement;

private:
    // The own element leads back to the control, so a walk of the tree finds the control's
    // interfaces on it.
    void LeadBack() {
        if (m_spOwnElement) Util::ZK::SetElementController(m_spOwnElement, GetUnknown());
    }
};

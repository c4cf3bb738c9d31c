/*
 * Simulates the host's tab button object: the setters store what they are given, and CreateIn
 * builds a "tabbutton" element under the tab control. The name and the data must be set before
 * CreateIn, which reads them once; later changes do not reach the button.
 */
#include "zk/TabButtonObject.h"

#include <string>

#include "com/ComObject.h"
#include "zk/TabButtonObjectSim.h"
#include "zk/sim.h"

namespace {

class CTabButtonObject : public com::CComObjectRootEx, public IZKTabButtonObject {
public:
    FOLIO_COM_MAP(CTabButtonObject, IZKTabButtonObject)

    HRESULT STDMETHODCALLTYPE SetItemPoint(REFGUID guidPoint) override {
        m_guidPoint = guidPoint;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetButtonName(LPCWSTR pszName) override {
        m_name = pszName != nullptr ? pszName : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOption(DWORD dwOption) override {
        m_dwOption = dwOption;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetButtonData(IJMData* pData) override {
        m_spData = pData;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateIn(IZKElement* pTabCtrl) override {
        // One object builds one button: a second call fails and leaves the first in place.
        if (pTabCtrl == nullptr || m_spButton) return E_FAIL;
        m_spButton = zk::sim::NewTypedElement(L"tabbutton", m_name.c_str(), pTabCtrl);
        if (!m_spButton) return E_FAIL;
        if (m_spData) m_spButton->SetPropertyBag(m_spData);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetButton(IZKElement** ppButton) override {
        if (ppButton == nullptr) return E_POINTER;
        *ppButton = nullptr;
        // S_FALSE with a null out pointer means CreateIn has not succeeded yet; SUCCEEDED alone
        // does not tell the caller that a button came back.
        return m_spButton ? m_spButton.CopyTo(ppButton) : S_FALSE;
    }

private:
    GUID m_guidPoint = GUID_NULL;
    std::wstring m_name;
    DWORD m_dwOption = 0;
    CJMComPtr<IJMData> m_spData;
    CJMComPtr<IZKElement> m_spButton;
};

}  // namespace

namespace zk::sim {

CJMComPtr<IUnknown> NewTabButtonObject() {
    CJMComPtr<com::CComObjectNoLock<CTabButtonObject>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return sp->GetUnknown();
}

}  // namespace zk::sim

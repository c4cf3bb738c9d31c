// The conference toolbar logic and its toolbar for the logic tests: the toolbar answers
// IJMCFToolbar and, as its element, the framework element the test gives (which may hold the
// volume control "VolumnCtrl").
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "com/ComObject.h"
#include "logic/base/ConfBaseLogic.h"
#include "zk/ZKElement.h"

namespace folio::test {

class CScriptedToolbar : public com::CComObjectRootEx, public IJMCFToolbar {
public:
    IUnknown* GetUnknown() { return this; }
    CJMComPtr<IZKElement> element;
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (riid == com::IidOf<IZKElement>()) return element->QueryInterface(riid, ppv);
        return com::detail::QueryEntries<CScriptedToolbar, IJMCFToolbar>(this, riid, ppv);
    }
};

class CScriptedToolbarLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfToolbarLogic> {
public:
    FOLIO_COM_MAP(CScriptedToolbarLogic, IConfToolbarLogic, com::Via<IConfBaseLogic, IConfToolbarLogic>,
                  com::Via<IDispatch, IConfToolbarLogic>)
    CJMComPtr<IJMCFToolbar> toolbar;
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement*, IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
};

}  // namespace folio::test

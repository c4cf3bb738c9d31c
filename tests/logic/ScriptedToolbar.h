// The conference toolbar logic and its toolbar (ToolbarFake.h) for the logic tests.
#pragma once

#include "ConfLogic.h"
#include "ConfWindowCtrl.h"
#include "ToolbarFake.h"
#include "com/ComObject.h"
#include "logic/base/ConfBaseLogic.h"

namespace folio::test {

// Answers both toolbar getters with the one toolbar that the test puts in it, whatever element is
// passed, so a test can offer it to a logic through World::logics.
class CScriptedToolbarLogic : public com::CComObjectRootEx, public TConfBaseLogic<IConfToolbarLogic> {
public:
    // IConfBaseLogic and IDispatch are reached by way of IConfToolbarLogic, which names one path
    // for each.
    FOLIO_COM_MAP(CScriptedToolbarLogic, IConfToolbarLogic, com::Via<IConfBaseLogic, IConfToolbarLogic>,
                  com::Via<IDispatch, IConfToolbarLogic>)
    CJMComPtr<IJMCFToolbar> toolbar;
    HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement*, IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
    HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** pp) override { return toolbar.CopyTo(pp); }
};

}  // namespace folio::test

// CCFVideoInfoPanel: the panel of the members' video information, built from
// "CFVideoWin.xml|CFVideoInfoPanel" under the given parent; no operations of its own.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"

class CCFVideoInfoPanel : public TZKCustomControl<CCFVideoInfoPanel, ICFVideoInfoPanel> {
public:
    static constexpr LPCWSTR kClassName = L"CFVideoInfoPanel";
    static constexpr const CLSID& kClassId = CLSID_CFVideoInfoPanel;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFVideoInfoPanel>(riid, ppv); }

    // E_FAIL when the tree cannot be built; the second argument is not read.
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwReserved) override;
};

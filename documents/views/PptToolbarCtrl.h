// CPptToolbarCtrl: the small paging toolbar of a shared presentation, built from
// "CFPptShareViewCtrl.xml|PptShareTipCtrl" under its parent, which it keeps as its frame. A
// layout names it by class id; it can be made aggregated inside another object. UI thread
// only.
#pragma once

#include "JMPptViewCtrl.h"
#include "base/ZKCustomControl.h"

class CPptToolbarCtrl : public TZKCustomControl<CPptToolbarCtrl, IPptToolbarCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"PptToolbarCtrl";
    static constexpr const CLSID& kClassId = CLSID_PptToolbarCtrl;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IPptToolbarCtrl>(riid, ppv); }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE GetChildElement(INT nIndex, IZKElement** ppElement) override;
    HRESULT STDMETHODCALLTYPE Measure(LONG cx, LONG cy, SIZE* pSize) override;

    IZKElement* GetFrame() const { return m_spFrame.p(); }

private:
    CJMComPtr<IZKElement> m_spFrame;
};

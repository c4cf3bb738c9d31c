// The text object of the simulated GUI framework. It measures by a fixed metric of ours (a
// width per character class, see sim.h), not by a font, so sizes are the same everywhere.
#pragma once

#include <string>

#include "com/ComObject.h"
#include "zk/MemListNode.h"
#include "zk/ZKText.h"

namespace zk {

class CZKTextObject : public com::CComObjectRootEx,
                      public IZKFontString,
                      public IZKCalcSizeSupporter,
                      public IZKCanvasDraw {
public:
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);
    IUnknown* GetUnknown() { return static_cast<IZKFontString*>(this); }

    // IZKFontString
    HRESULT STDMETHODCALLTYPE SetText(LPCWSTR pszText) override;
    HRESULT STDMETHODCALLTYPE GetText(BSTR* pbsText) override;
    // IZKCalcSizeSupporter: the metric's width and height, each cut to its limit unless -1.
    HRESULT STDMETHODCALLTYPE CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) override;
    // IZKCanvasDraw: a box of the text colour, recorded as "text <the text>" (zk/MemListNodeSim.h).
    HRESULT STDMETHODCALLTYPE Draw(HGCANVAS hCanvas, const RECT* pRect) override;

private:
    std::wstring m_text;
};

}  // namespace zk

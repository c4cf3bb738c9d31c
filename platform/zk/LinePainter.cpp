/*
 * Records lines instead of painting them: DrawLine adds the target, rectangle and current colour
 * to one list shared by all painters in the process. PaintedLines and ClearPaintedLines work on
 * that same list, and its lock guards each access. A painter must have had Init before DrawLine,
 * which otherwise fails and records nothing.
 */
#include "zk/LinePainter.h"

#include <mutex>

#include "com/ComObject.h"
#include "zk/LinePainterSim.h"

namespace {

struct Lines {
    std::mutex lock;
    std::vector<zk::sim::PaintedLine> lines;
};
Lines& Painted() {
    static auto* lines = new Lines;  // never destroyed: read until the process ends
    return *lines;
}

class CLinePainter : public com::CComObjectRootEx, public IZKLinePainter {
public:
    FOLIO_COM_MAP(CLinePainter, IZKLinePainter)

    HRESULT STDMETHODCALLTYPE Init(LONG, LONG) override {
        m_bInited = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOpacity(double) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetColor(DWORD dwColor) override {
        m_dwColor = dwColor;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawLine(DWORD dwTarget, const RECT* pLine) override {
        if (!m_bInited || pLine == nullptr) return E_FAIL;
        std::lock_guard<std::mutex> guard(Painted().lock);
        // The colour is copied into the entry, so a later SetColor affects only lines drawn after
        // it.
        Painted().lines.push_back({dwTarget, *pLine, m_dwColor});
        return S_OK;
    }

private:
    bool m_bInited = false;
    DWORD m_dwColor = 0;
};

}  // namespace

namespace zk::sim {

CJMComPtr<IUnknown> NewLinePainter() {
    CJMComPtr<com::CComObjectNoLock<CLinePainter>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return sp->GetUnknown();
}

std::vector<PaintedLine> PaintedLines() {
    std::lock_guard<std::mutex> guard(Painted().lock);
    // The copy is made before the guard lets go, so the caller can walk it without the lock.
    return Painted().lines;
}

void ClearPaintedLines() {
    std::lock_guard<std::mutex> guard(Painted().lock);
    Painted().lines.clear();
}

}  // namespace zk::sim

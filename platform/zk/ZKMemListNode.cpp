#include <algorithm>
#include <mutex>

#include "com/ComObject.h"
#include "tessel/Tessel.h"
#include "zk/MemListNodeSim.h"
#include "zk/ZKText.h"
#include "zk/ZKTextObject.h"
#include "zk/sim.h"

// The simulated node's own id, by which the control surface finds it.
struct ISimMemListNode : IUnknown {};
FOLIO_DECLARE_IID(ISimMemListNode, "{CA14368B-BB82-42CC-879B-FCB72740C44E}");

namespace zk {

namespace {

struct DrawLog {
    std::mutex lock;
    std::vector<sim::CanvasDraw> draws;
};
DrawLog& Draws() {
    static auto* log = new DrawLog;  // never destroyed: read until the process ends
    return *log;
}

class CNodePart : public com::CComObjectRootEx, public IZKCalcSizeSupporter, public IZKNodePicture, public IZKCanvasDraw {
public:
    FOLIO_COM_MAP(CNodePart, IZKCalcSizeSupporter, IZKNodePicture, IZKCanvasDraw)

    void Set(const std::wstring& what, DWORD dwColor, const sim::NodePartSpec& shape) {
        m_what = what;
        m_dwColor = dwColor;
        m_spec = shape;
    }

    HRESULT STDMETHODCALLTYPE Draw(HGCANVAS hCanvas, const RECT* pRect) override {
        if (pRect == nullptr || !tessel_IsCanvas(hCanvas)) return E_INVALIDARG;
        sim::RecordCanvasDraw(hCanvas, m_what, *pRect, m_dwColor);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CalcSize(LONG cxLimit, LONG cyLimit, SIZE* pSize) override {
        if (pSize == nullptr) return E_POINTER;
        SIZE size = m_spec.size;
        CJMComPtr<com::CComObjectNoLock<CZKTextObject>> spText;
        if (size.cx == 0 && size.cy == 0 && !m_spec.text.empty() && SUCCEEDED(com::MakeObject(spText))) {
            spText->SetText(m_spec.text.c_str());
            spText->CalcSize(-1, -1, &size);
        }
        if (cxLimit != -1 && size.cx > cxLimit) size.cx = cxLimit;
        if (cyLimit != -1 && size.cy > cyLimit) size.cy = cyLimit;
        *pSize = size;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetImagePath(BSTR* pbsPath) override {
        if (pbsPath == nullptr) return E_POINTER;
        *pbsPath = SysAllocString(m_spec.path.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsGray(BOOL* pbGray) override {
        if (pbGray == nullptr) return E_POINTER;
        *pbGray = m_spec.gray ? TRUE : FALSE;
        return S_OK;
    }

private:
    static bool tessel_IsCanvas(HGCANVAS hCanvas) {
        SIZE size{};
        return Tessel::GetCanvasSize(hCanvas, &size) != FALSE;
    }
    std::wstring m_what;
    DWORD m_dwColor = 0;
    sim::NodePartSpec m_spec;
};

class CSimMemListNode : public com::CComObjectRootEx,
                        public IZKMemListNodeElement,
                        public IZKClientOrigin,
                        public ISimMemListNode {
public:
    FOLIO_COM_MAP(CSimMemListNode, IZKMemListNodeElement, IZKClientOrigin, ISimMemListNode)

    sim::MemListNodeShape shape;
    sim::MemListNodeState state;

    HRESULT STDMETHODCALLTYPE GetRect(RECT* pRect) override {
        if (pRect == nullptr) return E_POINTER;
        *pRect = shape.rect;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHeadPicture(IUnknown** ppPart) override {
        return Part(L"head", sim::kColorHead, shape.head, ppPart);
    }
    HRESULT STDMETHODCALLTYPE GetBadgePicture(IUnknown** ppPart) override {
        return Part(L"badge", sim::kColorBadge, shape.badge, ppPart);
    }
    HRESULT STDMETHODCALLTYPE GetNameText(IUnknown** ppPart) override {
        return Part(L"name " + shape.name.text, sim::kColorName, shape.name, ppPart);
    }
    HRESULT STDMETHODCALLTYPE GetLeadPicture(IUnknown** ppPart) override {
        return Part(L"lead", sim::kColorLead, shape.lead, ppPart);
    }
    HRESULT STDMETHODCALLTYPE GetNodeKey(ULONGLONG* pu64Uin, BYTE* pcKind) override {
        if (pu64Uin != nullptr) *pu64Uin = shape.u64Uin;
        if (pcKind != nullptr) *pcKind = shape.cKind;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTipArea(DWORD* pdwArea) override {
        if (pdwArea == nullptr) return E_POINTER;
        *pdwArea = state.tipArea;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTipArea(DWORD dwArea) override {
        state.tipArea = dwArea;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTipText(LPCWSTR pszText) override {
        state.tipText = pszText != nullptr ? pszText : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invalidate() override {
        ++state.repaints;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearUILogic() override {
        ++state.uiLogicCleared;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientOrigin(POINT* pScreen) override {
        if (pScreen == nullptr) return E_POINTER;
        *pScreen = shape.origin;
        return S_OK;
    }

private:
    static HRESULT Part(const std::wstring& what, DWORD dwColor, const sim::NodePartSpec& part, IUnknown** ppPart) {
        if (ppPart == nullptr) return E_POINTER;
        *ppPart = nullptr;
        if (!part.present) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CNodePart>> sp;
        if (FAILED(com::MakeObject(sp))) return E_OUTOFMEMORY;
        sp->Set(what, dwColor, part);
        return sp->QueryInterface(com::IidOf<IUnknown>(), reinterpret_cast<void**>(ppPart));
    }
};

CSimMemListNode* SimNode(IUnknown* pNode) {
    CJMComPtr<ISimMemListNode> sp;
    if (pNode == nullptr || FAILED(pNode->QueryInterface(com::IidOf<ISimMemListNode>(), sp.ppv())) || !sp)
        return nullptr;
    return static_cast<CSimMemListNode*>(sp.p());  // only our class answers the id
}

}  // namespace

namespace sim {

void RecordCanvasDraw(HGCANVAS hCanvas, const std::wstring& what, const RECT& rc, DWORD dwColor) {
    Tessel::FillSolidRect(hCanvas, &rc, dwColor);
    std::lock_guard<std::mutex> guard(Draws().lock);
    Draws().draws.push_back(CanvasDraw{hCanvas, what, rc});
}

std::vector<CanvasDraw> CanvasDrawsOf(HGCANVAS hCanvas) {
    std::lock_guard<std::mutex> guard(Draws().lock);
    std::vector<CanvasDraw> out;
    for (const CanvasDraw& d : Draws().draws)
        if (d.hCanvas == hCanvas) out.push_back(d);
    return out;
}

void ClearCanvasDraws() {
    std::lock_guard<std::mutex> guard(Draws().lock);
    Draws().draws.clear();
}

void ClearCanvasDraws(HGCANVAS hCanvas) {
    std::lock_guard<std::mutex> guard(Draws().lock);
    std::erase_if(Draws().draws, [hCanvas](const CanvasDraw& d) { return d.hCanvas == hCanvas; });
}

CJMComPtr<IZKMemListNodeElement> NewMemListNode(const MemListNodeShape& shape) {
    CJMComPtr<com::CComObjectNoLock<CSimMemListNode>> sp;
    CJMComPtr<IZKMemListNodeElement> spOut;
    if (FAILED(com::MakeObject(sp))) return spOut;
    sp->shape = shape;
    sp->QueryInterface(com::IidOf<IZKMemListNodeElement>(), spOut.ppv());
    return spOut;
}

void SetMemListNodeSpec(IZKMemListNodeElement* pNode, const MemListNodeShape& shape) {
    if (CSimMemListNode* p = SimNode(pNode)) p->shape = shape;
}

MemListNodeState MemListNodeStateOf(IZKMemListNodeElement* pNode) {
    CSimMemListNode* p = SimNode(pNode);
    return p != nullptr ? p->state : MemListNodeState{};
}

}  // namespace sim

}  // namespace zk

namespace Util::Misc {

HRESULT GetCircleImg(LPCWSTR, SIZE size, HGTEXTURE* phTexture, BOOL bGray, DWORD) {
    if (phTexture == nullptr) return E_POINTER;
    *phTexture = nullptr;
    if (size.cx <= 0 || size.cy <= 0) return E_FAIL;
    HGCANVAS hCanvas = Tessel::CreateCanvas(size.cx, size.cy, 0);
    if (hCanvas == nullptr) return E_FAIL;
    Tessel::SetColor(hCanvas, bGray ? zk::sim::kColorGray : zk::sim::kColorHead);
    const float fRadius = static_cast<float>(std::min(size.cx, size.cy)) / 2.0f;
    Tessel::DrawCircle(hCanvas, static_cast<float>(size.cx) / 2.0f - 0.5f, static_cast<float>(size.cy) / 2.0f - 0.5f,
                       fRadius);
    *phTexture = Tessel::CanvasToTexture(hCanvas);
    return *phTexture != nullptr ? S_OK : E_FAIL;
}

}  // namespace Util::Misc

namespace Util::ZK {

BOOL ScreenPoint2ClientPoint(IUnknown* pElement, POINT* pPoint) {
    if (pElement == nullptr || pPoint == nullptr) return FALSE;
    CJMComPtr<IZKClientOrigin> spOrigin;
    POINT ptOrigin{};
    if (FAILED(pElement->QueryInterface(com::IidOf<IZKClientOrigin>(), spOrigin.ppv())) || !spOrigin ||
        FAILED(spOrigin->GetClientOrigin(&ptOrigin)))
        return FALSE;
    pPoint->x -= ptOrigin.x;
    pPoint->y -= ptOrigin.y;
    return TRUE;
}

}  // namespace Util::ZK

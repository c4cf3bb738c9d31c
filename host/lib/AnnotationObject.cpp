#include "AnnotationObject.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "DataText.h"
#include "HostCore.h"
#include "IAnnotationObj.h"
#include "PanelStandInsKit.h"
#include "com/ComObject.h"
#include "tessel/Tessel.h"
#include "zk/ZKTexture.h"

namespace host {

namespace {

constexpr INT kToolNone = kAnnotationTool_None;
constexpr INT kToolLaser = kAnnotationTool_Laser;
constexpr INT kToolPen = kAnnotationTool_Pen;
constexpr INT kToolEraser = kAnnotationTool_Eraser;

constexpr DWORD kMsgMouseMove = 101;
constexpr DWORD kMsgButtonDown = 105;
constexpr DWORD kMsgButtonUp = 106;

constexpr LONG kDefaultWidth = 472;
constexpr LONG kDefaultHeight = 354;
constexpr double kEraserReach = 6.0;

std::mutex g_lock;
std::vector<std::string> g_calls;
std::atomic<int> g_live{0};
std::atomic<std::size_t> g_lastStrokes{0};

void Note(std::string text) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_calls.push_back(text);
    }
    standin::Record(text, "host object");
}

struct Stroke {
    DWORD dwColor = 0xFFED242B;
    DWORD dwWeight = 2;
    std::vector<std::pair<double, double>> points;
};

// Distance of a point from the segment a-b.
double SegmentDistance(std::pair<double, double> p, std::pair<double, double> a, std::pair<double, double> b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double x = a.first + t * dx - p.first, y = a.second + t * dy - p.second;
    return std::sqrt(x * x + y * y);
}

bool Touches(const Stroke& stroke, std::pair<double, double> p) {
    const double reach = kEraserReach + stroke.dwWeight / 2.0;
    if (stroke.points.size() == 1) return SegmentDistance(p, stroke.points[0], stroke.points[0]) <= reach;
    for (std::size_t i = 1; i < stroke.points.size(); ++i)
        if (SegmentDistance(p, stroke.points[i - 1], stroke.points[i]) <= reach) return true;
    return false;
}

class CHostAnnotationObject : public com::CComObjectRootEx, public IAnnotationObj {
public:
    FOLIO_COM_MAP(CHostAnnotationObject, IAnnotationObj)
    CHostAnnotationObject() { ++g_live; }
    ~CHostAnnotationObject() {
        --g_live;
        g_lastStrokes = 0;
    }

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, DWORD, IAppWBoardInfoSink* pSink, IUnknown* pSDKLogic) override {
        m_spFrame = pFrame;
        m_spSink = pSink;
        m_spSDKLogic = pSDKLogic;
        m_spSurface = nullptr;
        if (pFrame != nullptr) pFrame->GetElementByName(L"AnnotationFrame", &m_spSurface);
        Note("Init");
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override {
        switch (nId) {
            case kAnnotationNotify_Mode: Read(pData, "nMode", m_nMode); break;
            case kAnnotationNotify_GetMode:
                if (pData != nullptr) pData->SetInt("nMode", m_nMode);
                break;
            case kAnnotationNotify_CanOperate:
                if (pData != nullptr) {
                    INT nType = 0;
                    pData->GetInt("nOperationType", &nType);
                    pData->SetBool("bOperationValid", (nType == kWBoardOperation_Clear || nType == kWBoardOperation_Undo) && !m_strokes.empty());
                }
                break;
            case kAnnotationNotify_Texture: HandOutTexture(pData); break;
            case kAnnotationNotify_Undo:
                if (!m_strokes.empty()) {
                    m_strokes.pop_back();
                    Changed();
                }
                break;
            case kAnnotationNotify_Clear:
                if (!m_strokes.empty()) {
                    m_strokes.clear();
                    Changed();
                }
                break;
            case kAnnotationNotify_PenColor: ReadDWord(pData, "dwColor", m_dwColor); break;
            case kAnnotationNotify_PenWeight: ReadDWord(pData, "dwWeight", m_dwWeight); break;
            case kAnnotationNotify_PaintSize:
                Read(pData, "nWBoardFrameCX", m_frame.cx);
                Read(pData, "nWBoardFrameCY", m_frame.cy);
                Read(pData, "nWBoardPaintCX", m_paint.cx);
                Read(pData, "nWBoardPaintCY", m_paint.cy);
                break;
            case kAnnotationNotify_LaserPen: Choose(pData, "bEnableLaserPen", kToolLaser); break;
            case kAnnotationNotify_DrawPen: Choose(pData, "bEnableDrawPen", kToolPen); break;
            case kAnnotationNotify_Eraser: Choose(pData, "bEnableEraser", kToolEraser); break;
            default: break;
        }
        // With the answers the bag took.
        Note("Notify " + std::to_string(nId) + (pData != nullptr ? " " + DescribeData(pData) : std::string()));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) override {
        if (pMsg == nullptr) return E_POINTER;
        Note("Message " + std::to_string(pMsg->dwMsg));
        const std::pair<double, double> point{static_cast<double>(static_cast<INT>(pMsg->dwKeyCode)),
                                              static_cast<double>(static_cast<INT>(pMsg->dwParam2))};
        switch (pMsg->dwMsg) {
            case kMsgButtonDown:
                m_bDown = true;
                if (m_nTool == kToolPen) {
                    m_strokes.push_back(Stroke{m_dwColor, m_dwWeight, {point}});
                    Changed();
                } else if (m_nTool == kToolEraser) {
                    Erase(point);
                }
                break;
            case kMsgMouseMove:
                if (!m_bDown) break;
                if (m_nTool == kToolPen && !m_strokes.empty()) {
                    m_strokes.back().points.push_back(point);
                    Changed();
                } else if (m_nTool == kToolEraser) {
                    Erase(point);
                }
                break;
            case kMsgButtonUp: m_bDown = false; break;
            default: break;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) override {
        if (pnTool == nullptr) return E_POINTER;
        *pnTool = m_nTool;
        return S_OK;
    }

private:
    template <class T>
    static void Read(IJMData* pData, const char* key, T& value) {
        INT n = 0;
        if (pData != nullptr && SUCCEEDED(pData->GetInt(key, &n))) value = n;
    }
    static void ReadDWord(IJMData* pData, const char* key, DWORD& value) {
        DWORD dw = 0;
        if (pData != nullptr && SUCCEEDED(pData->GetDWord(key, &dw))) value = dw;
    }

    // A tool switched on becomes the current one; the current one switched off leaves none.
    void Choose(IJMData* pData, const char* key, INT nTool) {
        BOOL bOn = FALSE;
        if (pData != nullptr) pData->GetBool(key, &bOn);
        if (bOn)
            m_nTool = nTool;
        else if (m_nTool == nTool)
            m_nTool = kToolNone;
        m_bDown = false;
    }

    void Erase(std::pair<double, double> point) {
        const std::size_t before = m_strokes.size();
        std::erase_if(m_strokes, [&](const Stroke& s) { return Touches(s, point); });
        if (m_strokes.size() != before) Changed();
    }

    void Changed() {
        g_lastStrokes = m_strokes.size();
        if (m_spSink) m_spSink->OnTextureChanged();
    }

    // The texture covers the painted content when its size is known, else the surface.
    SIZE TextureSize(POINT* pOffset) const {
        SIZE surface = m_frame;
        if ((surface.cx < 1 || surface.cy < 1) && m_spSurface) m_spSurface->GetSize(&surface);
        if (surface.cx < 1 || surface.cy < 1) surface = SIZE{kDefaultWidth, kDefaultHeight};
        *pOffset = POINT{0, 0};
        if (m_paint.cx < 1 || m_paint.cy < 1) return surface;
        *pOffset = POINT{(surface.cx - m_paint.cx) / 2, (surface.cy - m_paint.cy) / 2};
        return m_paint;
    }

    void HandOutTexture(IJMData* pData) {
        BOOL bWant = FALSE;
        if (pData == nullptr || FAILED(pData->GetBool("bTextureHandle", &bWant)) || !bWant) return;
        POINT offset{};
        const SIZE size = TextureSize(&offset);
        CJMComPtr<IZKTexture> spTexture;
        HGTEXTURE hTexture = Draw(size, offset);
        if (hTexture != nullptr && SUCCEEDED(Util::ZK::CreateTextureObject(hTexture, &spTexture)) && spTexture)
            pData->SetPtr(kWBoardKey_Texture, spTexture.p());
    }

    // The strokes drawn with round ends into a new texture (straight ARGB, rows top down).
    HGTEXTURE Draw(SIZE size, POINT offset) const {
        using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
        using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy), &cairo_surface_destroy);
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
        {
            ContextPtr cr(cairo_create(surface.get()), &cairo_destroy);
            cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
            for (const Stroke& stroke : m_strokes) {
                const DWORD c = stroke.dwColor;
                cairo_set_source_rgba(cr.get(), ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                      ((c >> 24) & 0xFF) / 255.0);
                cairo_set_line_width(cr.get(), std::max<DWORD>(stroke.dwWeight, 1));
                const auto at = [&](std::pair<double, double> p) {
                    return std::pair<double, double>{p.first - offset.x + 0.5, p.second - offset.y + 0.5};
                };
                const auto first = at(stroke.points.front());
                cairo_move_to(cr.get(), first.first, first.second);
                if (stroke.points.size() == 1) cairo_line_to(cr.get(), first.first, first.second);
                for (std::size_t i = 1; i < stroke.points.size(); ++i) {
                    const auto p = at(stroke.points[i]);
                    cairo_line_to(cr.get(), p.first, p.second);
                }
                cairo_stroke(cr.get());
            }
        }
        cairo_surface_flush(surface.get());
        HGTEXTURE hTexture = Tessel::CreateTexture(size.cx, size.cy, 0);
        if (hTexture == nullptr) return nullptr;
        int nPitch = 0;
        BYTE* pDst = Tessel::LockTextureBits(hTexture, &nPitch);
        const BYTE* pSrc = cairo_image_surface_get_data(surface.get());
        const int nSrcPitch = cairo_image_surface_get_stride(surface.get());
        for (LONG y = 0; pDst != nullptr && y < size.cy; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(pSrc + static_cast<std::ptrdiff_t>(y) * nSrcPitch);
            auto* dst = reinterpret_cast<std::uint32_t*>(pDst + static_cast<std::ptrdiff_t>(y) * nPitch);
            for (LONG x = 0; x < size.cx; ++x) dst[x] = Unpremultiply(src[x]);
        }
        Tessel::UnlockTextureBits(hTexture);
        return hTexture;
    }

    static std::uint32_t Unpremultiply(std::uint32_t px) {
        const std::uint32_t a = px >> 24;
        if (a == 0) return 0;
        if (a == 255) return px;
        const auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((px >> shift) & 0xFF) * 255 + a / 2) / a); };
        return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }

    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spSurface;
    CJMComPtr<IAppWBoardInfoSink> m_spSink;
    CJMComPtr<IUnknown> m_spSDKLogic;
    INT m_nTool = kToolNone;
    INT m_nMode = 0;
    DWORD m_dwColor = 0xFFED242B;
    DWORD m_dwWeight = 2;
    SIZE m_frame{};
    SIZE m_paint{};
    bool m_bDown = false;
    std::vector<Stroke> m_strokes;
};

}  // namespace

void OfferAnnotationObject(CHostCore& core) {
    standin::OfferHostObjectAs<CHostAnnotationObject>(core, com::IidOf<IAnnotationObj>(), "annotation object",
                                                       "drawn over a shared document or presentation");
}

std::vector<std::string> AnnotationObjectCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_calls;
}

void ClearAnnotationObjectCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_calls.clear();
}

std::size_t AnnotationObjectStrokes() { return g_lastStrokes; }

int LiveAnnotationObjects() { return g_live; }

}  // namespace host

/*
 * Turns mouse and key messages into a list of strokes and draws that list into a texture on
 * demand. Notifications set the mode, tool, colours and sizes; a stroke copies its tool, colour
 * and weight when the button goes down, so later changes leave it alone. The stroke under the
 * button lives in m_drawing and joins m_strokes at button up, and since Render reads m_strokes
 * alone, a shape appears once it is finished. Each render redraws the list in order, which makes
 * undo a plain removal of the last entry. While m_bTyping is set, the last entry must be a text.
 */
#include "WhiteBoardCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hearth/StrConv.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKTexture.h"

namespace host {

namespace {

// The framework's pointer and key messages the canvas draws with.
constexpr DWORD kMsgMouseMove = 101;
constexpr DWORD kMsgLButtonDown = 105;
constexpr DWORD kMsgLButtonUp = 106;
constexpr DWORD kMsgChar = 205;
constexpr DWORD kCharBackspace = 8;

// The tool notifications: each turns its tool on, or off when it is the current one.
struct ToolSwitch {
    LONG nId;
    const char* pszKey;
    INT nTool;
};
// Notify searches these rows before its switch, so an id listed here does not reach the switch.
constexpr ToolSwitch kToolSwitches[] = {
    {WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, WBoardTool_Pen},
    {WBoardNotify_ArrowPen, kWBoardKey_EnableArrowPen, WBoardTool_Arrow},
    {WBoardNotify_Text, kWBoardKey_EnableText, WBoardTool_Text},
    {WBoardNotify_RectPen, kWBoardKey_EnableRectPen, WBoardTool_Rect},
    {WBoardNotify_RoundPen, kWBoardKey_EnableRoundPen, WBoardTool_Ellipse},
    {WBoardNotify_Eraser, kWBoardKey_EnableEraser, WBoardTool_Eraser},
};

// A range test on the tool's number: a new tool numbered outside it would start no stroke on
// button down.
bool IsDrawingTool(INT nTool) { return nTool >= WBoardTool_Pen && nTool <= WBoardTool_Arrow; }

// Takes 0xAARRGGBB and scales each byte to cairo's 0 to 1; 0xFFED242B gives alpha 1.0 and red 237
// / 255, about 0.93.
void SetSource(cairo_t* cr, DWORD dwArgb) {
    cairo_set_source_rgba(cr, ((dwArgb >> 16) & 0xFF) / 255.0, ((dwArgb >> 8) & 0xFF) / 255.0, (dwArgb & 0xFF) / 255.0,
                          ((dwArgb >> 24) & 0xFF) / 255.0);
}

// Needs at least one point, which DrawStroke checks first. The 0.5 moves from a pixel's corner to
// its centre, so a line one pixel wide fills one row instead of half covering two.
void Path(cairo_t* cr, const std::vector<POINT>& points) {
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    // A single point still leaves a dot under the round cap.
    if (points.size() == 1) cairo_line_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
}

void DrawStroke(cairo_t* cr, const WBoardStroke& stroke) {
    if (stroke.points.empty()) return;
    // Keeps this stroke's colour, width and operator from reaching the next one, above all the
    // eraser's CLEAR.
    cairo_save(cr);
    SetSource(cr, stroke.dwColor);
    // A weight of 0 becomes 1, since cairo shows nothing for a line of no width. For a text the
    // same number is the font size.
    const double weight = std::max<DWORD>(stroke.dwWeight, 1);
    cairo_set_line_width(cr, weight);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // For a shape these are the corner where the button went down and the one that followed the
    // pointer; after a click without a move both are the same point.
    const POINT a = stroke.points.front();
    const POINT b = stroke.points.back();
    switch (stroke.nTool) {
        case WBoardTool_Eraser:
            // CLEAR zeroes colour and alpha alike, so the eraser's own colour plays no part.
            // Strokes later in the list still draw over the gap.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            Path(cr, stroke.points);
            cairo_stroke(cr);
            break;
        case WBoardTool_Rect:
            // The smaller coordinate and the absolute difference allow a drag in any direction:
            // from (30, 40) to (10, 15) gives a rectangle at (10.5, 15.5), 20 wide and 25 high.
            cairo_rectangle(cr, std::min(a.x, b.x) + 0.5, std::min(a.y, b.y) + 0.5, std::abs(b.x - a.x),
                            std::abs(b.y - a.y));
            cairo_stroke(cr);
            break;
        case WBoardTool_Ellipse: {
            const double rx = std::abs(b.x - a.x) / 2.0, ry = std::abs(b.y - a.y) / 2.0;
            // Scaling by 0 would put the cairo context into an error state and stop the strokes
            // after it. With whole coordinates this skips an ellipse whose width or height is 0.
            if (rx < 0.5 || ry < 0.5) break;
            // The path is not part of what cairo saves, so the inner restore drops the scaling but
            // keeps the curve. Corners (10, 20) and (50, 40) give the centre (30.5, 30.5) and
            // radii 20 and 10.
            cairo_save(cr);
            cairo_translate(cr, (a.x + b.x) / 2.0 + 0.5, (a.y + b.y) / 2.0 + 0.5);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);  // the line keeps its width however the ellipse is scaled
            cairo_stroke(cr);
            break;
        }
        case WBoardTool_Arrow: {
            cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
            cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
            // The head is two lines going back from the tip, each 0.45 radians off the shaft. At
            // weight 3 the head is 10 long, so on a horizontal arrow they end about 9 pixels back
            // and 4 to either side. A click without a move gives angle 0, a head pointing right.
            const double angle = std::atan2(b.y - a.y, b.x - a.x);
            const double head = std::max(10.0, 3 * weight);
            for (double side : {-0.45, 0.45}) {
                cairo_move_to(cr, b.x + 0.5, b.y + 0.5);
                cairo_line_to(cr, b.x + 0.5 - head * std::cos(angle + side), b.y + 0.5 - head * std::sin(angle + side));
            }
            cairo_stroke(cr);
            break;
        }
        case WBoardTool_Text: {
            const std::string utf8 = hearth::WideToUtf8(stroke.text);
            if (utf8.empty()) break;
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, weight);
            // Cairo places text by its baseline, so the font size is added to y to hang the text
            // below the point that was clicked.
            cairo_move_to(cr, a.x, a.y + weight);
            cairo_show_text(cr, utf8.c_str());
            break;
        }
        default:
            Path(cr, stroke.points);
            cairo_stroke(cr);
            break;
    }
    cairo_restore(cr);
}

// Without a data object the preset comes back, so a caller that passes its current value keeps it.
LONG ReadLong(IJMData* pData, const char* pszKey, LONG nPreset) {
    INT n = nPreset;
    if (pData != nullptr) pData->GetInt(pszKey, &n);
    return n;
}

}  // namespace

HRESULT CHostWhiteBoardCanvas::Init(IZKElement* pParent, DWORD, IAppWBoardInfoSink* pSink, IUnknown*) {
    m_spParent = pParent;
    // A null sink is accepted, since Changed tests it before calling.
    m_spSink = pSink;
    return S_OK;
}

HRESULT CHostWhiteBoardCanvas::GetCurrentTool(INT* pnTool) {
    if (pnTool == nullptr) return E_POINTER;
    *pnTool = m_nTool;
    return S_OK;
}

HRESULT CHostWhiteBoardCanvas::Notify(LONG nId, IJMData* pData) {
    // Recorded before anything is checked, so ids that change nothing or end in E_POINTER are
    // listed too.
    m_notifications.push_back(nId);
    for (const ToolSwitch& tool : kToolSwitches) {
        if (tool.nId != nId) continue;
        // A notification without data counts as switching off. That affects the current tool
        // alone: with the pen on, switching the text tool off leaves the pen on.
        BOOL bEnable = FALSE;
        if (pData != nullptr) pData->GetBool(tool.pszKey, &bEnable);
        if (bEnable != FALSE)
            m_nTool = tool.nTool;
        else if (m_nTool == tool.nTool)
            m_nTool = WBoardTool_None;
        // Ends typing even when the tool stays the same; the text keeps the characters it has.
        m_bTyping = false;
        return S_OK;
    }
    switch (nId) {
        case WBoardNotify_Mode:
            m_nMode = ReadLong(pData, kWBoardKey_Mode, m_nMode);
            // The stroke under the button is dropped without joining the list, so the button up
            // that follows finds nothing to finish. m_bTyping stays set, but OnMessage takes no
            // characters until the mode is back to drawing.
            if (m_nMode != kWBoardMode_Draw) m_drawing.reset();
            return S_OK;
        case WBoardNotify_GetMode:
            return pData != nullptr ? pData->SetInt(kWBoardKey_Mode, m_nMode) : E_POINTER;
        case WBoardNotify_CanOperate: {
            if (pData == nullptr) return E_POINTER;
            const INT nType = ReadLong(pData, kWBoardKey_OperationType, 0);
            // Other operation types are answered as not valid. A text that has no characters yet
            // already counts as a stroke.
            const bool bValid = (nType == kWBoardOperation_Undo || nType == kWBoardOperation_Clear) && !m_strokes.empty();
            return pData->SetBool(kWBoardKey_OperationValid, bValid ? TRUE : FALSE);
        }
        case WBoardNotify_Undo:
            if (!m_strokes.empty()) {
                m_strokes.pop_back();
                // Typing must end with the removed stroke: TypeChar writes to the last entry,
                // which would now be an older stroke or, in an empty list, none at all.
                m_bTyping = false;
                Changed();
            }
            return S_OK;
        case WBoardNotify_Clear:
            if (!m_strokes.empty()) {
                m_strokes.clear();
                m_bTyping = false;
                Changed();
            }
            return S_OK;
        case WBoardNotify_PenColor:
            if (pData != nullptr) pData->GetDWord(kWBoardKey_Color, &m_dwPenColor);
            return S_OK;
        case WBoardNotify_PenWeight:
            if (pData != nullptr) pData->GetDWord(kWBoardKey_Weight, &m_dwPenWeight);
            return S_OK;
        case WBoardNotify_TextColor:
            if (pData != nullptr) pData->GetDWord(kWBoardKey_Color, &m_dwTextColor);
            return S_OK;
        case WBoardNotify_TextHeight:
            if (pData != nullptr) pData->GetDWord(kWBoardKey_Height, &m_dwTextHeight);
            return S_OK;
        case WBoardNotify_FrameSize:
        case WBoardNotify_PaintSize: {
            // The current sizes are the presets, so a notification without data changes nothing.
            // Strokes keep their coordinates when the sizes change; what moves is the offset at
            // which they are shown.
            const SIZE frame{ReadLong(pData, kWBoardKey_FrameCX, m_frame.cx), ReadLong(pData, kWBoardKey_FrameCY, m_frame.cy)};
            const SIZE paint{ReadLong(pData, kWBoardKey_PaintCX, m_paint.cx), ReadLong(pData, kWBoardKey_PaintCY, m_paint.cy)};
            const bool bChanged = frame.cx != m_frame.cx || frame.cy != m_frame.cy || paint.cx != m_paint.cx ||
                                  paint.cy != m_paint.cy;
            m_frame = frame;
            m_paint = paint;
            // Sizes that repeat the known ones do not reach the sink.
            if (bChanged) Changed();
            return S_OK;
        }
        case WBoardNotify_GetTexture:
            return AnswerTexture(pData);
        default:
            // The others (page range, first frame, exit, ...) change nothing here.
            return S_OK;
    }
}

// Renders a new texture for each request and hands it over in pData. Without a background drawer
// the picture is transparent around the strokes, which is not an error.
HRESULT CHostWhiteBoardCanvas::AnswerTexture(IJMData* pData) {
    if (pData == nullptr) return E_POINTER;
    std::optional<DWORD> background;
    CJMComPtr<IUnknown> spDraw;
    if (SUCCEEDED(pData->GetPtr(kWBoardKey_BkgDraw, &spDraw)) && spDraw) {
        if (auto spBkg = com::QueryTo<IZKBkgDraw>(spDraw.p())) {
            // Red and blue change places and alpha becomes full: 0x002B24ED turns into 0xFFED242B.
            DWORD dwBgr = 0;
            spBkg->GetColor(&dwBgr);
            // The background's colour is 0x00BBGGRR; the picture is opaque over it.
            background = 0xFF000000 | ((dwBgr & 0xFF) << 16) | (dwBgr & 0xFF00) | ((dwBgr >> 16) & 0xFF);
        }
    }
    HGTEXTURE hTexture = Render(background);
    if (hTexture == nullptr) return E_OUTOFMEMORY;
    CJMComPtr<IZKTexture> spTexture;
    const HRESULT hr = Util::ZK::CreateTextureObject(hTexture, &spTexture);
    if (FAILED(hr)) {
        // The handle is deleted here on failure alone; after success it belongs to the texture
        // object that goes into pData.
        Tessel::DeleteTexture(hTexture);
        return hr;
    }
    return pData->SetPtr(kWBoardKey_Texture, spTexture);
}

HRESULT CHostWhiteBoardCanvas::OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr) return E_POINTER;
    const POINT offset = ContentOffset();
    // The pointer's x and y arrive in dwKeyCode and dwParam2. The cast to INT brings back the sign
    // of a point left of or above the area: 0xFFFFFFFB is -5, even where LONG is wider than 32
    // bits.
    const POINT pt{static_cast<LONG>(static_cast<INT>(pMsg->dwKeyCode)) - offset.x,
                   static_cast<LONG>(static_cast<INT>(pMsg->dwParam2)) - offset.y};
    bool bHandled = false;
    switch (pMsg->dwMsg) {
        case kMsgLButtonDown:
            if (m_nMode == kWBoardMode_Draw && IsDrawingTool(m_nTool)) {
                StartStroke(pt);
                bHandled = true;
            }
            break;
        case kMsgMouseMove:
            // Mode and tool are not asked again during a drag; the stroke carries the tool it
            // began with.
            if (m_drawing) {
                ExtendStroke(pt);
                bHandled = true;
            }
            break;
        case kMsgLButtonUp:
            if (m_drawing) {
                // Adds the release point first, so the stroke ends where the button came up even
                // if no move message reported that place.
                ExtendStroke(pt);
                FinishStroke();
                bHandled = true;
            }
            break;
        case kMsgChar:
            if (m_bTyping && m_nMode == kWBoardMode_Draw) {
                TypeChar(pMsg->dwKeyCode);
                bHandled = true;
            }
            break;
        case ZKMsg_Paint:
            if (pMsg->hCanvas != nullptr && !m_strokes.empty()) {
                // Built for this one paint and deleted after it. With no background it stays
                // transparent around the strokes, so blending lets the area show through.
                HGTEXTURE hTexture = Render(std::nullopt);
                const SIZE size = PictureSize();
                const RECT rc{offset.x, offset.y, offset.x + size.cx, offset.y + size.cy};
                Tessel::DrawTexture(pMsg->hCanvas, hTexture, &rc, nullptr, Tessel::kDrawBlend);
                Tessel::DeleteTexture(hTexture);
                bHandled = true;
            }
            break;
        default:
            break;
    }
    // The flag is raised but not cleared, so for a message not taken the caller's own starting
    // value stands.
    if (bHandled && pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

void CHostWhiteBoardCanvas::StartStroke(POINT pt) {
    WBoardStroke stroke;
    stroke.nTool = m_nTool;
    const bool bText = m_nTool == WBoardTool_Text;
    stroke.dwColor = bText ? m_dwTextColor : m_dwPenColor;
    // DrawStroke uses the weight as the font size of a text, hence the text height here.
    stroke.dwWeight = bText ? m_dwTextHeight : m_dwPenWeight;
    stroke.points.push_back(pt);
    m_bTyping = false;
    // A stroke still unfinished at this point is replaced and does not join the list.
    m_drawing = std::move(stroke);
}

// Needs m_drawing to be set, which OnMessage checks, with at least one point, which StartStroke
// puts there.
void CHostWhiteBoardCanvas::ExtendStroke(POINT pt) {
    std::vector<POINT>& points = m_drawing->points;
    const bool bPath = m_drawing->nTool == WBoardTool_Pen || m_drawing->nTool == WBoardTool_Eraser;
    if (m_drawing->nTool == WBoardTool_Text) return;  // a text stays where it was placed
    // Repeated points are skipped, so a plain click stays a single point and a pen leaves a dot.
    if (points.back().x == pt.x && points.back().y == pt.y) return;
    // Dragged through A, B and C, a pen keeps all three, while a rectangle keeps A and C: its
    // second point is added once and then overwritten.
    if (bPath || points.size() == 1)
        points.push_back(pt);
    else
        points.back() = pt;
}

void CHostWhiteBoardCanvas::FinishStroke() {
    const bool bText = m_drawing->nTool == WBoardTool_Text;
    m_strokes.push_back(std::move(*m_drawing));
    // Moving the stroke out leaves the optional set, so without this reset the next move message
    // would extend an emptied stroke.
    m_drawing.reset();
    // A text shows once it has characters; it waits for them.
    m_bTyping = bText;
    if (!bText) Changed();
}

// The last stroke must be the text being typed, which m_bTyping stands for. Backspace on an empty
// text and other codes below 0x20, such as 13, return without telling the sink.
void CHostWhiteBoardCanvas::TypeChar(DWORD dwChar) {
    std::wstring& text = m_strokes.back().text;
    if (dwChar == kCharBackspace) {
        if (text.empty()) return;
        text.pop_back();
    } else if (dwChar >= 0x20) {
        text.push_back(static_cast<wchar_t>(dwChar));
    } else {
        return;
    }
    Changed();
}

void CHostWhiteBoardCanvas::Changed() {
    if (m_spSink) m_spSink->OnTextureChanged();
}

// A size counts when both sides are positive: a paint size of 800 x 0 is passed over for the frame
// size, then for the default. Render therefore gets a positive size.
SIZE CHostWhiteBoardCanvas::PictureSize() const {
    if (m_paint.cx > 0 && m_paint.cy > 0) return m_paint;
    if (m_frame.cx > 0 && m_frame.cy > 0) return m_frame;
    return SIZE{kDefaultWidth, kDefaultHeight};
}

POINT CHostWhiteBoardCanvas::ContentOffset() const {
    const SIZE picture = PictureSize();
    if (m_frame.cx <= 0 || m_frame.cy <= 0) return POINT{0, 0};
    // A frame of 800 x 600 around a paint size of 400 x 300 gives (200, 150), so the pointer at
    // (250, 160) is the content's (50, 10). Content larger than the frame gives a negative offset
    // and overhangs equally on both sides.
    return POINT{(m_frame.cx - picture.cx) / 2, (m_frame.cy - picture.cy) / 2};
}

HGTEXTURE CHostWhiteBoardCanvas::Render(std::optional<DWORD> background) const {
    const SIZE size = PictureSize();
    HGTEXTURE hTexture = Tessel::CreateTexture(size.cx, size.cy, 0);
    if (hTexture == nullptr) return nullptr;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    // Cairo reports a failed creation through the surface's status, not by a null pointer, and
    // such a surface may still be destroyed.
    if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(layer);
        cairo_surface_destroy(picture);
        Tessel::DeleteTexture(hTexture);
        return nullptr;
    }
    // The strokes on a layer of their own, so the eraser clears strokes and never the background.
    cairo_t* cr = cairo_create(layer);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    for (const WBoardStroke& stroke : m_strokes) DrawStroke(cr, stroke);
    cairo_destroy(cr);
    cr = cairo_create(picture);
    if (background) {
        SetSource(cr, *background);
        cairo_paint(cr);
    }
    // Where the layer is transparent the background stays; with none, the picture keeps the zeroed
    // pixels it was created with.
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read directly.
    cairo_surface_flush(picture);

    // Cairo's pixels are premultiplied; the texture's are not.
    int nPitch = 0;
    BYTE* pBits = Tessel::LockTextureBits(hTexture, &nPitch);
    const unsigned char* pSrc = cairo_image_surface_get_data(picture);
    const int nSrcPitch = cairo_image_surface_get_stride(picture);
    for (LONG y = 0; pBits != nullptr && y < size.cy; ++y) {
        // Each side steps by its own pitch in bytes, as rows may be padded differently.
        const auto* src = reinterpret_cast<const std::uint32_t*>(pSrc + y * nSrcPitch);
        auto* dst = reinterpret_cast<std::uint32_t*>(pBits + y * nPitch);
        for (LONG x = 0; x < size.cx; ++x) {
            const std::uint32_t p = src[x];
            const std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero below, and at 255 both forms are the same.
            if (a == 0 || a == 255) {
                dst[x] = a == 0 ? 0 : p;
                continue;
            }
            // Divides by alpha with rounding: at alpha 128 a stored 64 becomes (16320 + 64) / 128
            // = 128. The minimum keeps a result from spilling into the neighbouring channel.
            const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
            dst[x] = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
        }
    }
    if (pBits != nullptr) Tessel::UnlockTextureBits(hTexture);
    cairo_surface_destroy(layer);
    cairo_surface_destroy(picture);
    return hTexture;
}

HRESULT CreateWhiteBoardCanvas(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<com::CComObjectNoLock<CHostWhiteBoardCanvas>> sp;
    const HRESULT hr = com::MakeObject(sp);
    // The caller gets a reference of its own, as sp gives up its one on return; if riid is
    // refused, the canvas goes with it.
    return FAILED(hr) ? hr : sp->QueryInterface(riid, ppv);
}

void OfferWhiteBoardCanvas(CHostCore& core) {
    // The interface's id also serves as the id under which the object is made.
    core.NoteHostObject(com::IidOf<IWhiteBoardCanvas>(), "whiteboard canvas",
                        "keeps and draws the strokes of a whiteboard view");
    core.RegisterObjectFactory(com::IidOf<IWhiteBoardCanvas>(), &CreateWhiteBoardCanvas);
}

}  // namespace host

/*
 * Builds the pictures an outgoing share sends: a base picture with annotation and laser pointer
 * drawn over it, or a white sheet carrying only the annotation. Incoming pixels become the base
 * texture, the annotation texture is fetched from the owner when none is cached, and both are
 * drawn on one canvas whose bytes are copied to m_composed. That buffer doubles as a cache: a
 * change to an input empties it, and the next compose call redraws. Two timers feed the video
 * logic got from the sink, one for the whiteboard and one repeating a still picture held in
 * m_pushFrame.
 */
#include "WBoardVide.h"

#include <algorithm>
#include <cstring>

#include "calyx/AVGVideoLogic.h"
#include "hearth/JMTimer.h"
#include "win/Cursor.h"
#include "win/Surface.h"
#include "zk/ZKTexture.h"

namespace {

// Half the side of the laser's square, so the pointer is drawn 32 by 32 pixels centred on its
// point.
constexpr LONG kLaserHalf = 16;
constexpr DWORD kWhite = 0xFFFFFFFF;

// Gives 0 by 0 for a null handle or a failed query, so callers test the width before they lock the
// bits.
SIZE TextureSize(HGTEXTURE hTexture) {
    SIZE size{};
    if (hTexture == nullptr || !Tessel::GetTextureSize(hTexture, &size)) return SIZE{};
    return size;
}

// The element's own size: its laid-out rectangle, else its set size.
SIZE ElementSize(IZKElement* pElement) {
    SIZE size{};
    if (pElement == nullptr) return size;
    RECT rc{};
    // A rectangle that was read but is empty or inverted is refused too, and the set size is used.
    if (SUCCEEDED(pElement->GetRect(&rc)) && rc.right > rc.left && rc.bottom > rc.top)
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    pElement->GetSize(&size);
    return size;
}

// Copies a texture's pixels (pitch times height bytes) into the buffer.
bool CopyTextureBits(HGTEXTURE hTexture, std::vector<BYTE>* pBuffer, SIZE* pSize) {
    const SIZE size = TextureSize(hTexture);
    int nPitch = 0;
    BYTE* pBits = size.cx > 0 ? Tessel::LockTextureBits(hTexture, &nPitch) : nullptr;
    if (pBits == nullptr) return false;
    // Row padding is copied along, so the buffer's length follows the pitch, not width times pixel
    // size. The cast keeps the product from being worked out in int.
    pBuffer->assign(pBits, pBits + static_cast<std::size_t>(nPitch) * size.cy);
    Tessel::UnlockTextureBits(hTexture);
    if (pSize != nullptr) *pSize = size;
    return true;
}

}  // namespace

CWBoardVide::CWBoardVide(CGetTextureHost* pOwner) : m_pOwner(pOwner) {
    m_hLaser = Util::ZK::CreateTextureFromFile(L"platformres:ChatFrame\\WBoard\\laser.png", 1, 1);
    m_spTimer->BindOnTimer(&CWBoardVide::OnTimer);
    m_spTextureSink->BindOnTextureChanged(&CWBoardVide::OnTextureChanged);
}

CWBoardVide::~CWBoardVide() {
    // Both timers are erased while m_spTimer still exists. StartPush(FALSE) uses it as well, so it
    // has to run before the teardown.
    JMTimer::EraseTimerCallback(m_spTimer, kTimerWhiteBoard);
    StartPush(FALSE);
    m_spTimer.Teardown([](auto* cb) { JMTimer::EraseTimerCallback(cb); });
    m_spTextureSink.Teardown();
    m_spSink = nullptr;
    for (HGTEXTURE* ph : {&m_hLaser, &m_hBase, &m_hAnnotation}) {
        if (*ph != nullptr) Tessel::DeleteTexture(*ph);
        *ph = nullptr;
    }
    if (m_hCanvas != nullptr) Tessel::DeleteCanvas(m_hCanvas);
    m_hCanvas = nullptr;
}

void CWBoardVide::Attach(IZKElement* pFrame, ICFFolioSink* pSink) {
    // Cleared first, so a null frame does not leave the element of an earlier one behind. Without
    // an element TrackLaser reports no change.
    m_spAnnotationElement = nullptr;
    if (pFrame != nullptr) pFrame->GetElementByName(L"AnnotationFrame", &m_spAnnotationElement);
    m_spSink = pSink;
}

void CWBoardVide::SetSink(ICFFolioSink* pSink) { m_spSink = pSink; }

IAppWBoardInfoSink* CWBoardVide::GetTextureSink() { return m_spTextureSink.p(); }

// Makes the next TrackLaser work out the point again even if the mouse has not moved. That is
// needed after the base changes, since the laser's rectangle is in output pixels and the output
// size may differ.
void CWBoardVide::ForgetLaserPlace() {
    if (LaserShown()) {
        m_lLaserX = kLaserUnplaced;
        m_lLaserY = kLaserUnplaced;
        m_bTracked = false;
    }
}

void CWBoardVide::SetSource(const BYTE* pData, DWORD dwSize, SIZE size, int nFormat) {
    if (pData == nullptr) dwSize = 0;
    // A picture equal to the last one keeps the base texture and the composed cache, which saves a
    // redraw. With no base texture the same bytes are tried again.
    if (m_hBase != nullptr && m_lastSource.size() == dwSize &&
        (dwSize == 0 || std::memcmp(m_lastSource.data(), pData, dwSize) == 0))
        return;
    HGTEXTURE hTexture = Tessel::CreateTextureEx(size.cx, size.cy, nFormat);
    int nPitch = 0;
    BYTE* pBits = hTexture != nullptr ? Tessel::LockTextureBits(hTexture, &nPitch) : nullptr;
    // The bytes are taken only if they fill the texture exactly, padding included: with a pitch of
    // 400 and 100 rows, dwSize must be 40000. Otherwise the new texture is dropped and there is no
    // base, so ComposeFrame returns FALSE.
    if (pBits != nullptr && static_cast<std::size_t>(nPitch) * size.cy == dwSize) {
        std::memcpy(pBits, pData, dwSize);
        Tessel::UnlockTextureBits(hTexture);
        SetBaseTexture(hTexture);
    } else {
        if (pBits != nullptr) Tessel::UnlockTextureBits(hTexture);
        if (hTexture != nullptr) Tessel::DeleteTexture(hTexture);
        SetBaseTexture(nullptr);
    }
    m_lastSource.assign(pData, pData + dwSize);
}

// Takes over the handle and deletes the one held before, so pass a new handle, not the current
// one. Null is allowed and leaves no base.
void CWBoardVide::SetBaseTexture(HGTEXTURE hTexture) {
    if (m_hBase != nullptr) Tessel::DeleteTexture(m_hBase);
    m_hBase = hTexture;
    m_composed.clear();
    ForgetLaserPlace();
}

// Drops the cached annotation so that the next compose call asks the owner for a new one. The
// other methods also call it simply to force a redraw.
HRESULT CWBoardVide::OnTextureChanged() {
    if (m_hAnnotation != nullptr) Tessel::DeleteTexture(m_hAnnotation);
    m_hAnnotation = nullptr;
    m_annotationRows.clear();
    m_composed.clear();
    ForgetLaserPlace();
    return S_OK;
}

void CWBoardVide::SetPaintSize(LONG cx, LONG cy) {
    m_lPaintWidth = cx;
    m_lPaintHeight = cy;
}

void CWBoardVide::SetWhiteBoard(SIZE size, BOOL bShown) {
    m_whiteBoardSize = size;
    // Annotation and composed pixels of the other mode must not survive the switch, as both modes
    // share the same caches.
    OnTextureChanged();
    m_bWhiteBoard = bShown;
    // Erased before it is set again, so repeated calls do not stack timers.
    JMTimer::EraseTimerCallback(m_spTimer, kTimerWhiteBoard);
    if (bShown) JMTimer::SetInterval(kPushIntervalMs, m_spTimer, kTimerWhiteBoard);
}

void CWBoardVide::SetLaser(BOOL bOn) {
    // Has to come before the next assignment: it may set m_lLaserX back to kLaserUnplaced, which
    // would undo kLaserOff.
    if (!bOn && LaserShown()) OnTextureChanged();
    m_lLaserX = bOn ? kLaserUnplaced : kLaserOff;
    m_bTracked = false;
    if (!bOn) m_bLaserPlaced = false;
}

void CWBoardVide::SetLaserHidden(BOOL bHidden) {
    if (bHidden) {
        if (LaserShown()) {
            m_lLaserY = kLaserHidden;
            m_bLaserPlaced = false;
            // The composed picture may still contain the pointer, so it is thrown away.
            OnTextureChanged();
        }
    } else {
        m_lLaserY = kLaserUnplaced;
        m_bTracked = false;
    }
}

// Follows the mouse over the annotation element; true when the laser's point changed.
bool CWBoardVide::TrackLaser(SIZE output) {
    if (!LaserShown() || m_bWhiteBoard) {
        m_bLaserPlaced = false;
        return false;
    }
    POINT pt{};
    if (!::GetCursorPos(&pt) || !m_spAnnotationElement) return false;
    Util::ZK::ScreenPoint2ClientPoint(m_spAnnotationElement, &pt);
    const SIZE element = ElementSize(m_spAnnotationElement);
    SIZE content = element;
    if (m_lPaintWidth >= 1 && m_lPaintHeight >= 1) content = SIZE{m_lPaintWidth, m_lPaintHeight};
    // Content is centred in the element, so half the spare room is taken off to get a point
    // relative to the content. A 1000 by 800 element with 800 by 600 content turns (500, 400) into
    // (400, 300).
    pt.x -= (element.cx - content.cx) / 2;
    pt.y -= (element.cy - content.cy) / 2;
    // An unmoved mouse counts as no change, which lets ComposeFrame reuse its last picture.
    if (m_bTracked && pt.x == m_ptTracked.x && pt.y == m_ptTracked.y) return false;
    m_bTracked = true;
    m_ptTracked = pt;
    // Nothing to scale by for content without a size: no laser then.
    const bool bInside =
        content.cx > 0 && content.cy > 0 && pt.x >= 0 && pt.y >= 0 && pt.x <= content.cx && pt.y <= content.cy;
    // The right and bottom edges count as inside. A point outside still returns true below, so
    // that the picture is redrawn without the pointer.
    m_bLaserPlaced = bInside;
    if (bInside) {
        m_lLaserX = pt.x;
        m_lLaserY = pt.y;
        LONG x = pt.x, y = pt.y;
        // Scales from content to output pixels, multiplying in 64 bits to avoid overflow. With 800
        // by 600 content and 1600 by 1200 output, (400, 300) becomes (800, 600) and the rectangle
        // runs from (784, 584) to (816, 616).
        if (output.cx != content.cx) x = static_cast<LONG>(static_cast<long long>(x) * output.cx / content.cx);
        if (output.cy != content.cy) y = static_cast<LONG>(static_cast<long long>(y) * output.cy / content.cy);
        m_rcLaser = RECT{x - kLaserHalf, y - kLaserHalf, x + kLaserHalf, y + kLaserHalf};
    }
    return true;
}

// Reuses the canvas while the size stays the same. On failure m_hCanvas is null and the compose
// call gives up.
bool CWBoardVide::EnsureCanvas(SIZE size) {
    SIZE have{};
    if (m_hCanvas != nullptr && Tessel::GetCanvasSize(m_hCanvas, &have) && have.cx == size.cx && have.cy == size.cy)
        return true;
    if (m_hCanvas != nullptr) Tessel::DeleteCanvas(m_hCanvas);
    m_hCanvas = Tessel::CreateCanvas(size.cx, size.cy, 0);
    return m_hCanvas != nullptr;
}

// Keeps the texture and notes, row by row, where it paints anything.
void CWBoardVide::CacheAnnotation(HGTEXTURE hTexture) {
    // Ownership moves here. Both callers first check that no annotation is held, since an older
    // handle would be overwritten without being deleted.
    m_hAnnotation = hTexture;
    m_annotationRows.clear();
    const SIZE size = TextureSize(hTexture);
    int nPitch = 0;
    const BYTE* pBits = size.cx > 0 ? Tessel::LockTextureBits(hTexture, &nPitch) : nullptr;
    if (pBits == nullptr) return;
    // Each row holds a half-open span, and {0, 0} means nothing is painted. If pixels 5 to 9 have
    // alpha, the row gets {5, 10}; clear pixels between the first and last painted ones stay in
    // the span.
    m_annotationRows.assign(static_cast<std::size_t>(size.cy), {0, 0});
    for (LONG y = 0; y < size.cy; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pBits + static_cast<std::size_t>(nPitch) * y);
        int first = -1, last = -1;
        for (LONG x = 0; x < size.cx; ++x) {
            if ((row[x] >> 24) == 0) continue;
            if (first < 0) first = static_cast<int>(x);
            last = static_cast<int>(x);
        }
        if (first >= 0) m_annotationRows[static_cast<std::size_t>(y)] = {first, last + 1};
    }
    Tessel::UnlockTextureBits(hTexture);
}

// Source over of the annotation's painted spans onto the canvas's pixels (same size).
void CWBoardVide::BlendAnnotation(BYTE* pBits, int nPitch, SIZE size) {
    int nSrcPitch = 0;
    const BYTE* pSrc = Tessel::LockTextureBits(m_hAnnotation, &nSrcPitch);
    if (pSrc == nullptr) return;
    // Limited to the rows noted, so an annotation whose bits could not be locked when cached
    // blends nothing.
    const LONG rows = std::min<LONG>(size.cy, static_cast<LONG>(m_annotationRows.size()));
    for (LONG y = 0; y < rows; ++y) {
        const auto [first, end] = m_annotationRows[static_cast<std::size_t>(y)];
        if (first >= end) continue;
        const auto* src = reinterpret_cast<const std::uint32_t*>(pSrc + static_cast<std::size_t>(nSrcPitch) * y);
        auto* dst = reinterpret_cast<std::uint32_t*>(pBits + static_cast<std::size_t>(nPitch) * y);
        for (int x = first; x < end; ++x) {
            const std::uint32_t s = src[x];
            const std::uint32_t a = s >> 24;
            // Opaque pixels are copied and clear ones skipped, leaving the costlier blend for
            // partial alpha.
            if (a == 0xFF)
                dst[x] = s;
            else if (a != 0)
                dst[x] = win::surface::Over(dst[x], s);
        }
    }
    Tessel::UnlockTextureBits(m_hAnnotation);
}

bool CWBoardVide::CopyCanvasOut(SIZE size) {
    HGTEXTURE hOut = Tessel::GetTexture(m_hCanvas);
    const bool bCopied = CopyTextureBits(hOut, &m_composed, nullptr);
    Tessel::ReleaseTexture(hOut);
    m_composedSize = bCopied ? size : SIZE{};
    // An empty buffer makes the next compose call draw again rather than hand out stale pixels.
    if (!bCopied) m_composed.clear();
    return bCopied;
}

// The pointer handed out refers to m_composed, so it holds only until that buffer is next changed.
// Each out parameter may be null.
BOOL CWBoardVide::ComposeFrame(const BYTE** ppData, DWORD* pdwSize, SIZE* pSize) {
    if (m_hBase == nullptr) return FALSE;
    const SIZE output = TextureSize(m_hBase);
    // Runs on every call, even when a cached picture exists, because mouse movement is noticed
    // only here.
    bool bChanged = TrackLaser(output);
    if (m_hAnnotation == nullptr && m_pOwner != nullptr) {
        HGTEXTURE hTexture = nullptr;
        if (m_pOwner->GetAnnotationTexture(FALSE, &hTexture) && hTexture != nullptr) {
            CacheAnnotation(hTexture);
            bChanged = true;
        }
    }
    if (bChanged || m_composed.empty()) {
        if (!EnsureCanvas(output)) return FALSE;
        HGTEXTURE hCanvasTexture = Tessel::GetTexture(m_hCanvas);
        int nPitch = 0;
        BYTE* pBits = Tessel::LockTextureBits(hCanvasTexture, &nPitch);
        int nBasePitch = 0;
        const BYTE* pBase = pBits != nullptr ? Tessel::LockTextureBits(m_hBase, &nBasePitch) : nullptr;
        if (pBase != nullptr) {
            std::memcpy(pBits, pBase, static_cast<std::size_t>(nPitch) * output.cy);
            Tessel::UnlockTextureBits(m_hBase);
        }
        const SIZE annotation = TextureSize(m_hAnnotation);
        const bool bSameSize = annotation.cx == output.cx && annotation.cy == output.cy;
        if (pBits != nullptr && m_hAnnotation != nullptr && bSameSize) BlendAnnotation(pBits, nPitch, output);
        // The direct pixel work ends here, and the bits are released before the canvas is drawn on
        // by Tessel.
        if (pBits != nullptr) Tessel::UnlockTextureBits(hCanvasTexture);
        Tessel::ReleaseTexture(hCanvasTexture);
        if (pBase == nullptr) Tessel::DrawTexture(m_hCanvas, m_hBase, nullptr, nullptr, Tessel::kDrawCopy);
        // An annotation of another size is stretched over the whole frame.
        if (m_hAnnotation != nullptr && !bSameSize)
            Tessel::DrawTexture(m_hCanvas, m_hAnnotation, nullptr, nullptr, Tessel::kDrawBlend);
        // Drawn last so that the pointer lies on top of the annotation.
        if (m_bLaserPlaced && m_hLaser != nullptr)
            Tessel::DrawTexture(m_hCanvas, m_hLaser, &m_rcLaser, nullptr, Tessel::kDrawBlend);
        if (!CopyCanvasOut(output)) return FALSE;
    }
    if (ppData != nullptr) *ppData = m_composed.data();
    if (pdwSize != nullptr) *pdwSize = static_cast<DWORD>(m_composed.size());
    if (pSize != nullptr) *pSize = m_composedSize;
    return TRUE;
}

BOOL CWBoardVide::ComposeWhiteBoard(SIZE* pSize) {
    bool bNew = false;
    if (m_hAnnotation == nullptr && m_pOwner != nullptr) {
        HGTEXTURE hTexture = nullptr;
        if (m_pOwner->GetAnnotationTexture(TRUE, &hTexture) && hTexture != nullptr) {
            CacheAnnotation(hTexture);
            bNew = true;
        }
    }
    // A set frame size wins, then the annotation texture's size, then the whiteboard's, then the
    // default. With no frame size and a 1280 by 720 texture, the sheet is 1280 by 720.
    SIZE size{kDefaultWidth, kDefaultHeight};
    const SIZE texture = TextureSize(m_hAnnotation);
    if (m_lFrameWidth > 0 && m_lFrameHeight > 0)
        size = SIZE{m_lFrameWidth, m_lFrameHeight};
    else if (texture.cx > 0 && texture.cy > 0)
        size = texture;
    else if (m_whiteBoardSize.cx > 0 && m_whiteBoardSize.cy > 0)
        size = m_whiteBoardSize;
    if (bNew || m_composed.empty()) {
        if (!EnsureCanvas(size)) return FALSE;
        const RECT rc{0, 0, size.cx, size.cy};
        // The canvas is reused, so the fill also wipes the previous drawing. Clear parts of the
        // annotation then show white.
        Tessel::FillSolidRect(m_hCanvas, &rc, kWhite);
        if (m_hAnnotation != nullptr) Tessel::DrawTexture(m_hCanvas, m_hAnnotation, nullptr, nullptr, Tessel::kDrawBlend);
        if (!CopyCanvasOut(size)) return FALSE;
    }
    // Reports the size the cached pixels were made with, which keeps size and buffer in step when
    // nothing was redrawn.
    if (pSize != nullptr) *pSize = m_composedSize;
    return TRUE;
}

// A held push picture takes precedence over the base texture. The base is returned as it is,
// without annotation or laser.
BOOL CWBoardVide::GetFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) {
    if (pBuffer == nullptr) return FALSE;
    if (!m_pushFrame.empty()) {
        *pBuffer = m_pushFrame;
        if (pSize != nullptr) *pSize = m_pushSize;
        return TRUE;
    }
    return m_hBase != nullptr && CopyTextureBits(m_hBase, pBuffer, pSize) ? TRUE : FALSE;
}

void CWBoardVide::SetPushFrame(const BYTE* pData, DWORD dwSize, const SIZE* pSize) {
    // Null data empties the push picture whatever dwSize says. A null pSize keeps the size from
    // before.
    if (pData == nullptr) dwSize = 0;
    m_pushFrame.assign(pData, pData + dwSize);
    if (pSize != nullptr) m_pushSize = *pSize;
}

// A picture must already be held, through SetPushFrame or SnapshotFrame, or starting returns FALSE
// with the timer off. Stopping also discards the picture, so GetFrame goes back to the base.
BOOL CWBoardVide::StartPush(BOOL bStart) {
    JMTimer::EraseTimerCallback(m_spTimer, kTimerPush);
    if (!bStart) {
        m_pushFrame.clear();
        return TRUE;
    }
    if (m_pushFrame.empty()) return FALSE;
    JMTimer::SetInterval(kPushIntervalMs, m_spTimer, kTimerPush);
    return TRUE;
}

void CWBoardVide::SnapshotFrame() {
    SIZE size{};
    const BOOL bComposed = m_bWhiteBoard ? ComposeWhiteBoard(&size) : ComposeFrame(nullptr, nullptr, &size);
    // A failed compose leaves the earlier push picture and its size untouched.
    if (!bComposed) return;
    m_pushSize = size;
    m_pushFrame = m_composed;
}

HRESULT CWBoardVide::SendFrame(IAVGVideoLogic* pVideo, const std::vector<BYTE>& frame, SIZE size) {
    return pVideo->InputVideoFrame(kFrameFormat, frame.data(), static_cast<DWORD>(frame.size()),
                                   static_cast<DWORD>(size.cx), static_cast<DWORD>(size.cy), 0);
}

HRESULT CWBoardVide::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerWhiteBoard && dwTimerId != kTimerPush) return S_OK;
    CJMComPtr<IAVGVideoLogic> spVideo;
    // Without a sink or video logic the whiteboard timer reports failure, while the push timer
    // just skips this tick.
    if (!m_spSink || FAILED(m_spSink->OnGetVideoLogic(&spVideo)) || !spVideo)
        return dwTimerId == kTimerWhiteBoard ? E_FAIL : S_OK;
    if (dwTimerId == kTimerWhiteBoard) {
        // When not live, the whiteboard timer repeats the held picture instead of composing, so
        // new strokes are not sent.
        if (!m_bLive) return SendFrame(spVideo, m_pushFrame, m_pushSize);
        SIZE size{};
        if (!ComposeWhiteBoard(&size)) return E_FAIL;
        return SendFrame(spVideo, m_composed, size);
    }
    if (m_pushFrame.empty()) return S_OK;
    return SendFrame(spVideo, m_pushFrame, m_pushSize);
}

/*
 * Lays out, paints and hit-tests one member row, and turns a click on its microphone button into a
 * call on the click sink. Layout fills the rectangles in m_areas from the parts the attached
 * element gives; painting, hit testing and clicks read them, so a row has nothing to show or hit
 * before its first layout. SetExtData brings the flags and the microphone byte, and the
 * meeting-control callbacks bring the right and the noise. Repaint merely invalidates the element,
 * and the new state shows when SetPaintEvent runs. The logic has to be set before
 * AttachNodeElement, which is where the row subscribes to it.
 */
#include "window/meeting/MemListNodeUILogic.h"

#include <algorithm>
#include <string>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "calyx/AVShareResPool.h"
#include "hearth/JMBSTR.h"
#include "base/FolioLog.h"
#include "hearth/JMData.h"
#include "keelson/ContactUtil.h"
#include "win/Cursor.h"
#include "zk/ZKAnchor.h"

namespace node = ConfDiscMemListNode;
namespace area = MemListRowArea;

namespace {

constexpr int kLogLevel = 2;
// The two values of m_nCurrentMicId: a new row starts with kMicOn, and SetExtData switches between
// them.
constexpr int kMicOff = 1;
constexpr int kMicOn = 2;
// Counted in the seconds that the noise events carry, not on a local clock.
constexpr DWORD kNoisyHoldSeconds = 6;
constexpr LONG kIconSize = 16;

// Anchor flag pairs: right edge centred, left edge centred, right and bottom edges.
constexpr DWORD kRightCentred = CZKAnchor::kRight | CZKAnchor::kVCenter;
constexpr DWORD kLeftCentred = CZKAnchor::kLeft | CZKAnchor::kVCenter;
constexpr DWORD kRightBottom = CZKAnchor::kRight | CZKAnchor::kBottom;

// Left and top edges count as inside, right and bottom ones do not, so two places that share an
// edge cannot both hold a point. An empty rectangle holds no point, which is why a part left out
// of the layout cannot be hit.
bool In(const RECT& rc, POINT pt) { return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom; }
bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// Null for a null part and for one without the measuring interface; callers need just the one
// test.
CJMComPtr<IZKCalcSizeSupporter> SizeOf(IUnknown* pPart) {
    CJMComPtr<IZKCalcSizeSupporter> sp;
    if (pPart == nullptr || FAILED(pPart->QueryInterface(com::IidOf<IZKCalcSizeSupporter>(), sp.ppv()))) sp = nullptr;
    return sp;
}

// A part that cannot be measured counts as 0 by 0, and whatever a failed CalcSize wrote is
// dropped.
SIZE MeasuredSize(IUnknown* pPart) {
    SIZE size{};
    CJMComPtr<IZKCalcSizeSupporter> sp = SizeOf(pPart);
    if (!sp || FAILED(sp->CalcSize(-1, -1, &size))) size = SIZE{};
    return size;
}

// A part the node gives, or null.
using PartGetter = HRESULT (STDMETHODCALLTYPE IZKMemListNodeElement::*)(IUnknown**);
// The getter comes as a member pointer, so one function serves the different parts. The output of
// a failed getter is thrown away, and callers can treat null as the one sign of a missing part.
CJMComPtr<IUnknown> PartOf(IZKMemListNodeElement* pElement, PartGetter get) {
    CJMComPtr<IUnknown> sp;
    if (pElement == nullptr || FAILED((pElement->*get)(&sp))) sp = nullptr;
    return sp;
}

// A part or text into the rectangle; nothing for an empty one.
bool DrawPart(HGCANVAS hCanvas, IUnknown* pPart, const RECT& rc) {
    CJMComPtr<IZKCanvasDraw> spDraw;
    if (pPart == nullptr || IsEmpty(rc) || FAILED(pPart->QueryInterface(com::IidOf<IZKCanvasDraw>(), spDraw.ppv())) ||
        !spDraw)
        return false;
    return SUCCEEDED(spDraw->Draw(hCanvas, &rc));
}

// TRUE means the picture was really drawn; SetPaintEvent relies on this to decide whether the
// noise label must make room.
bool DrawPicture(HGCANVAS hCanvas, IZKTexture* pTexture, const RECT& rc) {
    if (pTexture == nullptr || IsEmpty(rc)) return false;
    return SUCCEEDED(pTexture->Draw(hCanvas, &rc, Tessel::kDrawBlend));
}

RECT Anchored(DWORD dwFlags, const RECT& rcRef, LONG dx, SIZE size) {
    CZKAnchor anchor;
    anchor.AddAnchor(dwFlags, rcRef, POINT{dx, 0});
    return anchor.GetAnchorResult(size);
}

// These are ids for LoadPluginString, not the text shown. The button areas take the id of the
// opposite action: an open microphone gets the one for disabling it. Null becomes an empty tip in
// SetMouseMoveEvent.
LPCWSTR TooltipIdOf(DWORD dwArea) {
    switch (dwArea) {
        case area::kCamera: return L"Conference_ListCtrl_OpenCamera";
        case area::kScreenShare: return L"Conference_ListCtrl_ScreenShare";
        case area::kSpeaking: return L"Folio_ScreenShare_SoundTips";
        case area::kBlocked: return L"IDS_AUDIO_IN_BLACKLIST";
        case area::kMicOpen: return L"Conference_ListCtrl_Changkong_Disable_Mic";
        case area::kMicClosed: return L"Conference_ListCtrl_Changkong_Enable_Mic";
        default: return nullptr;  // the absent text carries no tooltip
    }
}

// The high 32 bits must be zero before the low ones are compared; without that test 0x100000005
// would pass for account 5.
BOOL IsSelf(ULONGLONG u64Uin) {
    return (u64Uin >> 32) == 0 && static_cast<DWORD>(u64Uin) == Util::Contact::GetSelfUin() ? TRUE : FALSE;
}

}  // namespace

CMemListNodeRow::CMemListNodeRow(EKind kind) : m_kind(kind) {}

CMemListNodeRow::~CMemListNodeRow() {
    // The listener was built with this row's address, so it is taken off the logic and torn down
    // before the members it calls into are destroyed.
    if (m_spLogic) m_spLogic->UnadviseChangkongEvent(m_spListener.p());
    m_spListener.Teardown();
}

// Fills a local set and hands it over whole, so without a pool the row keeps what it had. The
// lookups are not checked one by one: whatever stays null is skipped by layout and by the drawing
// helpers. The screen share picture is not in the set; SetPaintEvent asks the pool for it when it
// is needed.
BOOL LoadRowResources(CMemListNodeRow& row) {
    CAVShareResPool* pPool = CAVShareResPool::GetInstance();
    if (pPool == nullptr) return FALSE;
    CMemListNodeRow::Resources res;
    pPool->GetFontString(kShareResFontAbsent, &res.spAbsentText);
    pPool->GetTexture(kShareResTexVideo, &res.spVideo);
    pPool->GetTexture(kShareResTexSpeaking, &res.spSpeaking);
    pPool->GetTexture(kShareResTexAudioBlocked, &res.spBlocked);
    pPool->GetTexture(kShareResTexMicOff, &res.spMicOff);
    pPool->GetTexture(kShareResTexMicOnHover, &res.spMicOnHover);
    pPool->GetTexture(kShareResTexMicOnPressed, &res.spMicOnPressed);
    pPool->GetTexture(kShareResTexMicOffHover, &res.spMicOffHover);
    pPool->GetTexture(kShareResTexMicOffPressed, &res.spMicOffPressed);
    pPool->GetFontString(kShareResFontNoisy, &res.spNoiseLabel);
    row.SetResources(res);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Layout.

HRESULT CMemListNodeRow::SetLayoutEvent(BOOL* pbHandled) {
    // With no element there is nothing to lay out: the answer is S_OK and *pbHandled stays as the
    // caller set it.
    if (pbHandled == nullptr || !m_spElement) return S_OK;
    RECT rc{};
    m_spElement->GetRect(&rc);
    // Starting from empty rectangles keeps a part that the node no longer gives from being drawn
    // or hit at its former place.
    m_areas = MemListRowAreas{};
    // The pictures are squares one unit in from the top and bottom: a row 30 high gives a side of
    // 28.
    const LONG side = rc.bottom - rc.top - 2;
    if (IsGroup() && PartOf(m_spElement, &IZKMemListNodeElement::GetLeadPicture))
        m_areas.lead = RECT{rc.left, rc.top + 1, rc.left + side, rc.bottom - 1};
    if (PartOf(m_spElement, &IZKMemListNodeElement::GetHeadPicture)) {
        // For a row starting at 0 with side 28, a group's lead picture ends at 28 and the avatar
        // starts at 34; a discussion row has no lead picture and starts the avatar at 12.
        const LONG left = IsGroup() ? m_areas.lead.right + 6 : rc.left + 12;
        m_areas.avatar = RECT{left, rc.top + 1, left + side, rc.bottom - 1};
    }
    if (CJMComPtr<IUnknown> spBadge = PartOf(m_spElement, &IZKMemListNodeElement::GetBadgePicture)) {
        SIZE size = MeasuredSize(spBadge);
        // The badge may cover at most half of the avatar each way, so a 28 wide avatar limits it
        // to 14. Without an avatar both limits are 0 and the badge shrinks to nothing.
        const LONG maxX = (m_areas.avatar.right - m_areas.avatar.left) / 2;
        const LONG maxY = (m_areas.avatar.bottom - m_areas.avatar.top) / 2;
        if (size.cx > maxX) size.cx = maxX;
        if (size.cy > maxY) size.cy = maxY;
        CZKAnchor anchor;
        anchor.AddAnchor(kRightBottom, m_areas.avatar, POINT{0, 0});
        m_areas.badge = anchor.GetAnchorResult(size);
    }
    // The absent text, the noise label and the icons are all placed from the right edge. They get
    // their places whatever the flags say, because SetPaintEvent chooses between the text and the
    // others later without a new layout.
    if (m_res.spAbsentText) m_areas.absent = Anchored(kRightCentred, rc, -11, MeasuredSize(m_res.spAbsentText));
    if (m_res.spNoiseLabel) m_areas.noise = Anchored(kRightCentred, rc, -36, MeasuredSize(m_res.spNoiseLabel));
    if (CJMComPtr<IUnknown> spName = PartOf(m_spElement, &IZKMemListNodeElement::GetNameText)) {
        // The name may run from the avatar to the noise label. The label's room is kept even while
        // there is no noise, so the start of noise needs no new layout; if no label was loaded,
        // the name may run to the row's end.
        const RECT rcRef{m_areas.avatar.right, rc.top, IsEmpty(m_areas.noise) ? rc.right : m_areas.noise.left,
                         rc.bottom};
        CZKAnchor anchor;
        anchor.AddAnchor(kLeftCentred, rcRef, POINT{2, 0});
        anchor.AddAnchor(kRightCentred, rcRef, POINT{-2, 0});
        m_areas.name = anchor.GetAnchorResult(MeasuredSize(spName));
    }
    const SIZE icon{kIconSize, kIconSize};
    // The two offsets differ by kIconSize, so the media place and the audio place touch without
    // overlapping. Change the offsets and the size together.
    m_areas.media = Anchored(kRightCentred, rc, -32, icon);
    m_areas.audio = Anchored(kRightCentred, rc, -16, icon);
    // The microphone button and the audio icon share one place; AudioPicture picks which of them
    // is drawn there.
    m_areas.button = m_areas.audio;
    *pbHandled = TRUE;
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// Painting.

HRESULT CMemListNodeRow::SetPaintEvent(HGCANVAS hCanvas, BOOL* pbHandled) {
    if (pbHandled == nullptr || !m_spElement) return S_OK;
    // An inactive discussion row is the list's to paint.
    if (!IsGroup() && (m_dwFlags & node::kFlagInactive)) return S_OK;
    if (IsGroup()) DrawPart(hCanvas, PartOf(m_spElement, &IZKMemListNodeElement::GetLeadPicture), m_areas.lead);
    PaintAvatar(hCanvas);
    // Has to follow the avatar, whose lower right corner it covers.
    DrawPart(hCanvas, PartOf(m_spElement, &IZKMemListNodeElement::GetBadgePicture), m_areas.badge);
    // A copy, because the shift for the media icon below holds for this paint alone and must not
    // add up in m_areas from one paint to the next.
    RECT rcName = m_areas.name;
    if ((m_dwFlags & node::kFlagInConf) == 0) {
        DrawPart(hCanvas, m_res.spAbsentText, m_areas.absent);
    } else {
        CJMComPtr<IZKTexture> spMedia;
        // Sharing goes before video when both flags are set. HitTestArea tests them in the same
        // order, so the tooltip matches the icon.
        if (m_dwFlags & node::kFlagSharing) {
            if (CAVShareResPool* pPool = CAVShareResPool::GetInstance()) pPool->GetTexture(kShareResTexScreenShare, &spMedia);
        } else if (m_dwFlags & node::kFlagVideo) {
            spMedia = m_res.spVideo;
        }
        const bool bMedia = DrawPicture(hCanvas, spMedia, m_areas.media);
        // For a holder of the right the label is hidden while the microphone mode is kMicOff;
        // without the right the mode plays no part.
        if (m_res.spNoiseLabel && m_bNoisy && (!m_bHaveRight || m_nCurrentMicId == kMicOn)) {
            RECT rcNoise = m_areas.noise;
            if (bMedia) {
                // The label and the name's right edge move by the same amount, so the name does
                // not run under the label: a label from 100 to 140 goes to 84 to 124.
                rcNoise.left -= kIconSize;
                rcNoise.right -= kIconSize;
                rcName.right -= kIconSize;
            }
            DrawPart(hCanvas, m_res.spNoiseLabel, rcNoise);
        }
        RECT rcAudio{};
        // DrawPicture takes the rectangle by reference, so it sees what AudioPicture wrote
        // whichever argument is evaluated first. Passed by value, it might still be empty.
        DrawPicture(hCanvas, AudioPicture(&rcAudio), rcAudio);
    }
    CJMComPtr<IUnknown> spName = PartOf(m_spElement, &IZKMemListNodeElement::GetNameText);
    // A group row does not use rcName: PaintGroupName works out its own width, so the shift for
    // the media icon has no effect there.
    if (IsGroup()) {
        PaintGroupName(hCanvas, spName);
    } else {
        DrawPart(hCanvas, spName, rcName);
    }
    *pbHandled = TRUE;
    return S_OK;
}

// Chooses the picture and also the rectangle it goes into. A holder of the right sees the button
// for a closed microphone at any time, but for an open one only while the pointer is over the row;
// otherwise the choice falls through to the blocked or speaking icon. The pictures named pressed
// stand for the pointer being on the button, not for a mouse button held down.
IZKTexture* CMemListNodeRow::AudioPicture(RECT* pRect) const {
    *pRect = m_areas.button;
    if (m_bHaveRight && m_nCurrentMicId == kMicOff) {
        if (!m_bHover) return m_res.spMicOff;
        return m_bHoverButton ? m_res.spMicOffPressed : m_res.spMicOffHover;
    }
    if (m_bHaveRight && m_bHover) return m_bHoverButton ? m_res.spMicOnPressed : m_res.spMicOnHover;
    *pRect = m_areas.audio;
    // Blocked goes before speaking, as in HitTestArea.
    if (m_dwFlags & node::kFlagBlocked) return m_res.spBlocked;
    if (m_dwFlags & node::kFlagSpeaking) return m_res.spSpeaking;
    return nullptr;
}

// A group row asks for a ready round image by path and gray state; a discussion row composes the
// head picture and the frame on a canvas of its own. Both ways end in one texture, made anew for
// this paint, drawn into the avatar's place and deleted here.
void CMemListNodeRow::PaintAvatar(HGCANVAS hCanvas) const {
    CJMComPtr<IUnknown> spHead = PartOf(m_spElement, &IZKMemListNodeElement::GetHeadPicture);
    if (!spHead || IsEmpty(m_areas.avatar)) return;
    const SIZE size{m_areas.avatar.right - m_areas.avatar.left, m_areas.avatar.bottom - m_areas.avatar.top};
    HGTEXTURE hTexture = nullptr;
    if (IsGroup()) {
        CJMComPtr<IZKNodePicture> spPicture = com::QueryTo<IZKNodePicture>(spHead.p());
        CJMBSTR bsPath;
        BOOL bGray = FALSE;
        if (spPicture) {
            spPicture->GetImagePath(&bsPath);
            spPicture->IsGray(&bGray);
        }
        if (FAILED(Util::Misc::GetCircleImg(bsPath, size, &hTexture, bGray, 0))) hTexture = nullptr;
    } else {
        HGCANVAS hAvatar = Util::ZK::DPI::CreateCanvas(size.cx, size.cy);
        if (hAvatar == nullptr) return;
        Tessel::SetCanvasFilter(hAvatar, Tessel::kFilterSmooth);
        // The canvas has its own origin, so the picture is drawn from 0, 0; the avatar's place in
        // the row matters only for the final draw.
        const RECT rcAll{0, 0, size.cx, size.cy};
        DrawPart(hAvatar, spHead, rcAll);
        // The host's round frame over it; without the service the square picture stays.
        CJMComPtr<IRoundFrameService> spFrame;
        HGTEXTURE hFrame = nullptr;
        if (Util::Core::GetService(com::IidOf<IRoundFrameService>(), spFrame.ppv()) && spFrame &&
            SUCCEEDED(spFrame->GetRoundFrame(size.cx, size.cy, 1, &hFrame)) && hFrame != nullptr) {
            Util::ZK::DPI::DrawTexture(hAvatar, hFrame, &rcAll, Tessel::kDrawBlend);
            // The frame is already blended into the canvas, so its texture can go before the
            // canvas is turned into one.
            Tessel::DeleteTexture(hFrame);
        }
        hTexture = Tessel::CanvasToTexture(hAvatar);
    }
    if (hTexture == nullptr) return;
    Util::ZK::DPI::DrawTexture(hCanvas, hTexture, &m_areas.avatar, 1);
    Tessel::DeleteTexture(hTexture);
}

// Draws the name cut to a limit and puts dots after a cut one. The right bound is the absent
// text's place even for a member in the conference, so the width does not jump when the member
// joins or leaves.
void CMemListNodeRow::PaintGroupName(HGCANVAS hCanvas, IUnknown* pName) const {
    if (pName == nullptr || IsEmpty(m_areas.name)) return;
    RECT rc{};
    m_spElement->GetRect(&rc);
    // At most three quarters of the room between the avatar and the absent text.
    const LONG room = (m_areas.absent.left - 6) - (rc.left + 6 + m_areas.avatar.right);
    // With absent.left 206, rc.left 0 and avatar.right 34 the room is 200 - 40 = 160 and the limit
    // 120. A name 150 wide is then drawn in 120 and followed by dots; one 100 wide keeps its own
    // width and gets none.
    const LONG limit = room - room / 4;
    const LONG width = MeasuredSize(pName).cx;
    const RECT rcName{m_areas.name.left, rc.top, m_areas.name.left + std::min(width, limit), rc.bottom};
    DrawPart(hCanvas, pName, rcName);
    if (width <= limit) return;
    CJMComPtr<IZKFontString> spDots;
    // Without a text object the name stays cut, with no dots.
    if (!ConfUtil::Misc::CreateTextMeasureObject(&spDots) || !spDots) return;
    spDots->SetText(L"...");
    DrawPart(hCanvas, spDots, RECT{rcName.right, rc.top, m_areas.absent.left - 6, rc.bottom});
}

// ---------------------------------------------------------------------------------------------
// Pointer and clicks.

DWORD CMemListNodeRow::HitTestArea(POINT pt) {
    // Outside the conference the absent text is the one thing to hit, and m_bHoverButton keeps its
    // last value.
    if ((m_dwFlags & node::kFlagInConf) == 0) return In(m_areas.absent, pt) ? area::kAbsent : area::kNone;
    if (m_bHaveRight) {
        m_bHoverButton = In(m_areas.button, pt) ? TRUE : FALSE;
        // Tested before the icons because the button has the same rectangle as the audio icon; a
        // holder of the right therefore gets a button area there, not kBlocked or kSpeaking.
        if (m_bHoverButton) return m_nCurrentMicId == kMicOn ? area::kMicOpen : area::kMicClosed;
    }
    if (In(m_areas.media, pt)) {
        if (m_dwFlags & node::kFlagSharing) return area::kScreenShare;
        if (m_dwFlags & node::kFlagVideo) return area::kCamera;
    }
    if (In(m_areas.audio, pt)) {
        if (m_dwFlags & node::kFlagBlocked) return area::kBlocked;
        if (m_dwFlags & node::kFlagSpeaking) return area::kSpeaking;
    }
    return area::kNone;
}

// Reads the cursor's present position instead of one from the event and converts it in place. *pPt
// is a node position only when the result is TRUE.
BOOL CMemListNodeRow::PointerInNode(POINT* pPt) const {
    if (!GetCursorPos(pPt)) return FALSE;
    return Util::ZK::ScreenPoint2ClientPoint(m_spElement, pPt);
}

HRESULT CMemListNodeRow::SetMouseMoveEvent(BOOL* pbHandled) {
    if (pbHandled == nullptr || !m_spElement) return E_INVALIDARG;
    POINT pt{};
    const DWORD dwArea = PointerInNode(&pt) ? HitTestArea(pt) : area::kNone;
    DWORD dwRecorded = 0;
    m_spElement->GetTipArea(&dwRecorded);
    // The area recorded in the element is the memory between two moves: while the pointer stays in
    // one area, the tip is not loaded and set again.
    if (dwArea == dwRecorded) {
        if (dwArea != area::kNone) *pbHandled = TRUE;
        return S_OK;
    }
    if (dwArea != area::kNone) {
        *pbHandled = TRUE;
        m_spElement->SetTipArea(dwArea);
        const LPCWSTR pszId = TooltipIdOf(dwArea);
        m_spElement->SetTipText(pszId != nullptr ? LoadPluginString(pszId).GetString() : L"");
        return S_OK;
    }
    // Outside the areas a discussion row clears its tip and reports the move as not handled. A
    // group row leaves the recorded area, the text and *pbHandled as they are.
    if (!IsGroup()) {
        m_spElement->SetTipArea(area::kNone);
        m_spElement->SetTipText(L"");
        *pbHandled = FALSE;
    }
    return S_OK;
}

// 0 also stands for a missing element or a failed key. For the key 0x700000005 a group row gives 5
// if it is an account node, while a discussion row gives the whole number.
ULONGLONG CMemListNodeRow::NodeMember() const {
    ULONGLONG u64Uin = 0;
    BYTE cKind = 0;
    if (!m_spElement || FAILED(m_spElement->GetNodeKey(&u64Uin, &cKind))) return 0;
    if (!IsGroup()) return u64Uin;
    return cKind == node::kKindAccount ? static_cast<DWORD>(u64Uin) : 0;
}

// The click does not change the microphone mode here. It passes a request to the sink, and the
// mode turns when SetExtData later brings a microphone byte that contradicts it. *pbHandled
// becomes TRUE only for a click on the button.
HRESULT CMemListNodeRow::SetClickEvent(BOOL* pbHandled) {
    if (pbHandled == nullptr) return E_INVALIDARG;
    *pbHandled = FALSE;
    // The button is there only for a member in the conference.
    if (!m_spElement || !m_bHaveRight || (m_dwFlags & node::kFlagInConf) == 0) return S_OK;
    POINT pt{};
    if (!PointerInNode(&pt) || !In(m_areas.button, pt)) return S_OK;
    if (IsGroup()) {
        FOLIO_LOG(kLogLevel, L"ChangkongLog CGroupMemListNodeUILogic::SetClickEvent m_CurrentMicId=", L"%d",
                  m_nCurrentMicId);
    } else {
        FOLIO_LOG(kLogLevel, L"ChangkongLog CGroupMemListNodeUILogic::SetClickEvent ", L"m_CurrentMicId=%d",
                  m_nCurrentMicId);
    }
    const ULONGLONG u64Member = NodeMember();
    if (m_nCurrentMicId == kMicOff) {
        Util::Core::SendReport(IsGroup() ? L"0X8005C2B" : L"0X8005C30");
        // The last argument equals the mode before the click, 1 for closed and 2 for open. Without
        // a sink the report is still sent and the click still counts as handled.
        if (m_spClickSink) m_spClickSink->OnMouseClickElem(u64Member, 1, 1);
    } else {
        Util::Core::SendReport(IsGroup() ? L"0X8005C2C" : L"0X8005C31");
        if (m_spClickSink) m_spClickSink->OnMouseClickElem(u64Member, 1, 2);
        if (m_bNoisy && !IsSelf(u64Member)) {
            Util::Core::SendReport(L"0X8005E04");
            Util::Core::SendReport(L"0X800633A");
        }
    }
    *pbHandled = TRUE;
    return S_OK;
}

HRESULT CMemListNodeRow::SetMouseEnterEvent(BOOL* pbHandled) {
    if (!IsGroup()) FOLIO_LOG(kLogLevel, L"ChangkongLog ", L"%s", L"CDiscMemListNodeUILogic::SetMouseEnterEvent");
    // Hovering decides which button picture AudioPicture gives, and whether an open microphone
    // shows a button at all, so entering and leaving both need a repaint.
    m_bHover = TRUE;
    Repaint();
    if (pbHandled != nullptr) *pbHandled = FALSE;
    return S_OK;
}

HRESULT CMemListNodeRow::SetMouseLeaveEvent(BOOL* pbHandled) {
    if (!IsGroup()) FOLIO_LOG(kLogLevel, L"ChangkongLog ", L"%s", L"CDiscMemListNodeUILogic::SetMouseLeaveEvent");
    // m_bHoverButton may keep its value here, since AudioPicture reads it only while m_bHover is
    // set.
    m_bHover = FALSE;
    Repaint();
    if (pbHandled != nullptr) *pbHandled = FALSE;
    return S_OK;
}

void CMemListNodeRow::Repaint() const {
    if (m_spElement) m_spElement->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Node data and the element.

HRESULT CMemListNodeRow::SetExtData(IJMData* pData) {
    if (pData == nullptr) return E_INVALIDARG;
    DWORD dwFlags = 0;
    ULONGLONG u64Member = 0;
    BYTE cMicOff = 0, cUpdateType = 0;
    pData->GetDWord(node::kUIFlags, &dwFlags);
    pData->GetByte(node::kMicOff, &cMicOff);
    pData->GetByte(node::kUpdateType, &cUpdateType);
    const ULONGLONG u64OldMember = m_u64Member;
    const int nOldMicId = m_nCurrentMicId;
    const DWORD dwOldFlags = m_dwFlags;
    // A mode that contradicts the microphone byte turns: 1 for a closed, 2 for an open one.
    const bool bFlip = m_nCurrentMicId == (cMicOff != 0 ? kMicOn : kMicOff);
    if (IsGroup()) {
        // A group row takes the microphone byte only from pushed or answered updates; other
        // updates change just the flags. It returns before the member is read, so m_u64Member is
        // not kept for group rows.
        const bool bTyped = cUpdateType == node::kUpdatePushed || cUpdateType == node::kUpdateAnswered;
        if (bTyped && bFlip) {
            m_nCurrentMicId = m_nCurrentMicId == kMicOff ? kMicOn : kMicOff;
            FOLIO_LOG(kLogLevel, L"ChangkongLog CGroupMemListNodeUILogic::SetExtData Btn",
                      L"currentUin=%llu, m_CurrentMicId=%d, cMicOff=%d", NodeMember(), m_nCurrentMicId, cMicOff);
        }
        m_dwFlags = dwFlags;
        if (m_dwFlags != dwOldFlags || m_nCurrentMicId != nOldMicId) Repaint();
        return S_OK;
    }
    // m_u64Member serves the comparison and the log below; clicks and noise take the member from
    // NodeMember.
    pData->GetUInt64(node::kNodeUin, &u64Member);
    if (bFlip) m_nCurrentMicId = m_nCurrentMicId == kMicOff ? kMicOn : kMicOff;
    m_dwFlags = dwFlags;
    m_u64Member = u64Member;
    if (m_u64Member != u64OldMember || m_nCurrentMicId != nOldMicId || m_dwFlags != dwOldFlags) Repaint();
    FOLIO_AVLOG(3, L"Calyx|CDiscMemListNodeUILogic",
                L"[%p]SetExtData, new[%I64u, %d, %lu], old[%I64u, %d, %lu], , cMicOff[%d], cUpdateType[%d]",
                static_cast<const void*>(this), m_u64Member, m_nCurrentMicId, static_cast<unsigned long>(m_dwFlags),
                u64OldMember, nOldMicId, static_cast<unsigned long>(dwOldFlags), cMicOff, cUpdateType);
    return S_OK;
}

HRESULT CMemListNodeRow::AttachNodeElement(IZKMemListNodeElement* pElement) {
    if (pElement == nullptr) return E_FAIL;
    m_spElement = pElement;
    // With no flags set the row counts as outside the conference and paints the absent text until
    // SetExtData brings the real ones.
    m_dwFlags = 0;
    // A discussion row without a logic binds nothing. A group row fills its slots in either case,
    // but is subscribed only if the logic is already there.
    if (m_spLogic || IsGroup()) {
        m_spListener->BindOnCommand_Send_Error(&CMemListNodeRow::OnIgnoredSendError);
        m_spListener->BindOnCommand_Admin_Change_Mic(&CMemListNodeRow::OnIgnoredChangeMic);
        m_spListener->BindOnCommand_Admin_Change_Room_Mic_State(&CMemListNodeRow::OnIgnoredRoomMicState);
        m_spListener->BindOnCommand_Refuse_AdminControl(&CMemListNodeRow::OnIgnoredRefuse);
        // A group row's right comes only from its node manager.
        if (!IsGroup()) m_spListener->BindOnChangkongAdminStateChange(&CMemListNodeRow::OnChangkongAdminStateChange);
        m_spListener->BindOnMicNoisyEvent(&CMemListNodeRow::OnMicNoisyEvent);
        m_spListener->BindOnMicNoisyEventRefresh(&CMemListNodeRow::OnMicNoisyEventRefresh);
        // Comes after the binding, so the first event finds its handlers in place.
        if (m_spLogic) m_spLogic->AdviseChangkongEvent(m_spListener.p());
    }
    return S_OK;
}

// Undoes AttachNodeElement. With an out pointer the row's reference to the element passes to the
// caller; without one it is released.
HRESULT CMemListNodeRow::DetachNodeElement(IZKMemListNodeElement** ppElement) {
    if (ppElement != nullptr) *ppElement = nullptr;
    if (m_spElement) {
        // Called while the row still holds the element, since the pointer is given away or dropped
        // right after.
        m_spElement->ClearUILogic();
        if (ppElement != nullptr) {
            *ppElement = m_spElement.Detach();
        } else {
            m_spElement = nullptr;
        }
        m_dwFlags = 0;
    }
    // Runs even if no element was attached, and comes before the slots are emptied, in the reverse
    // order of attaching.
    if (m_spLogic) m_spLogic->UnadviseChangkongEvent(m_spListener.p());
    m_spListener->EmptySlots();
    return S_OK;
}

// ---------------------------------------------------------------------------------------------
// The node manager's setters and the meeting-control events.

BOOL CMemListNodeRow::SetMouseClickSinkImpl(IGroupMouseClickEvent* pSink) {
    m_spClickSink = pSink;
    return TRUE;
}

HRESULT CMemListNodeRow::AttachChangkongLogicImpl(IConfGroupAndDiscussChangKongLogic* pLogic) {
    // Stores the logic without subscribing. Unsubscribing goes to the logic held at that time, so
    // do not exchange it while an element is attached.
    m_spLogic = pLogic;
    return S_OK;
}

// A group row just stores the right, and it shows with the next paint; a discussion row ignores an
// unchanged value and repaints on a new one.
HRESULT CMemListNodeRow::SetCangkongRightImpl(BOOL bHaveRight) {
    if (IsGroup()) {
        m_bHaveRight = bHaveRight;
        return S_OK;
    }
    if (bHaveRight == m_bHaveRight) return S_OK;
    FOLIO_LOG(kLogLevel, L"ChangkongLog CDiscMemListNodeUILogic::SetCangkongRight", L"bHaveRight, old[%d],new[%d], this[%p]",
              m_bHaveRight, bHaveRight, static_cast<const void*>(this));
    m_bHaveRight = bHaveRight;
    Repaint();
    return S_OK;
}

HRESULT CMemListNodeRow::ResetMicNoisyImpl() {
    // Asks for no repaint, so the label goes with the next paint. The old time may stay, as it is
    // read only while m_bNoisy is set.
    m_bNoisy = FALSE;
    return S_OK;
}

HRESULT CMemListNodeRow::OnChangkongAdminStateChange(BOOL bAdmin) { return SetCangkongRightImpl(bAdmin); }

HRESULT CMemListNodeRow::OnMicNoisyEvent(ULONGLONG u64Uin, BOOL bNoisy, DWORD dwTimeSec) {
    // The event names a member, and the row picks out its own.
    if (!m_spElement || u64Uin != NodeMember()) return S_OK;
    const std::wstring tag = std::wstring(L"ChangkongLog ") + ClassName() + L"::OnMicNoisyEvent";
    FOLIO_LOG(kLogLevel, tag.c_str(), L"u64Uin=%llu, bNoisy=%d", u64Uin, bNoisy);
    m_bNoisy = bNoisy;
    // A repeated noise event moves the time forward and so prolongs the label.
    m_dwNoisyTime = dwTimeSec;
    Repaint();
    return S_OK;
}

HRESULT CMemListNodeRow::OnMicNoisyEventRefresh(DWORD dwTimeSec) {
    // Noise from second 100 still holds at 105 and ends at 106. The subtraction is unsigned, so it
    // also works across the counter's wrap: from 0xFFFFFFFE to 4 is 6 seconds.
    if (!m_bNoisy || dwTimeSec - m_dwNoisyTime < kNoisyHoldSeconds) return S_OK;
    m_bNoisy = FALSE;
    const std::wstring tag = std::wstring(L"ChangkongLog ") + ClassName() + L"::OnMicNoisyEventRefresh";
    FOLIO_LOG(kLogLevel, tag.c_str(), L"u64Uin=%llu, bNoisy=FALSE", NodeMember());
    Repaint();
    return S_OK;
}

/*
 * Walks a counter through a table of bubble descriptions and shows each row whose anchor element
 * is present and visible in the target chat frame. Start creates one popup, and ShowNext refills
 * that same window row by row until the counter reaches its limit, then hands over to
 * FinishSequence. The button event, the timer and the destroy listener lead back into ShowNext or
 * FinishSequence. One destroy listener serves both the chat frame and the popup, so its callback
 * has to tell them apart. SetTarget must come before StartIfIdle, which does nothing without a
 * target.
 */
#include "entries/education/AVEducationCtrlMgr.h"

#include <iterator>

#include "ZKElementHelper.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/ZKDpi.h"

namespace {

constexpr LPCWSTR kIconDir = L"Conference\\EducationCtrl\\";
constexpr LONG kBubbleStyle = 1;
constexpr LONG kOverlap = 4;

// Anchors are element names looked up in the chat frame, while title, text and button are
// string-table ids. pszBuddyAnchor is filled for the first row alone, because AnchorName reads it
// for index 1 only.
struct BubbleRow {
    LPCWSTR pszAnchor;  // the discussion anchor of the first row
    LPCWSTR pszBuddyAnchor;
    LPCWSTR pszIcon;
    LPCWSTR pszTitle;
    LPCWSTR pszText;
    LPCWSTR pszButton;
};

constexpr BubbleRow kBubbles[] = {
    {L"{EA6AF8BD-E52D-4E62-BF64-07EFE1446B72}", L"{E2A2BE5A-ED5F-4B2E-BC4A-54A90073783B}", L"Icon_PPT.png",
     L"IDS_Education_TiTle_PPT", L"IDS_Education_Text_PPT", L"IDS_Education_Button_Over"},
    {L"{C94B4E0B-ECD3-473D-AFEE-E5D7241C2740}", nullptr, L"Icon_Video.png", L"IDS_Education_TiTle_Video",
     L"IDS_Education_Text_Video", L"IDS_Education_Button_Text"},
    {L"{6EBD0D47-BDCD-4521-A7BC-FA76B21A3A2D}", nullptr, L"Icon_Folio.png", L"IDS_Education_TiTle_Folio",
     L"IDS_Education_Text_Folio", L"IDS_Education_Button_Text"},
    {L"{F909541D-A05E-4A3B-B981-0AD797D9A4A6}", nullptr, L"Icon_TransferFile.png",
     L"IDS_Education_TiTle_FileTransfer", L"IDS_Education_Text_FileTransfer", L"IDS_Education_Button_Over"},
};

// Indexes count from 1, so that 0 can mean that no bubble is shown. With four rows, 1 gives
// kBubbles[0], 4 gives kBubbles[3], and 0 or 5 gives null.
const BubbleRow* Row(int nIndex) {
    return nIndex >= 1 && nIndex <= static_cast<int>(std::size(kBubbles)) ? &kBubbles[nIndex - 1] : nullptr;
}

// Two interface pointers to one object may differ in value. Both sides of a comparison go through
// this same query first, so that equal pointers mean the same element.
CJMComPtr<IZKElement> CanonicalOf(IUnknown* pUnknown) { return com::QueryTo<IZKElement>(pUnknown); }

}  // namespace

CAVEducationCtrlMgr::CAVEducationCtrlMgr() : CZKEventListenerHelper<CAVEducationCtrlMgr>(this) {
    if (m_spTimer) m_spTimer->BindOnTimer(&CAVEducationCtrlMgr::OnTimer);
}

CAVEducationCtrlMgr::~CAVEducationCtrlMgr() {
    RemoveAllListeners();
    if (m_spDestroyListener) {
        // Both elements may outlive the manager, so the listener is taken off them before it is
        // torn down.
        if (m_spTarget) m_spTarget->RemoveDestroyListener(m_spDestroyListener.p());
        if (m_spBubble) m_spBubble->RemoveDestroyListener(m_spDestroyListener.p());
    }
    m_spDestroyListener.Teardown();
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p, 0); });
    m_spTarget = nullptr;
    m_spBubble = nullptr;
}

BOOL CAVEducationCtrlMgr::SetTarget(IZKElement* pChatFrame, BOOL bDiscussion) {
    // The old frame must lose the listener before m_spTarget is overwritten, or its later
    // destruction would still be reported here.
    if (m_spTarget && m_spDestroyListener) m_spTarget->RemoveDestroyListener(m_spDestroyListener.p());
    m_spTarget = pChatFrame;
    m_bDiscussion = bDiscussion;
    if (m_spDestroyListener) {
        m_spDestroyListener->BindOnZKElementDestroy(&CAVEducationCtrlMgr::OnElementDestroy);
        if (m_spTarget) m_spTarget->AddDestroyListener(m_spDestroyListener.p());
    }
    return TRUE;
}

LPCWSTR CAVEducationCtrlMgr::AnchorName(int nIndex) const {
    const BubbleRow* pRow = Row(nIndex);
    if (pRow == nullptr) return nullptr;
    return nIndex == 1 && !m_bDiscussion ? pRow->pszBuddyAnchor : pRow->pszAnchor;
}

CJMComPtr<IZKElement> CAVEducationCtrlMgr::FindAnchor(LPCWSTR pszName) const {
    CJMComPtr<IZKElement> spAnchor;
    // A null name is a normal input: AnchorName returns null for an index outside the table.
    if (!m_spTarget || pszName == nullptr || !GetElementByName<IZKElement>(m_spTarget, pszName, &spAnchor)) return nullptr;
    BOOL bVisible = FALSE;
    if (!spAnchor || FAILED(spAnchor->IsVisible(&bVisible)) || !bVisible) return nullptr;
    return spAnchor;
}

BOOL CAVEducationCtrlMgr::CheckFirstCtrlStateOK() {
    if (m_bStarted) return FALSE;
    CJMComPtr<IZKElement> spAnchor = FindAnchor(AnchorName(1));
    if (!spAnchor) return FALSE;
    // The anchor's state: an enabled item is ready.
    BOOL bReady = FALSE;
    spAnchor->IsEnabled(&bReady);
    return bReady ? TRUE : FALSE;
}

// A sequence that has ended is not started again, since m_bStarted is never reset.
void CAVEducationCtrlMgr::StartIfIdle() {
    if (m_bStarted || !m_spTarget || m_spBubble) return;
    Start();
}

POINT CAVEducationCtrlMgr::GetBubblePos(IZKElement* pAnchor) const {
    SIZE size{};
    if (m_spBubble) m_spBubble->GetSize(&size);
    RECT rc{};
    pAnchor->GetRect(&rc);
    // The rectangle is brought to unscaled units before it is combined with the bubble's size and
    // the overlap.
    Util::ZK::DPI::UnscaleRect(&rc);
    const LONG nAnchorWidth = rc.right - rc.left;
    // Anchor left 100, right 140, bottom 60 and a bubble 200 wide give x = 100 + (40 - 200) / 2 =
    // 20 and y = 60 - 4 = 56. A bubble wider than its anchor therefore sticks out evenly on both
    // sides.
    return POINT{rc.left + (nAnchorWidth - size.cx) / 2, rc.bottom - kOverlap};
}

BOOL CAVEducationCtrlMgr::ShowBubble(int nIndex) {
    const BubbleRow* pRow = Row(nIndex);
    CJMComPtr<IZKElement> spAnchor = FindAnchor(AnchorName(nIndex));
    // Nothing in the popup has been changed when this returns FALSE, so ShowNext can simply try
    // the next row.
    if (pRow == nullptr || !spAnchor || !m_spBubble) return FALSE;
    const POINT pt = GetBubblePos(spAnchor);
    CJMStringW strIcon(kIconDir);
    strIcon += pRow->pszIcon;
    const CJMBSTR bsIcon(ConfUtil::MakeResPath(strIcon.GetString()).GetString());
    const CJMBSTR bsTitle(LoadPluginString(pRow->pszTitle).GetString());
    const CJMBSTR bsText(LoadPluginString(pRow->pszText).GetString());
    const CJMBSTR bsButton(LoadPluginString(pRow->pszButton).GetString());
    // The setters and the move are bracketed as one update, because the same window may already be
    // showing an earlier row.
    m_spBubble->BeginUpdate();
    m_spBubble->SetBubbleStyle(kBubbleStyle);
    m_spBubble->SetIcon(bsIcon);
    m_spBubble->SetTitle(bsTitle);
    m_spBubble->SetAbstract(bsText);
    m_spBubble->SetOperText(bsButton);
    m_spBubble->MoveTo(pt.x, pt.y);
    m_spBubble->EndUpdate();
    return TRUE;
}

BOOL CAVEducationCtrlMgr::ShowNext() {
    // Rows without a usable anchor are skipped. With m_nLastIndex at 1, the first call tries row
    // 1, and the button's call finds 1 < 1 false and ends the sequence.
    while (m_nCurrentIndex < m_nLastIndex) {
        ++m_nCurrentIndex;
        if (ShowBubble(m_nCurrentIndex)) return TRUE;
    }
    FinishSequence();
    return FALSE;
}

void CAVEducationCtrlMgr::Start() {
    // Set before anything can fail, so a popup that cannot be created is not tried again.
    m_bStarted = TRUE;
    CJMComPtr<IAVEducationCtrl> spBubble;
    if (!Util::Core::CreateObject(CLSID_AVEducationCtrl, com::IidOf<IAVEducationCtrl>(), spBubble.ppv()) || !spBubble)
        return;
    if (FAILED(spBubble->CreatePopup(nullptr))) return;
    m_spBubble = spBubble;
    if (m_spDestroyListener) {
        m_spDestroyListener->BindOnZKElementDestroy(&CAVEducationCtrlMgr::OnElementDestroy);
        m_spBubble->AddDestroyListener(m_spDestroyListener.p());
    }
    AddParamEventListener(m_spBubble, kEducationOperEvent, &CAVEducationCtrlMgr::OnOperPressed);
    m_nCurrentIndex = 0;
    // FinishSequence has already closed the popup in this case, so neither the timer nor Show may
    // follow.
    if (!ShowNext()) return;
    JMTimer::SetTimeout(kCloseAfterMs, m_spTimer, kCloseTimerId);
    if (m_spBubble) m_spBubble->Show(TRUE);
}

BOOL CAVEducationCtrlMgr::FinishSequence() {
    // Moving the pointer out empties the member first, so a nested call finds no bubble, while the
    // local reference keeps the window alive through Close. A timer that fires after the end
    // passes through here without effect.
    if (CJMComPtr<IAVEducationCtrl> spBubble = std::move(m_spBubble)) {
        if (m_spDestroyListener) spBubble->RemoveDestroyListener(m_spDestroyListener.p());
        spBubble->Close();
    }
    m_nCurrentIndex = 0;
    return TRUE;
}

HRESULT CAVEducationCtrlMgr::OnTimer(DWORD dwTimerId) {
    if (dwTimerId == kCloseTimerId) FinishSequence();
    return S_OK;
}

HRESULT CAVEducationCtrlMgr::OnOperPressed(IJMData*) {
    ShowNext();
    return S_OK;
}

HRESULT CAVEducationCtrlMgr::OnElementDestroy(IZKElement* pElement) {
    const CJMComPtr<IZKElement> spElement = CanonicalOf(pElement);
    if (m_spBubble && CanonicalOf(m_spBubble.p()).p() == spElement.p()) {
        // The window is already going away, so the reference is dropped without calling Close.
        m_spBubble = nullptr;
        m_nCurrentIndex = 0;
        return S_OK;
    }
    if (m_spTarget && CanonicalOf(m_spTarget.p()).p() == spElement.p()) {
        m_spTarget = nullptr;
        FinishSequence();
    }
    return S_OK;
}

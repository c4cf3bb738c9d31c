/*
 * Builds the preview from its layout, keeps its outer size equal to its stacked visible parts, and
 * switches its size, frame and texts. Create has to succeed first: it finds the parts the other
 * methods work on, and a part the layout lacks stays null and is skipped or answered with E_FAIL.
 * Create and SetSmall share SizeToParts as their sizing step and hand it the picture's size.
 * GetCaptions and SetCaptions are a pair that carries the caption state through a data bag.
 */
#include "screenshare/choose/CFWindowPreview.h"

#include "base/ConfUtil.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"

namespace {

// The frame's looks: marking the current target, and at rest.
constexpr LPCWSTR kStyleCurrent = L"PreviewFrame";
constexpr LPCWSTR kStyleRest = L"PreviewFrame1";

void SetStyleName(IZKElement* pElement, LPCWSTR pszStyle) {
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement))
        spAttributes->SetAttribute(L"style", pszStyle);
}

// A missing element counts as hidden, so callers can pass an optional part without a null check.
BOOL IsHiddenElement(IZKElement* pElement) {
    BOOL bHidden = TRUE;
    if (pElement != nullptr) pElement->IsHidden(&bHidden);
    return bHidden;
}

}  // namespace

HRESULT CCFWindowPreview::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"ConfShareScreen.xml|CFWindowPreview";
    SIZE szPicture{};
    if (FAILED(BuildPicture(strLayout.GetString(), pParent, &szPicture))) return E_FAIL;
    // These lookups need the layout that BuildPicture has just built.
    m_spCaption1 = GetElementFromChild(L"Caption1");
    m_spFrame = GetElementFromChild(L"PreviewFrame1");
    m_spResolution = GetElementFromChild(L"Resolution");
    SizeToParts(szPicture);
    StartPicture();
    return S_OK;
}

// The width comes from the picture alone and the height is a stack: a picture 94 high, a caption
// of 20 and a visible resolution line of 25 give 139. A hidden resolution line adds nothing, so
// its visibility has to be settled before this call.
void CCFWindowPreview::SizeToParts(const SIZE& szPicture) {
    if (!m_spOwnElement) return;
    SIZE szCaption{};
    if (m_picture.Caption()) m_picture.Caption()->GetSize(&szCaption);
    LONG cy = szPicture.cy + szCaption.cy;
    if (m_spResolution && !IsHiddenElement(m_spResolution)) {
        SIZE szResolution{};
        m_spResolution->GetSize(&szResolution);
        cy += szResolution.cy;
    }
    m_spOwnElement->SetSize(szPicture.cx, cy);
}

HRESULT CCFWindowPreview::SetSmall(BOOL bSmall) {
    IZKElement* const pPicture = m_picture.Picture();
    if (pPicture == nullptr) return E_FAIL;
    const SIZE size = bSmall ? kSmallPicture : kLargePicture;
    pPicture->SetSize(size.cx, size.cy);
    if (m_spFrame) {
        m_spFrame->SetSize(size.cx, size.cy);
        const RECT rcMargins{0, 0, 0, bSmall ? 0 : -2};
        m_spFrame->SetMargins(&rcMargins);
    }
    if (m_spResolution) {
        m_spResolution->SetSize(size.cx, kResolutionHeight);
        m_spResolution->SetHidden(bSmall);
    }
    // FitPictureToScreen sizes the picture once more, from the width and the primary screen's
    // proportions, and the control follows that result instead of size.cy. It comes after
    // SetHidden because SizeToParts reads the flag.
    SizeToParts(m_picture.FitPictureToScreen(size.cx));
    return S_OK;
}

HRESULT CCFWindowPreview::MarkCurrent(HANDLE hTarget) {
    if (!m_spFrame) return E_FAIL;
    if (hTarget == m_picture.Target()) {
        m_spFrame->SetHidden(FALSE);
        SetStyleName(m_spFrame, kStyleCurrent);
    } else {
        SetStyleName(m_spFrame, kStyleRest);
        m_spFrame->SetHidden(TRUE);
        if (m_picture.Picture()) m_picture.Picture()->SetHidden(FALSE);
    }
    return S_OK;
}

HRESULT CCFWindowPreview::ShowMonitorCaption() {
    if (m_picture.Caption()) m_picture.Caption()->SetText(m_picture.MonitorCaption().GetString());
    if (m_spCaption1) m_spCaption1->SetHidden(TRUE);
    return S_OK;
}

HRESULT CCFWindowPreview::GetCaptions(IJMData** ppCaptions) {
    if (ppCaptions == nullptr) return E_INVALIDARG;
    *ppCaptions = nullptr;
    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    if (!spBag) return E_OUTOFMEMORY;
    CJMBSTR bsText;
    if (m_picture.Caption()) m_picture.Caption()->GetText(&bsText);
    spBag->SetString("Caption", bsText.m_str != nullptr ? bsText.m_str : L"");
    // Holds the second line's hidden flag, not its text; TRUE also when the layout has no such
    // line.
    spBag->SetBool("Caption1", IsHiddenElement(m_spCaption1));
    *ppCaptions = spBag.Detach();
    return S_OK;
}

// Takes a bag as GetCaptions fills it. Without a text in the bag the caption is emptied, yet still
// shown.
HRESULT CCFWindowPreview::SetCaptions(IJMData* pCaptions) {
    if (pCaptions == nullptr) return E_INVALIDARG;
    CJMBSTR bsText;
    pCaptions->GetString("Caption", &bsText);
    if (IZKElement* const pCaption = m_picture.Caption()) {
        pCaption->SetText(bsText.m_str != nullptr ? bsText.m_str : L"");
        pCaption->SetHidden(FALSE);
    }
    BOOL bHidden = FALSE;
    pCaptions->GetBool("Caption1", &bHidden);
    if (m_spCaption1) m_spCaption1->SetHidden(bHidden);
    return S_OK;
}

HRESULT CCFWindowPreview::GetResolutionText(BSTR* pbsText) {
    if (pbsText == nullptr) return E_INVALIDARG;
    *pbsText = nullptr;
    return m_spResolution ? m_spResolution->GetText(pbsText) : E_FAIL;
}

HRESULT CCFWindowPreview::SetResolutionText(LPCWSTR pszText) {
    if (!m_spResolution) return E_FAIL;
    m_spResolution->SetText(pszText != nullptr ? pszText : L"");
    m_spResolution->SetHidden(FALSE);
    return S_OK;
}

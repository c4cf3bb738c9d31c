/*
 * Shows one slide picture from a folder with its number beside it and reports when the user picks
 * it. SetFolder and SetIndex may come in either order, but after Create, which draws nothing
 * itself: each stores its value and runs UpdateThumbnail, which loads nothing until both values
 * are there. UpdateThumbnail builds a texture from the file, lets FitThumbnail size the elements
 * around it and hands it to the picture element. Selection is a separate path, where m_bSelected
 * and the element's face are kept in step and only a click raises the event.
 */
#include "documents/views/CFPptThumbnail.h"

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "tessel/Tessel.h"
#include "win/FileApi.h"
#include "zk/HostObjects.h"
#include "zk/ZKLayoutPanel.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kLayout = L"CFPptShareViewCtrl.xml|CFPpthumbnail";
constexpr LPCWSTR kThumbnail = L"Thumbnail";
constexpr LPCWSTR kIndexStatic = L"IndexStatic";
constexpr LPCWSTR kInternalPanel = L"InternalPanel";
constexpr LPCWSTR kLogTag = L"Calyx|CFSharePPT";
// The room around the picture inside its check button.
constexpr LONG kPictureFrame = 8;
constexpr int kResizeQuality = 4;

// Looks the name up in its directory without opening the file, so a folder of that name counts as
// well.
bool FileExists(const CJMStringW& strPath) {
    WIN32_FIND_DATAW data{};
    const HANDLE hFind = FindFirstFileW(strPath.GetString(), &data);
    if (hFind == INVALID_HANDLE_VALUE || hFind == nullptr) return false;
    FindClose(hFind);
    return true;
}

// A null element counts as width 0, so FitThumbnail can subtract widths without checking each
// child.
LONG WidthOf(IZKElement* pElement) {
    SIZE size{};
    if (pElement != nullptr) pElement->GetSize(&size);
    return size.cx;
}

}  // namespace

CCFPptThumbnail::~CCFPptThumbnail() { m_listenerHelper.RemoveAllListeners(); }

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::Create(IZKElement* pParent, DWORD) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) return E_FAIL;
    m_spThumbnail = GetElementFromChild(kThumbnail);
    m_spIndexStatic = GetElementFromChild(kIndexStatic);
    if (!m_spThumbnail || !m_spIndexStatic) return E_FAIL;
    // Keeps a repeated Create from leaving the click handler registered twice.
    m_listenerHelper.RemoveAllListeners();
    m_listenerHelper.AddParamEventListener(m_spThumbnail, ZKEvent_CheckChanged, &CCFPptThumbnail::OnThumbnailClick);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::SetFolder(BSTR bsFolder) {
    const CJMStringW strFolder(bsFolder != nullptr ? bsFolder : L"");
    // An unchanged folder does no work, so a repeat call neither reloads the picture nor retries a
    // load that failed.
    if (strFolder == m_strFolder) return S_OK;
    m_strFolder = strFolder;
    return UpdateThumbnail();
}

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::GetIndex(INT* pnIndex) {
    if (pnIndex == nullptr) return E_INVALIDARG;
    *pnIndex = m_nIndex;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::SetIndex(INT nIndex) {
    if (nIndex == m_nIndex) return S_OK;
    m_nIndex = nIndex;
    return UpdateThumbnail();
}

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::GetSelected(BOOL* pbSelected) {
    if (pbSelected == nullptr) return E_INVALIDARG;
    *pbSelected = m_bSelected;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFPptThumbnail::SetSelected(BOOL bSelected) {
    // Any non-zero value becomes 1, because it is compared with m_bSelected and also used as the
    // face number: 5 counts as already selected when m_bSelected is TRUE.
    bSelected = bSelected != FALSE ? TRUE : FALSE;
    if (bSelected == m_bSelected) return S_OK;
    m_bSelected = bSelected;
    if (m_spThumbnail) m_spThumbnail->SetFace(bSelected);
    return S_OK;
}

HRESULT CCFPptThumbnail::OnThumbnailClick(IJMData*) {
    if (!m_spThumbnail) return S_OK;
    if (m_bSelected) {
        // The click may have switched the face off, so it is put back to 1; no second event is
        // raised.
        m_spThumbnail->SetFace(1);
        return S_OK;
    }
    INT nFace = 0;
    m_spThumbnail->GetFace(&nFace);
    if (nFace != 1) return S_OK;
    m_bSelected = TRUE;
    RaiseEvent(kPptThumbnailEvt_Selected, nullptr);
    return S_OK;
}

HRESULT CCFPptThumbnail::UpdateThumbnail() {
    // Index 0 stands for no slide yet. S_FALSE tells this waiting state from a real failure, and
    // FitThumbnail relies on the child check made here.
    if (m_nIndex == 0 || m_strFolder.IsEmpty() || !m_spThumbnail || !m_spIndexStatic) return S_FALSE;
    CJMStringW strFile;
    strFile.Format(L"%d.JPG", m_nIndex);
    // No separator is added, so the folder must end with one: "C:\Deck\" and index 3 give
    // "C:\Deck\3.JPG".
    const CJMStringW strPath = m_strFolder + strFile;
    if (!FileExists(strPath)) {
        FOLIO_AVLOG(2, kLogTag, L"CCFPptThumbnail::UpdateThumbnail file not exist:%s", strPath.GetString());
        return E_FAIL;
    }
    // This image object serves only to read the picture's size; the texture is loaded from the
    // file separately.
    CJMComPtr<ImageObj> spImage;
    SIZE picture{};
    if (!Util::Core::CreateObject(com::IidOf<ImageObj>(), com::IidOf<ImageObj>(), spImage.ppv()) || !spImage ||
        FAILED(spImage->LoadFromFile(strPath.GetString())) || FAILED(spImage->GetSize(&picture)))
        return E_FAIL;
    HGTEXTURE hTexture = Util::ZK::CreateTextureFromFile(strPath.GetString(), TRUE, TRUE);
    if (hTexture == nullptr) return E_FAIL;
    const SIZE fitted = FitThumbnail(picture);
    if ((fitted.cx != picture.cx || fitted.cy != picture.cy) && fitted.cx > 0 && fitted.cy > 0) {
        if (HGTEXTURE hResized = Tessel::ResizeTexture(hTexture, fitted.cx, fitted.cy, kResizeQuality)) {
            // Resizing yields a second texture, so the first is deleted here. If resizing fails,
            // the full-size texture stays in use.
            Tessel::DeleteTexture(hTexture);
            hTexture = hResized;
        }
    }
    CJMComPtr<IZKTextureSupporter> spPicture = com::QueryTo<IZKTextureSupporter>(m_spThumbnail.p());
    if (!spPicture || FAILED(spPicture->SetTexture(hTexture))) {
        // Until SetTexture succeeds the texture belongs to this method, which must delete it on
        // failure.
        Tessel::DeleteTexture(hTexture);
        return E_FAIL;
    }
    if (CJMComPtr<IZKLayoutPanel> spPanel = com::QueryTo<IZKLayoutPanel>(m_spThumbnail.p())) spPanel->Update(0);
    CJMStringW strIndex;
    strIndex.Format(L"%d", m_nIndex);
    m_spIndexStatic->SetText(strIndex.GetString());
    return S_OK;
}

// With a panel 200 wide and a number 32 wide, the picture gets a square of 200 - 32 - 8 = 160 to
// fit into. When no room is left or the fit fails, the picture's own size comes back and no
// element is resized.
SIZE CCFPptThumbnail::FitThumbnail(SIZE picture) {
    CJMComPtr<IZKElement> spPanel = GetElementFromChild(kInternalPanel);
    const LONG nPanelWidth = WidthOf(spPanel);
    const LONG nSide = nPanelWidth - WidthOf(m_spIndexStatic) - kPictureFrame;
    SIZE fitted{nSide, nSide};
    if (nSide <= 0 || !ConfUtil::Misc::FitSizeToRatio(fitted, picture.cx, picture.cy)) return picture;
    m_spThumbnail->SetSize(fitted.cx + kPictureFrame, fitted.cy + kPictureFrame);
    RECT margins{};
    if (spPanel) {
        spPanel->SetSize(nPanelWidth, fitted.cy + kPictureFrame);
        spPanel->GetMargins(&margins);
    }
    // The control's own element must also hold the panel's margins: a panel of 200 by 128 with
    // margins of 4 on each side needs 208 by 136.
    if (IZKElement* pOwn = GetOwnElement())
        pOwn->SetSize(nPanelWidth + margins.left + margins.right,
                      fitted.cy + kPictureFrame + margins.top + margins.bottom);
    return fitted;
}

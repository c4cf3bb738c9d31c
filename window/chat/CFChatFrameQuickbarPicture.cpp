/*
 * Lets the user pick an image file and puts it into the chat input edit once it has passed the
 * configured limits. OnButtonEvent drives the whole path: file dialog, file status, image format,
 * limits, pixel size, then one verdict. CheckPicture makes that verdict from plain numbers, and
 * RefusalText turns a refusal into the tip shown in the chat frame. The limits are read on each
 * click and handed to both, so the tip names the same limit that refused the picture.
 */
#include <memory>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/AppLock.h"
#include "hearth/FileStatus.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "vovido/FileDialog.h"
#include "window/chat/CFChatFrameQuickbarBtn.h"
#include "window/chat/CxJMFile.h"
#include "zk/HostObjects.h"
#include "zk/NubDecoder.h"

namespace {

constexpr DWORD kImageDialogFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr LPCWSTR kImageFilter = L"Image Files (*.jpg;*.jpeg;*.gif;*.png;*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp||";

// The user's image file; empty when none was chosen.
CJMStringW ChooseImageFile(HWND hOwner, LPCWSTR pszPath, int nMode) {
    CJMFileDialog dialog(TRUE, nullptr, pszPath, nullptr, kImageDialogFlags, kImageFilter, hOwner, nMode, nullptr);
    if (dialog.DoModal() != 1) return CJMStringW();
    return dialog.GetPathName();
}

// Writes only when the key is read, so a missing bag or key leaves the value that PictureLimits
// started with.
void ReadLimit(IJMData* pData, LPCSTR key, DWORD& dwLimit) {
    DWORD dwValue = 0;
    if (pData != nullptr && SUCCEEDED(pData->GetDWord(key, &dwValue))) dwLimit = dwValue;
}

}  // namespace

// The first failing check decides, so a GIF above both byte limits is reported as Oversize. A size
// equal to a limit passes: with dwMaxSize 1048576, a file of 1048576 bytes goes on and one of
// 1048577 is refused. A byte limit of 0 does not switch its check off, unlike the pixel limits.
PictureVerdict CheckPicture(const PictureLimits& limits, ULONGLONG u64Size, bool bGif, DWORD dwWidth,
                            DWORD dwHeight) {
    if (u64Size > limits.dwMaxSize) return PictureVerdict::Oversize;
    if (bGif && u64Size > limits.dwMaxGifSize) return PictureVerdict::GifOversize;
    // A pixel limit of 0 is none; a picture of unknown size is no picture the edit can show.
    if (dwWidth == 0 || dwHeight == 0) return PictureVerdict::PixelOverlimit;
    if (limits.dwMaxWidth != 0 && dwWidth > limits.dwMaxWidth) return PictureVerdict::PixelOverlimit;
    if (limits.dwMaxHeight != 0 && dwHeight > limits.dwMaxHeight) return PictureVerdict::PixelOverlimit;
    return PictureVerdict::Pass;
}

PictureLimits ReadPictureLimits() {
    PictureLimits limits;
    DWORD dwConfigId = CCFChatFrameQuickbarPictureBtn::kConfigId;
    CJMComPtr<IJMData> spConfig;
    if (SUCCEEDED(GetCSCConfigData(dwConfigId, &spConfig)) && spConfig) {
        ReadLimit(spConfig, "nMaxPicSize", limits.dwMaxSize);
        ReadLimit(spConfig, "nMaxGifSize", limits.dwMaxGifSize);
        ReadLimit(spConfig, "nMaxPicWidth", limits.dwMaxWidth);
        ReadLimit(spConfig, "nMaxPicHeight", limits.dwMaxHeight);
    }
    return limits;
}

// Both sizes are zeroed before the file is touched, so a file that gives no stub or no decoder
// leaves 0 x 0. CheckPicture refuses that, which is why OnButtonEvent can ignore the result here.
// Null pointers are refused before anything is written.
BOOL CCFChatFrameQuickbarPictureBtn::GetImageSize(const CJMStringW& strPath, DWORD* pdwWidth, DWORD* pdwHeight) {
    if (pdwWidth == nullptr || pdwHeight == nullptr) return FALSE;
    *pdwWidth = 0;
    *pdwHeight = 0;
    NubStub* pStub = nubCreateStub(hearth::WideToUtf8(strPath.str()).c_str());
    if (pStub == nullptr) return FALSE;
    auto spContext = std::make_unique<NubDecoderContext>();
    if (!nubCreateDecoder(spContext.get())) {
        // The context does not have the stub yet, so it has to be deleted here.
        nubDeleteStub(pStub);
        return FALSE;
    }
    spContext->pStub = pStub;
    nubReadImageInfo(spContext.get());
    *pdwWidth = spContext->dwWidth;
    *pdwHeight = spContext->dwHeight;
    nubDeleteStub(pStub);
    nubDestroyDecoder(spContext.get());
    return TRUE;
}

// The limits are kept in bytes, and the shift by 20 gives whole mebibytes rounded down: 5242880
// shows as 5, 1572864 as 1. Pass has no text and gives an empty string.
CJMStringW CCFChatFrameQuickbarPictureBtn::RefusalText(PictureVerdict verdict, const PictureLimits& limits) {
    CFmtString fmt;
    switch (verdict) {
        case PictureVerdict::Oversize:
            fmt.PropertyDWord(L"SIZE", limits.dwMaxSize >> 20, L"%lu");
            return fmt.DoFormat(LoadPluginString(L"Folio_ChatFrame_Picture_OversizePrecheck").GetString());
        case PictureVerdict::GifOversize:
            fmt.PropertyDWord(L"SIZE", limits.dwMaxGifSize >> 20, L"%lu");
            return fmt.DoFormat(LoadPluginString(L"Folio_ChatFrame_Gif_OversizePrecheck").GetString());
        case PictureVerdict::PixelOverlimit:
            return fmt.DoFormat(LoadPluginString(L"Folio_ChatFrame_Pixel_OverlimitPrecheck").GetString());
        case PictureVerdict::Pass: break;
    }
    return CJMStringW();
}

HRESULT CCFChatFrameQuickbarPictureBtn::OnButtonEvent(IJMData*) {
    Util::Core::SendReport(L"0x8003416");
    Util::Core::SendReport(L"0X80037DA");
    CJMComPtr<IUnknown> spEdit = InputEdit();
    if (!spEdit) return S_OK;
    const CJMStringW strChosen = ChooseImageFile(OwnWindow(), L"", 1);
    // The dialog is modal, and the application can be locked while it is open, so the lock is
    // checked after it closes. A cancelled dialog takes the same way out and puts the focus back
    // in the edit.
    if (strChosen.IsEmpty() || Util::Misc::IsAppLocked()) {
        FocusEdit(spEdit);
        return S_OK;
    }
    // The dialog gives a plain path of the machine; the status call, the file, the decoder and the
    // inserted picture all use this prefixed form.
    const CJMStringW strPath = CJMStringW(L"OSRoot:") + strChosen;
    FS::FileStatus status;
    if (!FS::GetStatus(strPath, &status)) return S_OK;
    CxJMFile file(strPath.GetString(), kJMFileRead);
    // The opened file is what gets examined here, not the extension of the chosen name; the answer
    // decides whether the GIF limit applies.
    const DWORD dwFormat = CxImageHelper::FindFormat(&file);
    const PictureLimits limits = ReadPictureLimits();
    DWORD dwWidth = 0, dwHeight = 0;
    GetImageSize(strPath, &dwWidth, &dwHeight);
    const PictureVerdict verdict = CheckPicture(limits, status.u64Size, dwFormat == kImageFormatGif, dwWidth, dwHeight);
    if (verdict != PictureVerdict::Pass) {
        CJMBSTR bsText(RefusalText(verdict, limits).GetString());
        m_pChatFrameCtrl->AddTipMsg(2, bsText, 0);
        return S_OK;
    }
    YKPicInfo info{};
    info.dwMask = kPicMaskFile;
    info.strPath = strPath;
    info.dwPathValue = 1;
    info.dwPicKind = 0;
    // The edit is held as a plain IUnknown, so the picture goes in only if it offers the insert
    // interface.
    if (CJMComPtr<IYKChatInputEditInsert> spInsert = com::QueryTo<IYKChatInputEditInsert>(spEdit.p()))
        spInsert->InsertPicInfo(&info, 0, 0);
    Util::Core::SendReport(L"0x8003417");
    FocusEdit(spEdit);
    return S_OK;
}

// Saving the whiteboard's picture: the canvas draws it over white, it is copied into a bitmap
// and the image library writes it in the format of the chosen file's extension.
#include <cwctype>

#include "base/CoreUtil.h"
#include "documents/whiteboard/WhiteBoardWrapper.h"
#include "hearth/DataUtil.h"
#include "pictor/Pictor.h"
#include "vovido/FileDialog.h"
#include "win/Gdi.h"
#include "win/Time.h"
#include "win/WinUser.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKObject.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kSaveReport = L"0X8004D4E";
constexpr LPCWSTR kFilterId = L"WBoard_SaveAs_FileFilter";
constexpr LPCWSTR kDefaultNameId = L"WBoard_SaveAs_DefaultFileName";
constexpr LPCWSTR kSavedPathPrefix = L"OSRoot:";
// OFN_OVERWRITEPROMPT has the dialog itself ask before an existing file is chosen, so SavePicture
// writes to the path without asking again. OFN_NOCHANGEDIR keeps browsing from changing the
// process's current directory.
constexpr DWORD kSaveDialogFlags =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_EXPLORER | OFN_ENABLESIZING;
constexpr DWORD kWhiteBkg = 0xFFFFFFFF;
constexpr INT kDialogOk = 1;

// The image library's format of the file's extension, without regard to case; BMP for any
// other.
DWORD FormatOfPath(const CJMStringW& strPath) {
    std::wstring path = strPath.GetString();
    const std::size_t dot = path.find_last_of(L'.');
    const std::size_t slash = path.find_last_of(L"\\/");
    // A dot counts only after the last separator. In "C:\a.b\pic" the dot is at 4 and the slash at
    // 6, so the extension is empty and BMP is chosen; "pic.PNG" gives "PNG", which is lowered
    // below to match.
    std::wstring ext = dot == std::wstring::npos || (slash != std::wstring::npos && slash > dot) ? L"" : path.substr(dot + 1);
    for (wchar_t& c : ext) c = static_cast<wchar_t>(std::towlower(c));
    if (ext == L"gif") return CXIMAGE_FORMAT_GIF;
    if (ext == L"jpeg" || ext == L"jpg") return CXIMAGE_FORMAT_JPG;
    if (ext == L"png") return CXIMAGE_FORMAT_PNG;
    return CXIMAGE_FORMAT_BMP;
}

// The canvas's picture over white, with the caller's reference on the texture object.
CJMComPtr<IZKTexture> PictureOf(IWhiteBoardCanvas* pCanvas) {
    CJMComPtr<IZKBkgDraw> spBkg;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (pCanvas == nullptr || !spBag ||
        FAILED(Util::ZK::CreateObject(com::IidOf<IZKBkgDraw>(), com::IidOf<IZKBkgDraw>(), spBkg.ppv())) || !spBkg)
        return nullptr;
    spBkg->SetColor(kWhiteBkg);
    spBag->SetPtr(kWBoardKey_BkgDraw, spBkg);
    // The bag carries data both ways: the background goes in under one key and the canvas answers
    // with the texture under another. The result of Notify is not looked at, because a refusal
    // shows as a missing texture below.
    pCanvas->Notify(WBoardNotify_GetTexture, spBag);
    CJMComPtr<IUnknown> spPicture;
    if (FAILED(spBag->GetPtr(kWBoardKey_Texture, &spPicture)) || !spPicture) return nullptr;
    return com::QueryTo<IZKTexture>(spPicture.p());
}

// A screen-compatible bitmap of the texture, drawn through a canvas; null when any step fails.
HBITMAP BitmapOf(HGTEXTURE hTexture) {
    SIZE size{};
    if (hTexture == nullptr || !Tessel::GetTextureSize(hTexture, &size) || size.cx <= 0 || size.cy <= 0) return nullptr;
    int nPitch = 0;
    // The returned bits are not read here; the call only has to succeed. From here on each path
    // runs down to UnlockTextureBits, so an early return added in between would leave the texture
    // locked.
    if (Tessel::LockTextureBits(hTexture, &nPitch) == nullptr) return nullptr;
    HBITMAP hBitmap = nullptr;
    if (HGCANVAS hCanvas = Tessel::CreateCanvas(size.cx, size.cy, 0)) {
        Tessel::DrawTexture(hCanvas, hTexture, nullptr, nullptr, 0);
        HDC hdcScreen = GetDC(nullptr);
        HDC hdcMem = CreateCompatibleDC(hdcScreen);
        // Made from the screen DC and not from hdcMem: a new memory DC holds a 1x1 monochrome
        // bitmap, and a bitmap compatible with it would be monochrome too.
        hBitmap = CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
        if (hdcMem != nullptr && hBitmap != nullptr) {
            HGDIOBJ hOld = SelectObject(hdcMem, hBitmap);
            if (!BitBlt(hdcMem, 0, 0, size.cx, size.cy, Tessel::GetCanvasHandle(hCanvas), 0, 0, SRCCOPY | CAPTUREBLT)) {
                // GDI does not delete a bitmap that is still selected into a DC, so the old object
                // goes back in first.
                SelectObject(hdcMem, hOld);
                DeleteObject(hBitmap);
                hBitmap = nullptr;
            } else {
                // Deselected before the DC goes, so that the caller gets a bitmap it can use and
                // must free with DeleteObject.
                SelectObject(hdcMem, hOld);
            }
        }
        if (hdcMem != nullptr) DeleteDC(hdcMem);
        if (hdcScreen != nullptr) ReleaseDC(nullptr, hdcScreen);
        Tessel::DeleteCanvas(hCanvas);
    }
    Tessel::UnlockTextureBits(hTexture);
    return hBitmap;
}

// Gives null when the view is no frame or has no owner window; the dialog is then created with a
// null parent.
HWND WindowOf(IZKElement* pView) {
    HWND hWnd = nullptr;
    CJMComPtr<IZKFrame> spFrame = com::QueryTo<IZKFrame>(pView);
    CJMComPtr<IZKWin> spWin;
    if (spFrame && SUCCEEDED(spFrame->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    return hWnd;
}

CJMStringW DefaultFileName() {
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    const ULONGLONG u100ns = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    // FILETIME counts 100 ns units from 1601. The subtracted constant is the span from 1601 to
    // 1970 in those units, and 10000000 of them make a second, so 116444736010000000 becomes 1.
    const __time32_t t = static_cast<__time32_t>((u100ns - 116444736000000000ull) / 10000000ull);
    struct tm local {};
    CJMStringW strDate, strTime;
    // tm_year counts from 1900 and tm_mon from 0, so month 2 prints as "03". If the conversion
    // fails both strings stay empty and the name is the plugin string alone.
    if (_localtime32_s(&local, &t) == 0) {
        strDate.Format(L"%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        strTime.Format(L"%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec);
    }
    CJMStringW strName;
    strName.Format(L"%s%s%s", LoadPluginString(kDefaultNameId).GetString(), strDate.GetString(),
                   strTime.GetString());
    return strName;
}

}  // namespace

void CWhiteBoardWrapper::SavePicture() {
    // The view and the canvas may go while the dialog is open.
    CJMComPtr<IZKElement> spView = m_spView;
    CJMComPtr<IWhiteBoardCanvas> spCanvas = m_spCanvas;
    // The local references are taken before this call, so they hold even if its handling drops the
    // members. The picture is asked for afterwards and therefore shows the canvas as the exit
    // notification leaves it.
    Send(WBoardNotify_Exit, nullptr);
    HBITMAP hBitmap = nullptr;
    if (CJMComPtr<IZKTexture> spPicture = PictureOf(spCanvas)) {
        HGTEXTURE hTexture = nullptr;
        // Drawn before the dialog opens, so changes to the board while the user picks a name do
        // not reach the file. On failure hBitmap stays null, and the dialog opens but nothing is
        // written.
        if (SUCCEEDED(spPicture->GetHandle(&hTexture))) hBitmap = BitmapOf(hTexture);
    }
    const CJMStringW strFilter = LoadPluginString(kFilterId);
    const CJMStringW strName = DefaultFileName();
    CJMFileDialog dialog(FALSE, nullptr, strName.GetString(), nullptr, kSaveDialogFlags, strFilter.GetString(),
                         WindowOf(spView), 0, nullptr);
    if (dialog.DoModal() == kDialogOk) {
        const CJMStringW strPath = dialog.GetPathName();
        const DWORD dwFormat = FormatOfPath(strPath);
        CxImage image;
        bool bSaved = hBitmap != nullptr && image.CreateFromHBITMAP(hBitmap);
        if (bSaved) {
            if (dwFormat == CXIMAGE_FORMAT_GIF) {
                image.SetFrame(0);
                // GIF stores at most 256 colours, so a colour picture is brought down to 8 bits
                // per pixel before encoding.
                if (!image.IsGrayScale()) image.DecreaseBpp(8);
            } else {
                // These two settings matter for JPEG; PNG and BMP merely share the branch.
                image.SetJpegQuality(100);
                image.SetJpegSampling(1, 1);
            }
            bSaved = image.Save(strPath.GetString(), dwFormat);
        }
        if (bSaved) {
            CJMComPtr<IJMData> spBag = Util::Data::NewData();
            if (spBag) {
                CJMStringW strFile = kSavedPathPrefix;
                strFile += strPath;
                spBag->SetString("bsFileName", strFile.GetString());
            }
            // Fired only after the file is written. The path goes out with its prefix, as in
            // "OSRoot:C:\pics\a.png"; if no bag could be made the event still goes out, with a
            // null one.
            if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(spView.p()))
                spEvents->FireEvent(kWBoardViewEvt_Saved, spBag);
        }
    }
    // The bitmap belongs to this method from BitmapOf on and is freed here whether the user saved
    // or cancelled. The report below is likewise sent in both cases.
    if (hBitmap != nullptr) DeleteObject(hBitmap);
    Util::Core::SendReport(kSaveReport);
}

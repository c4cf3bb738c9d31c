// The chat's pictures: zoom marks, upload progress, download results and the viewer.
#include <vector>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/EncodeUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "vovido/MessageBox.h"
#include "win/Keyboard.h"
#include "window/chat/CFChatFrameCtrl.h"

namespace {

// The two zoom-mark pictures that InitPictrueZoom puts into its bag as resource paths; the host's
// edit gets only these strings.
constexpr LPCWSTR kZoomMask = L"sysres:ChatFrame\\AIOZoomMask.png";
constexpr LPCWSTR kZoomMaskHover = L"sysres:ChatFrame\\AIOZoomMask_hover.png";
// GetPictureNamesFrom searches for this text in each path to keep the host's own pictures off the
// viewer's list.
constexpr LPCWSTR kOwnResources = L"sysres:Misc";
// The record mask for the one picture being opened. 0x405 sets bits 0, 2 and 10, while the list
// mask below sets all of the low twelve.
constexpr DWORD kMaskOnePicture = 0x405;
constexpr DWORD kMaskAllPictures = 0xFFF;
// The image status OnPicInfo passes on when the bag holds no "cImageStatus".
constexpr BYTE kStatusPreset = 8;
constexpr DWORD kMaxPath = 260;

// Reads the mouse position out of the message's two unsigned fields. The step through INT keeps
// the sign, so 0xFFFFFFFF becomes -1 and not a huge positive coordinate.
POINT PointOf(const tagZKMessage* pMsg) {
    return POINT{static_cast<LONG>(static_cast<INT>(pMsg->dwKeyCode)), static_cast<LONG>(static_cast<INT>(pMsg->dwParam2))};
}

// The result of the read is dropped, so a caller cannot tell a failed read from an empty value;
// use it only for optional keys.
CJMStringW BagString(IJMData* pBag, LPCSTR key) {
    CJMStringW str;
    Util::Data::GetJMDataStr(pBag, key, str);
    return str;
}

// The picture record of an embedded object: FALSE when it is no picture, the fill fails or
// the path is empty.
BOOL RichOleObjToYKPicObjInfo(IUnknown* pObj, YKPicObjInfo& info, DWORD dwMask) {
    CJMComPtr<IYKRichPicObj> spPic = com::QueryTo<IYKRichPicObj>(pObj);
    // The mask is part of the record handed to FillPicInfo, so it has to be set before that call.
    info.dwMask = dwMask;
    if (!spPic || FAILED(spPic->FillPicInfo(&info))) return FALSE;
    return info.strFilePath.IsEmpty() ? FALSE : TRUE;
}

// The paths of the edit's pictures, but those of the host's own resources.
BOOL GetPictureNamesFrom(IUnknown* pEdit, std::vector<CJMStringW>& files) {
    CJMComPtr<IYKChatRichEditEx> spEx = com::QueryTo<IYKChatRichEditEx>(pEdit);
    // An edit without the Ex interface is no failure: the list stays empty and the viewer can
    // still open the clicked picture. Only a failed object count returns FALSE.
    if (!spEx) return TRUE;
    DWORD dwCount = 0;
    if (FAILED(spEx->GetOleObjCount(&dwCount))) return FALSE;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IUnknown> spObj;
        // An object that cannot be fetched, is no picture or has no path is skipped, so one bad
        // entry does not cost the whole list. The list can therefore be shorter than dwCount, and
        // its indexes are not object indexes.
        if (FAILED(spEx->GetOleObj(i, &spObj)) || !spObj) continue;
        CJMComPtr<IYKRichPicObj> spPic = com::QueryTo<IYKRichPicObj>(spObj.p());
        YKPicObjInfo info;
        info.dwMask = kMaskAllPictures;
        if (!spPic || FAILED(spPic->FillPicInfo(&info)) || info.strFilePath.IsEmpty()) continue;
        // Find gives a position, so 0 is a hit too: "sysres:Misc\\a.png" matches at 0 and is left
        // out. A match further into the path counts as well.
        if (info.strFilePath.Find(kOwnResources) >= 0) continue;
        files.push_back(info.strFilePath);
    }
    return TRUE;
}

// Packs what the viewer needs besides the path into a new bag, or returns null when no bag can be
// made. The caller adds "g_strArray" afterwards, because only it owns the list of files.
CJMComPtr<IJMData> GeneratePictureViewExternalData(const YKPicObjInfo& info) {
    CJMComPtr<IJMData> spData;
    if (!CreateCoreData(spData) || !spData) return nullptr;
    CJMStringW strId, strTip, strExt;
    // Extra data is optional. Without it the id, tip and extension strings stay empty, but their
    // keys are still written, so the bag has the same keys for every picture.
    if (info.spExtData) {
        strId = BagString(info.spExtData, "bsID");
        strTip = BagString(info.spExtData, "strTip");
        CJMComPtr<IJMBuffer> spExt;
        // "bufExt" is raw bytes, so it is turned into text before it goes under the string key
        // "Ext".
        if (SUCCEEDED(info.spExtData->GetBuffer("bufExt", &spExt)) && spExt)
            strExt = Util::Encode::Encode16(spExt->GetData(), spExt->GetSize());
    }
    spData->SetString("bsID", strId.GetString());
    spData->SetString("strTip", strTip.GetString());
    spData->SetString("Ext", strExt.GetString());
    spData->SetBool("isstoreface", info.dwPicKind == kPicKindStoredFace ? TRUE : FALSE);
    // This key holds a number, always 0 here, in spite of the "str" in its name.
    spData->SetDWord("strUIN", 0);
    spData->SetString("g_strOpenpic", info.strFilePath.GetString());
    return spData;
}

}  // namespace

// Hands the zoom settings to an edit: 0 on success, 1 on any failure. FAILED() does not catch 1,
// so callers have to compare the result with 0. The work stops at the first setting that cannot be
// stored, before the edit is touched.
HRESULT CCFChatFrameCtrl::InitPictrueZoom(IUnknown* pEdit, DWORD dwMode) {
    const std::wstring tag = LogTag();
    if (pEdit == nullptr) {
        FOLIO_AVLOG(3, tag.c_str(), L"Parameter Error.");
        return 1;
    }
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) {
        FOLIO_AVLOG(3, tag.c_str(), L"Util::Data::CreateJMData(&pData) Faild.");
        return 1;
    }
    if (FAILED(spData->SetString("strPicZoomMask", kZoomMask))) {
        FOLIO_AVLOG(3, tag.c_str(), L"pData->SetStrEx(CFMiscParam::strPicZoomMask, AIOZoomMask.png). Faild.");
        return 1;
    }
    if (FAILED(spData->SetString("strPicZoomMaskHover", kZoomMaskHover))) {
        FOLIO_AVLOG(3, tag.c_str(), L"pData->SetStrEx(CFMiscParam::strPicZoomMaskHover, AIOZoomMask_hover.png). Faild.");
        return 1;
    }
    if (FAILED(spData->SetDWord("strPicZoomMode", dwMode))) {
        FOLIO_AVLOG(3, tag.c_str(),
                    L"pData->SetDWordEx(CFMiscParam::strPicZoomMode, CFPicZoomInfo::CF_PicZoomMode_ShowMsgRichEdit). Faild.");
        return 1;
    }
    // An edit with neither interface leaves hr at S_OK, so the method then returns 0 without
    // having set anything.
    HRESULT hr = S_OK;
    // The Ex interface is tried first and the plain one only when it is absent, the same order as
    // in ObjectFromPoint.
    if (CJMComPtr<IYKChatRichEditEx> spEx = com::QueryTo<IYKChatRichEditEx>(pEdit))
        hr = spEx->SetPicZoomInfo(spData);
    else if (CJMComPtr<IYKChatRichEdit> spEdit = com::QueryTo<IYKChatRichEdit>(pEdit))
        hr = spEdit->SetPicZoomInfo(spData);
    if (FAILED(hr)) {
        FOLIO_AVLOG(3, tag.c_str(), L"m_pShowEdit->SetPicZoomInfo(pData) Failed.");
        return 1;
    }
    return 0;
}

// Passes one progress step to the picture with the given GUID. The nested "iExtraInfoData" bag
// must hold all four values; if one is missing the call returns E_FAIL and no picture is updated.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::OnPicUploadProgress(IJMData* pData) {
    if (!m_pShowEdit || pData == nullptr) return E_FAIL;
    CJMComPtr<IJMData> spExtra;
    GUID guidPic = GUID_NULL;
    BOOL bShowBar = FALSE, bComplete = FALSE;
    DWORD dwPercent = 0;
    if (FAILED(pData->GetData("iExtraInfoData", &spExtra)) || !spExtra ||
        FAILED(spExtra->GetGUID("guidPic", &guidPic)) || FAILED(spExtra->GetBool("bIsShowProgressBar", &bShowBar)) ||
        FAILED(spExtra->GetBool("bIsUploadComplete", &bComplete)) || FAILED(spExtra->GetDWord("uPrecent", &dwPercent)))
        return E_FAIL;
    // The picture may no longer be in the edit. That counts as success, so a late progress report
    // for it is ignored.
    if (CJMComPtr<IYKRichPicObj> spPic = Util::ChatRichEdit::GetGuidPicObj(m_pShowEdit, guidPic))
        spPic->UpdateUploadState(dwPercent, bShowBar, bComplete);
    return S_OK;
}

// Tells the show edit how a picture's download ended. Unlike in OnPicUploadProgress, no key is
// required: the reads are unchecked, and a missing bag or edit gives S_FALSE, which is not a
// failure code.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::OnPicInfo(IJMData* pData) {
    if (pData == nullptr || !m_pShowEdit) return S_FALSE;
    GUID guidPic = GUID_NULL;
    // These presets stand for keys the bag lacks: success, original picture, no face store.
    // bSuccess and the error text are only logged here, but UpdatePic gets the whole bag as well.
    BOOL bSuccess = 1, bIsOriginal = 1, bFaceStore = 0;
    BYTE cStatus = kStatusPreset;
    pData->GetGUID("guidPic", &guidPic);
    pData->GetBool("bSuccess", &bSuccess);
    const CJMStringW strError = BagString(pData, "strPicError");
    pData->GetBool("bIsOriginal", &bIsOriginal);
    const CJMStringW strPath = BagString(pData, "strPicPath");
    pData->GetByte("cImageStatus", &cStatus);
    const CJMStringW strFailed = BagString(pData, "bsFailedPicPath");
    pData->GetBool("bFaceStore", &bFaceStore);
    FOLIO_AVLOG(2, LogTag().c_str(),
                L"Received picture info: bSuccess=%ld, cImageStatus=%ld, bFaceStore=%ld, bIsOriginal=%ld, strPicPath=%s, strPicErr=%s",
                static_cast<INT>(bSuccess), static_cast<INT>(cStatus), static_cast<INT>(bFaceStore),
                static_cast<INT>(bIsOriginal), strPath.GetString(), strError.GetString());
    // The path is passed only for a face-store picture. For others the argument is null, and
    // strPath shows up only in the log.
    m_pShowEdit->UpdatePic(guidPic, bFaceStore ? strPath.GetString() : nullptr, cStatus, strFailed.GetString(),
                           bIsOriginal, pData);
    return S_OK;
}

// The embedded object under a point, or null when the edit has neither interface or reports no
// object there. Both click paths and the viewer path find their picture through this.
CJMComPtr<IUnknown> CCFChatFrameCtrl::ObjectFromPoint(IUnknown* pEdit, POINT pt) {
    CJMComPtr<IUnknown> spObj;
    if (CJMComPtr<IYKChatRichEditEx> spEx = com::QueryTo<IYKChatRichEditEx>(pEdit))
        spEx->GetOleObjFromPoint(pt, &spObj);
    else if (CJMComPtr<IYKChatRichEdit> spEdit = com::QueryTo<IYKChatRichEdit>(pEdit))
        spEdit->GetOleObjFromPoint(pt, &spObj);
    return spObj;
}

// Shared by the double-click handlers of both edits. pszFailText must hold exactly one %x, which
// is filled with 1 or 0 for whether the edit exists and not with its address.
HRESULT CCFChatFrameCtrl::OnPictureDbClick(IUnknown* pEdit, tagZKMessage* pMsg, LPCWSTR pszFailText) {
    if (pMsg == nullptr) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"check pArg=%x Parameter Error.", 0u);
        return E_FAIL;
    }
    if (!OpenPictureViewOfRichEdit(pEdit, PointOf(pMsg))) {
        FOLIO_AVLOG(3, LogTag().c_str(), pszFailText, pEdit != nullptr ? 1u : 0u);
        return E_FAIL;
    }
    return S_OK;
}

// The single click needs a picture object at the point and asks it for a hit test before the
// viewer may open; the double click goes straight to the viewer.
HRESULT CCFChatFrameCtrl::OnPictureClick(IUnknown* pEdit, tagZKMessage* pMsg, LPCWSTR pszFailText) {
    if (pMsg == nullptr) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"check pArg=%x Parameter Error.", 0u);
        return E_FAIL;
    }
    const POINT pt = PointOf(pMsg);
    CJMComPtr<IUnknown> spObj = ObjectFromPoint(pEdit, pt);
    if (!spObj) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"GeneratePictureViewExternalData() Failed.");
        return E_FAIL;
    }
    CJMComPtr<IYKRichPicObj> spPic = com::QueryTo<IYKRichPicObj>(spObj.p());
    if (!spPic) return E_FAIL;
    // bHit starts as FALSE and the result of HitTest is not checked, so a test that fails without
    // writing leads on to the viewer.
    BOOL bHit = FALSE;
    spPic->HitTest(pt, &bHit);
    if (bHit) return S_OK;
    if (!OpenPictureViewOfRichEdit(pEdit, pt)) {
        FOLIO_AVLOG(3, LogTag().c_str(), pszFailText, pEdit != nullptr ? 1u : 0u);
        return E_FAIL;
    }
    return S_OK;
}

// The four handlers from here on differ only in the edit and the log text they pass. None of them
// writes the BOOL, so the message's handled state stays as it came.
HRESULT CCFChatFrameCtrl::OnDbClickToShowRichEdit(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    return OnPictureDbClick(m_pShowEdit, pMsg, L"check OpenPictureViewOfRichEdit ( m_pShowEdit=%x ) Parameter Error.");
}

HRESULT CCFChatFrameCtrl::OnDbClickToInputRichEdit(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    return OnPictureDbClick(m_pInputEdit, pMsg, L"check OpenPictureViewOfRichEdit ( InputEdt=%x ) Parameter Error.");
}

HRESULT CCFChatFrameCtrl::OnLbClickToShowRichEdit(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    return OnPictureClick(m_pShowEdit, pMsg, L"check OpenPictureViewOfRichEdit ( m_pShowEdit=%x ) Parameter Error.");
}

HRESULT CCFChatFrameCtrl::OnLbClickToInputRichEdit(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    return OnPictureClick(m_pInputEdit, pMsg, L"check OpenPictureViewOfRichEdit ( InputEdt=%x ) Parameter Error.");
}

// Opens the viewer for the picture at a point in four steps: find the object, read its record,
// build the bag, collect the edit's other pictures. Failures in these steps are only logged; the
// user sees a message box only from OpenPictureViewer.
BOOL CCFChatFrameCtrl::OpenPictureViewOfRichEdit(IUnknown* pEdit, POINT pt) {
    const std::wstring tag = LogTag();
    if (pEdit == nullptr) {
        FOLIO_AVLOG(3, tag.c_str(), L"check pRichEdit=%x Parameter Error.", 0u);
        return FALSE;
    }
    // The object is looked up again even after OnPictureClick has found it, because this method
    // receives only the point.
    CJMComPtr<IUnknown> spObj = ObjectFromPoint(pEdit, pt);
    if (!spObj) {
        FOLIO_AVLOG(3, tag.c_str(), L"GeneratePictureViewExternalData() Failed.");
        return FALSE;
    }
    YKPicObjInfo info;
    if (!RichOleObjToYKPicObjInfo(spObj, info, kMaskOnePicture)) {
        FOLIO_AVLOG(3, tag.c_str(), L"RichOleObjToYKPicObjInfo() Failed.");
        return FALSE;
    }
    CJMComPtr<IJMData> spData = GeneratePictureViewExternalData(info);
    if (!spData) {
        FOLIO_AVLOG(3, tag.c_str(), L"GeneratePictureViewExternalData() Failed.");
        return FALSE;
    }
    // The bag gets just the address of this local list, not a copy. The list must stay alive and
    // unchanged until OpenPictureViewer returns, and nobody may read "g_strArray" after that.
    std::vector<CJMStringW> files;
    if (!GetPictureNamesFrom(pEdit, files)) {
        FOLIO_AVLOG(3, tag.c_str(), L"GetPictureNamesFrom(const_cast<IYKChatRichEdit*>(pRichEdit),vectfiles) Failed.");
        return FALSE;
    }
    // The list's address goes pointer-wide under the same key.
    if (FAILED(spData->SetUInt64("g_strArray", static_cast<ULONGLONG>(reinterpret_cast<UINT_PTR>(&files))))) {
        FOLIO_AVLOG(3, tag.c_str(),
                    L"lpData->SetDWordEx(ImageViewer::ExtraInofs::g_strArray, (DWORD)&vectfiles) Failed.");
        return FALSE;
    }
    wchar_t szLongPath[kMaxPath] = {};
    const CJMStringW strPure = FS::ConvertToPureFile(info.strFilePath);
    // GetLongPathNameW returns the size it needs when the buffer is too small: a path needing 300
    // characters returns 300, and the buffer is emptied rather than used. A failure returns 0 and
    // passes this test, which is why the buffer is zeroed beforehand.
    if (GetLongPathNameW(strPure.GetString(), szLongPath, kMaxPath) >= kMaxPath) szLongPath[0] = L'\0';
    return OpenPictureViewer(szLongPath, spData);
}

// The format is checked first, so the viewer service is only asked for when the path names a
// picture. A wrong format, a missing service and a failed open all end in the same message box and
// FALSE.
BOOL CCFChatFrameCtrl::OpenPictureViewer(LPCWSTR pszLongPath, IJMData* pData) {
    CJMComPtr<IPicViewerService> spViewer;
    if (Util::Misc::IsPicFormat(pszLongPath) &&
        Util::Core::GetService(com::IidOf<IPicViewerService>(), spViewer.ppv()) && spViewer) {
        CJMBSTR bsPath(pszLongPath);
        if (SUCCEEDED(spViewer->OpenPicViewer(bsPath.m_str, 0, 1, pData))) return TRUE;
    }
    Util::Misc::MessageBoxExW(nullptr, LoadPluginString(L"Image_Open_Error").GetString(),
                              LoadPluginString(L"Image_Open_Error_title").GetString(), MB_ICONERROR, nullptr, nullptr);
    FOLIO_AVLOG(3, LogTag().c_str(), L"OpenPictureViewer(lpszLongPath,IsbAnimationControl(),rectShow,lpData) Failed.");
    return FALSE;
}

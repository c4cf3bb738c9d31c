/*
 * Runs the face button, from the push that shows the host's face panel to the chosen face in the
 * input edit. OnButtonEvent gives the panel the button's rectangle, the push state and a callback
 * bound once in the constructor. The panel answers through OnFacePanelCallback, which first sets
 * the button's look from the mouse and then records and inserts the face, if one was chosen. Both
 * methods keep m_bPushed up to date, and Destroy empties the callback so that a late answer no
 * longer reaches the button.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "base/Md5.h"
#include "hearth/EncodeUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "win/Cursor.h"
#include "window/chat/CFChatFrameQuickbarBtn.h"
#include "zk/ZKLayoutPanel.h"

namespace {

// The digest of a host file's bytes; false when it cannot be read.
bool GetFileHash(const CJMStringW& strPath, BYTE (&digest)[16]) {
    if (strPath.IsEmpty()) return false;
    // Opened as binary so that the digest covers the exact bytes, without line-end translation. An
    // empty file still yields a digest and true.
    std::ifstream in(std::filesystem::path(FS::ConvertToPureFile(strPath).str()), std::ios::binary);
    if (!in) return false;
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Folio::Md5Digest(bytes.data(), bytes.size(), digest);
    return true;
}

// Gives an empty string for a null bag or a missing key, so the result can be used without a null
// check.
CJMStringW ReadString(IJMData* pData, LPCSTR key) {
    CJMBSTR bs;
    if (pData != nullptr) pData->GetString(key, &bs);
    return CJMStringW(bs.m_str != nullptr ? bs.m_str : L"");
}

// How one face type from the panel's reply becomes a picture in the edit. A null pointer in a row
// means that the matching bag is not made at all.
struct FaceInsertion {
    INT nType;
    DWORD dwMask;
    DWORD dwKind;
    LPCWSTR pszDefaultShortcut;  // null: no shortcut bag
    LPCSTR pszIdKey;             // null: no extra-data bag
};

// Mask and strings go together in every row: a default shortcut comes with bit 0x20 and an id key
// with bit 0x400. Type 3 has 0x07 and neither bag, type 2 has 0x27 and a shortcut, type 8 has
// 0x427 and both. Type 1 is not listed because the callback inserts it as a system face.
constexpr FaceInsertion kInsertions[] = {
    {2, 0x27, 3, L"1212", nullptr},       {3, 0x07, 4, nullptr, nullptr},         {4, 0x27, 8, L"1212", nullptr},
    {7, 0x27, 7, L"1212", nullptr},       {8, 0x427, 6, L"1213", "bsID"},         {9, 0x427, 9, L"1213", "EmojiFaceID"},
};

// Null for a type without a row, such as 0 or 5; the callback then inserts no picture.
const FaceInsertion* InsertionOf(INT nType) {
    for (const FaceInsertion& insertion : kInsertions)
        if (insertion.nType == nType) return &insertion;
    return nullptr;
}

}  // namespace

CCFChatFrameQuickbarFaceBtn::CCFChatFrameQuickbarFaceBtn() {
    if (m_spFacePanelCallback) m_spFacePanelCallback->BindOnCallback(&CCFChatFrameQuickbarFaceBtn::OnFacePanelCallback);
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarFaceBtn::Destroy() {
    // The slots are emptied before the chat control is released and the base is destroyed, so the
    // panel cannot call into a button that is half torn down.
    if (m_spFacePanelCallback) m_spFacePanelCallback->EmptySlots();
    m_pChatFrameCtrl = nullptr;
    return TCFChatFrameQuickbarBtn::Destroy();
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarFaceBtn::GetEnableCustomFace(BOOL* pbEnable) {
    if (pbEnable != nullptr) *pbEnable = m_bEnableCustomFace;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarFaceBtn::SetEnableCustomFace(BOOL bEnable) {
    m_bEnableCustomFace = bEnable;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameQuickbarFaceBtn::GetEventValues(DWORD* pdwValue1, DWORD* pdwValue2) {
    if (pdwValue1 != nullptr) *pdwValue1 = 0;
    if (pdwValue2 != nullptr) *pdwValue2 = 1;
    return E_NOTIMPL;
}

HRESULT CCFChatFrameQuickbarFaceBtn::SetMetadata(IJMData* pAttributes) {
    if (pAttributes == nullptr) return 1;
    BOOL bEnable = TRUE;
    if (SUCCEEDED(pAttributes->GetBool("enableCustomFace", &bEnable))) SetEnableCustomFace(bEnable);
    return S_OK;
}

HRESULT CCFChatFrameQuickbarFaceBtn::OnButtonEvent(IJMData* pParam) {
    Util::Core::SendReport(L"0X80037D8");
    BOOL bPushed = FALSE;
    // A missing bag or a failed read counts as released, whatever the read may have written.
    if (pParam == nullptr || FAILED(pParam->GetBool("bPushed", &bPushed))) bPushed = FALSE;
    m_bPushed = bPushed;
    CJMComPtr<IUnknown> spEdit = InputEdit();
    // Without an input edit the panel is not called, but the push state has already been stored.
    if (!spEdit) return S_OK;
    CJMComPtr<IYKFacePanelService> spPanel;
    if (Util::Core::GetService(&spPanel) && spPanel) {
        RECT rc{};
        GetOwnElement()->GetRect(&rc);
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetInt("nLeft", rc.left);
        spBag->SetInt("nTop", rc.top);
        spBag->SetInt("nRight", rc.right);
        spBag->SetInt("nBottom", rc.bottom);
        spBag->SetBool("bShowCustomFace", m_bEnableCustomFace);
        spBag->SetBool("bShowEnableShortCutMenu", FALSE);
        // The same call shows and hides the panel; the push state decides which.
        spBag->SetBool("bShow", m_bPushed);
        spPanel->ShowFacePanel(GetOwnElement(), spBag, m_spFacePanelCallback.p());
        Util::Core::SendReport(L"0x8003414");
    }
    // The focus returns to the edit only on release. A push leaves it alone while the panel is
    // shown.
    if (!m_bPushed) FocusEdit(spEdit);
    return S_OK;
}

HRESULT CCFChatFrameQuickbarFaceBtn::OnFacePanelCallback(LONG nResult, IJMData* pReply) {
    IZKElement* pOwn = GetOwnElement();
    if (pOwn == nullptr) return S_OK;
    m_bPushed = FALSE;
    RECT rc{};
    pOwn->GetRect(&rc);
    POINT pt{};
    GetCursorPos(&pt);
    const HWND hOwn = OwnWindow();
    // Left and top belong to the button, right and bottom do not: with left 10 and right 40, x =
    // 39 is inside and x = 40 is outside. The rectangle is compared with the cursor's screen
    // position.
    const bool bInside = pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
    // The cursor can be within the rectangle while another window covers the button, so the window
    // under it must be the button's own.
    if (bInside && hOwn != nullptr && WindowFromPoint(pt) == hOwn) {
        // With the mouse button held down over it, the button keeps its down face and counts as
        // pushed. Otherwise it shows hover here, or normal when the cursor is elsewhere.
        if (IsMainMouseButtonDown()) {
            pOwn->SetFace(2);
            m_bPushed = TRUE;
        } else {
            pOwn->SetFace(1);
        }
    } else {
        pOwn->SetFace(0);
    }
    // A closed panel or an empty reply needs only the new look, so nothing is inserted and the
    // focus stays where it is.
    if (nResult == kPanelClosed || pReply == nullptr) return S_OK;
    if (CJMComPtr<IZKLayoutPanel> spPanel = com::QueryTo<IZKLayoutPanel>(pOwn)) spPanel->Update(0);
    CJMComPtr<IUnknown> spEdit = InputEdit();
    if (!spEdit) return S_OK;
    const CJMStringW strFile = ReadString(pReply, "strFileorg");
    INT nType = 0;
    pReply->GetInt("nFaceType", &nType);
    CJMStringW strId = ReadString(pReply, "strId");
    CJMStringW strShortcut = ReadString(pReply, "strShortcut");
    if (nType != 0) {
        // A face without an id gets the digest of its file, so equal files get equal ids. If the
        // file cannot be read, the face is neither recorded nor inserted.
        if (strId.IsEmpty()) {
            BYTE digest[16];
            if (!GetFileHash(strFile, digest)) return S_OK;
            strId = Util::Encode::Encode16(digest, sizeof(digest));
            // The record service receives the reply itself, so the new id has to be written back
            // before AddFaceRecord.
            pReply->SetString("strId", strId.GetString());
        }
        CJMComPtr<IYKFaceRecordService> spRecords;
        if (Util::Core::GetService(&spRecords) && spRecords) spRecords->AddFaceRecord(pReply);
    }
    // A system face is inserted by number, read from the id as decimal: "14" gives 14, and an id
    // that does not start with a number gives 0.
    if (nType == 1) {
        if (CJMComPtr<IYKChatInputEdit> spInput = com::QueryTo<IYKChatInputEdit>(spEdit.p()))
            spInput->InsertSysFace(static_cast<INT>(std::wcstol(strId.GetString(), nullptr, 10)));
    } else if (const FaceInsertion* pInsertion = InsertionOf(nType)) {
        YKPicInfo info{};
        info.dwMask = pInsertion->dwMask;
        info.strPath = strFile;
        info.dwPathValue = 1;
        info.dwPicKind = pInsertion->dwKind;
        if (pInsertion->pszDefaultShortcut != nullptr) {
            info.spShortcut = Util::Data::NewData();
            // The reply's own shortcut wins; the row's default fills in for an empty one, so type
            // 8 without a shortcut gets "1213".
            info.spShortcut->SetString("bsShortcut",
                                       strShortcut.IsEmpty() ? pInsertion->pszDefaultShortcut : strShortcut.GetString());
        }
        if (pInsertion->pszIdKey != nullptr) {
            info.spExtData = Util::Data::NewData();
            // The key for the id depends on the row: "bsID" for type 8, "EmojiFaceID" for type 9.
            info.spExtData->SetString(pInsertion->pszIdKey, strId.GetString());
            info.spExtData->SetDWord("YKRichEdit_ImageType", pInsertion->dwKind);
        }
        if (CJMComPtr<IYKChatInputEditInsert> spInsert = com::QueryTo<IYKChatInputEditInsert>(spEdit.p()))
            spInsert->InsertPicInfo(&info, 0, 0);
    }
    FocusEdit(spEdit);
    Util::Core::SendReport(L"0x8003415");
    return S_OK;
}

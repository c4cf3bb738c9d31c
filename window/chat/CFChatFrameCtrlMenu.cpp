// The context menu of both edits: copy, select all and clear all.
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "window/chat/CFChatFrameCtrl.h"
#include "zk/PopupMenu.h"

namespace {

constexpr DWORD kMsgContextMenu = 0x6E;
// The command values equal MFC's standard ID_EDIT_* identifiers. InsertSubMenu writes them into
// the item's name and OnMenuCommand reads them back.
constexpr DWORD kEditClearAll = 0xE121;
constexpr DWORD kEditCopy = 0xE122;
constexpr DWORD kEditCut = 0xE123;
constexpr DWORD kEditPaste = 0xE125;
constexpr DWORD kEditSelectAll = 0xE12A;
constexpr DWORD WM_CUT = 0x300;
constexpr DWORD WM_COPY = 0x301;
constexpr DWORD WM_PASTE = 0x302;
constexpr LPCSTR kEditKey = "MsgCtrlFrom";
constexpr LPCWSTR kClearAllReport = L"0X800356B";

}  // namespace

// Builds a new menu for the edit that was clicked and shows it at the click point. The listener is
// attached to both edits and sees other messages too, which S_FALSE passes on. The message is
// marked as handled before the menu is built, so it stays handled even when building fails.
HRESULT CCFChatFrameCtrl::OnContextMenuMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD,
                                               BOOL* pbHandled) {
    if (pMsg == nullptr || pElement == nullptr || pMsg->dwMsg != kMsgContextMenu) return S_FALSE;
    if (pbHandled != nullptr) *pbHandled = TRUE;
    const std::wstring tag = LogTag();
    CJMComPtr<IYKChatRichEdit> spEdit = com::QueryTo<IYKChatRichEdit>(pElement);
    if (!spEdit) {
        FOLIO_AVLOG(3, tag.c_str(), L"lpRichEditPtr is Null.");
        return E_FAIL;
    }
    // The point travels in two DWORD fields. Going through INT keeps the sign where LONG is wider
    // than 32 bits: 0xFFFFFFF6 becomes -10 and not a huge positive number.
    const POINT pt{static_cast<LONG>(static_cast<INT>(pMsg->dwKeyCode)), static_cast<LONG>(static_cast<INT>(pMsg->dwParam2))};
    CJMComPtr<IUnknown> spObjUnk;
    // Finding no embedded object at the point is normal, for instance over plain text. The menu is
    // still offered, and "RichEditOle" then carries a null pointer.
    if (FAILED(spEdit->GetOleObjFromPoint(pt, &spObjUnk)))
        FOLIO_AVLOG(3, tag.c_str(), L"pRichEdit->GetOleObjFromPoint() Failed.");
    CJMComPtr<IRichEditOleObj> spObj = com::QueryTo<IRichEditOleObj>(spObjUnk.p());
    if (!spObj) FOLIO_AVLOG(2, tag.c_str(), L"lpRichObject is Null.");
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return E_FAIL;
    spBag->SetPtr(kEditKey, spEdit.p());
    spBag->SetPtr("RichEditOle", spObj.p());
    spBag->SetDWord("FacePos", 0);
    CJMComPtr<PopupMenu> spMenu;
    if (FAILED(InitialzeMenuProfile(spMenu, spEdit, spBag)) || !spMenu) {
        FOLIO_AVLOG(3, tag.c_str(), L"InitialzeMenuProfile() Failed.");
        return E_FAIL;
    }
    return spMenu->TrackPopupMenu(pt.x, pt.y, 0);
}

// Creates the menu and its three items, which share one property bag naming the edit, so a command
// can later find its target. Any item that fails gives E_FAIL and the menu is not shown.
HRESULT CCFChatFrameCtrl::InitialzeMenuProfile(CJMComPtr<PopupMenu>& spMenu, IYKChatRichEdit* pEdit, IJMData* pBag) {
    const std::wstring tag = LogTag();
    if (!Util::Core::CreateObject(com::IidOf<PopupMenu>(), com::IidOf<PopupMenu>(), spMenu.ppv()) || !spMenu) {
        FOLIO_AVLOG(3, tag.c_str(), L"Util::Core::CreateObject(&lpMenuPtr) Failed.");
        return E_FAIL;
    }
    if (FAILED(spMenu->Create(nullptr, nullptr))) {
        FOLIO_AVLOG(3, tag.c_str(), L"lpMenuPtr->Create(NULL, NULL) Failed.");
        return E_FAIL;
    }
    CJMComPtr<IJMData> spItemBag = Util::Data::NewData();
    if (!spItemBag) return E_FAIL;
    spItemBag->SetPtr(kEditKey, pEdit);
    Util::Data::CopyJMDataField(pBag, spItemBag, "RichEditOle", nullptr);
    Util::Data::CopyJMDataField(pBag, spItemBag, "FacePos", nullptr);
    DWORD dwCount = 0;
    pEdit->GetMsgCount(&dwCount);
    if (FAILED(InsertSubMenu(spItemBag, spMenu, kEditCopy, LoadPluginString(L"Rich_Menu_Copy").GetString(), 0, 0, 0, 1))) {
        FOLIO_AVLOG(3, tag.c_str(), L"InsertSubMenu(ID_EDIT_COPY) Failed.");
        return E_FAIL;
    }
    // The last argument means "disabled": with no messages dwCount == 0 passes TRUE and greys out
    // select all, with three messages it passes FALSE and enables it. Clear all passes 0 and is
    // therefore enabled even for an empty edit.
    if (FAILED(InsertSubMenu(spItemBag, spMenu, kEditSelectAll, LoadPluginString(L"Rich_Menu_SelectAll").GetString(), 0,
                             0, 0, dwCount == 0 ? TRUE : FALSE)) ||
        FAILED(InsertSubMenu(spItemBag, spMenu, kEditClearAll, LoadPluginString(L"Rich_Menu_DeleteAll").GetString(), 0,
                             0, 0, 0))) {
        FOLIO_AVLOG(3, tag.c_str(), L"InsertSubMenu(ID_EDIT_SELECT_ALL) Failed.");
        return E_FAIL;
    }
    return S_OK;
}

// Adds one item and connects it to OnMenuCommand. The three unnamed values are not used.
HRESULT CCFChatFrameCtrl::InsertSubMenu(IJMData* pItemBag, PopupMenu* pMenu, DWORD dwCommand, LPCWSTR pszText, DWORD,
                                        DWORD, DWORD, BOOL bState) {
    CJMComPtr<IZKElement> spItem;
    if (pMenu == nullptr || FAILED(pMenu->CreateItem(&spItem)) || !spItem) return E_FAIL;
    // The name is the command in decimal, so 0xE122 becomes "57634". OnMenuCommand parses it with
    // base 10, and the two must stay in step.
    spItem->SetName(std::to_wstring(dwCommand).c_str());
    spItem->SetText(pszText);
    // The item takes the negated flag; copying stays offered whatever the flag.
    spItem->SetEnabled(dwCommand == kEditCopy ? TRUE : (bState ? FALSE : TRUE));
    spItem->SetPropertyBag(pItemBag);
    if (FAILED(pMenu->AppendItem(spItem))) return E_FAIL;
    return m_eventListener.AddParamEventListener(spItem, ZKEvent_MenuItem, &CCFChatFrameCtrl::OnMenuCommand) ? S_OK
                                                                                                             : E_FAIL;
}

// Recovers the command from the item's name and the edit from the item's property bag, then acts
// on that edit. A name that is empty or not a number parses as 0 and matches no case; a missing
// edit ends quietly with S_OK.
HRESULT CCFChatFrameCtrl::OnMenuCommand(IJMData* pParam) {
    if (pParam == nullptr) return S_OK;
    CJMStringW strName;
    Util::Data::GetJMDataStr(pParam, "name", strName);
    const DWORD dwCommand = static_cast<DWORD>(wcstoul(strName.GetString(), nullptr, 10));
    CJMComPtr<IUnknown> spFrameUnk;
    pParam->GetPtr("frame", &spFrameUnk);
    CJMComPtr<IZKElement> spFrame = com::QueryTo<IZKElement>(spFrameUnk.p());
    CJMComPtr<IJMData> spUserData;
    if (spFrame) spFrame->GetPropertyBag(&spUserData);
    // The builder keeps the edit under "MsgCtrlFrom".
    CJMComPtr<IUnknown> spEditUnk;
    if (spUserData) spUserData->GetPtr(kEditKey, &spEditUnk);
    CJMComPtr<IYKRichEditCmd> spEdit = com::QueryTo<IYKRichEditCmd>(spEditUnk.p());
    if (!spEdit) return S_OK;
    switch (dwCommand) {
        case kEditClearAll:
            // Empties the edit alone. Messages still in m_pending or m_scheduled are not dropped
            // and appear afterwards.
            spEdit->ClearAll();
            Util::Core::SendReport(kClearAllReport);
            break;
        case kEditCopy:
            spEdit->SendEditMessage(WM_COPY, 0, 0);
            break;
        case kEditCut:
            spEdit->SendEditMessage(WM_CUT, 0, 0);
            break;
        case kEditPaste:
            spEdit->SendEditMessage(WM_PASTE, 0, 0);
            break;
        case kEditSelectAll:
            // From 0 to -1 is the edit control convention for selecting the whole text.
            spEdit->SetSel(0, -1);
            break;
        default:
            break;
    }
    return S_OK;
}

// The displays of the member-state logic's panels: the member items and their paging, the
// waiting text and the small mode's summary.
#include <cstdio>

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/ZKHelpers.h"
#include "calyx/AVShareResPool.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "win/Guid.h"
#include "window/members/CFMemStateLogic.h"
#include "zk/MemberListData.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKLayoutPanel.h"
#include "zk/ZKText.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kItemLayout = L"CFVideoWin.xml|CFVideoInfo_user";
constexpr LPCWSTR kPanelName = L"CFVideoInfoPanel";
constexpr LPCWSTR kWaitingText = L"WaitingText";
constexpr LPCWSTR kVideoUserinfo = L"VideoUserinfo";
constexpr LPCWSTR kUsersPanel = L"UsersPanel";
constexpr LPCWSTR kForward = L"Forward";
constexpr LPCWSTR kBackward = L"Backward";
constexpr LPCWSTR kInfoWatching = L"info_watching";
constexpr LPCWSTR kInfoSharing = L"info_sharing";
// Index of the first shown item, kept in the property bag of UsersPanel itself, so two attached
// panels can stand at different pages of the same member list.
constexpr const char* kFirstVisibleKey = "nFirstVisibleIndex";
constexpr const char* kUinKey = "u64Uin";
// The member-data kinds of the key: an account, a phone participant.
constexpr DWORD kKindAccount = 1;
constexpr DWORD kKindPhone = 2;
// A name that does not fit keeps this many characters, then "...".
constexpr int kNameCut = 6;
constexpr LONG kUserinfoHeight = 32;
constexpr LPCWSTR kCentre = L"CENTER";
constexpr LPCWSTR kAlignAttr = L"align";
constexpr LPCWSTR kTextColorAttr = L"textcolor";

// Yields an empty pointer when the panel has no element of that name. Callers pass the result
// straight to helpers such as SetHiddenOf and ShowText, which accept null, so a panel layout may
// lack one of these elements.
CJMComPtr<IZKElement> Named(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<IZKElement> spElement;
    GetElementByName<IZKElement>(pParent, pszName, &spElement);
    return spElement;
}

CJMComPtr<IZKElement> ChildAt(IZKElement* pParent, int nIndex) {
    CJMComPtr<IZKElement> spChild;
    if (pParent == nullptr || nIndex < 0 || FAILED(pParent->GetChild(static_cast<DWORD>(nIndex), &spChild)))
        return nullptr;
    return spChild;
}

// The count starts at zero, so a null parent reads as having no children and the loops built on it
// do nothing. The result is signed because callers compute n - 1 and count downwards.
int ChildCount(IZKElement* pParent) {
    DWORD dwCount = 0;
    if (pParent != nullptr) pParent->GetChildCount(&dwCount);
    return static_cast<int>(dwCount);
}

void SetHiddenOf(IZKElement* pElement, BOOL bHidden) {
    if (pElement != nullptr) pElement->SetHidden(bHidden);
}

BOOL IsHiddenOf(IZKElement* pElement) {
    BOOL bHidden = FALSE;
    if (pElement != nullptr) pElement->IsHidden(&bHidden);
    return bHidden;
}

// The element's text colour (ARGB), as the framework draws it.
void SetTextColor(IZKElement* pElement, DWORD dwColor) {
    CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement);
    if (!spAttributes) return;
    wchar_t szColor[16];
    // Eight hex digits with alpha first: kBlack becomes "#FF000000". With the "#" and the
    // terminator that is 10 characters, which fit the buffer of 16.
    std::swprintf(szColor, sizeof szColor / sizeof szColor[0], L"#%08lX", static_cast<unsigned long>(dwColor));
    spAttributes->SetAttribute(kTextColorAttr, szColor);
}

void ShowText(IZKElement* pElement, LPCWSTR pszText, DWORD dwColor) {
    if (pElement == nullptr) return;
    pElement->SetText(pszText);
    SetTextColor(pElement, dwColor);
    pElement->SetHidden(FALSE);
}

// The right edge of the item inside the row that holds the items (rectangles are the window's).
LONG RightInRow(IZKElement* pItem, LONG nRowLeft) {
    // Item rectangles are in window coordinates, so the row's left edge is subtracted before
    // comparing with the row's width. An item ending at 460 in a row starting at 100 has its right
    // edge at 360.
    RECT rc{};
    if (pItem != nullptr) pItem->GetRect(&rc);
    return rc.right - nRowLeft;
}

void Relayout(IZKLayoutPanel* pUsers) {
    if (pUsers != nullptr) pUsers->Relayout();
}

// Reuses the bag already on the element and makes a new one only if there is none, so other values
// kept in it survive. pUsersPanel must not be null here.
void StoreFirstVisibleIndex(IZKElement* pUsersPanel, int nIndex) {
    CJMComPtr<IJMData> spBag;
    if (FAILED(pUsersPanel->GetPropertyBag(&spBag)) || !spBag) spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetInt(kFirstVisibleKey, nIndex);
    pUsersPanel->SetPropertyBag(spBag);
}

// Width of the rectangle plus left and right padding. The padding stays zero for an element
// without IZKElementLook, and a missing element adds nothing to the caller's sum.
LONG WidthWithInsets(IZKElement* pElement) {
    if (pElement == nullptr) return 0;
    RECT rc{};
    pElement->GetRect(&rc);
    RECT padding{};
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(pElement)) spLook->GetPadding(&padding);
    return rc.right - rc.left + padding.left + padding.right;
}

}  // namespace

// Brings the panel's row into line with m_deqMembers: child i shows member i. Existing items are
// refilled in place, missing ones created and extra ones removed. Which items fit the row is not
// decided here; that is the work of UpdatePaging.
void CCFMemStateLogic::ShowMembers(const InfoPanelEntry& entry) {
    IZKElement* const pPanel = entry.pPanel;
    SetHiddenOf(Named(pPanel, kWaitingText), TRUE);
    SetHiddenOf(Named(pPanel, kVideoUserinfo), FALSE);

    CJMComPtr<IZKLayoutPanel> spUsers;
    if (GetElementByName<IZKLayoutPanel>(pPanel, kUsersPanel, &spUsers) && spUsers) {
        CJMComPtr<IZKElement> spUsersElement = com::QueryTo<IZKElement>(spUsers.p());
        spUsers->BeginUpdate();
        const int n = static_cast<int>(m_deqMembers.size());
        for (int i = 0; i < n; ++i) {
            CJMComPtr<IZKElement> spItem;
            // The count is read again on each pass because AddChild below makes the row grow. With
            // 2 children and 4 members, passes 0 and 1 reuse items, and passes 2 and 3 create
            // them.
            if (i < ChildCount(spUsersElement)) {
                spItem = ChildAt(spUsersElement, i);
            } else if (CreateVideoInfoItem(&spItem) && spItem) {
                spUsersElement->AddChild(spItem, 0);
            }
            if (!spItem) continue;
            CJMComPtr<IJMData> spBag;
            if (FAILED(spItem->GetPropertyBag(&spBag)) || !spBag) spBag = Util::Data::NewData();
            if (spBag) {
                // A reused item may have stood for another member before, so its account number is
                // rewritten on every refresh together with its name, picture and state.
                spBag->SetUInt64(kUinKey, m_deqMembers[static_cast<std::size_t>(i)].u64Uin);
                spItem->SetPropertyBag(spBag);
            }
            FillVideoInfoItem(spItem, entry, m_deqMembers[static_cast<std::size_t>(i)]);
        }
        // Surplus items are collected first and removed afterwards, because removing a child
        // shifts the indices behind it. With 2 members and 5 children, children 2, 3 and 4 are
        // gathered; removing child 2 at once would move the old child 3 into its place and the
        // loop would skip it.
        std::vector<CJMComPtr<IZKElement>> surplus;
        const int nCount = ChildCount(spUsersElement);
        for (int i = n; i < nCount; ++i)
            if (CJMComPtr<IZKElement> spItem = ChildAt(spUsersElement, i)) surplus.push_back(spItem);
        for (const CJMComPtr<IZKElement>& spItem : surplus) spUsersElement->RemoveChild(spItem);
        spUsers->EndUpdate();
    }

    CJMComPtr<IZKElement> spWatching = Named(pPanel, kInfoWatching);
    ShowText(spWatching,
             LoadPluginString(m_bSelfSharing ? L"Conference_Info_Watching" : L"Conference_Info_Watching_Other")
                 .GetString(),
             entry.dwTextColor);
    // The sharing text applies only to a two-person session in the top tools panel with exactly
    // one other member. Elsewhere the watching text set above is the final one.
    if (m_csid.dwType != kSessionBuddy || entry.nType != kPanelTopTools || m_deqMembers.size() != 1) return;
    CJMComPtr<IZKElement> spSharing = Named(pPanel, kInfoSharing);
    const BOOL bShowSharing = !m_bSelfSharing && m_bOtherSharing;
    // The two texts exclude each other: the sharing text replaces the watching text only while the
    // other side shares and the own side does not. If both share, the watching text stays.
    SetHiddenOf(spWatching, bShowSharing);
    if (!bShowSharing) {
        SetHiddenOf(spSharing, TRUE);
        return;
    }
    // A shared document takes precedence over a shared screen when both flags are set; with
    // neither, the general sharing text is used.
    LPCWSTR pszId = m_bShareDoc      ? L"Conference_Info_Sharing_Doc"
                    : m_bShareScreen ? L"Conference_Info_Sharing_Screen"
                                     : L"Conference_Info_Sharing";
    ShowText(spSharing, LoadPluginString(pszId).GetString(), entry.dwTextColor);
}

// Both outputs are emptied first, so an unknown session type, a missing member list or a failed
// query gives an empty name and picture instead of values left from an earlier member.
void CCFMemStateLogic::MemberNameAndHead(const tagConfJoinedUserInfo& record, BOOL bPstnKind, CJMStringW& strName,
                                         CJMStringW& strHead) const {
    strName.Empty();
    strHead.Empty();
    switch (m_csid.dwType) {
        case kSessionDiscuss:
        case kSessionGroup: {
            CJMComPtr<IZKMemberListData> spData = com::QueryTo<IZKMemberListData>(m_pMemberListData.p());
            if (!spData) return;
            // The key goes to the host whole: nothing in it is left unset.
            tagZKMemberKey key{};
            key.u64Uin = record.u64Uin;
            // A phone participant is looked up under the phone kind only if the caller asks for
            // it. FillVideoInfoItem passes TRUE; ShowSmallModeSummary passes FALSE and so looks
            // every record up as an account.
            key.dwKind = bPstnKind && record.bPhoneState ? kKindPhone : kKindAccount;
            CJMComPtr<IJMData> spAnswer;
            if (FAILED(spData->GetMemberData(m_csid.dwUin, key, &spAnswer)) || !spAnswer) return;
            Util::Data::GetJMDataStr(spAnswer, "bsText", strName);
            Util::Data::GetJMDataStr(spAnswer, "bsHeadFile", strHead);
            return;
        }
        case kSessionBuddy: {
            // The contact functions take a 32-bit number, so only the low half of the 64-bit one
            // is used: 0x0000000500000007 is looked up as 7.
            const DWORD dwUin = static_cast<DWORD>(record.u64Uin & 0xFFFFFFFFull);
            strName = Util::Contact::GetPublicName(dwUin);
            strHead = Util::Contact::GetPublicHeadFile(dwUin);
            return;
        }
        default: return;
    }
}

void CCFMemStateLogic::FillVideoInfoItem(IZKElement* pItem, const InfoPanelEntry& entry,
                                         const tagConfJoinedUserInfo& record) {
    CJMStringW strName;
    CJMStringW strHead;
    MemberNameAndHead(record, TRUE, strName, strHead);
    CJMComPtr<ImageElement> spHead;
    if (GetElementByName<ImageElement>(pItem, L"head", &spHead) && spHead) spHead->SetImage(strHead.GetString());
    if (CJMComPtr<IZKElement> spText = Named(pItem, L"text")) {
        spText->SetText(strName.GetString());
        SetTextColor(spText, entry.dwTextColor);
    }
    UpdateItemState(pItem, record);
}

// Only dwSpeak equal to 1 selects the speaking picture; any other value selects the silent one. If
// the pool, the texture or its handle is not available, the item keeps the picture it has.
void CCFMemStateLogic::UpdateItemState(IZKElement* pItem, const tagConfJoinedUserInfo& record) {
    CJMComPtr<IZKTextureSupporter> spState;
    CAVShareResPool* pPool = CAVShareResPool::GetInstance();
    if (!GetElementByName<IZKTextureSupporter>(pItem, L"state", &spState) || !spState || pPool == nullptr) return;
    CJMComPtr<IZKTexture> spTexture;
    HGTEXTURE hTexture = nullptr;
    if (FAILED(pPool->GetTexture(record.dwSpeak == 1 ? kShareResTexSpeaking : kShareResTexSilent, &spTexture)) ||
        !spTexture || FAILED(spTexture->GetHandle(&hTexture)) || hTexture == nullptr)
        return;
    // The image takes a reference of its own over.
    Tessel::AddRefTexture(hTexture);
    // On failure the image has not taken the reference added above, so it is given back here;
    // otherwise the texture would leak.
    if (FAILED(spState->SetTexture(hTexture))) Tessel::ReleaseTexture(hTexture);
}

// On success the caller owns the reference in *ppItem; on failure it is null. The item is not yet
// in any row, and ShowMembers adds it.
BOOL CCFMemStateLogic::CreateVideoInfoItem(IZKElement** ppItem) {
    if (ppItem == nullptr) return FALSE;
    *ppItem = nullptr;
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kItemLayout;
    CJMComPtr<IZKFrame> spItem;
    if (FAILED(CreateZKElementByXtml<IZKFrame>(strLayout.GetString(), &spItem, nullptr, nullptr)) || !spItem)
        return FALSE;
    // Item names never repeat.
    GUID guid{};
    CoCreateGuid(&guid);
    spItem->SetName(com::FormatGuid(guid).c_str());
    *ppItem = com::QueryTo<IZKElement>(spItem.p()).Detach();
    return *ppItem != nullptr;
}

// The full text is set first, then measured against the element's present size. If it is too wide,
// the template is filled again with the cut name, so the words around it and COUNT stay whole:
// "Alexandra" becomes "Alexan...". The shortened text is not measured again. Without a size
// calculator, or if measuring fails, the full text stays.
void CCFMemStateLogic::SetFittedText(IZKElement* pWaitingText, LPCWSTR pszTemplateId, const CJMStringW& strName,
                                     const CJMStringW* pCount) {
    if (pWaitingText == nullptr) return;
    const CJMStringW strTemplate = LoadPluginString(pszTemplateId);
    auto fill = [&](const CJMStringW& name) {
        CFmtString fmt;
        fmt.PropertyStr(L"NAME", name.GetString());
        if (pCount != nullptr) fmt.PropertyStr(L"COUNT", pCount->GetString());
        return fmt.DoFormat(strTemplate.GetString());
    };
    pWaitingText->SetText(fill(strName).GetString());
    SIZE size{};
    pWaitingText->GetSize(&size);
    SIZE wanted{};
    CJMComPtr<IZKCalcSizeSupporter> spCalc = com::QueryTo<IZKCalcSizeSupporter>(pWaitingText);
    if (!spCalc || FAILED(spCalc->CalcSize(size.cx, size.cy, &wanted)) || wanted.cx <= size.cx) return;
    CJMStringW strCut = strName.Left(kNameCut);
    strCut += L"...";
    pWaitingText->SetText(fill(strCut).GetString());
}

// Counterpart of ShowMembers: shows the waiting text and hides the member row. The items in the
// row are left as they are, and the next ShowMembers refills them or removes those no longer
// needed.
void CCFMemStateLogic::ShowWaitingText(const InfoPanelEntry& entry) {
    CJMComPtr<IZKElement> spWaiting = Named(entry.pPanel, kWaitingText);
    const BOOL bFloating = entry.nType == kPanelFloating;
    switch (m_csid.dwType) {
        case kSessionDiscuss:
        case kSessionGroup:
            if (spWaiting)
                spWaiting->SetText(LoadPluginString(bFloating ? L"Conference_Disc_ScreenShare_TopToolbar_WaitingText"
                                                              : L"Conference_Disc_Folio_TopToolbar_WaitingText")
                                       .GetString());
            break;
        case kSessionBuddy:
            SetFittedText(spWaiting,
                          bFloating ? L"Conference_Buddy_ScreenShare_TopToolbar_WaitingText"
                                    : L"Conference_Buddy_Folio_TopToolbar_WaitingText",
                          Util::Contact::GetPublicName(m_csid.dwUin), nullptr);
            break;
        default:
            if (spWaiting) spWaiting->SetText(L"");
            break;
    }
    // The text is read back because the branches above set it in different ways, one of them
    // possibly shortened. ShowText then sets it again with the panel's colour and unhides it; a
    // null string is replaced by an empty one.
    if (spWaiting) {
        CJMBSTR bsText;
        spWaiting->GetText(&bsText);
        ShowText(spWaiting, static_cast<BSTR>(bsText) != nullptr ? static_cast<BSTR>(bsText) : L"", entry.dwTextColor);
    }
    SetHiddenOf(Named(entry.pPanel, kVideoUserinfo), TRUE);
}

// Changes only the text of the waiting element, not its colour or visibility, nor the member row.
// With no members it says that nobody is there, with one it names that member, and with more it
// names the front one of the ordered list and gives the total: three members give the first name
// and COUNT "3".
void CCFMemStateLogic::ShowSmallModeSummary(IZKElement* pPanel) {
    CJMComPtr<IZKElement> spWaiting = Named(pPanel, kWaitingText);
    if (!spWaiting) return;
    if (m_deqMembers.empty()) {
        if (m_csid.dwType == kSessionBuddy)
            SetFittedText(spWaiting, L"Conference_Buddy_None_TopToolbar_WaitingText",
                          Util::Contact::GetPublicName(m_csid.dwUin), nullptr);
        else
            spWaiting->SetText(LoadPluginString(L"Conference_Disc_None_TopToolbar_WaitingText").GetString());
        return;
    }
    CJMStringW strName;
    CJMStringW strHead;
    MemberNameAndHead(m_deqMembers.front(), FALSE, strName, strHead);
    if (m_deqMembers.size() == 1) {
        SetFittedText(spWaiting, L"Conference_FullScreen_TopToolbar_Watching", strName, nullptr);
        return;
    }
    CJMStringW strCount;
    strCount.Format(L"%lu", static_cast<unsigned long>(m_deqMembers.size()));
    SetFittedText(spWaiting, L"Conference_FullScreen_TopToolbar_Watching_More", strName, &strCount);
}

// Fits the items to the row's width in three steps: show everything from the stored first index f,
// hide what runs past the right edge, then use leftover room for items before f. Here l is one
// past the last item that fits. With a row 300 wide, five items of 120 and f = 1, the right edges
// are 120, 240 and 360, so l is 3 and items 1 and 2 stay shown.
void CCFMemStateLogic::UpdatePaging(IZKElement* pPanel) {
    CJMComPtr<IZKElement> spForward = Named(pPanel, kForward);
    CJMComPtr<IZKElement> spBackward = Named(pPanel, kBackward);
    CJMComPtr<IZKLayoutPanel> spUsers;
    if (!spForward || !spBackward || !GetElementByName<IZKLayoutPanel>(pPanel, kUsersPanel, &spUsers) || !spUsers)
        return;
    CJMComPtr<IZKElement> spUsersElement = com::QueryTo<IZKElement>(spUsers.p());
    CJMComPtr<IZKElement> spRow;
    RECT rcRow{};
    if (SUCCEEDED(spUsersElement->GetParent(&spRow)) && spRow) spRow->GetRect(&rcRow);
    const LONG w = rcRow.right - rcRow.left;
    const int n = ChildCount(spUsersElement);
    const int f = GetFirstVisibleIndex(spUsersElement);

    // Items hidden by an earlier pass must be shown again before measuring, or a row that has
    // grown would not get them back. A missing child reads as not hidden, so the call inside is
    // skipped for it.
    for (int i = f; i < n; ++i) {
        CJMComPtr<IZKElement> spItem = ChildAt(spUsersElement, i);
        if (IsHiddenOf(spItem)) spItem->SetHidden(FALSE);
    }
    // Positions are read from the items' rectangles, so the layout has to run after visibility
    // changes and before the right edges are compared.
    Relayout(spUsers);
    int l = n;
    for (int j = f; j < n; ++j) {
        if (RightInRow(ChildAt(spUsersElement, j), rcRow.left) > w) {
            l = j;
            break;
        }
    }
    if (f < l)
        for (int i = l; i < n; ++i) SetHiddenOf(ChildAt(spUsersElement, i), TRUE);

    int first = f;
    // Reveals earlier items one by one while the last fitting item stays inside the row. With a
    // width of 400, five items of 120 and f = 3, revealing item 2 puts the last edge at 360 and it
    // stays; item 1 would make it 480, so it is hidden again and 2 is stored as the new first
    // index.
    if (f > 0 && l > 0) {
        CJMComPtr<IZKElement> spLast = ChildAt(spUsersElement, l - 1);
        for (int k = f - 1; k >= 0; --k) {
            CJMComPtr<IZKElement> spItem = ChildAt(spUsersElement, k);
            SetHiddenOf(spItem, FALSE);
            Relayout(spUsers);
            if (RightInRow(spLast, rcRow.left) > w) {
                SetHiddenOf(spItem, TRUE);
                Relayout(spUsers);
                break;
            }
            first = k;
        }
        if (first != f) StoreFirstVisibleIndex(spUsersElement, first);
    }
    // Forward leads towards index 0, so it disappears once the first item is shown. Backward leads
    // towards the end and disappears when no item is left beyond the last fitting one.
    spForward->SetHidden(first == 0);
    spBackward->SetHidden(n == 0 || l == n);
}

HRESULT CCFMemStateLogic::OnForwardClick(DWORD, IZKElement* pElement, IJMData*) {
    CJMComPtr<IZKElement> spPanel;
    CJMComPtr<IZKElement> spUsers;
    if (!FindInfoPanelAncestor(pElement, &spPanel) || !(spUsers = Named(spPanel, kUsersPanel))) return S_OK;
    const int f = GetFirstVisibleIndex(spUsers);
    if (f == 0) return S_OK;
    // The new index must be stored before UpdatePaging runs, because that method reads its
    // starting point from the bag. It then hides at the right end whatever the revealed item
    // pushes out.
    StoreFirstVisibleIndex(spUsers, f - 1);
    SetHiddenOf(ChildAt(spUsers, f - 1), FALSE);
    UpdatePaging(spPanel);
    return S_OK;
}

HRESULT CCFMemStateLogic::OnBackwardClick(DWORD, IZKElement* pElement, IJMData*) {
    CJMComPtr<IZKElement> spPanel;
    CJMComPtr<IZKElement> spUsers;
    if (!FindInfoPanelAncestor(pElement, &spPanel) || !(spUsers = Named(spPanel, kUsersPanel))) return S_OK;
    const int v = GetLastVisibleIndex(spUsers);
    const int n = ChildCount(spUsers);
    // Nothing to page to when the last child is already shown. GetLastVisibleIndex returns n when
    // no item is shown, and that ends here too.
    if (n <= 0 || v >= n - 1) return S_OK;
    const int f = GetFirstVisibleIndex(spUsers);
    if (f == n - 1) return S_OK;
    // Hides the old first item and starts one further on. With five items and 1 and 2 shown, item
    // 1 goes, and UpdatePaging brings in item 3 if it fits.
    StoreFirstVisibleIndex(spUsers, f + 1);
    SetHiddenOf(ChildAt(spUsers, f), TRUE);
    UpdatePaging(spPanel);
    return S_OK;
}

int CCFMemStateLogic::GetFirstVisibleIndex(IZKElement* pUsersPanel) {
    if (pUsersPanel == nullptr) return -1;
    CJMComPtr<IJMData> spBag;
    INT nIndex = 0;
    if (FAILED(pUsersPanel->GetPropertyBag(&spBag)) || !spBag || FAILED(spBag->GetInt(kFirstVisibleKey, &nIndex)))
        return 0;
    return nIndex;
}

int CCFMemStateLogic::GetLastVisibleIndex(IZKElement* pUsersPanel) {
    if (pUsersPanel == nullptr) return -1;
    const int n = ChildCount(pUsersPanel);
    // Searches from the end, because the shown items form one run and hidden ones may lie on both
    // sides of it.
    for (int i = n - 1; i >= 0; --i) {
        CJMComPtr<IZKElement> spItem = ChildAt(pUsersPanel, i);
        if (spItem && !IsHiddenOf(spItem)) return i;
    }
    return n;
}

// The search starts at the parent, so an element that itself bears the panel's name is not
// matched. On TRUE the caller owns the reference in *ppPanel; in all other cases it is null.
BOOL CCFMemStateLogic::FindInfoPanelAncestor(IZKElement* pElement, IZKElement** ppPanel) {
    if (ppPanel == nullptr) return FALSE;
    *ppPanel = nullptr;
    CJMComPtr<IZKElement> spAt;
    if (pElement == nullptr || FAILED(pElement->GetParent(&spAt))) return FALSE;
    while (spAt) {
        CJMBSTR bsName;
        spAt->GetName(&bsName);
        if (static_cast<BSTR>(bsName) != nullptr && std::wstring(static_cast<BSTR>(bsName)) == kPanelName) {
            *ppPanel = spAt.Detach();
            return TRUE;
        }
        CJMComPtr<IZKElement> spParent;
        if (FAILED(spAt->GetParent(&spParent))) break;
        spAt = spParent;
    }
    return FALSE;
}

// The row around UsersPanel supplies the width UpdatePaging measures against, so the paging is
// worked out again from here.
HRESULT CCFMemStateLogic::OnUsersPanelParentMsg(IZKElement* pElement, tagZKMessage*, DWORD, DWORD, BOOL*) {
    CJMComPtr<IZKElement> spPanel;
    if (FindInfoPanelAncestor(pElement, &spPanel)) UpdatePaging(spPanel);
    return 0;
}

// In a two-person session the floating panel's info block is sized to its content. A null element
// is already turned away by the ancestor search, so pElement can be used after it.
HRESULT CCFMemStateLogic::OnUsersPanelMsg(IZKElement* pElement, tagZKMessage*, DWORD, DWORD, BOOL*) {
    if (m_csid.dwType != kSessionBuddy) return 0;
    CJMComPtr<IZKElement> spPanel;
    if (!FindInfoPanelAncestor(pElement, &spPanel)) return 0;
    const InfoPanelEntry* pEntry = EntryOf(spPanel);
    if (pEntry == nullptr || pEntry->nType != kPanelFloating) return 0;
    RECT rc{};
    pElement->GetRect(&rc);
    CJMComPtr<IZKElement> spRow;
    // A width of zero means the items take up no room yet; sizing the block now would leave space
    // for the text alone.
    if (rc.right - rc.left == 0 || FAILED(pElement->GetParent(&spRow)) || !spRow) return 0;
    RECT rowPadding{};
    if (CJMComPtr<IZKElementLook> spLook = com::QueryTo<IZKElementLook>(spRow.p())) spLook->GetPadding(&rowPadding);
    // Items, row padding and the watching text side by side: 120 for the items, 4 + 4 for the row,
    // and 80 with 2 + 2 for the text give 212.
    const LONG cx = rc.right - rc.left + rowPadding.left + rowPadding.right + WidthWithInsets(Named(spPanel, kInfoWatching));
    CJMComPtr<IZKElement> spUserinfo = Named(spPanel, kVideoUserinfo);
    if (!spUserinfo) return 0;
    if (CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(spUserinfo.p()))
        spAttributes->SetAttribute(kAlignAttr, kCentre);
    spUserinfo->SetSize(cx, kUserinfoHeight);
    return 0;
}

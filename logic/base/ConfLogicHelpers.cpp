/*
 * Small lookups and holders shared by the conference logics: finding the panel, layout control or
 * device service, checking a user's rank in a group, choosing the text of a device tip, holding
 * user records and filtering extensions. The lookups treat each failure along the way as not found
 * and answer FALSE or null. Interfaces returned through an out parameter carry a reference that
 * the caller must release.
 */
#include "logic/base/ConfLogicHelpers.h"

#include "ConfLogicEvents.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "com/ComPtr.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupMgr.h"
#include "vovido/ChatFrameExtMatch.h"

namespace {

constexpr DWORD kNewMicTipShowMs = 60000;

}  // namespace

BOOL GetOwnerMainPanelControl(IZKElement* pElement, IJMCFMainWinCtrl** ppControl) {
    if (pElement == nullptr || ppControl == nullptr) return FALSE;
    *ppControl = nullptr;
    CJMComPtr<IZKElement> spOwner;
    // Compared with S_OK rather than tested by SUCCEEDED, so S_FALSE also counts as having no
    // owner.
    if (pElement->GetOwner(&spOwner) != S_OK || !spOwner) return FALSE;
    return SUCCEEDED(spOwner->QueryInterface(com::IidOf<IJMCFMainWinCtrl>(), reinterpret_cast<void**>(ppControl))) &&
                   *ppControl != nullptr
               ? TRUE
               : FALSE;
}

CJMComPtr<IAVDeviceStateMgr> GetDeviceStateMgr() {
    CJMComPtr<IAVDeviceStateMgr> sp;
    // Reset on failure, so callers need to test only the pointer.
    if (!Util::Core::GetService(com::IidOf<IAVDeviceStateMgr>(), sp.ppv())) sp = nullptr;
    return sp;
}

// A null or foreign panel ends in FALSE with the out pointer null. On success Detach hands the
// reference over to the caller.
BOOL GetVideoLayoutCtrl(IUnknown* pMainPanel, ICFVideoLayoutCtrl** ppLayout) {
    constexpr INT kVideoLayoutSubElement = 7;
    if (ppLayout == nullptr) return FALSE;
    *ppLayout = nullptr;
    CJMComPtr<IJMCFMainWinCtrl> spPanel = com::QueryTo<IJMCFMainWinCtrl>(pMainPanel);
    CJMComPtr<IUnknown> spElement;
    if (!spPanel || FAILED(spPanel->GetMainWinElement(kVideoLayoutSubElement, &spElement)) || !spElement) return FALSE;
    *ppLayout = com::QueryTo<ICFVideoLayoutCtrl>(spElement.p()).Detach();
    return *ppLayout != nullptr ? TRUE : FALSE;
}

BOOL IsSelfGroupAdminOrCreator(DWORD dwGroupUin) {
    CJMComPtr<GroupMgr> spGroupMgr;
    CJMComPtr<IJMGroup> spGroup;
    if (!Util::Core::GetService(&spGroupMgr) || !spGroupMgr || FAILED(spGroupMgr->GetGroup(dwGroupUin, &spGroup)) ||
        !spGroup)
        return FALSE;
    const DWORD dwSelfUin = Util::Contact::GetSelfUin();
    BOOL bAdmin = FALSE;
    BOOL bCreator = FALSE;
    // A failed query counts as no, so an error can't grant the rank.
    if (FAILED(spGroup->IsAdmin(dwSelfUin, &bAdmin))) bAdmin = FALSE;
    if (FAILED(spGroup->IsCreator(dwSelfUin, &bCreator))) bCreator = FALSE;
    return bAdmin || bCreator ? TRUE : FALSE;
}

// Only the four audio tips have a text; for other types the function returns FALSE and leaves pTip
// untouched.
BOOL GetDevBubbleTipText(INT nType, tagDevBubbleTipText* pTip) {
    if (pTip == nullptr) return FALSE;
    LPCWSTR pszText = nullptr;
    switch (nType) {
        case 4: pszText = L"Conference_Mic_UseNewDev"; break;
        case 5: pszText = L"Conference_Mic_RemoveCurDev"; break;
        case 6: pszText = L"Conference_StartMicFail"; break;
        case 10: pszText = L"Conference_StartSpeakerFail"; break;
        default: return FALSE;
    }
    pTip->strText = LoadPluginString(pszText);
    pTip->strLinkText = nType == 4 ? LoadPluginString(L"Conference_Mic_UseNewDev_Link") : CJMStringW();
    // The new-microphone tip has a link to click and gets 60000 ms; the others pass 0.
    pTip->dwShowTime = nType == 4 ? kNewMicTipShowMs : 0;
    return TRUE;
}

BOOL CAVGUserRecords::ReadFromEvent(IJMData* pData) {
    // Emptied first, so a failed read leaves no records from an earlier one.
    Clear();
    if (pData == nullptr) return FALSE;
    CJMComPtr<IUnknown> spUnknown;
    if (FAILED(pData->GetPtr(LogicArg::pIntfArg0.pszName, &spUnknown)) || !spUnknown) return FALSE;
    CJMComPtr<IAVGUserInfoList> spList = com::QueryTo<IAVGUserInfoList>(spUnknown.p());
    return ReadFromList(spList);
}

BOOL CAVGUserRecords::ReadFromList(IAVGUserList* pList) {
    Clear();
    DWORD dwCount = 0;
    if (pList == nullptr || FAILED(pList->GetCount(&dwCount))) return FALSE;
    for (DWORD i = 0; i < dwCount; ++i) {
        tagAVGUserInfo* pInfo = nullptr;
        // Each stored record keeps the reference GetAt gave, and Clear releases it. Entries that
        // fail are skipped, so there can be fewer records than dwCount.
        if (SUCCEEDED(pList->GetAt(i, &pInfo)) && pInfo != nullptr) m_records.push_back(pInfo);
    }
    return TRUE;
}

void CAVGUserRecords::Clear() {
    // Release must come before the vector is emptied, as the vector holds plain pointers and would
    // lose the references.
    for (tagAVGUserInfo* pInfo : m_records) pInfo->Release();
    m_records.clear();
}

BOOL CChatFrameMatchFilter::IsExcluded(IJMExtensionEntry* pEntry) {
    CJMComPtr<IJMData> spListenerMatch;
    pEntry->GetMatchData(&spListenerMatch);
    // The sense is inverted: an entry whose match data fits the frame is kept, and one that
    // doesn't fit is excluded.
    return ChatFrameExtMatch::IsMatched(spListenerMatch, m_spMatch) ? FALSE : TRUE;
}

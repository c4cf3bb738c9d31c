/*
 * Answers whether a file may be shared in a chat by joining the session's live share state, the
 * machine's strength and the user's own answer. CheckCanStartFileShare brings these together: it
 * asks about other members first, then about the machine, then about the user's own share, and
 * shows a box last. The session look-ups go through ConfUtil::GetSession, and a missing session or
 * logic simply reads as "not sharing". Session types are converted to chat types before a chat
 * window or the invitation routing is reached.
 */
#include "base/ConfUtilShared.h"

#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "IConfMsgRouteMgr.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilMachine.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVGUserList.h"
#include "calyx/ChatTip.h"
#include "calyx/ConfAVGLogic.h"
#include "keelson/ContactStatus.h"
#include "keelson/ContactUtil.h"
#include "vovido/MessageBox.h"
#include "zk/ZKElement.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx";
constexpr LPCWSTR kIdNotOnline = L"Conference_Tips_NotOnlineRequest";
constexpr LPCWSTR kIdOtherFolio = L"Conference_ErrorTips_FileEntry_OtherFolio";
constexpr LPCWSTR kIdOtherScreenShare = L"Conference_ErrorTips_FileEntry_OtherScreenShare";
constexpr LPCWSTR kIdConfirmDiscuss = L"Conference_ErrorTips_FileEntry_Discuss";
constexpr LPCWSTR kIdConfirmBuddy = L"Conference_ErrorTips_FileEntry_Buddy";
constexpr LPCWSTR kIdFrameTip = L"AV_Frame_Tip";

constexpr INT kNotOnlineTipStyle = 2;
constexpr INT kNotOnlineTipShowMs = 5000;
constexpr INT kNotOnlineTipFlag = 1;

// These are compared with the low half of the value from GetShareState, so they have to follow the
// toolbar logic's numbering.
constexpr DWORD kShareScreen = 1;
constexpr DWORD kShareDocument = 3;
constexpr DWORD kShareWhiteboard = 4;

// Blocks until the box is closed. The owner comes from GetChatFrameWin, which can open the chat
// window; its result is not checked, so spWin may be empty when the box is shown.
void ShowFileEntryBox(DWORD dwUin, DWORD dwSessionType, LPCWSTR pszTextId, UINT uType, INT* pnAnswer) {
    CJMComPtr<IZKWin> spWin;
    ConfUtil::GetChatFrameWin(dwUin, ConfUtil::ConfSessionTypeToChatType(dwSessionType), &spWin);
    // The loaded strings are temporaries that live until the whole call has returned, so their
    // GetString pointers stay valid while the box is up.
    const INT nAnswer = Util::Misc::MessageBoxW(spWin, LoadPluginString(pszTextId).GetString(),
                                                LoadPluginString(kIdFrameTip).GetString(), uType);
    if (pnAnswer != nullptr) *pnAnswer = nAnswer;
}

}  // namespace

// The early exits leave *pbDocument as it was, so a caller that reads it should preset it.
BOOL IsShareRunningInSession(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument) {
    CJMComPtr<IConfSession> spSession;
    if (!ConfUtil::GetSession(dwUin, dwSessionType, &spSession) || !spSession) return FALSE;
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(spSession->FindLogic(com::IidOf<IConfToolbarMgrLogic>(), &spLogic)) || !spLogic) return FALSE;
    CJMComPtr<IConfToolbarMgrLogic> spToolbarMgr = com::QueryTo<IConfToolbarMgrLogic>(spLogic.p());
    if (!spToolbarMgr) return FALSE;
    ULONGLONG ullState = 0;
    if (FAILED(spToolbarMgr->GetShareState(&ullState))) return FALSE;
    // One 64-bit value carries the share kind in its low half and a sub-state in its high half.
    // 0x0000000000000003 is a running document share; 0x0000000100000003 has sub-state 1 and
    // counts as neither running nor a document.
    const DWORD dwShare = static_cast<DWORD>(ullState & 0xFFFFFFFFu);
    const DWORD dwSubState = static_cast<DWORD>(ullState >> 32);
    if (pbDocument != nullptr) *pbDocument = dwShare == kShareDocument && dwSubState == 0 ? TRUE : FALSE;
    const BOOL bRunning = dwSubState == 0 && (dwShare == kShareScreen || dwShare == kShareDocument ||
                                              dwShare == kShareWhiteboard);
    return bRunning;
}

BOOL IsOtherMemberSharing(DWORD dwUin, DWORD dwSessionType, BOOL* pbDocument) {
    CJMComPtr<IConfSession> spSession;
    if (!ConfUtil::GetSession(dwUin, dwSessionType, &spSession) || !spSession) return FALSE;
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (!GetAVUserMgrOfSession(spSession, &spUserMgr) || !spUserMgr) return FALSE;
    CJMComPtr<IAVGUserList> spList;
    if (FAILED(spUserMgr->GetMemberList(&spList)) || !spList) return FALSE;
    DWORD dwCount = 0;
    spList->GetCount(&dwCount);
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    for (DWORD i = 0; i < dwCount; ++i) {
        tagAVGUserInfo* pInfo = nullptr;
        // An entry that cannot be read is skipped, so one bad entry does not hide a sharing member
        // further down the list.
        if (FAILED(spList->GetAt(i, &pInfo)) || pInfo == nullptr) continue;
        // What is needed is copied into locals before Release, since pInfo must not be touched
        // afterwards.
        const bool bOther = pInfo->uin != u64Self;
        const bool bDocument = pInfo->IsShareKind3();
        const bool bSharing = pInfo->IsShareKind1() || bDocument;
        pInfo->Release();
        if (!bOther) continue;
        // Written before the sharing test, so on TRUE it describes the member that was found. If
        // one member shares the screen and a later one a document, the search ends at the first
        // with FALSE here.
        if (pbDocument != nullptr) *pbDocument = bDocument ? TRUE : FALSE;
        if (bSharing) return TRUE;
    }
    return FALSE;
}

BOOL HasPendingInvite(DWORD dwUin, DWORD dwSessionType) {
    CJMComPtr<IConfMsgRouteMgr> spRouteMgr;
    // Without the routing component no invitation can be pending, so the answer is FALSE.
    if (!CoreQueryComponent(com::IidOf<IConfMsgRouteMgr>(), spRouteMgr.ppv()) || !spRouteMgr) return FALSE;
    BOOL bHasInvite = FALSE;
    spRouteMgr->GetInviteState(dwUin, ConfUtil::ConfSessionTypeToChatType(dwSessionType), &bHasInvite);
    return bHasInvite;
}

BOOL IsSelfOnline(DWORD dwUin, int nChatType) {
    // The tip is a side effect of the negative answer, so repeated calls while offline write it
    // repeatedly.
    if (Util::Contact::IsOnline(Util::Contact::GetSelfUin())) return TRUE;
    const CJMStringW strText = LoadPluginString(kIdNotOnline);
    Util::Calyx::WriteBlueTipEx(dwUin, nChatType, strText.GetString(), kNotOnlineTipStyle, kNotOnlineTipShowMs, L"",
                                GUID_NULL, kNotOnlineTipFlag);
    FOLIO_AVLOG(2, kTag, L"IsSelfOnline | %s", strText);
    return FALSE;
}

BOOL CheckCanStartFileShare(DWORD dwUin, DWORD dwSessionType) {
    BOOL bDocument = FALSE;
    // Another member's share is tested before the machine check, so the user sees the box about
    // that share and not the low-quality tip as well.
    if (IsOtherMemberSharing(dwUin, dwSessionType, &bDocument)) {
        ShowFileEntryBox(dwUin, dwSessionType, bDocument ? kIdOtherFolio : kIdOtherScreenShare, MB_ICONINFORMATION,
                         nullptr);
        return FALSE;
    }
    if (!ConfUtil::DocComm::PPT::CheckForLowQualityPC(tagConfSessionID(dwUin, dwSessionType))) return FALSE;
    // While the user's own share already runs, no confirmation is asked again.
    if (IsShareRunningInSession(dwUin, dwSessionType, nullptr)) return TRUE;
    // 0 is not IDOK, so anything but a click on OK, a box that could not be shown included,
    // refuses the share.
    INT nAnswer = 0;
    // Discussions have their own wording; the other session types get the buddy text.
    ShowFileEntryBox(dwUin, dwSessionType, dwSessionType == kSessionDiscuss ? kIdConfirmDiscuss : kIdConfirmBuddy,
                     MB_ICONINFORMATION | MB_OKCANCEL, &nAnswer);
    return nAnswer == IDOK ? TRUE : FALSE;
}

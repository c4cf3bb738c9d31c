// CConfSession: telling the user why a step of the call set-up failed.
#include "base/FolioLog.h"
#include "calyx/ChatTip.h"
#include "core/ConfSession.h"
#include "base/CoreUtil.h"
#include "hearth/FmtString.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|ConfSession";

enum class ETip {
    Gray,
    Blue,
    BlueThenGeneric,  // the blue prompt, then the generic tip as well
};

struct tagKnownPrompt {
    WORD wSubCmd;
    LONG nErrCode;
    LPCWSTR pszTextId;
    ETip eTip;
};

// The failures the user gets a prompt of its own for, by sub-command and code.
constexpr tagKnownPrompt kKnownPrompts[] = {
    {6, 29, L"Conference_AppSrv_RoomNotExist", ETip::Gray},
    {14, -10, L"Conference_AppSrv_RoomNotExist", ETip::Gray},
    {2, 15, L"Conference_AppSrv_VisitorOpenForbidden", ETip::Gray},
    {2, 18, L"Conference_AppSrv_NorFriend", ETip::Blue},
    {2, 19, L"Conference_AppSrv_UserCountLimit", ETip::Blue},
    {2, 20, L"Conference_AppSrv_NewOldMutex", ETip::Blue},
    {2, 35, L"Conference_AppSrv_ChatDisable", ETip::Blue},
    {2, 42, L"Conference_GroupConf_AppBox_StartOrbPhone_Prompt", ETip::BlueThenGeneric},
    {2, 43, L"Conference_GroupConf_AppBox_StartOrbPhone_SafeProc_Disable", ETip::Gray},
};

// Codes whose message is the generic tip's title.
constexpr LONG kCodeTimeout = 1001;
constexpr LONG kCode203 = 203;

// Both the sub-command and the code must match, so code 20 with sub-command 6 finds nothing. The
// result points into the constant table and needs no release.
const tagKnownPrompt* FindKnownPrompt(WORD wSubCmd, LONG nErrCode) {
    for (const tagKnownPrompt& prompt : kKnownPrompts)
        if (prompt.wSubCmd == wSubCmd && prompt.nErrCode == nErrCode) return &prompt;
    return nullptr;
}

}  // namespace

void CConfSession::ShowErrMsg(LPCWSTR pszFmtId, DWORD dwSubCmd, LONG nErrCode, const CJMStringW& strErrMsg) {
    // Without room info the id stays as constructed and room 0 is logged; the prompt is still
    // attempted.
    DWORD dwRoomID = 0;
    tagConfSessionID sessionID;
    if (m_spRoomInfo) {
        m_spRoomInfo->get_RoomID(&dwRoomID);
        m_spRoomInfo->get_SessionID(&sessionID);
    }
    // The table and the tip work with the low 16 bits: 0x1000E is looked up as 14.
    const WORD wSubCmd = static_cast<WORD>(dwSubCmd & 0xFFFF);
    FOLIO_AVLOG(2, kTag,
                L"ConfSession[%p], ShowErrMsg, RoomID[%lu], IConfRoomInfo[%p], wSubCmd[%lu], LocErrorStage[%d], "
                L"nErrCode[%d], strErrMsg[%s]",
                this, dwRoomID, m_spRoomInfo, static_cast<DWORD>(wSubCmd), m_nLastStep, nErrCode, strErrMsg);
    const INT nChatType = sessionID.GetChatType();

    if (const tagKnownPrompt* pPrompt = FindKnownPrompt(wSubCmd, nErrCode)) {
        const CJMStringW strErr = LoadPluginString(pPrompt->pszTextId);
        FOLIO_AVLOG(2, kTag, L"ConfSession[%p], ShowErrMsg, strErr[%s]", this, strErr);
        if (pPrompt->eTip == ETip::Gray)
            Util::Calyx::WriteMsgGrayTip(sessionID.dwUin, nChatType, strErr, 2, 0);
        else
            Util::Calyx::WriteBlueTipEx(sessionID.dwUin, nChatType, strErr, 2, 5000, L"", GUID_NULL, 1);
        // A known failure ends here, except sub-command 2 with code 42, which goes on to the
        // generic tip and so shows two messages.
        if (pPrompt->eTip != ETip::BlueThenGeneric) return;
    }

    // An empty message is replaced by the unknown-error text before it is used as ERRMSG or as the
    // title.
    const CJMStringW strMsg = strErrMsg.IsEmpty() ? LoadPluginString(L"IDS_ERR_UNKNOWN") : strErrMsg;
    CFmtString fmt;
    // The sub-command is formatted as hexadecimal and the code as decimal: 37 with 1001 gives 25
    // and 1001.
    fmt.PropertyLong(L"SUBCMD", wSubCmd, L"%0.X");
    fmt.PropertyLong(L"ERRCODE", nErrCode, L"%d");
    fmt.PropertyStr(L"ERRMSG", strMsg);
    // For 1001 and 203 the message itself heads the tip; other codes get the common title, and
    // their message goes in through the ERRMSG field.
    const CJMStringW strTitle =
        nErrCode == kCodeTimeout || nErrCode == kCode203 ? strMsg : LoadPluginString(L"IDS_ERR_COMMON");
    const CJMStringW strErr = strTitle + L"\r\n" + fmt.DoFormat(LoadPluginString(pszFmtId));
    FOLIO_AVLOG(2, kTag, L"ConfSession[%p], ShowErrMsg, strErr[%s]", this, strErr);
    Util::Calyx::WriteMsgGrayTip(sessionID.dwUin, nChatType, strErr, 2, 0);
}

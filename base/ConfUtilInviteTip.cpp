/*
 * Chooses the text and icon that announce a conference invitation, from one table with a row per
 * kind of conference. KindOf turns the media and share numbers into a row, RowOf fetches it, and
 * GetInviteTipInfo picks the columns for the place, adjusted by chat type. Texts are held as
 * string ids and loaded only when chosen; icons are held as relative paths and get their prefix at
 * the same point. Nothing is kept between calls except the constant table.
 */
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"

namespace ConfUtil {

namespace {

// The values index the rows in RowOf, so a new kind or a changed order must be matched there.
enum class ETipKind { Audio, Video, Document, Screen, WhiteBoard };

struct TipRow {
    LPCWSTR pszTipIcon;          // place 1, under the conference pictures
    LPCWSTR pszTipText;          // place 1
    LPCWSTR pszTipTextBuddy;     // place 1 for a buddy; null: as the others
    LPCWSTR pszMessageIcon;      // place 2, groups and discussions; null: left as it was
    LPCWSTR pszMessageText;      // place 2
    bool bMessageTextByChat;     // place 2: buddies and others get the buddy abstract
    LPCWSTR pszSidebarIcon;      // place 3, under the conference pictures
    LPCWSTR pszSidebarText;      // place 3
    LPCWSTR pszTabIcon;          // place 4, under the resource prefix
    LPCWSTR pszTabText;          // place 4
};

// Takes no range check: the kind must be one of the enumerators, which KindOf ensures. The
// returned reference stays valid because the table is static.
const TipRow& RowOf(ETipKind kind) {
    static const TipRow kRows[] = {
        {L"Tips\\TipIcon_Audio.png", L"Conference_Tips_StartMultiAudio", nullptr, L"AIOBubbleIcon_Audio.png",
         L"Conference_Tips_InviteAbstract_Audio", true, L"Sidebar\\AudioLogo.png", L"Conference_Buddy_InviteBriefText",
         L"Conference\\GroupConfTab\\RichMedia_Audio.png", L"Conference_GroupConf_RichMedia_TitleExt"},
        {L"Tips\\TipIcon_Video.png", L"Conference_Tips_StartMultiVideo", nullptr, nullptr,
         L"Conference_Tips_InviteAbstract_Video", true, L"Sidebar\\VideoLogo.png", L"Conference_Buddy_InviteBriefText",
         L"Conference\\GroupConfTab\\RichMedia_Video.png", L"Conference_GroupConf_RichMedia_Vidio_TitleExt"},
        {L"Tips\\TipIcon_Folio.png", L"AV_Tips_InviteForFolio", L"AV_Tips_InviteForFolio_Buddy", nullptr,
         L"Conference_Tips_InviteAbstract_ppt", false, L"Sidebar\\FolioLogo.png",
         L"Conference_Buddy_InviteBriefText_Doc", L"Conference\\GroupConfTab\\RichMedia_Folio.png",
         L"Conference_GroupConf_RichMedia_Share_PPT_TitleExt"},
        {L"Tips\\TipIcon_ScreenShare.png", L"AV_Tips_InviteForShareScreen", L"AV_Tips_InviteForShareScreen_Buddy",
         nullptr, L"Conference_Tips_InviteAbstract_ScreenShare", false, L"Sidebar\\ScreenShareLogo.png",
         L"Conference_Buddy_InviteBriefText_ScreenShare", L"Conference\\GroupConfTab\\RichMedia_ScreenShare.png",
         L"Conference_GroupConf_RichMedia_Share_Scree_TitleExt"},
        {L"Tips\\TipIcon_Folio.png", L"AV_Tips_InviteForWBoard", L"AV_Tips_InviteForWBoard_Buddy", nullptr,
         L"Conference_Tips_InviteAbstract_WBoard", false, L"Sidebar\\FolioLogo.png", L"AV_Tips_InviteForWBoard_Buddy",
         L"Conference\\GroupConfTab\\RichMedia_Folio.png", L"Conference_GroupConf_RichMedia_Share_WBoard_TitleExt"},
    };
    return kRows[static_cast<int>(kind)];
}

// False (the audio row) for a combination no row has.
bool KindOf(DWORD dwMedia, DWORD dwShare, ETipKind& kind) {
    // Set before any test, so even an unknown combination leaves a kind that RowOf can index.
    kind = ETipKind::Audio;
    if (dwMedia == 1) return true;
    if (dwMedia == 2) {
        kind = ETipKind::Video;
        return true;
    }
    if (dwMedia != 3) return false;
    // The share kind counts only for media 3. Media 3 with share 7 gives the whiteboard, with
    // share 2 gives false, and media 1 is audio whatever the share.
    switch (dwShare) {
        case 1: kind = ETipKind::Screen; return true;
        case 3: kind = ETipKind::Document; return true;
        case 7: kind = ETipKind::WhiteBoard; return true;
        default: return false;
    }
}

CJMStringW ResourcePrefix() { return CoreGetPluginName() + L"res:"; }

}  // namespace

BOOL GetInviteTipInfo(const tagConfSessionID& sessionID, DWORD dwMedia, DWORD dwShare, int nPlace,
                      CJMStringW& strText, CJMStringW& strIcon) {
    ETipKind kind = ETipKind::Audio;
    // The answer is kept for the final return rather than ending the call here, so an unknown kind
    // still fills the outputs from the audio row.
    const bool bKnownKind = KindOf(dwMedia, dwShare, kind);
    const TipRow& row = RowOf(kind);
    const int nChatType = sessionID.GetChatType();
    const bool bMulti = nChatType == kChatGroup || nChatType == kChatDiscuss;
    const bool bBuddy = nChatType == kChatBuddy;
    BOOL bResult = TRUE;
    switch (nPlace) {
        case InviteTip_ChatTip:
            strIcon = GetResConferenceDir() + row.pszTipIcon;
            // For example, media 3 and share 1 in a buddy chat load
            // "AV_Tips_InviteForShareScreen_Buddy". Audio and video have no buddy text and fall
            // back to the common one.
            strText = LoadPluginString(bBuddy && row.pszTipTextBuddy != nullptr ? row.pszTipTextBuddy : row.pszTipText);
            break;
        case InviteTip_ChatMessage:
            // Audio and video share one abstract outside groups and discussions; the share kinds
            // keep their own text in every chat.
            if (row.bMessageTextByChat && !bMulti) {
                strText = LoadPluginString(L"Conference_Tips_InviteAbstract_Buddy");
            } else {
                strText = LoadPluginString(row.pszMessageText);
                // Only the audio row has an icon here. For the other kinds the caller's icon
                // stays, so it should hold a sensible value beforehand.
                if (row.pszMessageIcon != nullptr) strIcon = ResourcePrefix() + row.pszMessageIcon;
            }
            bResult = bMulti || bBuddy ? TRUE : FALSE;
            break;
        case InviteTip_Sidebar:
            // A whiteboard fills both outputs in any chat, the other kinds only outside groups and
            // discussions. An audio invitation in a group thus returns TRUE with both outputs
            // untouched.
            if (kind == ETipKind::WhiteBoard || !bMulti) {
                strIcon = GetResConferenceDir() + row.pszSidebarIcon;
                strText = LoadPluginString(row.pszSidebarText);
            }
            bResult = bMulti || bBuddy ? TRUE : FALSE;
            break;
        case InviteTip_GroupTab:
            strIcon = ResourcePrefix() + row.pszTabIcon;
            strText = LoadPluginString(row.pszTabText);
            break;
        default:
            // A place outside the four changes neither output, yet a known kind still returns
            // TRUE.
            break;
    }
    // An unknown kind overrides the result of the place, so the outputs count only when the answer
    // is TRUE.
    return bKnownKind ? bResult : FALSE;
}

}  // namespace ConfUtil

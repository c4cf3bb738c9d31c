/*
 * Drives ConfUtil::GetInviteTipInfo through a table of chat kinds, media, share kinds and places,
 * and checks the returned flag together with the text key and icon path it writes. Both output
 * strings start with a marker text, so a row can also state that an output is left alone. A
 * second, smaller test pins the two layout folder prefixes. Both tests run on a fixture that sets
 * the plugin name before their bodies start.
 */
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "hearth/StrConv.h"

namespace {

class InviteTipInfoTest : public folio::testkit::HostFixture {
protected:
    // The expected resource paths below begin with this name, as in "Foliores:" and "Folioxtml:",
    // so it has to be set before a test body asks for a path.
    InviteTipInfoTest() { Core().SetPluginName(L"Folio"); }
};

// Preloaded into both outputs. A row that expects this text shows that the function did not write
// there, which an empty start value could not tell apart from clearing the string.
constexpr LPCWSTR kUntouched = L"(as before)";

TEST_F(InviteTipInfoTest, TextAndIconByKindPlaceAndChat) {
    // The last two share the number 20002 and differ only in kind, so a difference between a buddy
    // row and an "other chat" row comes from the kind alone.
    const tagConfSessionID group(30001, kSessionGroup), discuss(40001, kSessionDiscuss), buddy(20002, kSessionBuddy),
        other(20002, kSessionNone);
    struct Row {
        const char* name;
        tagConfSessionID csid;
        DWORD dwMedia, dwShare;
        int nPlace;
        // Independent of the outputs: "audio message, other chat" expects FALSE although its text
        // is filled in, while "an unknown place" expects TRUE with nothing written.
        BOOL bResult;
        LPCWSTR pszText;
        LPCWSTR pszIcon;
    } rows[] = {
        {"audio tip", group, 1, 0, 1, TRUE, L"Conference_Tips_StartMultiAudio", L"Foliores:Conference\\Tips\\TipIcon_Audio.png"},
        {"video tip", buddy, 2, 0, 1, TRUE, L"Conference_Tips_StartMultiVideo", L"Foliores:Conference\\Tips\\TipIcon_Video.png"},
        {"document tip, group", group, 3, 3, 1, TRUE, L"AV_Tips_InviteForFolio", L"Foliores:Conference\\Tips\\TipIcon_Folio.png"},
        {"document tip, buddy", buddy, 3, 3, 1, TRUE, L"AV_Tips_InviteForFolio_Buddy", L"Foliores:Conference\\Tips\\TipIcon_Folio.png"},
        {"screen tip, buddy", buddy, 3, 1, 1, TRUE, L"AV_Tips_InviteForShareScreen_Buddy",
         L"Foliores:Conference\\Tips\\TipIcon_ScreenShare.png"},
        {"whiteboard tip, discussion", discuss, 3, 7, 1, TRUE, L"AV_Tips_InviteForWBoard",
         L"Foliores:Conference\\Tips\\TipIcon_Folio.png"},
        {"audio message, group", group, 1, 0, 2, TRUE, L"Conference_Tips_InviteAbstract_Audio", L"Foliores:AIOBubbleIcon_Audio.png"},
        {"audio message, buddy", buddy, 1, 0, 2, TRUE, L"Conference_Tips_InviteAbstract_Buddy", kUntouched},
        {"audio message, other chat", other, 1, 0, 2, FALSE, L"Conference_Tips_InviteAbstract_Buddy", kUntouched},
        {"video message, discussion", discuss, 2, 0, 2, TRUE, L"Conference_Tips_InviteAbstract_Video", kUntouched},
        {"screen message, buddy", buddy, 3, 1, 2, TRUE, L"Conference_Tips_InviteAbstract_ScreenShare", kUntouched},
        {"audio sidebar, group: nothing", group, 1, 0, 3, TRUE, kUntouched, kUntouched},
        {"audio sidebar, buddy", buddy, 1, 0, 3, TRUE, L"Conference_Buddy_InviteBriefText",
         L"Foliores:Conference\\Sidebar\\AudioLogo.png"},
        {"document sidebar, other chat", other, 3, 3, 3, FALSE, L"Conference_Buddy_InviteBriefText_Doc",
         L"Foliores:Conference\\Sidebar\\FolioLogo.png"},
        {"whiteboard sidebar, group", group, 3, 7, 3, TRUE, L"AV_Tips_InviteForWBoard_Buddy",
         L"Foliores:Conference\\Sidebar\\FolioLogo.png"},
        {"whiteboard sidebar, other chat", other, 3, 7, 3, FALSE, L"AV_Tips_InviteForWBoard_Buddy",
         L"Foliores:Conference\\Sidebar\\FolioLogo.png"},
        {"video tab", group, 2, 0, 4, TRUE, L"Conference_GroupConf_RichMedia_Vidio_TitleExt",
         L"Foliores:Conference\\GroupConfTab\\RichMedia_Video.png"},
        {"screen tab", group, 3, 1, 4, TRUE, L"Conference_GroupConf_RichMedia_Share_Scree_TitleExt",
         L"Foliores:Conference\\GroupConfTab\\RichMedia_ScreenShare.png"},
        {"share kind 2 fills the audio row", group, 3, 2, 1, FALSE, L"Conference_Tips_StartMultiAudio",
         L"Foliores:Conference\\Tips\\TipIcon_Audio.png"},
        {"an unknown media", buddy, 9, 0, 4, FALSE, L"Conference_GroupConf_RichMedia_TitleExt",
         L"Foliores:Conference\\GroupConfTab\\RichMedia_Audio.png"},
        {"an unknown place", group, 1, 0, 5, TRUE, kUntouched, kUntouched},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row, so text written by one row cannot pass for the result of the
        // next.
        CJMStringW strText(kUntouched), strIcon(kUntouched);
        EXPECT_EQ(ConfUtil::GetInviteTipInfo(row.csid, row.dwMedia, row.dwShare, row.nPlace, strText, strIcon),
                  row.bResult);
        // Compares characters; EXPECT_EQ on two wide string pointers would compare addresses.
        EXPECT_STREQ(strText.GetString(), row.pszText);
        EXPECT_STREQ(strIcon.GetString(), row.pszIcon);
    }
}

TEST_F(InviteTipInfoTest, LayoutFolders) {
    EXPECT_STREQ(ConfUtil::GetXtmlRoot().GetString(), L"Folioxtml:");
    EXPECT_STREQ(ConfUtil::GetXtmlConferenceDir().GetString(), L"Folioxtml:Conference\\");
}

}  // namespace

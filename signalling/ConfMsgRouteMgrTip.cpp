// The pop-up invitation tip: its filling and its buttons.
#include "signalling/ConfMsgRouteMgr.h"

#include <algorithm>

#include "ConfSessionID.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "ZKElementHelper.h"
#include "keelson/GroupInfo.h"
#include "keelson/GroupUtil.h"
#include "signalling/InviteRouteBag.h"
#include "tiller/ChatSession.h"
#include "vovido/MsgBox.h"
#include "win/Window.h"

using InviteRoute::ChatKey;
using InviteRoute::ChatTypeToRouteKind;

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfMsgRouteMgr";

constexpr LONG kTipWidth = 316;
constexpr LONG kTipHeight = 181;
constexpr LONG kLineTwoBudget = 175;
// The buddy budget is 15 less than the other one, so the inviter's name is cut sooner in a buddy
// chat.
constexpr LONG kLineTwoBudgetBuddy = 160;
constexpr LONG kMobileLogoWidth = 13;
constexpr LONG kLineTwoHeight = 16;
constexpr LONG kLineTwoWidth = 195;
// This is kLineTwoWidth less kMobileLogoWidth, 195 - 13 = 182. The three values have to change
// together.
constexpr LONG kLineTwoWidthWithLogo = 182;

constexpr DWORD kTipMsgClick = 109;
constexpr DWORD kTipMsgClickEx = 1001;

constexpr LPCWSTR kReportClose = L"0X8003E2C";
constexpr LPCWSTR kReportJoin = L"0X8003E2D";
constexpr LPCWSTR kReportIgnore = L"0X8003E2E";
constexpr LPCWSTR kReportOtherArea = L"0X8003E2F";

// The initial nChatType of -1 is neither value, so a tip without a chat type gets the texts of a
// multi-person chat.
bool IsBuddyChat(int nChatType) { return nChatType == 0 || nChatType == 2; }
// Terminal types of a desktop inviter.
bool IsMobileTerminal(DWORD dwTermType) { return dwTermType != 0 && dwTermType != 5; }

// Text and tooltip get the same string. A button that the layout lacks is passed over without an
// error.
void SetCaption(IZKElement* pRoot, LPCWSTR pszName, LPCWSTR pszTextId) {
    CJMComPtr<IZKButton> spButton;
    if (!GetElementByName<IZKButton>(pRoot, pszName, &spButton)) return;
    const CJMStringW strText = LoadPluginString(pszTextId);
    spButton->SetText(strText);
    spButton->SetTooltip(strText);
}

}  // namespace

// Fills the tip from the invitation bag: it makes sure the inner frame exists, then sets picture,
// title, second line and captions. After the frame is there, a missing element only skips its own
// step, and the result is still S_OK.
HRESULT CConfMsgRouteMgr::OnTipInitUpdate(IZKFrame* pTipFrame, IJMData* pData) {
    if (pTipFrame == nullptr || pData == nullptr) return E_INVALIDARG;
    // The results of the reads below are not checked, so these starting values count. A terminal
    // type of 0, for one, shows no mobile logo.
    DWORD dwUin = 0, dwInviteUin = 0, dwStartType = 0, dwTermType = 0, dwShareType = 255;
    int nChatType = -1;
    pData->GetDWord("dwUin", &dwUin);
    pData->GetInt("nChatType", &nChatType);
    pData->GetDWord("dwInviteUin", &dwInviteUin);
    pData->GetDWord("dwStartType", &dwStartType);
    pData->GetDWord("dwTermType", &dwTermType);
    pData->GetDWord("dwShareType", &dwShareType);
    FOLIO_AVLOG(2, kTag,
                L"OnTipInitUpdate, dwUin[%lu], nChatType[%d], dwInviteUin[%lu], dwStartType[%lu], dwTermType[%lu], "
                L"dwShareType[%lu]",
                dwUin, nChatType, dwInviteUin, dwStartType, dwTermType, dwShareType);

    CJMComPtr<IZKFrame> spClientArea;
    if (!GetElementByName<IZKFrame>(pTipFrame, L"ClientAreaFrame", &spClientArea)) return E_FAIL;
    pTipFrame->SetSize(kTipWidth, kTipHeight);
    CJMComPtr<IZKFrame> spTip;
    // The inner frame is created only when the client area does not hold it yet, so a second call
    // for the same tip refills the existing one.
    if (!GetElementByName<IZKFrame>(spClientArea, L"CFTipFrame2", &spTip)) {
        const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + L"CFTips.xml|CFTipFrame2";
        if (FAILED(CreateZKElementByXtml<IZKFrame>(strLayout, &spTip, spClientArea, nullptr)) || !spTip) {
            FOLIO_AVLOG(3, kTag, L"OnTipInitUpdate, cannot create %s", strLayout.GetString());
            return E_FAIL;
        }
    }

    // One call supplies both strings: strIcon goes to the picture, strText becomes the end of line
    // two, after the name.
    CJMStringW strText, strIcon;
    ConfUtil::GetInviteTipInfo(MakeConfSessionID(dwUin, nChatType), dwStartType, dwShareType,
                               ConfUtil::InviteTip_ChatTip, strText, strIcon);
    const bool bBuddy = IsBuddyChat(nChatType);
    // The switch button is touched for this start type only; for the others it stays as the layout
    // defines it.
    if (dwStartType == 3) {
        CJMComPtr<IZKButton> spSwitch;
        if (GetElementByName<IZKButton>(spTip, L"switch", &spSwitch)) {
            if (bBuddy) {
                spSwitch->SetHidden(TRUE);
            } else {
                const CJMStringW strWatch = LoadPluginString(L"Conference_Tips_SwitchToMobile_Watch");
                spSwitch->SetText(strWatch);
                spSwitch->SetTooltip(strWatch);
                spSwitch->SetHidden(FALSE);
            }
        }
    }

    CJMComPtr<ImageElement> spPic;
    if (GetElementByName<ImageElement>(spTip, L"pic", &spPic)) spPic->SetImage(strIcon);
    CJMComPtr<StaticElement> spLineOne;
    if (GetElementByName<StaticElement>(spTip, L"LineOneText", &spLineOne)) {
        // Only discussions and groups have a title here; for other chats the line is set to empty
        // text.
        CJMStringW strTitle;
        if (nChatType == kChatDiscuss)
            strTitle = Util::Group::GetDiscussName(dwUin);
        else if (nChatType == kChatGroup)
            strTitle = Util::Group::GetGroupName(dwUin, 0);
        spLineOne->SetText(strTitle);
    }
    const bool bMobile = IsMobileTerminal(dwTermType);
    CJMComPtr<ImageElement> spLogo;
    if (GetElementByName<ImageElement>(spTip, L"LineTwoPic", &spLogo)) {
        spLogo->SetHidden(bMobile ? FALSE : TRUE);
        if (bMobile) spLogo->SetImage(ConfUtil::GetResConferenceDir() + L"Tips\\MobileLogo-12.png");
    }
    CJMComPtr<StaticElement> spLineTwo;
    if (GetElementByName<StaticElement>(spTip, L"LineTwoText", &spLineTwo)) {
        // The budget may run out before the name; nothing of the name then.
        const LONG nBudget = (bBuddy ? kLineTwoBudgetBuddy : kLineTwoBudget) -
                             static_cast<LONG>(ConfUtil::Misc::GetTextWidth(strText)) -
                             (bMobile ? kMobileLogoWidth : 0);
        spLineTwo->SetSize(bMobile ? kLineTwoWidthWithLogo : kLineTwoWidth, kLineTwoHeight);
        CJMStringW strName;
        // The test also protects the cast to ULONG. In a group with a mobile inviter, a text 100
        // wide leaves 175 - 100 - 13 = 62 for the name. A text 180 wide leaves -18, which as a
        // ULONG would be a huge width.
        if (nBudget > 0)
            ConfUtil::Misc::GetLimitedWidthText(static_cast<ULONG>(nBudget),
                                                Util::Group::GetDiscussMemShowName(dwUin, dwInviteUin), strName);
        spLineTwo->SetText(strName + strText);
    }
    // Only the captions depend on the chat. The element names stay "ignore" and "joinin", and
    // OnTipMessage tells the buttons apart by these names.
    SetCaption(spTip, L"ignore", bBuddy ? L"Conference_Tips_Reject" : L"Conference_Tips_Ignore");
    SetCaption(spTip, L"joinin", bBuddy ? L"Conference_Tips_Accept" : L"Conference_Tips_JoinIn");
    return S_OK;
}

// Handles a click on the tip by the name of the clicked element. Other messages and chat types
// without a route kind return S_OK with nothing done.
HRESULT CConfMsgRouteMgr::OnTipMessage(IZKFrame* pTipFrame, IJMData* pData, BSTR bsName, DWORD* pdwMsg) {
    if (pData == nullptr || pdwMsg == nullptr || (*pdwMsg != kTipMsgClick && *pdwMsg != kTipMsgClickEx)) return S_OK;
    DWORD dwUin = 0, dwStartType = 0;
    int nChatType = -1;
    pData->GetDWord("dwUin", &dwUin);
    pData->GetInt("nChatType", &nChatType);
    pData->GetDWord("dwStartType", &dwStartType);
    const CJMStringW strName(bsName != nullptr ? bsName : L"");
    FOLIO_AVLOG(2, kTag, L"OnTipMessage, dwUin[%lu], nChatType[%d], dwStartType[%lu], key[%s], name[%s]", dwUin,
                nChatType, dwStartType, ChatKey(dwUin).GetString(), strName.GetString());
    if (ChatTypeToRouteKind(nChatType) == nullptr) return S_OK;
    // Read before any branch acts, because the last branch disposes of the message first and still
    // needs to know how the window stood at the click.
    const BOOL bWasMinimised = IsIconic(Util::ChatSession::GetChatSessionMainHWnd(dwUin, nChatType));
    // The route sink works on this copy, so what it writes, such as "bOK", does not land in the
    // tip's own bag.
    CJMComPtr<IJMData> spCopy = InviteRoute::CopyBag(pData);
    // A click the route sink takes is reported by the sink.
    auto report = [&](LPCWSTR pszReport) {
        if (!SinkTakes(nChatType)) Util::Core::SendReport(pszReport);
    };

    if (strName == L"ignore") {
        report(kReportIgnore);
        TellRouteSink(L"ignore", dwUin, nChatType, spCopy);
        ClearMsgChain(dwUin, nChatType, TRUE);
        CloseTip(dwUin, nChatType);
    } else if (strName == L"joinin") {
        // A refused join returns before the report and before CloseTip, so neither happens and the
        // invitation stays unanswered.
        if (nChatType == kChatDiscuss && IsJoinRefusedForDiscuss(dwUin)) {
            Util::MsgBox::Show(pTipFrame, L"platform", L"HVKN_Tip", L"Pellam_NoPrivilege_Prompt_Discuss_AV_Folio");
            return S_OK;
        }
        report(kReportJoin);
        CloseTip(dwUin, nChatType);
        // For a group the sink alone carries on the join. In other chats the chained message is
        // disposed of first, then the sink is told, and a chat that is already open is opened
        // again.
        if (nChatType == kChatGroup) {
            TellRouteSink(L"joinin", dwUin, nChatType, spCopy);
        } else {
            DisposeChainMsg(dwUin, nChatType, pData);
            TellRouteSink(L"joinin", dwUin, nChatType, spCopy);
            // Brings the chat to the front.
            if (Util::ChatSession::IsChatSessionOpen(dwUin, nChatType))
                Util::ChatSession::OpenChatSession(dwUin, nChatType, nullptr);
        }
    } else if (strName == L"switch") {
        TellRouteSink(L"switch", dwUin, nChatType, spCopy);
        // Starts as FALSE, so the tip and the message chain stay unless the sink answers "bOK"
        // through the copy. Without a copy there is no answer to read, and the tip stays too.
        BOOL bOK = FALSE;
        if (spCopy) spCopy->GetBool("bOK", &bOK);
        if (bOK) {
            ClearMsgChain(dwUin, nChatType, TRUE);
            CloseTip(dwUin, nChatType);
        }
    } else if (strName == L"closebutton") {
        // Closing is weaker than ignoring: the tip goes, but ClearMsgChain is not called.
        report(kReportClose);
        TellRouteSink(L"closebutton", dwUin, nChatType, spCopy);
        CloseTip(dwUin, nChatType);
    } else {
        // A click on any other element, or one without a name, lands here. The sink is not told,
        // so the report is sent without asking SinkTakes.
        Util::Core::SendReport(kReportOtherArea);
        CloseTip(dwUin, nChatType);
        DisposeChainMsg(dwUin, nChatType, pData);
        // The chat is opened from here only when its window exists and was minimised at the click.
        if (Util::ChatSession::GetChatSessionMainHWnd(dwUin, nChatType) != nullptr && bWasMinimised)
            Util::ChatSession::OpenChatSession(dwUin, nChatType, nullptr);
    }
    return S_OK;
}

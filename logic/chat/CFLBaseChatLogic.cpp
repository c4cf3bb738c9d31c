// The chat logic's class, hooks and life cycle: listeners, the chat control's elements, tabs,
// flashing, fonts, stored faces and the invitation and join tips.
#include "logic/chat/CFLBaseChatLogic.h"

#include "ConfLogicEvents.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "calyx/AVGUserInfoList.h"
#include "hearth/DataUtil.h"
#include "hearth/FmtString.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "keelson/ContactUtil.h"
#include "keelson/LinkService.h"
#include "keelson/MiscUtil.h"
#include "logic/base/ConfLogicHelpers.h"
#include "win/Foreground.h"
#include "zk/ChatRichEdit.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLBaseChatLogic";
constexpr int kLogLevel = 2;
constexpr int kTraceLevel = 3;

constexpr INT kChatFrameSubElement = 6;
constexpr INT kPreSendMsgEvent = 8;     // ChatFrame::CF_PreSendMsg
constexpr INT kChatFrameDeactivated = 16;
constexpr INT kChatFrameLaidOut = 501;
constexpr LONG kChatBoxSelect = 2;      // ChatBoxExtID_Select
constexpr DWORD kClick = 4099;
constexpr DWORD kLinkClicked = 678;
constexpr DWORD kSendFromInput = 0x10001;
constexpr DWORD kFlashMessage = 913;
constexpr INT kTipIcon = 2;
constexpr size_t kMaxInvitedNames = 4;

FOLIO_DEFINE_GUID(EXT_ChatFrameEvt, "{149A2242-434A-41A2-AC67-647DFB861430}");
FOLIO_DEFINE_GUID(EXT_StoreFace, "{BE47CF8E-9B26-4947-8F1A-FA112C342C5D}");
FOLIO_DEFINE_GUID(EXT_Font, "{BB6EF9DC-C76D-4A2C-AC6D-904797FC46EB}");
FOLIO_DEFINE_GUID(EXT_ChatBoxMsgCnt, "{FFB72DDF-CABB-4037-9032-C5EC781DDFE4}");
FOLIO_DEFINE_GUID(EXT_AppChatBox, "{1074CAE3-FD6C-4089-880F-F3DFDA97457C}");

template <class Ptr>
void RegisterAt(REFIID point, Ptr& spAdapter) {
    CoreRegisterExtension(point, nullptr, spAdapter->GetUnknown());
}

template <class Ptr>
void UnregisterAt(REFIID point, Ptr& spAdapter) {
    if (!spAdapter) return;
    CoreUnregisterExtension(point, spAdapter->GetUnknown());
    spAdapter->EmptySlots();
}

}  // namespace

CCFLBaseChatLogic::CCFLBaseChatLogic() = default;

CCFLBaseChatLogic::~CCFLBaseChatLogic() {
    m_bInited = FALSE;
    m_pPendingTip = nullptr;
    m_pPreprocessPicThread = nullptr;
    m_pChatFrameCtrl = nullptr;
    m_pMainPanel = nullptr;
    m_eventHelper.RemoveAllListeners();
    m_spSendSink.Teardown();
    m_spChatFrameExtA.Teardown();
    m_spChatFrameEvt.Teardown();
    m_spChatFrameExtB.Teardown();
    m_spStoreFaceExt.Teardown();
    m_spFontExt.Teardown();
    m_spMessageListener.Teardown();
    m_spSessionEventExt.Teardown();
    m_spGroupEventExt.Teardown();
    m_spDiscussEventExt.Teardown();
    m_spConfEventExt.Teardown();
    m_spMsgRouteFilter.Teardown();
    m_spDataRouteFilter.Teardown();
    m_spDataRouteSink.Teardown();
    m_spPicSink.Teardown();
    m_spRichPicExt.Teardown();
    m_spMsgCntExt.Teardown();
    m_spChatBoxExt.Teardown();
}

void CCFLBaseChatLogic::FinalRelease() { Uninitialize(); }

HRESULT CCFLBaseChatLogic::OnEvent(LONG nEvent, IJMData* pData) {
    switch (nEvent) {
        case Evt_OnSessionEnded: Uninitialize(); return S_OK;
        case Evt_OnInvitedUsers: HandleEvt_OnInvitedUsers(pData); return S_OK;
        case Evt_OnMainPanelBeCreated: return HandleEvt_OnMainPanelBeCreated();
        case Evt_OnUserJoined: HandleEvt_OnUserJoined(pData); return S_OK;
        default: return S_OK;
    }
}

// --- own virtual slots: the base's answers ---

BOOL CCFLBaseChatLogic::IsChatTypeMatched(LONG) { return FALSE; }
HRESULT CCFLBaseChatLogic::InternalOnMsgRoute(BSTR, IJMData*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnRouteData(BSTR, IJMData*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnPreSendMsgEvent(DWORD, LONG, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnChatFrameEvent501(DWORD, LONG, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnSendMsgReply(DWORD, DWORD, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnUpdatePicProgress(DWORD, DWORD, GUID, DWORD) { return S_OK; }
HRESULT CCFLBaseChatLogic::OnPreSendChecked(IJMMsgPack*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::OnMsgLengthChecked(IJMMsgPack*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::OnPicPreprocessDone(IJMMsgPack*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::SendMsgPack(IJMMsgPack*, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnMsgCome(DWORD, DWORD, DWORD, IJMData*, DWORD) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnGroupMsg(DWORD, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnGroupEvent(INT, DWORD, IJMData*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnDiscussMsg(DWORD, DWORD, DWORD, IJMArray*) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnDiscussEvent(DWORD, DWORD, DWORD, DWORD, DWORD) { return S_OK; }
HRESULT CCFLBaseChatLogic::InternalOnConfDiscMsg(DWORD, DWORD, DWORD, IJMData*, IJMData*) { return S_OK; }

HRESULT CCFLBaseChatLogic::GetMaxMsgLength(DWORD* pdwLength) {
    if (pdwLength == nullptr) return E_INVALIDARG;
    *pdwLength = kMaxMsgLength;
    return S_OK;
}

// --- start and stop ---

HRESULT CCFLBaseChatLogic::Initialize() {
    m_dwCurrChatUin = GetUin();
    m_dwSelfUin = Util::Contact::GetSelfUin();
    m_nCurrChatType = GetChatType();
    FOLIO_LOG(kLogLevel, kTag, L"==>> dwSelfUin=%lu, dwCurrChatUin=%lu, nCurrChatType=%ld", m_dwSelfUin,
              m_dwCurrChatUin, m_nCurrChatType);

    m_spChatFrameExtA->BindOnEvent(&CCFLBaseChatLogic::OnChatFrameExtAEvent);
    m_spChatFrameExtA->BindOnComfirmCanCloseCF(&CCFLBaseChatLogic::OnComfirmCanCloseCF);
    RegisterAt(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExtA);
    m_spChatFrameEvt->BindOnChatFrameEvent(&CCFLBaseChatLogic::OnChatFrameEvent);
    RegisterAt(EXT_ChatFrameEvt, m_spChatFrameEvt);
    m_spChatFrameExtB->BindOnEvent(&CCFLBaseChatLogic::OnChatFrameExtBEvent);
    m_spChatFrameExtB->BindOnComfirmCanCloseCF(&CCFLBaseChatLogic::OnComfirmCanCloseCF);
    RegisterAt(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExtB);
    m_spStoreFaceExt->BindOnStoreFaceEvent(&CCFLBaseChatLogic::OnStoreFaceEvent);
    RegisterAt(EXT_StoreFace, m_spStoreFaceExt);
    m_spFontExt->BindOnFontChanged(&CCFLBaseChatLogic::OnFontChanged);
    RegisterAt(EXT_Font, m_spFontExt);
    m_spMessageListener->BindOnMessage(&CCFLBaseChatLogic::OnMainPanelMessage);
    m_spMsgCntExt->BindOnTabWndActiveChg(&CCFLBaseChatLogic::OnTabWndActiveChg);
    m_spMsgCntExt->BindOnUnReadMsgFlashWnd(&CCFLBaseChatLogic::OnUnReadMsgFlashWnd);
    RegisterAt(EXT_ChatBoxMsgCnt, m_spMsgCntExt);
    m_spChatBoxExt->BindOnChatBoxExt(&CCFLBaseChatLogic::OnChatBoxExt);
    RegisterAt(EXT_AppChatBox, m_spChatBoxExt);
    m_spDataRouteSink->BindOnEndRouteData(&CCFLBaseChatLogic::OnEndRouteData);

    if (!InitChatFrameControls() || !InstallMsgHook() || !InstallMsgRouteFilter() || !InstallDataRoute())
        return E_FAIL;
    return S_OK;
}

BOOL CCFLBaseChatLogic::InitChatFrameControls() {
    m_pMainPanel = nullptr;
    if (FAILED(GetMainPanelControl(&m_pMainPanel)) || !m_pMainPanel) {
        FOLIO_LOG(kLogLevel, kTag, L"*** GetMainPanel FAILED!");
        return FALSE;
    }
    CJMComPtr<IJMCFMainWinCtrl> spMainWinCtrl = com::QueryTo<IJMCFMainWinCtrl>(m_pMainPanel.p());
    CJMComPtr<IUnknown> spChatFrame;
    if (spMainWinCtrl) spMainWinCtrl->GetMainWinElement(kChatFrameSubElement, &spChatFrame);
    m_pChatFrameCtrl = com::QueryTo<ICFChatFrameCtrl>(spChatFrame.p());
    if (!m_pChatFrameCtrl) {
        FOLIO_LOG(kLogLevel, kTag, L"*** QueryCtrl (emChatFrame) FAILED!");
        return FALSE;
    }
    CJMComPtr<IZKButton> spSend;
    if (!GetElementByName<IZKButton>(m_pChatFrameCtrl, L"sendMsg", &spSend)) {
        FOLIO_LOG(kLogLevel, kTag, L"*** GetElementByName (sendMsg) FAILED!");
        return FALSE;
    }
    CJMComPtr<IZKElement> spMsgView;
    CJMComPtr<IUnknown> spMsgShowEdit;
    if (GetElementByName<IZKElement>(m_pChatFrameCtrl, L"ShowMsgListView", &spMsgView))
        spMsgView->QueryInterface(com::IidOf<MsgShowEdit>(), spMsgShowEdit.ppv());
    if (!spMsgShowEdit) {
        FOLIO_LOG(kLogLevel, kTag, L"*** GetElementByName (ShowMsgRichEdit) FAILED!");
        return FALSE;
    }
    CJMComPtr<IZKButton> spOpenMsgMgr;
    if (!GetElementByName<IZKButton>(m_pChatFrameCtrl, L"OpenMsgMgr", &spOpenMsgMgr)) {
        FOLIO_LOG(kLogLevel, kTag, L"*** GetElementByName (OpenMsgMgrBtn) FAILED!");
        return FALSE;
    }
    m_eventHelper.AddEventListener(spSend, kClick, &CCFLBaseChatLogic::OnSendMsg);
    m_eventHelper.AddParamEventListener(spMsgView, kLinkClicked, &CCFLBaseChatLogic::OnMsgViewLinkClick);
    m_eventHelper.AddEventListener(m_pChatFrameCtrl, kSendFromInput, &CCFLBaseChatLogic::OnSendMsg);
    m_eventHelper.AddParamEventListener(spOpenMsgMgr, kClick, &CCFLBaseChatLogic::OnOpenMsgMgrClick);
    if (CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(m_pMainPanel.p()))
        spSupporter->AddMessageListener(m_spMessageListener.p());
    FOLIO_LOG(kLogLevel, kTag, L"InitChatFrameControls OK");
    return TRUE;
}

HRESULT CCFLBaseChatLogic::Uninitialize() {
    FOLIO_LOG(kLogLevel, kTag, L"<<== dwSelfUin=%lu, dwCurrChatUin=%lu, nCurrChatType=%ld", m_dwSelfUin,
              m_dwCurrChatUin, m_nCurrChatType);
    UninstallMsgHook();
    UninstallMsgRouteFilter();
    UninstallDataRoute();
    UnregisterAt(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExtA);
    UnregisterAt(EXT_ChatFrameEvt, m_spChatFrameEvt);
    UnregisterAt(com::IidOf<IYKChatFrameExt>(), m_spChatFrameExtB);
    UnregisterAt(EXT_StoreFace, m_spStoreFaceExt);
    UnregisterAt(EXT_Font, m_spFontExt);
    if (m_pMainPanel && m_spMessageListener) {
        if (CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(m_pMainPanel.p()))
            spSupporter->RemoveMessageListener(m_spMessageListener.p());
    }
    UnregisterAt(EXT_ChatBoxMsgCnt, m_spMsgCntExt);
    UnregisterAt(EXT_AppChatBox, m_spChatBoxExt);
    if (m_spDataRouteSink) m_spDataRouteSink->EmptySlots();
    m_pMainPanel = nullptr;
    m_pChatFrameCtrl = nullptr;
    return S_OK;
}

HRESULT CCFLBaseChatLogic::HandleEvt_OnMainPanelBeCreated() {
    if (!IsChatTypeMatched(GetChatType())) {
        FOLIO_LOG(kTraceLevel, kTag, L"*** Chat type is NOT matched!");
        return E_FAIL;
    }
    if (FAILED(Initialize())) return E_FAIL;
    ShowPendingInviteTip();
    return S_OK;
}

void CCFLBaseChatLogic::ShowPendingInviteTip() {
    if (!m_pPendingTip) return;
    CJMStringW strText;
    Util::Data::GetJMDataStr(m_pPendingTip, "szInviteText", strText);
    if (m_pChatFrameCtrl && !strText.IsEmpty()) AddTip(strText, 1);
    m_pPendingTip = nullptr;
}

void CCFLBaseChatLogic::AddTip(LPCWSTR pszText, INT nType) {
    if (!m_pChatFrameCtrl) return;
    CJMBSTR bsText(pszText);
    m_pChatFrameCtrl->AddTipMsg(kTipIcon, bsText.m_str, nType);
}

void CCFLBaseChatLogic::HandleEvt_OnInvitedUsers(IJMData* pData) {
    if (!m_bInited) return;
    if (pData == nullptr) {
        FOLIO_LOG(kLogLevel, kTag, L"*** pParam == NULL");
        return;
    }
    CJMComPtr<IJMArray> spInvited;
    DWORD dwCount = 0;
    if (FAILED(pData->GetArray("pArrInvitedUsers", &spInvited)) || !spInvited ||
        FAILED(spInvited->GetCount(&dwCount)) || dwCount == 0) {
        FOLIO_LOG(kLogLevel, kTag, L"什么情况，邀请的用户数为0！");
        return;
    }
    std::wstring names;
    for (DWORD i = 0; i < dwCount; ++i) {
        if (i >= kMaxInvitedNames) {
            names += LoadPluginString(L"Conference_Tips_InviteMore").GetString();
            break;
        }
        if (i != 0) names += LoadPluginString(L"Conference_Tips_InviteDelimiter").GetString();
        DWORD dwInvited = 0;
        spInvited->GetDWord(i, &dwInvited);
        CJMStringW strName;
        ConfUtil::GetMemberShowName(strName, m_nCurrChatType, m_dwCurrChatUin, dwInvited);
        names += strName.GetString();
    }
    CFmtString fmt;
    fmt.PropertyStr(L"INVITEDUSERS", names.c_str());
    const CJMStringW strText = fmt.DoFormat(LoadPluginString(L"Conference_Tips_InviteText2"));
    if (m_pChatFrameCtrl) {
        AddTip(strText, 1);
        return;
    }
    if (!m_pPendingTip) m_pPendingTip = Util::Data::NewData();
    if (m_pPendingTip) m_pPendingTip->SetString("szInviteText", strText);
}

void CCFLBaseChatLogic::HandleEvt_OnUserJoined(IJMData* pData) {
    if (!m_bInited) return;
    CAVGUserRecords records;
    if (!records.ReadFromEvent(pData)) return;
    for (tagAVGUserInfo* pInfo : records.Records()) {
        FOLIO_LOG(kLogLevel, kTag, L"user joined uin=%I64u, pChatFrameCtrl=%p", pInfo->uin, m_pChatFrameCtrl.p());
        if (pInfo->uin == m_dwSelfUin) continue;
        CJMStringW strName;
        ConfUtil::GetMemberShowName(strName, m_nCurrChatType, m_dwCurrChatUin, static_cast<DWORD>(pInfo->uin));
        CFmtString fmt;
        fmt.PropertyStr(L"NICKNAME", strName);
        AddTip(fmt.DoFormat(LoadPluginString(L"Conference_Tips_UserJoined2")), 1);
    }
}

void CCFLBaseChatLogic::FlashAIOWnd(BOOL bFlash) {
    FOLIO_LOG(kTraceLevel, kTag, L"bFlash=%ld, bIsAIOActive=%ld", bFlash, m_bAIOActive);
    if (!bFlash || m_bAIOActive || !m_pMainPanel) return;
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (SUCCEEDED(m_pMainPanel->GetOwnerWin(&spWin)) && spWin && SUCCEEDED(spWin->GetHWND(&hWnd)))
        Util::Misc::FlashWindowInTaskbar(hWnd, 3);
}

HRESULT CCFLBaseChatLogic::OnOpenMsgMgrClick(IJMData*) {
    CJMComPtr<MsgMgrService> spService;
    if (!Util::Core::GetService(&spService) || !spService) return S_OK;
    spService->OpenMsgMgr(L"discuss", Util::String::UInt32ToStr(GetUin()), 0);
    return S_OK;
}

// --- host listeners ---

HRESULT CCFLBaseChatLogic::OnChatFrameExtAEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (nEvent != kPreSendMsgEvent) return E_FAIL;
    return InternalOnPreSendMsgEvent(dwUin, nEvent, pData);
}

HRESULT CCFLBaseChatLogic::OnChatFrameExtBEvent(DWORD dwUin, INT nEvent, IJMData*) {
    if (nEvent == kChatFrameDeactivated && dwUin == m_dwCurrChatUin) {
        m_bAIOActive = FALSE;
        FOLIO_LOG(kTraceLevel, kTag, L"bAIOActive=0");
    }
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnComfirmCanCloseCF(DWORD, IJMData*, BOOL, BOOL*) { return E_NOTIMPL; }

HRESULT CCFLBaseChatLogic::OnChatFrameEvent(DWORD dwUin, INT nEvent, IJMData* pData) {
    if (nEvent != kChatFrameLaidOut) return E_FAIL;
    return InternalOnChatFrameEvent501(dwUin, nEvent, pData);
}

HRESULT CCFLBaseChatLogic::OnStoreFaceEvent(DWORD dwUin, GUID guidPic, CJMStringW* pPath) {
    const CJMStringW strPath = pPath != nullptr ? *pPath : CJMStringW();
    FOLIO_LOG(kLogLevel, kTag, L"dwUin=%d, Path=%s", dwUin, strPath);
    // A face picked in another chat is not this chat box's.
    if (dwUin != m_dwCurrChatUin) return S_OK;
    CJMComPtr<IJMData> spInfo = Util::Data::NewData();
    spInfo->SetGUID("guidPic", guidPic);
    spInfo->SetBool("bSuccess", TRUE);
    spInfo->SetString("strPicError", L"");
    spInfo->SetBool("bIsOriginal", TRUE);
    spInfo->SetString("strPicPath", strPath);
    spInfo->SetByte("cImageStatus", 8);
    spInfo->SetString("bsFailedPicPath", L"");
    spInfo->SetBool("bFaceStore", TRUE);
    if (m_pChatFrameCtrl) m_pChatFrameCtrl->OnPicInfo(spInfo);
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnFontChanged(DWORD dwUin, LONG nChatType, LONG nFont) {
    if (!IsChatTypeMatched(nChatType) || dwUin != m_dwCurrChatUin || !m_pChatFrameCtrl) return E_FAIL;
    m_pChatFrameCtrl->UpdateInputFont(nFont);
    return S_OK;
}

BOOL CCFLBaseChatLogic::IsOwnChatFrame(IUnknown* pChatFrame) {
    CJMComPtr<IYKChatFrameType> spType = com::QueryTo<IYKChatFrameType>(pChatFrame);
    if (!spType) return FALSE;
    INT nType = -1;
    DWORD dwUin = 0;
    spType->GetChatType(&nType);
    spType->GetUin(&dwUin);
    return IsChatTypeMatched(nType) && dwUin == m_dwCurrChatUin ? TRUE : FALSE;
}

HRESULT CCFLBaseChatLogic::OnTabWndActiveChg(IUnknown* pTabWnd, BOOL bActive) {
    CJMComPtr<IYKChatTabWnd> spTab = com::QueryTo<IYKChatTabWnd>(pTabWnd);
    if (!spTab) return E_FAIL;
    CJMComPtr<IUnknown> spChatFrame;
    spTab->GetChatFrame(&spChatFrame);
    if (!com::QueryTo<IYKChatFrameType>(spChatFrame.p())) return E_FAIL;
    if (IsOwnChatFrame(spChatFrame)) {
        m_bAIOActive = bActive;
        FOLIO_LOG(kTraceLevel, kTag, L"bActive=%ld", bActive);
    }
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnUnReadMsgFlashWnd(IUnknown* pChatFrame, BOOL* pbFlash) {
    if (pbFlash == nullptr || !IsOwnChatFrame(pChatFrame) || !m_pMainPanel) return S_OK;
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (SUCCEEDED(m_pMainPanel->GetOwnerWin(&spWin)) && spWin && SUCCEEDED(spWin->GetHWND(&hWnd)) &&
        hWnd != nullptr && hWnd == GetForegroundWindow())
        *pbFlash = FALSE;
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnChatBoxExt(LONG nExtId, DWORD dwUin, LONG nChatType) {
    if (nExtId == kChatBoxSelect) {
        m_bAIOActive = IsChatTypeMatched(nChatType) && dwUin == m_dwCurrChatUin ? TRUE : FALSE;
        FOLIO_LOG(kTraceLevel, kTag, L"ChatBoxExtID_Select - nChatType=%ld, dwUin=%lu, bIsAIOWndActive=%ld", nChatType,
                  dwUin, m_bAIOActive);
    }
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnSendRichPicObjMsgEvent(DWORD, IJMData*) {
    FOLIO_LOG(kLogLevel, kTag, L"OnSendRichPicObjMsgEvent is not implemented");
    return E_NOTIMPL;
}

HRESULT CCFLBaseChatLogic::OnMainPanelMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg != nullptr && pMsg->dwMsg == kFlashMessage && pMsg->dwKeyCode != 0 &&
        pElement != nullptr && m_pMainPanel.IsEqualObject(pElement))
        FlashAIOWnd(FALSE);
    return 0;
}

HRESULT CCFLBaseChatLogic::OnMsgCome(DWORD dwParam, DWORD dwUin, DWORD dwMsgType, IJMData* pMsg, DWORD dwReserved) {
    return InternalOnMsgCome(dwParam, dwUin, dwMsgType, pMsg, dwReserved);
}
HRESULT CCFLBaseChatLogic::OnGroupMsg(DWORD dwGroupUin, IJMData* pMsgData) {
    return InternalOnGroupMsg(dwGroupUin, pMsgData);
}
HRESULT CCFLBaseChatLogic::OnGroupEvent(INT nEvent, DWORD dwGroupId, IJMData* pData) {
    return InternalOnGroupEvent(nEvent, dwGroupId, pData);
}
HRESULT CCFLBaseChatLogic::OnDiscussMsg(DWORD dwParam, DWORD dwDiscussUin, DWORD dwMsgType, IJMArray* pMsgs) {
    return InternalOnDiscussMsg(dwParam, dwDiscussUin, dwMsgType, pMsgs);
}
HRESULT CCFLBaseChatLogic::OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType,
                                          DWORD dwReserved) {
    return InternalOnDiscussEvent(dwEvent, dwParam, dwDiscussUin, dwType, dwReserved);
}
HRESULT CCFLBaseChatLogic::OnConfDiscMsg(DWORD dwDiscUin, DWORD dwFromUin, DWORD dwMsgType, IJMData* pMsg,
                                         IJMData* pExtra) {
    return InternalOnConfDiscMsg(dwDiscUin, dwFromUin, dwMsgType, pMsg, pExtra);
}
HRESULT CCFLBaseChatLogic::OnSendMsgReply(DWORD dwUin, DWORD dwResult, IJMData* pData) {
    return InternalOnSendMsgReply(dwUin, dwResult, pData);
}
HRESULT CCFLBaseChatLogic::OnUpdatePicProgress(DWORD dwUin, DWORD dwProgress, GUID guidPic, DWORD dwTotal) {
    return InternalOnUpdatePicProgress(dwUin, dwProgress, guidPic, dwTotal);
}
HRESULT CCFLBaseChatLogic::OnPicPreprocessed(IJMMsgPack* pMsgPack, IJMData* pData) {
    return InternalOnPicPreprocessed(pMsgPack, pData);
}
HRESULT CCFLBaseChatLogic::OnMsgRoute(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) {
    return InternalOnMsgRoute(bsRoute, pRouteData, pBehavior);
}
HRESULT CCFLBaseChatLogic::OnRouteData(BSTR bsRoute, IJMData* pRouteData, IJMData* pBehavior) {
    return InternalOnRouteData(bsRoute, pRouteData, pBehavior);
}

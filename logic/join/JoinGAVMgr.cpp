/*
 * Takes a link call through to a group's audio session, or to a message that says why not.
 * OnCVPCall sends the request, and the sink hands the answer to OnRecvReply or OnTimeOut. An
 * admitted join is entered in m_PendingJoinMap, where HandleReqSucceeded starts the session at
 * once or leaves the entry for OnGroupEvent. A refusal that has a wording waits in m_JoinResultMap
 * until the group's card data arrives. Each map has its own lock, the two are not held together,
 * and both are released before a box, a chat or a session is opened. Initialize must run first, as
 * it binds the handlers.
 */
#include "logic/join/JoinGAVMgr.h"

#include <string>
#include <string_view>
#include <utility>

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "ICVPExt.h"
#include "IConfService.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "calyx/GroupFinger.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "keelson/CsProtoSender.h"
#include "keelson/DataReport.h"
#include "keelson/GroupCode.h"
#include "keelson/GroupUtil.h"
#include "tiller/ChatSession.h"

namespace {

constexpr wchar_t kTag[] = L"CJoinGAVMgr";

constexpr char kModule[] = "joingroupcalyx";
constexpr char kCommand[] = "joingav";

constexpr WORD kCmdJoinGAV = 0x42C;
constexpr wchar_t kJoinGAVTypeName[] = L"carvelo.im.cs.cmd0x42c.ReqBody";

// Verdicts of the server.
constexpr INT kVerifyAdmitted = 0;
constexpr INT kVerifyGroupNotExist = 3;
// The one refusal that adds the join button to the group's card.
constexpr INT kVerifyNotMember = 4;
// Shares only the admitted report with kVerifyAdmitted. In OnRecvReply it then takes the branches
// for refusals, so it ends in the card or the error box and starts no session.
constexpr INT kVerifyCountedAsAdmitted = 5;

// Success is a negative number here, so a result has to be compared with these constants and not
// tested by its sign.
constexpr LONG kFingerSuccess = -2;
constexpr LONG kFingerTimeOut = -5;

constexpr DWORD kStatusOffline = 20;

constexpr DWORD kReportSent = 0x800A179;
constexpr DWORD kReportAdmitted = 0x800A17A;
constexpr DWORD kReportStart = 0x800A17B;
constexpr DWORD kReportChannel = 3;

// The offline prompt: one in the whole program, whichever manager showed it.
CJMComPtr<IJMMessageBox> g_spOfflineBox;

void Report(DWORD dwReportId) {
    Util::DataReport2::DataReport(dwReportId, Util::Contact::GetSelfUin(), 0, nullptr, nullptr, kReportChannel);
}

// Reads by the buffer's size, so the bytes need no terminator. A null buffer or one without data
// gives an empty string, which OnRecvReply takes as "no wording".
CJMStringW Utf8Text(IJMBuffer* pBuffer) {
    if (pBuffer == nullptr || pBuffer->GetData() == nullptr) return CJMStringW();
    const std::string_view bytes(reinterpret_cast<const char*>(pBuffer->GetData()), pBuffer->GetSize());
    return CJMStringW(hearth::Utf8ToWide(bytes).c_str());
}

// Closes the box `spHeld` still holds, shows the new one and holds it while it stays open.
void ShowBoxInPlaceOf(CJMComPtr<IJMMessageBox>& spHeld, const CJMStringW& strText, const CJMStringW& strCaption) {
    if (spHeld) {
        // The box is moved to a local before Close, which keeps it referenced during the call and
        // takes it out of the holder first, so a nested call does not find it there.
        CJMComPtr<IJMMessageBox> spOld = std::move(spHeld);
        spOld->Close();
    }
    CJMComPtr<IJMMessageBox> spBox;
    const INT nAnswer = Util::Misc::MessageBoxW(nullptr, &spBox, strText, strCaption, MB_ICONINFORMATION);
    // Just a box that is still open after the call is worth holding. With any other answer there
    // is nothing to close later, and the holder keeps what a nested call may have put in it.
    if (nAnswer != MSGBOX_STAYS_OPEN || !spBox) return;
    // A box that opened while this one was being shown gives way to it.
    if (spHeld) spHeld->Close();
    spHeld = spBox;
}

}  // namespace

// The group-event adapter is unregistered inside its own teardown, because the core needs the
// adapter's pointer for that. Uninitialize leaves m_bRegistered at FALSE, so after a regular stop
// the unregistration is not repeated here.
CJoinGAVMgr::~CJoinGAVMgr() {
    m_spCVPExt.Teardown();
    m_spSendSink.Teardown();
    m_spFingerCallback.Teardown();
    m_spGroupEventExt.Teardown([this](auto* pAdapter) {
        if (m_bRegistered) CoreUnregisterExtension(com::IidOf<IJMGroupEventExt>(), pAdapter->GetUnknown());
        m_bRegistered = FALSE;
    });
}

// Adapters that do not exist are skipped and the result is S_OK all the same. Calling it again
// rebinds the handlers, while m_bRegistered keeps the listener from being registered twice.
// Uninitialize keeps the adapters and resets the flag, so a new start can follow a stop.
HRESULT STDMETHODCALLTYPE CJoinGAVMgr::Initialize() {
    if (m_spCVPExt) m_spCVPExt->BindCVPCall(&CJoinGAVMgr::OnCVPCall);
    if (m_spSendSink) {
        m_spSendSink->BindOnRecvReply(&CJoinGAVMgr::OnRecvReply);
        m_spSendSink->BindOnTimeOut(&CJoinGAVMgr::OnTimeOut);
    }
    if (m_spFingerCallback) m_spFingerCallback->BindOnCallback(&CJoinGAVMgr::OnFingerByUrlCallback);
    if (m_spGroupEventExt) {
        m_spGroupEventExt->BindOnGroupEvent(&CJoinGAVMgr::OnGroupEvent);
        if (!m_bRegistered)
            m_bRegistered = CoreRegisterExtension(com::IidOf<IJMGroupEventExt>(), nullptr, m_spGroupEventExt->GetUnknown());
    }
    return S_OK;
}

// Waiting joins are forgotten: membership that comes after the stop starts nothing.
HRESULT STDMETHODCALLTYPE CJoinGAVMgr::Uninitialize() {
    // The slots are emptied before the maps, so that a reply or group event arriving afterwards
    // does not reach a handler that would fill the maps again.
    if (m_spCVPExt) m_spCVPExt->EmptySlots();
    if (m_spSendSink) m_spSendSink->EmptySlots();
    if (m_spFingerCallback) m_spFingerCallback->EmptySlots();
    if (m_spGroupEventExt) {
        m_spGroupEventExt->EmptySlots();
        if (m_bRegistered) CoreUnregisterExtension(com::IidOf<IJMGroupEventExt>(), m_spGroupEventExt->GetUnknown());
    }
    m_bRegistered = FALSE;
    {
        Util::CJMAutoSpinLock lock(m_pendingLock);
        m_PendingJoinMap.clear();
    }
    {
        Util::CJMAutoSpinLock lock(m_resultLock);
        m_JoinResultMap.clear();
    }
    m_spMsgBox = nullptr;
    g_spOfflineBox = nullptr;
    return S_OK;
}

// The caller owns the reference it receives and has to release it. The point is compared before
// the out pointer is tested, so a null pointer is an error for ICVPExt alone.
HRESULT STDMETHODCALLTYPE CJoinGAVMgr::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    if (!(point == com::IidOf<ICVPExt>())) return S_OK;
    if (out == nullptr) return E_POINTER;
    if (!m_spCVPExt) return E_OUTOFMEMORY;
    *out = m_spCVPExt->GetUnknown();
    (*out)->AddRef();
    return S_OK;
}

// --- the link --------------------------------------------------------------------------------

HRESULT CJoinGAVMgr::OnCVPCall(BSTR bsModule, BSTR bsCommand, IJMData* pParams) {
    // Calls for another module or command are answered with S_OK and left alone. A null name is
    // read as empty and so matches neither constant. The comparison is case-sensitive.
    if (hearth::WideToUtf8(bsModule != nullptr ? bsModule : L"") != kModule) return S_OK;
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnCVPCall.");
    if (hearth::WideToUtf8(bsCommand != nullptr ? bsCommand : L"") != kCommand) return S_OK;
    if (FAILED(CheckOfflineAndPrompt())) return E_FAIL;

    CJMStringW strParam;
    Util::Data::GetJMDataStr(pParams, "param", strParam);
    const std::string strRoomInfo = hearth::WideToUtf8(strParam.GetString());
    // The parameter travels as the UTF-8 bytes of its text; nothing is decoded here. If no buffer
    // can be created the pointer stays null, and JoinGroup refuses it.
    CJMComPtr<IJMBuffer> spRoomInfo;
    if (Util::Data::CreateJMBuffer(&spRoomInfo) && spRoomInfo && !strRoomInfo.empty())
        spRoomInfo->SetData(reinterpret_cast<const BYTE*>(strRoomInfo.data()), static_cast<DWORD>(strRoomInfo.size()));
    JoinGroup(spRoomInfo);
    Report(kReportSent);
    return S_OK;
}

// A failure result means that the prompt has already been shown, so the caller just stops. Only
// the one offline status blocks a join; all other statuses pass.
HRESULT CJoinGAVMgr::CheckOfflineAndPrompt() {
    if (Util::Contact::GetStatus(Util::Contact::GetSelfUin()) != kStatusOffline) return S_OK;
    ShowBoxInPlaceOf(g_spOfflineBox, LoadPluginString(L"Finger_Greet_Offline"), LoadPluginString(L"PROMPT"));
    return E_FAIL;
}

// S_OK says no more than that the sender took the request. The verdict comes later through
// m_spSendSink, to OnRecvReply or OnTimeOut.
HRESULT CJoinGAVMgr::JoinGroup(IJMBuffer* pRoomInfo) {
    CJMComPtr<IJMData> spRequest;
    if (pRoomInfo == nullptr || !CreateCoreData(spRequest) || !spRequest) {
        FOLIO_AVLOG(3, kTag, L"CJoinGAVMgr | JoinGroup | 0x42c no request.");
        return E_FAIL;
    }
    spRequest->SetWord("wCsCmdNo:", kCmdJoinGAV);
    spRequest->SetWord("wSubCmd", 0);
    spRequest->SetBuffer("bytes_crypt_room_info", pRoomInfo);
    CJMComPtr<ICsProtoSender> spSender;
    if (!GetCsProtoSender(spSender) || !spSender) {
        FOLIO_AVLOG(3, kTag, L"CJoinGAVMgr | JoinGroup | 0x42c no sender.");
        return E_FAIL;
    }
    if (FAILED(spSender->Send(spRequest, kJoinGAVTypeName, m_spSendSink))) {
        FOLIO_AVLOG(3, kTag, L"CJoinGAVMgr | JoinGroup | 0x42c Failed to send request.");
        return E_FAIL;
    }
    return S_OK;
}

// --- the verdict -----------------------------------------------------------------------------

HRESULT CJoinGAVMgr::OnRecvReply(IJMData* pReply, IJMData* pSent) {
    if (pReply == nullptr || pSent == nullptr) return E_FAIL;
    INT nStatus = kVerifyAdmitted;
    ULONGLONG u64GroupCode = 0;
    CJMComPtr<IJMBuffer> spWording;
    pReply->GetInt("enum_verify_status", &nStatus);
    pReply->GetUInt64("uint64_group_code", &u64GroupCode);
    pReply->GetBuffer("bytes_wording", &spWording);
    const CJMStringW strWording = Utf8Text(spWording);
    const DWORD dwGroupCode = static_cast<DWORD>(u64GroupCode);  // the low half
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnRecvReply | emVerifyStatus = %d, dwGroupCode = %lu, errMsg = %s", nStatus,
                dwGroupCode, strWording);

    if (nStatus == kVerifyAdmitted || nStatus == kVerifyCountedAsAdmitted) Report(kReportAdmitted);
    if (nStatus == kVerifyAdmitted) {
        {
            // The join is entered before HandleReqSucceeded tests the membership. A group event
            // that comes between the two then finds an entry to mark; without it the event would
            // be lost and the join would wait in vain. The scope closes before the call because
            // HandleReqSucceeded takes the same lock.
            Util::CJMAutoSpinLock lock(m_pendingLock);
            const DWORD dwNow = GetTickCount();
            // Expired entries go before the insertion: an outdated one for this group is replaced
            // by a fresh waiting entry, while a live one keeps its dwState and gets only the new
            // tick.
            DropExpiredLocked(dwNow);
            // A new verdict gives the join its full wait again.
            m_PendingJoinMap.try_emplace(dwGroupCode).first->second.dwVerdictTick = dwNow;
        }
        HandleReqSucceeded(dwGroupCode);
    } else if (nStatus == kVerifyGroupNotExist) {
        ShowErrorTips(LoadPluginString(L"JoinGAV_GroupNotExist"));
    } else if (!strWording.IsEmpty() && u64GroupCode != 0) {
        {
            // Stored before the card is requested, because the callback looks the refusal up by
            // group code. A second refusal for the same group replaces the first. For example,
            // status 4 with a wording for group 700 is kept under 700 and later appears on that
            // group's card with the join button.
            Util::CJMAutoSpinLock lock(m_resultLock);
            m_JoinResultMap[dwGroupCode] = JoinResult{nStatus, strWording};
        }
        RequestFingerByUrl(dwGroupCode);
    } else {
        // Without a wording or a group there is nothing to put on a card, so status 4 with an
        // empty wording ends here in a plain error box.
        FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnRecvReply | dwGroupCode is 0 OR errMsg is Empty.");
        ShowErrorTips(LoadPluginString(L"JoinGAV_InvalidUser"));
    }
    return S_OK;
}

// No map needs tidying here, since entries are made only once a reply has come.
HRESULT CJoinGAVMgr::OnTimeOut(IJMData*) {
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnTimeOut | 0x42c request time out!");
    ShowErrorTips(LoadPluginString(L"JoinGAV_TimeOut"));
    return S_OK;
}

void CJoinGAVMgr::DropExpiredLocked(DWORD dwNow) {
    // The unsigned difference stays right when the tick counter wraps: a verdict at 0xFFFFF000
    // seen at 0x00001000 is 0x2000, or 8192 ms, old. An entry goes at exactly 120000 ms and stays
    // at 119999. No timer drives this; it runs when a verdict or a new-group event comes in.
    std::erase_if(m_PendingJoinMap, [dwNow](const auto& entry) { return dwNow - entry.second.dwVerdictTick >= kJoinWaitMs; });
}

// --- joining ---------------------------------------------------------------------------------

BOOL CJoinGAVMgr::IsGroupMember(DWORD dwGroupCode) {
    // The role is looked up by the group's uin, so the code is converted first. Roles 1 to 3 count
    // as membership; 0 or anything above 3 does not.
    const DWORD dwRole = Util::Group::GetSelfRole(Util::Group::GetUinByCode(dwGroupCode));
    return dwRole >= 1 && dwRole <= 3 ? TRUE : FALSE;
}

void CJoinGAVMgr::HandleReqSucceeded(DWORD dwGroupCode) {
    // Asked before the lock is taken, so that the lock is not held during the role lookup.
    const BOOL bMember = IsGroupMember(dwGroupCode);
    BOOL bOpen = FALSE;
    {
        Util::CJMAutoSpinLock lock(m_pendingLock);
        auto it = m_PendingJoinMap.find(dwGroupCode);
        // Either sign of membership is enough. The reported state lets a join go on after a group
        // event even if the role lookup does not show the new member yet. With neither, the entry
        // stays and the join goes on waiting.
        if (bMember || (it != m_PendingJoinMap.end() && it->second.dwState == kMemberReported)) {
            if (it != m_PendingJoinMap.end()) m_PendingJoinMap.erase(it);
            bOpen = TRUE;
        }
    }
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | HandleReqSucceeded | openChatSession: %d", bOpen);
    if (!bOpen) return;

    // The join has left the map by now, so a failure from here on ends it, and a later group event
    // does not try again. The chat has to be available before the session is started.
    const DWORD dwGroupUin = Util::Group::GetGroupUinByCode(dwGroupCode);
    CJMComPtr<IJMChatSession> spChat;
    if (FAILED(Util::ChatSession::GetJMChatSession(dwGroupUin, kChatGroup, &spChat)) || !spChat) {
        FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | HandleReqSucceeded | Open Group Session Faile: %d", dwGroupCode);
        return;
    }
    CJMComPtr<IConfService> spService;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!GetConfService(spService) || !spService || !spOptions) {
        FOLIO_AVLOG(3, kTag, L"CJoinGAVMgr | HandleReqSucceeded | no conference service");
        return;
    }
    spOptions->SetBool("bEnableMic", TRUE);
    Report(kReportStart);
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | HandleReqSucceeded | StartSession");
    // The session is identified by the group's uin, not by the group code that serves as key in
    // the maps.
    spService->StartSession(tagConfSessionID(dwGroupUin, kSessionGroup), ESTART_AUDIO, nullptr, spOptions,
                            nullptr);
}

HRESULT CJoinGAVMgr::OnGroupEvent(INT nEvent, DWORD dwGroupCode, IJMData*) {
    if (dwGroupCode == 0) return E_INVALIDARG;
    if (nEvent != EVENT_NEW_GROUP) return S_OK;
    BOOL bCall = FALSE;
    BOOL bExpired = FALSE;
    {
        Util::CJMAutoSpinLock lock(m_pendingLock);
        // Read under the lock so that no entry can carry a later tick. With a time of 1000 taken
        // too early and an entry written at 1016, the unsigned difference would be 4294967280 and
        // a fresh join would count as expired.
        const DWORD dwNow = GetTickCount();
        auto it = m_PendingJoinMap.find(dwGroupCode);
        // Age is tested before state. With a verdict at tick 10000, an event at 129999 still
        // starts the session and one at 130000 does not. An entry already marked as reported
        // causes no second call.
        if (it != m_PendingJoinMap.end() && dwNow - it->second.dwVerdictTick >= kJoinWaitMs) {
            bExpired = TRUE;
        } else if (it != m_PendingJoinMap.end() && it->second.dwState == kWaitingForMember) {
            it->second.dwState = kMemberReported;
            bCall = TRUE;
        }
        // Comes after the lookup, so that an expired join is still found and can be logged. It may
        // erase the entry, so the iterator must not be used below this line.
        DropExpiredLocked(dwNow);
    }
    if (bExpired)
        FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnGroupEvent | the join of GroupCode:%lu waited too long, nothing starts",
                    dwGroupCode);
    FOLIO_AVLOG(2, kTag, L"CJoinGAVMgr | OnGroupEvent | EVENT_NEW_GROUP, GroupCode:%lu, callReqSucceeded:%d",
                dwGroupCode, bCall);
    if (bCall) HandleReqSucceeded(dwGroupCode);
    return S_OK;
}

// --- the group's card ------------------------------------------------------------------------

void CJoinGAVMgr::RequestFingerByUrl(DWORD dwGroupCode) {
    CJMComPtr<GroupFingerMgr> spFinger;
    if (!Util::Core::GetService(&spFinger) || !spFinger) {
        FOLIO_AVLOG(3, kTag, L"CJoinGAVMgr | RequestFingerByUrl | no group-finger service");
        return;
    }
    // The answer arrives in OnFingerByUrlCallback through the callback object passed here.
    spFinger->RequestFingerByCode(dwGroupCode, 0, m_spFingerCallback);
}

HRESULT CJoinGAVMgr::OnFingerByUrlCallback(LONG nResult, DWORD, IJMData* pData) {
    if (pData == nullptr) {
        FOLIO_AVLOG(2, kTag, L"OnFingerByUrlCallback | pDataCallback is NULL!");
        return E_FAIL;
    }
    if (nResult == kFingerSuccess) {
        FingerFinshJoinGroup(pData);
        return S_OK;
    }
    CJMStringW strErrorInfo;
    if (nResult == kFingerTimeOut) {
        strErrorInfo = LoadPluginString(L"JoinGAV_TimeOut");
    } else {
        // The service's own error text has priority; the general text fills in only when there is
        // none.
        Util::Data::GetJMDataStr(pData, kGroupFingerError, strErrorInfo);
        if (strErrorInfo.IsEmpty()) strErrorInfo = LoadPluginString(L"JoinGAV_UnkownError");
    }
    FOLIO_AVLOG(2, kTag, L"OnFingerByUrlCallback | strErrorInfo: %s", strErrorInfo);
    // The refusal was kept under the group's code.
    DWORD dwGroupCode = 0;
    pData->GetDWord(kGroupFingerLocalId, &dwGroupCode);
    {
        // The refusal is removed although it was not shown, otherwise a later card for the same
        // group would pick up its wording.
        Util::CJMAutoSpinLock lock(m_resultLock);
        m_JoinResultMap.erase(dwGroupCode);
    }
    ShowErrorTips(strErrorInfo);
    return S_OK;
}

// The caller has checked that the data is not null. The result is written into the same object
// that brought the card's details, and the window is then shown from it.
void CJoinGAVMgr::FingerFinshJoinGroup(IJMData* pData) {
    pData->SetByte("cGroupOption-GroupFinger", 2);
    pData->SetBool("ShowJoinGAVResult", TRUE);
    DWORD dwGroupCode = 0;
    CJMStringW strGroupName;
    pData->GetDWord(kGroupFingerLocalId, &dwGroupCode);
    Util::Data::GetJMDataStr(pData, kGroupFingerName, strGroupName);
    CJMStringW strErrorInfo;
    BOOL bJoinButton = FALSE;
    {
        Util::CJMAutoSpinLock lock(m_resultLock);
        // The refusal is copied out and erased in one step, so it serves a single card. If none is
        // kept, the text is empty and no button is added, but the card is shown all the same.
        auto it = m_JoinResultMap.find(dwGroupCode);
        if (it != m_JoinResultMap.end()) {
            strErrorInfo = it->second.strWording;
            bJoinButton = it->second.nVerifyStatus == kVerifyNotMember ? TRUE : FALSE;
            m_JoinResultMap.erase(it);
        }
    }
    // Fills in the name before the text is stored: "Ask $group_name" with the name "Chess" becomes
    // "Ask Chess".
    strErrorInfo.Replace(L"$group_name", strGroupName);
    if (bJoinButton) pData->SetBool("ShowJoinGroupBtn", TRUE);
    pData->SetString("JoinGAVInfo", strErrorInfo);
    FOLIO_AVLOG(2, kTag, L"FingerFinshJoinGroup | strErrorInfo: %s", strErrorInfo);
    CJMComPtr<GroupFingerWnd> spWnd;
    if (Util::Core::GetService(&spWnd) && spWnd) spWnd->ShowGroupFinger(pData);
}

// --- errors ----------------------------------------------------------------------------------

HRESULT CJoinGAVMgr::ShowErrorTips(const CJMStringW& strText) {
    // Each manager holds one error box, apart from the shared offline prompt, so a new error
    // replaces the previous one.
    ShowBoxInPlaceOf(m_spMsgBox, strText, LoadPluginString(L"JoinGAV_Title"));
    return S_OK;
}

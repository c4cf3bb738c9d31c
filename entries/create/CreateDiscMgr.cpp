/*
 * Carries a request along a chain of callbacks that share m_request. A start method fills the
 * record and shows the chooser, OnSelContSetData turns the selection into a creation request, and
 * OnCallBackCreateDisc opens the new chat and starts the conference. bBusy holds the record from
 * the start until ResetRequest, so a path that ends a request has to reset it before another can
 * begin. A cancelled choice is noticed through the chooser frame's destroy event, which is why
 * bConfirmed must be set before the frame goes. A start that continues a buddy conference moves
 * into m_pending and runs from the timer, after m_request has been cleared.
 */
#include "entries/create/CreateDiscMgr.h"

#include <string>
#include <vector>

#include "ConfSessionID.h"
#include "ConfStartType.h"
#include "IConfDiscEntry.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "calyx/CscMgr.h"
#include "entries/create/CreateMgrCommon.h"
#include "hearth/DataUtil.h"
#include "hearth/NumberText.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupCreate.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CreateDiscMgr";

constexpr LPCWSTR kIdTitle = L"GVideo_SelCont_Title";
constexpr LPCWSTR kIdOutOfSize = L"GVideo_BuddeyNumOverPermit";
constexpr LPCWSTR kIdCreateFail = L"GVideo_CreateDisc_Fail";
constexpr LPCWSTR kIdBoxTitle = L"GVideo_MsgBox_Title";
constexpr LPCWSTR kIdRefusalTitle = L"PellamDisc_CreateMsgBox_Title";
constexpr LPCWSTR kIdQuota = L"PellamDisc_CreateMsgBox_QuotaErrMsg";
constexpr LPCWSTR kIdQuotaPrefix = L"PellamDisc_MsgBox_QuotaErrMsg_Prefix";
constexpr LPCWSTR kIdQuotaSuffix = L"PellamDisc_MsgBox_QuotaErrMsg_Suffix";
constexpr LPCWSTR kIdForbidGroup = L"PellamDisc_CreateMsgBox_ForbidGroupErrMsg";
constexpr LPCWSTR kIdOutPrivilege = L"PellamDisc_CreateMsgBox_OutPrivilegeErrMsg";
constexpr LPCWSTR kIdRefusedPlain = L"CF_CREATEDISCUSS_FAIL";

// Goes both to the chooser as its limit and into the out-of-size text, so the number the user
// reads stays the one applied.
constexpr DWORD kMaxMembers = 50;
constexpr INT kShowModeGroupMenu = 1;
constexpr INT kShowModeDefault = 11;
// The creation's success value. Every other result, 0 included, is handled as a refusal by
// OnCallBackCreateDisc.
constexpr LONG kResultDone = -2;
constexpr DWORD kSelectType = 7;
constexpr DWORD kTimerStart = 1;
constexpr DWORD kStartDelayMs = 500;
constexpr UINT kRefusalBoxType = 0x30;

// Values of the answer's "dwCode" that have a text of their own. Other codes get the plain failure
// text.
constexpr DWORD kCodeQuota = 13;
constexpr DWORD kCodeForbidGroup = 12;
constexpr DWORD kCodeOutPrivilege = 14;

// The usage report of a start, by entry type and the start type asked for.
struct StartReportRow {
    INT ulEntryType;
    INT ulStartType;
    LPCWSTR pszReportId;
};
// A row counts only when both the entry type and the start type match. A buddy chat asked for with
// type 2 sends 0X8003E29, while a group expansion matches no row and sends nothing.
constexpr StartReportRow kStartReports[] = {
    {CreateDiscEntry_BuddyChat, 1, L"0X8003E28"},  // multi-person audio from a buddy chat
    {CreateDiscEntry_BuddyChat, 2, L"0X8003E29"},  // multi-person video from a buddy chat
    {CreateDiscEntry_AppBox, 2, L"0X8003E2A"},     // multi-person video from the application box
};
constexpr LPCWSTR kReportFromC2C = L"0X80050F4";

// Relies on the order of the enum: an entry type added to it is accepted only if its value lies
// between these two.
bool IsEntryType(INT ulEntryType) {
    return ulEntryType >= CreateDiscEntry_BuddyChat && ulEntryType <= CreateDiscEntry_AppBox;
}

// The options every chooser of this manager has.
CJMComPtr<IJMData> ChooserOptions(std::initializer_list<DWORD> initialMembers) {
    // The result is null when no data object can be had. Callers must check for it and reset the
    // request, because bBusy is already set when they ask for the options.
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return spOptions;
    spOptions->SetArray("arrInitialMemberList", CreateMgr::NewUinArray(initialMembers));
    spOptions->SetDWord("nMaxMemberCount", kMaxMembers);
    spOptions->SetString("strTitle", LoadPluginString(kIdTitle).GetString());
    spOptions->SetBool("bShowSelNum", TRUE);
    spOptions->SetBool("bLoadRecentCommList", TRUE);
    return spOptions;
}

}  // namespace

// Each adapter is bound only if it exists. The chooser, the creation and the timer report back
// solely through these bindings, so an unbound one would end the chain at its step.
CCreateDiscMgr::CCreateDiscMgr() {
    if (m_spChooserSink) {
        m_spChooserSink->BindOnInitFrame(&CCreateDiscMgr::OnSelContInitFrame);
        m_spChooserSink->BindOnSetData(&CCreateDiscMgr::OnSelContSetData);
    }
    if (m_spCreateCallback) m_spCreateCallback->BindOnCallback(&CCreateDiscMgr::OnCallBackCreateDisc);
    if (m_spTimer) m_spTimer->BindOnTimer(&CCreateDiscMgr::OnTimer);
}

// The adapters were made with this object's pointer, so they are torn down before the members go.
// The timer's adapter is also erased from JMTimer, where a delayed start may still be waiting.
CCreateDiscMgr::~CCreateDiscMgr() {
    m_spChooserSink.Teardown();
    m_spCreateCallback.Teardown();
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_listenerHelper.RemoveAllListeners();
}

// Assigning a fresh record clears bBusy, drops the reference to the requester and puts nType back
// to -1. m_pending is a separate member and survives, which the delayed start depends on.
void CCreateDiscMgr::ResetRequest() { m_request = tagRequest(); }

HRESULT STDMETHODCALLTYPE CCreateDiscMgr::StartCreate(INT ulEntryType, INT ulStartType, DWORD dwToEndUin) {
    // Without a requester nobody can set bCancelStartSession, and with bFromC2CSession FALSE the
    // conference starts as soon as the discussion exists, with the start type given here.
    return InternalStartCreate(ulEntryType, ulStartType, dwToEndUin, -1, nullptr, FALSE, nullptr);
}

HRESULT STDMETHODCALLTYPE CCreateDiscMgr::StartCreateEx(INT ulEntryType, INT ulStartType, DWORD dwToEndUin, INT nType,
                                                        IUnknown* pRequester, BOOL bFromC2CSession,
                                                        tagLastConfStatus* pStatus) {
    return InternalStartCreate(ulEntryType, ulStartType, dwToEndUin, nType, pRequester, bFromC2CSession, pStatus);
}

HRESULT CCreateDiscMgr::InternalStartCreate(INT ulEntryType, INT ulStartType, DWORD dwToEndUin, INT nType,
                                            IUnknown* pRequester, BOOL bFromC2CSession, tagLastConfStatus* pStatus) {
    // A second request is turned away before anything is written, since the callbacks of the
    // running one still read this record. The caller sees E_FAIL here, whereas
    // StartCreateFromGroup answers S_OK in the same situation.
    if (m_request.bBusy) {
        FOLIO_AVLOG(2, kTag, L"InternalStartCreate, dwToEndUin[%lu], old[%lu]", dwToEndUin, m_request.dwToEndUin);
        return E_FAIL;
    }
    // Checked before m_request is touched, so a rejected call leaves the manager idle.
    if (!IsEntryType(ulEntryType)) {
        FOLIO_AVLOG(2, kTag, L"InternalStartCreate, dwToEndUin[%lu], emEntryType[%d]", dwToEndUin, ulEntryType);
        return E_INVALIDARG;
    }
    m_request.ulStartType = ulStartType;
    m_request.dwToEndUin = dwToEndUin;
    m_request.nType = nType;
    m_request.spRequester = pRequester;
    m_request.bFromC2CSession = bFromC2CSession;
    // Copied, because the status is read only when the creation's answer arrives, long after this
    // call has returned to the owner of pStatus.
    if (pStatus != nullptr) m_request.status = *pStatus;
    m_request.bBusy = TRUE;
    m_request.ulEntryType = ulEntryType;

    const DWORD dwSelf = Util::Calyx::GetSelfUin();
    // From a buddy chat both people are preselected. For the other types only the own account is,
    // since dwToEndUin need not be a person: for an expansion it is the group that goes into
    // dwGroupIDExpand below.
    CJMComPtr<IJMData> spOptions = ulEntryType == CreateDiscEntry_BuddyChat ? ChooserOptions({dwSelf, dwToEndUin})
                                                                           : ChooserOptions({dwSelf});
    // bBusy is already TRUE at this point and no chooser will come up to clear it.
    if (!spOptions) {
        ResetRequest();
        return E_OUTOFMEMORY;
    }
    const bool bExpand =
        ulEntryType == CreateDiscEntry_GroupExpand || ulEntryType == CreateDiscEntry_GroupExpandFromMenu;
    if (bExpand) spOptions->SetDWord("dwGroupIDExpand", dwToEndUin);
    spOptions->SetBool("bNoComfirmWhenClose", TRUE);
    spOptions->SetString("strErrorTextWkhenOutofSize", CreateMgr::OutOfSizeText(kIdOutOfSize, kMaxMembers).GetString());
    INT nMode = kShowModeDefault;
    if (ulEntryType == CreateDiscEntry_GroupExpandFromMenu) {
        spOptions->SetDWord("dwEntry", 1);
        nMode = kShowModeGroupMenu;
    }
    const HRESULT hr =
        ShowChooser(nullptr, nMode, spOptions, ulEntryType != CreateDiscEntry_AppBox ? TRUE : FALSE, bExpand);
    FOLIO_AVLOG(2, kTag, L"InternalStartCreate, dwToEndUin[%lu], emEntryType[%d], ShowSelectContactFrame[0x%x]",
                dwToEndUin, ulEntryType, static_cast<DWORD>(hr));
    return S_OK;
}

HRESULT CCreateDiscMgr::ShowChooser(IUnknown* pParent, INT nMode, IJMData* pOptions, BOOL bFlag, bool bFlagAgain) {
    CJMComPtr<ISelectContactPanel> spPanel = CreateMgr::NewSelectContactPanel(m_spChooserSink.p());
    if (!spPanel) {
        // Nothing would ever free the manager again.
        ResetRequest();
        return E_FAIL;
    }
    // An expansion calls SetFlag twice, first with bFlag and then with FALSE. Traced: a buddy chat
    // gives TRUE, the application box gives FALSE, and GroupExpand gives TRUE followed by FALSE.
    spPanel->SetFlag(bFlag);
    if (bFlagAgain) spPanel->SetFlag(FALSE);
    return spPanel->ShowSelectContactFrame(pParent, nMode, pOptions, 1);
}

HRESULT STDMETHODCALLTYPE CCreateDiscMgr::StartCreateFromGroup(INT ulEntryType, INT ulStartType, DWORD dwGroupUin,
                                                               IUnknown* pParent) {
    // Only the group menu's expansion shows a chooser: any other entry type would leave the
    // manager busy with nothing to free it.
    if (ulEntryType != CreateDiscEntry_GroupExpandFromMenu) {
        FOLIO_AVLOG(2, kTag, L"StartCreateFromGroup, dwGroupUin[%lu], emEntryType[%d]", dwGroupUin, ulEntryType);
        return E_INVALIDARG;
    }
    if (m_request.bBusy) {
        FOLIO_AVLOG(2, kTag, L"InternalStartCreate, dwToEndUin[%lu], old[%lu]", dwGroupUin, m_request.dwToEndUin);
        return S_OK;
    }
    m_request.ulStartType = ulStartType;
    m_request.bBusy = TRUE;
    m_request.ulEntryType = ulEntryType;
    m_request.nType = kChatDiscuss;
    m_request.spRequester = nullptr;
    m_request.bFromC2CSession = FALSE;

    CJMComPtr<IJMData> spOptions = ChooserOptions({Util::Calyx::GetSelfUin()});
    if (!spOptions) {
        ResetRequest();
        return E_OUTOFMEMORY;
    }
    spOptions->SetDWord("dwGroupIDExpand", dwGroupUin);
    spOptions->SetBool("bNotAllowRemoveGroupInitialMember", TRUE);
    spOptions->SetString("strErrorTextWkhenOutofSize", CreateMgr::OutOfSizeText(kIdOutOfSize, kMaxMembers).GetString());
    spOptions->SetDWord("dwEntry", 1);
    spOptions->SetDWord("dwGroupUin", dwGroupUin);
    IUnknown* pChooserParent = nullptr;
    // The parent is passed on only if it implements IConfCreateDiscParent and its GetParentFlag
    // succeeds with a nonzero flag. In all other cases the chooser opens without a parent.
    if (CJMComPtr<IConfCreateDiscParent> spParent = com::QueryTo<IConfCreateDiscParent>(pParent)) {
        BOOL bFlag = TRUE;
        if (SUCCEEDED(spParent->GetParentFlag(&bFlag)) && bFlag) pChooserParent = pParent;
    }
    ShowChooser(pChooserParent, kShowModeGroupMenu, spOptions, TRUE, true);
    return S_OK;
}

// The destroy event is the only sign of a cancelled choice, as the chooser's sink is bound for the
// frame's creation and the selection alone. Without this listener a closed chooser would leave the
// manager busy.
HRESULT CCreateDiscMgr::OnSelContInitFrame(IZKElement* pFrame) {
    if (pFrame == nullptr) return E_INVALIDARG;
    m_spFrame = pFrame;
    m_listenerHelper.AddEventListener(pFrame, ZKEvent_Destroy, &CCreateDiscMgr::OnSelContFrameClose);
    return S_OK;
}

HRESULT CCreateDiscMgr::OnSelContFrameClose(DWORD, IZKElement*, IJMData*) {
    // Closed without a selection, the request is over. After a confirmed one the record must stay,
    // because the creation's answer still needs the start type, the requester's decision and the
    // conference status.
    if (!m_request.bConfirmed) ResetRequest();
    if (m_spFrame) {
        m_listenerHelper.RemoveAllListeners();
        m_spFrame = nullptr;
    }
    return S_OK;
}

HRESULT CCreateDiscMgr::OnSelContSetData(IJMData* pSelection) {
    m_spFrame = nullptr;
    // Has to be set before the frame is destroyed, or OnSelContFrameClose would take the close for
    // a cancel and wipe the record.
    m_request.bConfirmed = TRUE;
    // The requester may set bCancelStartSession here. The discussion is created and its chat
    // opened all the same; StartInNewDiscussion then leaves out the conference.
    if (CJMComPtr<IConfCreateDiscSink> spRequester = com::QueryTo<IConfCreateDiscSink>(m_request.spRequester.p()))
        spRequester->OnSelContactFinish(m_request.dwToEndUin, m_request.nType, &m_request.bCancelStartSession);
    const HRESULT hr = InternalCreateDiscuss(pSelection, m_spCreateCallback.p());
    FOLIO_AVLOG(2, kTag, L"OnSelContSetData, dwUin[%lu], InternalCreateDiscuss[0x%x]", m_request.dwToEndUin,
                static_cast<DWORD>(hr));
    if (FAILED(hr)) {
        ResetRequest();
        Util::Misc::MessageBoxW(nullptr, LoadPluginString(kIdCreateFail).GetString(),
                                LoadPluginString(kIdBoxTitle).GetString(), 0);
    }
    return S_OK;
}

// Flattens the selection into one list. Each field is named by a group number and holds an array
// of accounts, so a field "500" with [10001, 10002] becomes two items, both with dwGroupId 500.
// S_OK means only that the creation was asked for; its outcome comes to OnCallBackCreateDisc.
HRESULT CCreateDiscMgr::InternalCreateDiscuss(IJMData* pSelection, IJMCallback* pCallback) {
    DWORD dwFieldCount = 0;
    if (pSelection == nullptr || FAILED(pSelection->GetFieldCount(&dwFieldCount)) || dwFieldCount == 0)
        return E_INVALIDARG;
    struct Entry {
        DWORD dwGroupId;
        CJMComPtr<IJMArray> spMembers;
    };
    std::vector<Entry> entries;
    for (DWORD i = 0; i < dwFieldCount; ++i) {
        BSTR bsName = nullptr;
        // A field that cannot be read ends the loop, and the entries gathered before it are still
        // used.
        if (FAILED(pSelection->GetFieldName(i, &bsName)) || bsName == nullptr) break;
        const std::wstring name(bsName, SysStringLen(bsName));
        SysFreeString(bsName);
        // Narrows character by character, which keeps ASCII names such as decimal numbers intact.
        // The wide copy is kept for the conversion to a number.
        const std::string key(name.begin(), name.end());
        CJMComPtr<IJMArray> spMembers;
        if (FAILED(pSelection->GetArray(key.c_str(), &spMembers)) || !spMembers) break;
        entries.push_back({Util::String::StrToUInt32(name.c_str()), spMembers});
    }

    CJMComPtr<IDiscussMgr> spDiscussMgr;
    // The manager is not called here; having one is a precondition for sending the request.
    if (!GetDiscussMgr(spDiscussMgr) || !spDiscussMgr) return E_FAIL;

    CJMComPtr<IJMData> spRequest = Util::Data::NewData();
    CJMComPtr<IJMArray> spList;
    if (!spRequest || FAILED(spRequest->NewArray("arDisSelectList", &spList)) || !spList) return E_OUTOFMEMORY;
    for (const Entry& entry : entries) {
        DWORD dwCount = 0;
        entry.spMembers->GetCount(&dwCount);
        for (DWORD j = 0; j < dwCount; ++j) {
            DWORD dwUin = 0;
            if (FAILED(entry.spMembers->GetDWord(j, &dwUin))) continue;
            CJMComPtr<IJMData> spItem = Util::Data::NewData();
            if (!spItem) continue;
            spItem->SetDWord("dwUin", dwUin);
            spItem->SetDWord("dwGroupId", entry.dwGroupId);
            spItem->SetDWord("dwType", kSelectType);
            spList->AddData(spItem);
        }
    }
    CJMStringW strText;
    return FAILED(Util::Group::CreateDiscuss_Pellam(spRequest, pCallback, &strText, 0)) ? E_FAIL : S_OK;
}

CJMStringW CCreateDiscMgr::RefusalText(IJMData* pData) {
    CJMStringW strText;
    DWORD dwCode = 0;
    if (pData != nullptr) pData->GetDWord("dwCode", &dwCode);
    // With pData null, dwCode stays 0 and matches none of the codes, so this branch can use pData
    // without another check.
    if (dwCode == kCodeQuota) {
        CJMComPtr<IJMData> spQuota;
        DWORD dwCreateQuota = 0, dwInviteQuota = 0;
        if (SUCCEEDED(pData->GetData("pQuotaData", &spQuota)) && spQuota) {
            spQuota->GetDWord("uint32_create_conf_quota", &dwCreateQuota);
            spQuota->GetDWord("uint32_invite_cuin_quota", &dwInviteQuota);
        }
        // Also taken when the answer carries no quota data, since both numbers then stay 0.
        // Otherwise the invite quota is set between two texts: a create quota of 3 and an invite
        // quota of 20 give prefix, "20", suffix.
        if (dwCreateQuota == 0) return LoadPluginString(kIdQuota);
        strText = LoadPluginString(kIdQuotaPrefix);
        strText.AppendFormat(L"%u", dwInviteQuota);
        strText += LoadPluginString(kIdQuotaSuffix);
    } else if (dwCode == kCodeForbidGroup) {
        strText = LoadPluginString(kIdForbidGroup);
    } else if (dwCode == kCodeOutPrivilege) {
        strText = LoadPluginString(kIdOutPrivilege);
    }
    // Empty for an unknown code, which tells the caller to use the plain text.
    return strText;
}

HRESULT CCreateDiscMgr::OnCallBackCreateDisc(LONG nResult, IJMData* pData) {
    FOLIO_AVLOG(2, kTag, L"OnCallBackCreateDisc, dwUin[%lu], nResult[%d]", m_request.dwToEndUin,
                static_cast<INT>(nResult));
    if (nResult != kResultDone) {
        CJMStringW strText = RefusalText(pData);
        if (strText.IsEmpty()) strText = LoadPluginString(kIdRefusedPlain);
        Util::Misc::MessageBoxW(nullptr, strText.GetString(), LoadPluginString(kIdRefusalTitle).GetString(),
                                kRefusalBoxType);
        ResetRequest();
        return S_OK;
    }
    DWORD dwDiscUin = 0;
    if (pData != nullptr) pData->GetDWord("dwDisUin", &dwDiscUin);
    // An answer without a discussion number ends the request quietly. The reset must follow this
    // call, because StartInNewDiscussion reads m_request through a reference.
    if (dwDiscUin != 0) StartInNewDiscussion(dwDiscUin);
    ResetRequest();
    return S_OK;
}

void CCreateDiscMgr::StartInNewDiscussion(DWORD dwDiscUin) {
    const tagRequest& request = m_request;
    FOLIO_AVLOG(2, kTag,
                L"OnCallBackCreateDisc, dwDiscUin[%lu], ulEntryType[%ld], ulStartType[%ld], bCancelStartSession[%d], "
                L"bFromC2CSession[%d], ToEnd Uin[%u], Type[%d]",
                dwDiscUin, request.ulEntryType, request.ulStartType, request.bCancelStartSession,
                request.bFromC2CSession, request.dwToEndUin, request.nType);
    CJMComPtr<IJMData> spOpen = Util::Data::NewData();
    // Only an audio start opens the chat with bPopupWindow FALSE.
    if (spOpen) spOpen->SetBool("bPopupWindow", request.ulStartType != ESTART_AUDIO ? TRUE : FALSE);
    Util::ChatSession::OpenChatSession(dwDiscUin, kChatDiscuss, spOpen);

    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return;
    spOptions->SetDWord("dwUin_ToEnd", request.dwToEndUin);
    spOptions->SetBool("bPeerAutoJoin", request.bFromC2CSession);
    if (request.nType == kChatBuddy)
        spOptions->SetInt("nSessionType_ToEnd", kSessionBuddy);
    else if (request.nType == kChatDiscuss)
        spOptions->SetInt("nSessionType_ToEnd", kSessionDiscuss);
    // Comes after the chat was opened, so a cancelled start still shows the new discussion, but
    // neither the conference nor a usage report follows.
    if (request.bCancelStartSession) return;

    if (!request.bFromC2CSession) {
        CJMComPtr<IConfDiscEntry> spEntry;
        if (GetConfDiscEntry(spEntry) && spEntry)
            spEntry->StartDiscConf(dwDiscUin, static_cast<DWORD>(request.ulStartType), spOptions);
    } else {
        Util::Core::SendReport(kReportFromC2C);
        const tagLastConfStatus& status = request.status;
        FOLIO_AVLOG(2, kTag, L"OnCallBackCreateDisc, FromC2C lastStatus Valid %d [A %d V %d S %d D %d][%s][M %d][Index %d]",
                    static_cast<INT>(status.valid), status.bAudio, status.bVideo, status.bScreenShare, status.bFolio,
                    status.FilePath(), status.bAudioMainPanel, status.nPPTIndex);
        // With no valid status there is nothing to derive a type from, so video is used. The start
        // type asked for is not used for the conference on this path.
        const DWORD dwStartType = status.valid == 0 ? ESTART_VIDEO : CreateMgr::StartTypeOfStatus(status);
        CreateMgr::PutStatusOptions(status, dwStartType, spOptions);
        CreateMgr::MinimizeBuddyChat(request.dwToEndUin);
        // Holds all the timer needs, since the caller resets m_request as soon as this method
        // returns and the timer fires 500 ms later.
        m_pending = {dwDiscUin, dwStartType, spOptions};
        JMTimer::SetTimeout(kStartDelayMs, m_spTimer.p(), kTimerStart);
    }
    // Compares the start type asked for, not the one derived from the status: a buddy chat's
    // request with type 2 is reported as 0X8003E29 even if the delayed start uses another type.
    for (const StartReportRow& row : kStartReports)
        if (row.ulEntryType == request.ulEntryType && row.ulStartType == request.ulStartType)
            Util::Core::SendReport(row.pszReportId);
}

// Ignores other timer ids and a tick with nothing pending. The start is taken out into a local
// before the service is asked, so without a conference entry it is dropped and the opened chat
// remains.
HRESULT CCreateDiscMgr::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerStart || !m_pending.IsSet()) return S_OK;
    const CreateMgr::tagPendingStart start = m_pending.Take();
    FOLIO_AVLOG(2, kTag, L"OnTimer, StartConf, dwDiscUin[%lu], ulNewStartType[%d]", start.dwUin,
                static_cast<INT>(start.dwStartType));
    CJMComPtr<IConfDiscEntry> spEntry;
    if (GetConfDiscEntry(spEntry) && spEntry) spEntry->StartDiscConf(start.dwUin, start.dwStartType, start.spOptions);
    return S_OK;
}

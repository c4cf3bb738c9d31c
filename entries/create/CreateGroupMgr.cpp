/*
 * Moves a one-to-one chat into a new group and can carry its running conference along.
 * StartCreateEx shows the chooser, OnSelContSetData asks the host for the group,
 * OnCreateGroupCallback prepares the conference, and OnTimer starts it and opens the group's chat.
 * m_request is shared by these steps up to the creation's answer, while m_bSelPanelOpened,
 * m_bCreating and m_pending mark which step is under way. The record is cleared at the beginning
 * of the next request rather than at every end.
 */
#include "entries/create/CreateGroupMgr.h"

#include <cwchar>

#include "ConfSessionID.h"
#include "IConfGroupEntry.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "calyx/CscMgr.h"
#include "entries/create/CreateMgrCommon.h"
#include "hearth/DataUtil.h"
#include "hearth/NumberText.h"
#include "keelson/DataReport.h"
#include "keelson/GroupCreate.h"
#include "tiller/ChatSession.h"
#include "vovido/MessageBox.h"

namespace {

constexpr LPCWSTR kTag = L"CCreateGroupMgr";
// The same text as the discussion manager's tag, so a log filtered by it shows the starts of both
// managers.
constexpr LPCWSTR kTagCreate = L"Calyx|CreateDiscMgr";

constexpr LPCWSTR kIdTitle = L"CreateDiscuss";
constexpr LPCWSTR kIdOutOfSize = L"GVideo_AddBuddeyNumOverPermit";
constexpr LPCWSTR kIdCreateFail = L"GVideo_CreateDisc_Fail";
constexpr LPCWSTR kIdBoxTitle = L"GVideo_MsgBox_Title";

constexpr DWORD kMaxMembers = 9;
constexpr INT kShowMode = 11;
// Any other result of the creation, 0 included, is treated as a failure.
constexpr LONG kResultDone = -2;
constexpr DWORD kReportGroupMade = 0x800A321;
constexpr DWORD kTimerStart = 1;
constexpr DWORD kStartDelayMs = 1500;
constexpr UINT kFailBoxType = 0x30;

}  // namespace

CCreateGroupMgr::CCreateGroupMgr() {
    if (m_spTimer) m_spTimer->BindOnTimer(&CCreateGroupMgr::OnTimer);
    if (m_spChooserSink) {
        m_spChooserSink->BindOnInitFrame(&CCreateGroupMgr::OnSelContInitFrame);
        m_spChooserSink->BindOnSetData(&CCreateGroupMgr::OnSelContSetData);
    }
    if (m_spCreateCallback) m_spCreateCallback->BindOnCallback(&CCreateGroupMgr::OnCreateGroupCallback);
}

CCreateGroupMgr::~CCreateGroupMgr() {
    m_spChooserSink.Teardown();
    m_spCreateCallback.Teardown();
    // A start may still be waiting in JMTimer, so the timer's adapter is erased there as well.
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_listenerHelper.RemoveAllListeners();
}

// Accepts a plain number, or a number followed by "_d" and anything after it. "10001" and
// "10001_d5" are member fields; "_d5" is not, as nothing precedes the mark, and neither is
// "strTitle". The parsed number itself is not used.
BOOL CCreateGroupMgr::IsMemberField(LPCWSTR pszName) {
    if (pszName == nullptr) return FALSE;
    DWORD dwUin = 0;
    if (Util::String::TryStrToUInt32(pszName, &dwUin)) return TRUE;
    const wchar_t* pMark = std::wcsstr(pszName, L"_d");
    if (pMark == nullptr || pMark == pszName) return FALSE;
    const std::wstring head(pszName, pMark);
    return Util::String::TryStrToUInt32(head.c_str(), &dwUin);
}

// Covers m_request only: the requester, the pending start and the two step flags are separate
// members and keep their values.
void CCreateGroupMgr::ResetRequest() { m_request = tagRequest(); }

void CCreateGroupMgr::ShowFailBox(LPCWSTR pszText) {
    Util::Misc::MessageBoxW(nullptr, pszText, LoadPluginString(kIdBoxTitle).GetString(), kFailBoxType);
}

HRESULT STDMETHODCALLTYPE CCreateGroupMgr::StartCreateEx(DWORD dwToEndUin, IConfCreateGroupSink* pRequester,
                                                         tagLastConfStatus* pStatus) {
    // One shared record: a request while the last one still chooses, creates or waits to start
    // would overwrite what that one still needs.
    if (IsBusy()) {
        FOLIO_LOG(2, kTag,
                  L"CCreateGroupMgr::StartCreateEx Another session is being used. Ignore this request. "
                  L"dwToEndUin[%lu], old[%lu]",
                  dwToEndUin, m_request.dwToEndUin);
        return S_OK;
    }
    // Needed here because a cancelled chooser or a failed creation leaves the old record behind. A
    // bCancelStartSession left TRUE by that request would otherwise suppress this one's
    // conference.
    ResetRequest();
    m_spRequester = pRequester;
    m_request.dwToEndUin = dwToEndUin;
    if (pStatus != nullptr) m_request.status = *pStatus;

    CJMComPtr<ISelectContactPanel> spPanel = CreateMgr::NewSelectContactPanel(m_spChooserSink.p());
    // No step flag is set before OnSelContInitFrame runs, so the early returns leave nothing to
    // undo.
    if (!spPanel) return E_FAIL;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return E_OUTOFMEMORY;
    spOptions->SetArray("arrInitialMemberList", CreateMgr::NewUinArray({Util::Calyx::GetSelfUin(), dwToEndUin}));
    spOptions->SetDWord("nMaxMemberCount", kMaxMembers);
    spOptions->SetString("strTitle", LoadPluginString(kIdTitle).GetString());
    spOptions->SetBool("bLoadRecentCommList", TRUE);
    spOptions->SetBool("bLoadDiscuss", TRUE);
    spOptions->SetBool("bShowSelNum", TRUE);
    spOptions->SetBool("bNoComfirmWhenClose", TRUE);
    spOptions->SetString("strErrorTextWkhenOutofSize",
                         CreateMgr::OutOfSizeText(kIdOutOfSize, kMaxMembers).GetString());
    spPanel->SetFlag(TRUE);
    const HRESULT hr = spPanel->ShowSelectContactFrame(nullptr, kShowMode, spOptions, 1);
    FOLIO_AVLOG(2, kTagCreate, L"StartCreateEx, dwToEndUin[%lu], ShowSelectContactFrame[0x%x]", dwToEndUin,
                static_cast<DWORD>(hr));
    return hr;
}

HRESULT CCreateGroupMgr::OnSelContInitFrame(IZKElement* pFrame) {
    if (pFrame == nullptr) return E_INVALIDARG;
    FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnSelContInitFrame");
    // Stays TRUE until the frame's destroy event, so the listener below is what ends this step,
    // whether the user confirms or cancels.
    m_bSelPanelOpened = TRUE;
    m_listenerHelper.AddEventListener(pFrame, ZKEvent_Destroy, &CCreateGroupMgr::OnGFEvtSelContClose);
    return S_OK;
}

HRESULT CCreateGroupMgr::OnGFEvtSelContClose(DWORD, IZKElement*, IJMData*) {
    FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnGFEvtSelContClose Reset m_bSelPanelOpened");
    // Clears the flag alone. The record must outlive the chooser, since a creation begun from its
    // selection still reads it.
    m_bSelPanelOpened = FALSE;
    m_listenerHelper.RemoveAllListeners();
    return S_OK;
}

HRESULT CCreateGroupMgr::OnSelContSetData(IJMData* pSelection) {
    // The requester may set bCancelStartSession here. It takes effect only in
    // OnCreateGroupCallback, so the group is created either way.
    if (m_spRequester) m_spRequester->OnSelContactFinish(m_request.dwToEndUin, &m_request.bCancelStartSession);

    CJMComPtr<IJMData> spGroupOptions;
    // Falls back to an empty data object, so the creation goes on with the selection alone.
    if (!CreateCoreData(spGroupOptions) || !spGroupOptions) spGroupOptions = Util::Data::NewData();
    CJMComPtr<IJMArray> spMembers = CreateMgr::NewUinArray({});
    if (!spGroupOptions || !spMembers) return S_OK;
    DWORD dwFieldCount = 0;
    if (pSelection != nullptr) pSelection->GetFieldCount(&dwFieldCount);
    FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnSelContSetData nFieldCount[%d]", static_cast<INT>(dwFieldCount));
    for (DWORD i = 0; i < dwFieldCount; ++i) {
        BSTR bsName = nullptr;
        if (FAILED(pSelection->GetFieldName(i, &bsName)) || bsName == nullptr) continue;
        const std::wstring name(bsName, SysStringLen(bsName));
        SysFreeString(bsName);
        const std::string key(name.begin(), name.end());
        // The selection goes to the host with the options, field by field.
        Util::Data::CopyJMDataField(pSelection, spGroupOptions, key.c_str(), nullptr);
        // Fields with other names have been copied to the options above but add no members.
        if (!IsMemberField(name.c_str())) continue;
        CJMComPtr<IJMArray> spValue;
        DWORD dwUin = 0;
        // A member field holds either an array of accounts or a single number: [10002, 10003] adds
        // two members, a plain 10002 adds one.
        if (SUCCEEDED(pSelection->GetArray(key.c_str(), &spValue)) && spValue) {
            DWORD dwCount = 0;
            spValue->GetCount(&dwCount);
            for (DWORD j = 0; j < dwCount; ++j)
                if (SUCCEEDED(spValue->GetDWord(j, &dwUin))) spMembers->AddDWord(dwUin);
        } else if (SUCCEEDED(pSelection->GetDWord(key.c_str(), &dwUin))) {
            spMembers->AddDWord(dwUin);
        }
    }

    const DWORD dwSelf = Util::Calyx::GetSelfUin();
    spGroupOptions->SetString("strGroupName",
                              Util::Group::GetGroupNameFromUinArray(0, dwSelf, TRUE, spMembers, TRUE).GetString());
    spGroupOptions->SetPtr("ParentWnd", static_cast<ICreateGroupMgr*>(this));
    // Kept for the creation's answer, where the same list becomes the conference's arrInviteUins.
    m_request.spMembers = spMembers;
    DWORD dwMemberCount = 0;
    spMembers->GetCount(&dwMemberCount);
    FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnSelContSetData CreateGroup, ArrUin size[%d]", static_cast<INT>(dwMemberCount));

    // Set before the call, so that an answer arriving while CreateGroup still runs can clear it.
    // Set afterwards, the flag would stay TRUE in that case.
    m_bCreating = TRUE;
    if (FAILED(Util::Group::CreateGroup(spGroupOptions, m_spCreateCallback.p()))) {
        m_bCreating = FALSE;
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnSelContSetData CreateGroup Failed");
        ShowFailBox(LoadPluginString(kIdCreateFail).GetString());
    }
    return S_OK;
}

HRESULT CCreateGroupMgr::OnCreateGroupCallback(LONG nResult, IJMData* pData) {
    // Cleared before any check, so that each way out of this method ends the creating step.
    m_bCreating = FALSE;
    if (nResult != kResultDone) {
        CJMStringW strMessage;
        // The answer's own prompt is preferred; a missing or empty one is replaced by the built-in
        // text.
        if (pData == nullptr || !Util::Data::GetJMDataStr(pData, "strFailPrompt", strMessage) ||
            strMessage.IsEmpty())
            strMessage = LoadPluginString(kIdCreateFail);
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback Failed! nResult[%d]", static_cast<INT>(nResult));
        ShowFailBox(strMessage.GetString());
        return E_FAIL;
    }
    if (pData == nullptr) {
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback pDataCallback is NULL!");
        return E_FAIL;
    }
    DWORD dwGroupId = 0;
    pData->GetDWord("dwGroupId", &dwGroupId);
    if (dwGroupId == 0) {
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback dwGroupId is 0!");
        return E_FAIL;
    }
    // Sent before the checks below, so a group whose conference was cancelled is counted too.
    Util::DataReport2::DataReport(kReportGroupMade, Util::Calyx::GetSelfUin(), dwGroupId, nullptr, nullptr, 3);

    // The group remains, but since OnTimer is what opens the chat, neither a conference nor a chat
    // window follows.
    if (m_request.bCancelStartSession) {
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback 通话在创建群之前已结束，取消发起通话。");
        ResetRequest();
        return S_OK;
    }
    // Without a valid conference status there is nothing to carry over, and the work ends with the
    // group made.
    if (m_request.status.valid == 0) return S_OK;

    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return E_OUTOFMEMORY;
    spOptions->SetDWord("dwUin_ToEnd", m_request.dwToEndUin);
    spOptions->SetBool("bPeerAutoJoin", TRUE);
    spOptions->SetInt("nSessionType_ToEnd", kSessionBuddy);
    // The type follows from what the buddy conference had running, as StartCreateEx takes no start
    // type of its own.
    const DWORD dwStartType = CreateMgr::StartTypeOfStatus(m_request.status);
    CreateMgr::PutStatusOptions(m_request.status, dwStartType, spOptions);
    spOptions->SetArray("arrInviteUins", m_request.spMembers);
    CreateMgr::MinimizeBuddyChat(m_request.dwToEndUin);

    FOLIO_LOG(2, kTag,
              L"CCreateGroupMgr::OnCreateGroupCallback SetTimeout, dwGroupId[%lu], ulNewStartType[%d], "
              L"dwUin_ToEnd[%lu]",
              dwGroupId, static_cast<INT>(dwStartType), m_request.dwToEndUin);
    // A complete copy of what the timer needs, so the delayed start does not depend on m_request.
    m_pending = {dwGroupId, dwStartType, spOptions};
    JMTimer::SetTimeout(kStartDelayMs, m_spTimer.p(), kTimerStart);
    return S_OK;
}

HRESULT CCreateGroupMgr::OnTimer(DWORD dwTimerId) {
    if (dwTimerId != kTimerStart || !m_pending.IsSet()) return S_OK;
    const CreateMgr::tagPendingStart start = m_pending.Take();
    const DWORD dwGroupUin = start.dwUin;
    const DWORD dwStartType = start.dwStartType;
    FOLIO_AVLOG(2, kTagCreate, L"CCreateGroupMgr::OnTimer, StartConf, dwDiscUin[%lu], ulNewStartType[%d]", dwGroupUin,
                static_cast<INT>(dwStartType));

    CJMComPtr<IConfGroupEntry> spEntry;
    // The start has already been taken out of m_pending, so a missing service drops it without a
    // retry and the group's chat is not opened.
    if (!Util::Core::GetService(&spEntry) || !spEntry) {
        FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback pConfGroupEntry is NULL!");
        return E_FAIL;
    }
    // The conference is started first and the chat opened after it, the reverse of the discussion
    // manager's order.
    spEntry->StartConf(dwGroupUin, static_cast<INT>(dwStartType), start.spOptions);
    FOLIO_LOG(2, kTag, L"CCreateGroupMgr::OnCreateGroupCallback OpenChatSession, GroupId[%lu]", dwGroupUin);
    Util::ChatSession::OpenChatSession(dwGroupUin, kChatGroup, nullptr);
    return S_OK;
}

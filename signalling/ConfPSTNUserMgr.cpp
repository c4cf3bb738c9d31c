/*
 * Merges reports about telephone members into one list per session and derives chat tips, the
 * in-call flag and member-list refreshes from the changes. After a merge the flag is recomputed
 * before the member-change event goes out, because the node getters refuse to answer while it is
 * FALSE. A newly listed member may start a look-up, whose job is held until the response arrives;
 * the answer is stored per tinyid and raises the event again. Session events and the flag together
 * decide whether a discussion message triggers the cannot-read warning. The maps are shared by all
 * these paths without a lock.
 */
#include "signalling/ConfPSTNUserMgr.h"

#include <algorithm>
#include <new>

#include "ConfDiscMemListNode.h"
#include "IAVGSessionExtEvt.h"
#include "IJMDiscussEventExt.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "signalling/KsvcJob0xA02.h"
#include "tiller/MsgTip.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfPSTNUserMgr";

// The member type of a phone member in the member lists.
constexpr BYTE kMemberTypePhone = 2;
// A display name longer than this is masked: its first 3 characters, "***", its last 2.
constexpr int kMaxPlainNameChars = 5;
// Head and tail add up to kMaxPlainNameChars, so a masked name hides at least one character:
// "123456" becomes "123***56".
constexpr int kMaskHeadChars = 3;
constexpr int kMaskTailChars = 2;
// Session events.
constexpr INT kSessionStarted = 1;
// Event values other than these two leave the tip state unchanged.
constexpr INT kSessionClosed = 2;

constexpr LPCWSTR kTextPhoneUser = L"Conference_PSTN_PhoneUser";
constexpr LPCWSTR kTextUserEnter = L"Conference_PSTN_Tips_UserEnter";
constexpr LPCWSTR kTextUserQuit = L"Conference_PSTN_Tips_UserQuit";
constexpr LPCWSTR kTextCannotRecv = L"Conference_PSTN_Tips_CannotRecvOrbMsg";
constexpr LPCWSTR kTextSomeOneCannotRecv = L"Conference_PSTN_Tips_SomeOne_CannotRecvOrbMsg";
constexpr LPCWSTR kHeadImage = L"PSTN\\PSTNUserHead.png";

// Node getters and discussion callbacks receive a bare number, while the maps are keyed by number
// and type. This builds the key they share.
tagConfSessionID DiscussSession(DWORD dwDiscussUin) { return tagConfSessionID(dwDiscussUin, kSessionDiscuss); }

}  // namespace

// Handlers are bound before the listener is registered, so the host cannot reach an adapter
// without one. Received and sent messages share a handler, so either can trigger the warning. The
// session listener is not registered here; the host fetches it through GetExtension.
CConfPSTNUserMgr::CConfPSTNUserMgr() {
    m_spRequestSink->BindOnResponse(&CConfPSTNUserMgr::OnPhoneIdResponse);
    m_spSessionEvt->BindOnSessionEvt(&CConfPSTNUserMgr::OnAVGSessionExtEvt);
    m_spDiscussEvt->BindOnDiscussMsg(&CConfPSTNUserMgr::OnDiscussMsgOrSent);
    m_spDiscussEvt->BindOnDiscussSent(&CConfPSTNUserMgr::OnDiscussMsgOrSent);
    CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussEvt->GetUnknown());
}

// The adapters point back to this object, so they are torn down first, while the maps their
// handlers use still exist. The pending jobs are released after the request sink is detached.
CConfPSTNUserMgr::~CConfPSTNUserMgr() {
    m_spRequestSink.Teardown();
    m_spSessionEvt.Teardown();
    m_spDiscussEvt.Teardown(
        [](auto* pAdapter) { CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), pAdapter->GetUnknown()); });
    m_mapPendingJobs.clear();
}

HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::GetExtension(REFIID point, REFGUID, IJMData*, IUnknown** out) {
    // Tested before the out pointer, so another extension point gives S_OK even with a null out,
    // and *out is not written.
    if (!(point == com::IidOf<IAVGSessionExtEvt>())) return S_OK;
    if (out == nullptr) return E_POINTER;
    if (!m_spSessionEvt) return E_OUTOFMEMORY;
    IUnknown* pListener = m_spSessionEvt->GetUnknown();
    // The caller receives a reference of its own; the adapter keeps the one it has.
    pListener->AddRef();
    *out = pListener;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::Reserved(DWORD, DWORD) { return S_OK; }

// Hands out a copy that includes members who have left the call. A session never listed gives
// E_FAIL and leaves *pList alone, while one emptied by RemoveAllPSTNUser gives S_OK and an empty
// list.
HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::GetPSTNUserList(tagConfSessionID csid,
                                                             std::vector<tagPSTNUserInfo>* pList) {
    if (!csid.IsValid() || pList == nullptr) return E_FAIL;
    auto it = m_mapPSTNUserList.find(csid);
    if (it == m_mapPSTNUserList.end()) return E_FAIL;
    *pList = it->second;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::GetPSTNUserNodeData(DWORD dwDiscussUin, ULONGLONG u64MemberUin,
                                                                 BYTE cMemberType, DWORD, IJMData** ppData) {
    if (ppData == nullptr) return E_FAIL;
    const tagConfSessionID csid = DiscussSession(dwDiscussUin);
    // The flag speaks for the whole session: while one phone member is in the call, data is also
    // given for a listed member who has left it.
    if (!IsInCallFlagSet(csid)) return E_FAIL;
    tagPSTNUserInfo info;
    if (!FindPSTNUser(csid, u64MemberUin, cMemberType, info)) return E_FAIL;
    CJMComPtr<IJMData> spData = Util::Data::NewData();
    if (!spData) return E_OUTOFMEMORY;
    spData->SetString(ConfDiscMemListNode::kText, GetPSTNUserDisplayName(info.u64Uin).GetString());
    spData->SetString(ConfDiscMemListNode::kHeadFile, ConfUtil::MakeResPath(kHeadImage).GetString());
    spData->SetDWord(ConfDiscMemListNode::kTextColor, 0);
    spData->SetBool(ConfDiscMemListNode::kHeaderGray, FALSE);
    spData->SetString(ConfDiscMemListNode::kStatusMask, nullptr);
    *ppData = spData.Detach();
    return S_OK;
}

// Merges a report into the list; members it does not mention stay as they are. Enter tips are
// written during the merge, quit tips after it, and however many members changed there is one
// member-change event.
HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::AddPSTNUserList(tagConfSessionID csid,
                                                             const std::vector<tagPSTNUserInfo>& list) {
    FOLIO_AVLOG(2, kTag, L"AddPSTNUserList, csid(%lu, %lu), count[%d]", csid.dwUin, csid.dwType,
                static_cast<int>(list.size()));
    if (!csid.IsValid()) return E_FAIL;
    std::vector<tagPSTNUserInfo> hangUp;
    int nChanged = 0;
    for (const tagPSTNUserInfo& member : list)
        if (AddPSTNUserInternal(csid, member, &hangUp)) ++nChanged;
    // Hang-ups are tested separately because AddPSTNUserInternal does not count them as changes.
    // With one member hung up and the rest the same, nChanged is 0 but hangUp holds one entry, and
    // the update must go on.
    if (nChanged == 0 && hangUp.empty()) return S_OK;

    // Must precede the event: a listener that asks for the nodes in response is answered according
    // to this flag.
    UpdateInCallFlag(csid);
    for (const tagPSTNUserInfo& member : hangUp) WriteQuitTip(csid, member.u64Uin);
    NotifyDiscMemberChange(csid);
    LogPSTNUserList(csid);
    return S_OK;
}

// Members are marked as out of the call, not erased, so their entries remain in GetPSTNUserList.
// Unknown members are skipped without a tip.
HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::RemovePSTNUserList(tagConfSessionID csid,
                                                                const std::vector<tagPSTNUserInfo>& list) {
    if (!csid.IsValid()) return E_FAIL;
    int nRemoved = 0;
    for (const tagPSTNUserInfo& member : list) {
        if (!RemovePSTNUserInternal(csid, member)) continue;
        ++nRemoved;
        WriteQuitTip(csid, member.u64Uin);
    }
    if (nRemoved > 0) {
        UpdateInCallFlag(csid);
        NotifyDiscMemberChange(csid);
        LogPSTNUserList(csid);
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::RemoveAllPSTNUser(tagConfSessionID csid) {
    if (!csid.IsValid()) return E_FAIL;
    auto it = m_mapPSTNUserList.find(csid);
    if (it == m_mapPSTNUserList.end() || it->second.empty()) return S_OK;
    // The entry stays in the map with an empty list. No quit tips are written, and the phone
    // details are kept, so a member who is listed again already has a name.
    it->second.clear();
    m_mapInCall[csid] = FALSE;
    NotifyDiscMemberChange(csid);
    LogPSTNUserList(csid);
    return S_OK;
}

// Allows one running job per tinyid. S_OK does not mean that a request went out: a failed start is
// only logged and leaves no pending entry, so a later call can try again.
HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::SendGetPhoneNum(tagConfSessionID csid, ULONGLONG u64TinyId) {
    if (m_mapPendingJobs.contains(u64TinyId)) {
        FOLIO_AVLOG(2, kTag, L"SendGetPhoneNum, csid(%lu, %lu), tinyid[%I64u] already asked", csid.dwUin, csid.dwType,
                    u64TinyId);
        return S_OK;
    }
    CJMComPtr<ksvc_0xa02::CKsvcJob> spJob;
    spJob.Attach(new (std::nothrow) ksvc_0xa02::CKsvcJob);
    if (spJob && m_spRequestSink && spJob->Start(u64TinyId, m_spRequestSink)) {
        m_mapPendingJobs[u64TinyId] = spJob;
        FOLIO_AVLOG(2, kTag, L"SendGetPhoneNum, csid(%lu, %lu), tinyid[%I64u]", csid.dwUin, csid.dwType, u64TinyId);
    } else {
        FOLIO_AVLOG(3, kTag, L"SendGetPhoneNum, csid(%lu, %lu), tinyid[%I64u] not sent", csid.dwUin, csid.dwType,
                    u64TinyId);
    }
    return S_OK;
}

// Builds one node for each member in the call. The array is created at the first such member, so a
// session without one ends in E_FAIL, not in an empty array. *ppNodes is written only on success.
HRESULT STDMETHODCALLTYPE CConfPSTNUserMgr::GetPSTNUserNodeList(DWORD dwDiscussUin, IJMArray** ppNodes) {
    if (ppNodes == nullptr) return E_FAIL;
    const tagConfSessionID csid = DiscussSession(dwDiscussUin);
    if (!IsInCallFlagSet(csid)) return E_FAIL;
    std::vector<tagPSTNUserInfo> list;
    // The result can be ignored: on failure the list stays empty, the loop does nothing and the
    // method returns E_FAIL.
    GetPSTNUserList(csid, &list);
    CJMComPtr<IJMArray> spNodes;
    for (const tagPSTNUserInfo& member : list) {
        if (!member.IsInCall()) continue;
        if (!spNodes && !Util::Data::CreateJMArray(&spNodes)) return E_OUTOFMEMORY;
        CJMComPtr<IJMData> spNode = Util::Data::NewData();
        if (!spNode) return E_OUTOFMEMORY;
        spNode->SetUInt64(ConfDiscMemListNode::kNodeUin, member.u64Uin);
        spNode->SetUInt64(ConfDiscMemListNode::kNodeFlag,
                          static_cast<ULONGLONG>(ConfUtil::MapPstnStatusToNodeState(1)));
        spNodes->AddData(spNode);
    }
    if (!spNodes) return E_FAIL;
    *ppNodes = spNodes.Detach();
    return S_OK;
}

// For "a-1234567-b" the dashes are at 1 and 9, so Mid(2, 7) gives "1234567", shown as "123***67".
// Without a second dash the part runs to the end. An identifier without any dash gets the same
// default text as an unknown one.
CJMStringW CConfPSTNUserMgr::GetPSTNUserDisplayName(ULONGLONG u64Uin) const {
    auto it = m_mapPhoneInfo.find(u64Uin);
    const CJMStringW strIdentifier = it != m_mapPhoneInfo.end() ? it->second.strIdentifier : CJMStringW();
    const int nFirst = strIdentifier.Find(L'-');
    if (nFirst < 0) return LoadPluginString(kTextPhoneUser);
    const int nSecond = strIdentifier.Find(L'-', nFirst + 1);
    const CJMStringW strPart =
        nSecond < 0 ? strIdentifier.Mid(nFirst + 1) : strIdentifier.Mid(nFirst + 1, nSecond - nFirst - 1);
    if (strPart.GetLength() <= kMaxPlainNameChars) return strPart;
    return strPart.Left(kMaskHeadChars) + L"***" + strPart.Right(kMaskTailChars);
}

HRESULT CConfPSTNUserMgr::OnAVGSessionExtEvt(INT nEvt, IJMData* pEvtInfo) {
    if (nEvt == 0 || pEvtInfo == nullptr) return E_INVALIDARG;
    DWORD dwUin = 0;
    if (!SessionExtEvt::ReadSessionOfType(pEvtInfo, kSessionDiscuss, dwUin)) return S_FALSE;
    // Creates an entry in the not-running state when the discussion has none yet.
    tagTipState& state = m_mapTipState[DiscussSession(dwUin)];
    if (nEvt == kSessionStarted) {
        // A repeated start event during a running session keeps bShown, so the warning does not
        // appear a second time.
        if (!state.bRunning) state = tagTipState{TRUE, FALSE};
    } else if (nEvt == kSessionClosed) {
        state = tagTipState{FALSE, FALSE};
    }
    return S_OK;
}

HRESULT CConfPSTNUserMgr::OnDiscussMsgOrSent(DWORD, DWORD dwDiscussUin, DWORD, IJMArray*) {
    ShowPSTNCannotRecvMsgTip(dwDiscussUin);
    return S_OK;
}

HRESULT CConfPSTNUserMgr::OnPhoneIdResponse(BOOL bSuccess, KSVCSoloJob::CBaseRspDataV* pRspData) {
    // The cast holds because m_spRequestSink is handed only to ksvc_0xa02 jobs. A null response
    // stays null through it and is caught below.
    const auto* pData = static_cast<const ksvc_0xa02::CRspData*>(pRspData);
    if (pData == nullptr) return E_INVALIDARG;
    const ULONGLONG u64TinyId = pData->u64TinyId;
    const CJMStringW strIdentifier = pData->strIdentifier;
    FOLIO_AVLOG(2, kTag, L"OnResponse, bSuccess[%d], tinyid[%I64u], log[%s]", bSuccess, u64TinyId, pData->strLog);
    // The job may go here; what it answered was copied first.
    m_mapPendingJobs.erase(u64TinyId);
    if (bSuccess)
        HandleOnPhoneIdGet(u64TinyId, strIdentifier);
    else
        HandleOnPhoneIdGetFail(u64TinyId);
    return S_OK;
}

// Keeps one entry per u64Uin in a session. A member repeated within one report is therefore
// compared with the entry its first mention made, and is not listed twice.
BOOL CConfPSTNUserMgr::AddPSTNUserInternal(const tagConfSessionID& csid, const tagPSTNUserInfo& member,
                                           std::vector<tagPSTNUserInfo>* pHangUp) {
    FOLIO_AVLOG(2, kTag, L"AddPSTNUserInternal, csid(%lu, %lu), (%I64u, %d, %I64u)", csid.dwUin, csid.dwType,
                member.u64Uin, member.cStatus, member.u64RoomId);
    if (!csid.IsValid() || member.u64Uin == 0) return FALSE;
    std::vector<tagPSTNUserInfo>& list = m_mapPSTNUserList[csid];
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const tagPSTNUserInfo& listed) { return listed.u64Uin == member.u64Uin; });
    if (it == list.end()) {
        list.push_back(member);
        // Written before the look-up starts, so the tip shows the default text unless the
        // identifier is known from an earlier listing.
        if (member.IsInCall()) WriteEnterTip(csid, member.u64Uin);
        return StartLookUp(csid, member.u64Uin);
    }

    BOOL bChanged = it->cStatus != member.cStatus ? TRUE : FALSE;
    // A hang-up is handed to the caller, which writes the quit tip once the in-call flag is up to
    // date. Clearing bChanged keeps it out of the caller's count.
    if (pHangUp != nullptr && it->IsInCall() && !member.IsInCall()) {
        it->cStatus = member.cStatus;
        pHangUp->push_back(member);
        bChanged = FALSE;
    }
    // Has to be read before the entry is overwritten, or a member coming back into the call could
    // not be told from one already there.
    const BOOL bWasInCall = it->IsInCall();
    *it = member;
    if (bChanged && !bWasInCall && member.IsInCall()) WriteEnterTip(csid, member.u64Uin);
    return bChanged;
}

BOOL CConfPSTNUserMgr::RemovePSTNUserInternal(const tagConfSessionID& csid, const tagPSTNUserInfo& member) {
    if (!csid.IsValid() || member.u64Uin == 0) return FALSE;
    auto it = m_mapPSTNUserList.find(csid);
    if (it == m_mapPSTNUserList.end()) return FALSE;
    for (tagPSTNUserInfo& listed : it->second) {
        if (listed.u64Uin != member.u64Uin) continue;
        // The first match is enough, since the merge keeps each u64Uin once per session.
        listed.cStatus = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL CConfPSTNUserMgr::StartLookUp(const tagConfSessionID& csid, ULONGLONG u64TinyId) {
    auto it = m_mapPhoneInfo.find(u64TinyId);
    // A failed look-up stops here just like an answered one, so listing the member again does not
    // repeat the request.
    if (it != m_mapPhoneInfo.end() && it->second.dwState != tagPSTNPhoneInfo::kNotAsked) return TRUE;
    if (it == m_mapPhoneInfo.end()) {
        tagPSTNPhoneInfo info;
        info.sessionID = csid;
        // The entry must exist before the request goes out: HandleOnPhoneIdGet drops answers
        // without one and takes the session to refresh from it.
        m_mapPhoneInfo.emplace(u64TinyId, info);
    }
    SendGetPhoneNum(csid, u64TinyId);
    return TRUE;
}

BOOL CConfPSTNUserMgr::FindPSTNUser(const tagConfSessionID& csid, ULONGLONG u64Uin, BYTE cMemberType,
                                    tagPSTNUserInfo& info) {
    // The number alone is not enough: the caller's member type must also be that of a phone
    // member.
    if (!csid.IsValid() || u64Uin == 0 || cMemberType != kMemberTypePhone) return FALSE;
    std::vector<tagPSTNUserInfo> list;
    if (FAILED(GetPSTNUserList(csid, &list))) return FALSE;
    for (const tagPSTNUserInfo& listed : list) {
        if (listed.u64Uin != u64Uin) continue;
        info = listed;
        return TRUE;
    }
    return FALSE;
}

// Recomputed from the whole list, not counted up and down, so it cannot drift from it. A session
// without a list gets FALSE.
void CConfPSTNUserMgr::UpdateInCallFlag(const tagConfSessionID& csid) {
    BOOL bInCall = FALSE;
    if (auto it = m_mapPSTNUserList.find(csid); it != m_mapPSTNUserList.end())
        bInCall = std::any_of(it->second.begin(), it->second.end(),
                              [](const tagPSTNUserInfo& member) { return member.IsInCall() != FALSE; })
                      ? TRUE
                      : FALSE;
    m_mapInCall[csid] = bInCall;
}

BOOL CConfPSTNUserMgr::IsInCallFlagSet(const tagConfSessionID& csid) const {
    auto it = m_mapInCall.find(csid);
    return it != m_mapInCall.end() ? it->second : FALSE;
}

void CConfPSTNUserMgr::HandleOnPhoneIdGet(ULONGLONG u64TinyId, const CJMStringW& strIdentifier) {
    // An empty answer leaves the state at kNotAsked, so a later listing of the member may ask
    // again.
    if (u64TinyId == 0 || strIdentifier.IsEmpty()) {
        FOLIO_AVLOG(3, kTag, L"HandleOnPhoneIdGet, tinyid[%I64u], empty answer", u64TinyId);
        return;
    }
    auto it = m_mapPhoneInfo.find(u64TinyId);
    if (it == m_mapPhoneInfo.end()) {
        FOLIO_AVLOG(3, kTag, L"HandleOnPhoneIdGet, tinyid[%I64u] not asked for", u64TinyId);
        return;
    }
    // Entries start with an empty identifier, so a first answer always passes this test. The same
    // answer again raises no needless refresh.
    if (it->second.strIdentifier == strIdentifier) return;
    it->second.strIdentifier = strIdentifier;
    it->second.dwState = tagPSTNPhoneInfo::kReceived;
    NotifyDiscMemberChange(it->second.sessionID);
}

void CConfPSTNUserMgr::HandleOnPhoneIdGetFail(ULONGLONG u64TinyId) {
    auto it = m_mapPhoneInfo.find(u64TinyId);
    // An identifier that is already known survives a later failure and keeps its state.
    if (it != m_mapPhoneInfo.end() && it->second.strIdentifier.IsEmpty()) it->second.dwState = tagPSTNPhoneInfo::kFailed;
}

void CConfPSTNUserMgr::WriteEnterTip(const tagConfSessionID& csid, ULONGLONG u64Uin) {
    WriteTip(csid, GetPSTNUserDisplayName(u64Uin) + LoadPluginString(kTextUserEnter));
}

void CConfPSTNUserMgr::WriteQuitTip(const tagConfSessionID& csid, ULONGLONG u64Uin) {
    WriteTip(csid, GetPSTNUserDisplayName(u64Uin) + LoadPluginString(kTextUserQuit));
}

void CConfPSTNUserMgr::WriteTip(const tagConfSessionID& csid, const CJMStringW& strText) {
    Util::ChatSession::WriteMsgTipInChatSession(csid.dwUin, csid.GetChatType(), 0, strText.GetString(), 0);
}

// Warns at most once between the start and the close of a session. With a phone member in the
// call, the first message writes the tip and the second finds bShown set; after a close and a new
// start the next message warns again. A discussion without a recorded session start gets no
// warning.
void CConfPSTNUserMgr::ShowPSTNCannotRecvMsgTip(DWORD dwDiscussUin) {
    const tagConfSessionID csid = DiscussSession(dwDiscussUin);
    if (!IsInCallFlagSet(csid)) return;
    auto state = m_mapTipState.find(csid);
    if (state == m_mapTipState.end() || !state->second.bRunning || state->second.bShown) return;
    // Set before the tip is written, so a message event raised during the writing would not
    // produce a second tip.
    state->second.bShown = TRUE;
    auto it = m_mapPSTNUserList.find(csid);
    if (it != m_mapPSTNUserList.end() && !it->second.empty())
        WriteTip(csid, GetPSTNUserDisplayName(it->second.front().u64Uin) + LoadPluginString(kTextCannotRecv));
    else
        WriteTip(csid, LoadPluginString(kTextSomeOneCannotRecv));
}

void CConfPSTNUserMgr::NotifyDiscMemberChange(const tagConfSessionID& csid) {
    // The event carries only a discussion number, so sessions of other types must not raise it.
    if (csid.dwType != kSessionDiscuss) return;
    FOLIO_BROADCAST(IJMDiscussEventExt, OnDiscussEvent(DiscussEvents::EVENT_DISCMEMBER_CHANGE, 0, csid.dwUin,
                                                       TYPE_DISC_OUTGROUP, 0));
}

void CConfPSTNUserMgr::LogPSTNUserList(const tagConfSessionID& csid) {
    auto it = m_mapPSTNUserList.find(csid);
    if (it == m_mapPSTNUserList.end()) return;
    CJMStringW strList;
    for (const tagPSTNUserInfo& member : it->second) {
        strList.AppendFormat(L"(%I64u, %d, %I64u)", member.u64Uin, member.cStatus, member.u64RoomId);
        strList += GetPSTNUserDisplayName(member.u64Uin);
        strList += L" ";
    }
    FOLIO_AVLOG(2, kTag, L"LogPSTNUserList, csid(%lu, %lu), %s", csid.dwUin, csid.dwType, strList);
}

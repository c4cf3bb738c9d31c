/*
 * Keeps one record per discussion and runs the request chains that fill or use it:
 * phone-conference ids, interview roles and notices, member names and the adding of members. A
 * request gets a CDiscFlagJobSink whose lambda holds the manager and whatever the next step needs,
 * and its answer re-enters the manager through an On... method. GetFlagInfo is the lookup these
 * steps share, and its bCreate argument also decides whether an expired record counts. The two
 * member chains pass one pending array along, take an account off it at each step and do their
 * final work once it is empty.
 */
#include "signalling/DiscFlagMgr.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "IConfDiscMemListNodeMgrLogic.h"
#include "IConfEntryServiceMgr.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/TimeUtil.h"
#include "keelson/ContactUtil.h"
#include "keelson/DataReport.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/HrServices.h"
#include "keelson/LinkService.h"
#include "signalling/ConfParam.h"
#include "signalling/ConfTask.h"
#include "signalling/DiscFlagJobSink.h"
#include "signalling/GetConfIdByDiscId.h"
#include "signalling/GetHRConfInfo.h"
#include "signalling/GetMemberName.h"
#include "signalling/JsonReport.h"
#include "signalling/UploadMemberName.h"
#include "vovido/ChatFrameExt.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|DiscFlagMgr";
constexpr LPCWSTR kTagInterview = L"ConfInterview";

// The name the host shows for a member whose own name it does not know yet.
constexpr wchar_t kUnnamedMember[] = L"Orb";
// An interview discussion's kind.
constexpr INT kHrDiscussKind = 2;
// Bit 3 of a member's task flags: the member is a candidate.
constexpr DWORD kTaskFlagCandidate = 0x8;
// The chat-window event of members being added to a discussion.
constexpr INT kChatFrameDiscussAddMember = 42;

constexpr LPCWSTR kPrivacyForInterviewer = L"Conference_Hr_PrivacyStatement_ForInterviewer";
constexpr LPCWSTR kPrivacyForCandidate = L"Conference_Hr_PrivacyStatement_ForCandidate";

// Discussion ids travel as 64-bit numbers here while the host's discussion calls take 32 bits:
// 0x100000007 becomes 7.
DWORD Low32(ULONGLONG u) { return static_cast<DWORD>(u & 0xFFFFFFFFu); }
DWORD RegulatedNow() { return Low32(Util::Time::GetRegulatedTime()); }

// Null when the manager is not available or has no such discussion, so each caller tests the
// pointer before using it.
CJMComPtr<IJMDiscuss> DiscussOf(DWORD dwDiscUin) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (GetDiscussMgr(spMgr) && spMgr) spMgr->GetDiscuss(dwDiscUin, &spDiscuss);
    return spDiscuss;
}

// A failed lookup gives an empty text. That differs from kUnnamedMember, so the member chains
// treat such an account as already named and send no request for it.
CJMStringW MemberShowName(DWORD dwDiscUin, DWORD dwUin) {
    CJMComPtr<IDiscussRemarkMgr> spRemark;
    CJMBSTR bsName;
    if (GetDiscussRemarkMgr(spRemark) && spRemark) spRemark->GetMemberShowName(dwDiscUin, dwUin, &bsName);
    return bsName.m_str != nullptr ? CJMStringW(bsName.m_str) : CJMStringW();
}

// The accounts of an array that holds numbers or member bags ("dwUin").
std::vector<DWORD> AccountsOf(IJMArray* pArray) {
    std::vector<DWORD> accounts;
    DWORD dwCount = 0;
    if (pArray == nullptr || FAILED(pArray->GetCount(&dwCount))) return accounts;
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dwUin = 0;
        CJMComPtr<IJMData> spItem;
        // The item is tried as a number first and as a bag only if that fails. An item of neither
        // form is dropped, so the result can be shorter than the array.
        if (SUCCEEDED(pArray->GetDWord(i, &dwUin))) {
            accounts.push_back(dwUin);
        } else if (SUCCEEDED(pArray->GetData(i, &spItem)) && spItem && SUCCEEDED(spItem->GetDWord("dwUin", &dwUin))) {
            accounts.push_back(dwUin);
        }
    }
    return accounts;
}

// Empty when the discussion cannot be found; AddMembersToHrDisc then sees every wanted account as
// new.
std::vector<DWORD> MembersOf(DWORD dwDiscUin) {
    CJMComPtr<IJMArray> spMembers;
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin)) spDiscuss->GetMemberList(&spMembers);
    return AccountsOf(spMembers);
}

// Null means the array could not be made, which callers tell apart from an empty one: they give up
// before marking the call as handled.
CJMComPtr<IJMArray> NewAccountArray(const std::vector<DWORD>& accounts) {
    CJMComPtr<IJMArray> spArray;
    if (!Util::Data::CreateJMArray(&spArray) || !spArray) return {};
    for (DWORD dwUin : accounts) spArray->AddDWord(dwUin);
    return spArray;
}

// Takes the first account off the array; FALSE when it is empty.
BOOL TakeFirst(IJMArray* pArray, DWORD& dwUin) {
    DWORD dwCount = 0;
    if (pArray == nullptr || FAILED(pArray->GetCount(&dwCount)) || dwCount == 0) return FALSE;
    dwUin = 0;
    pArray->GetDWord(0, &dwUin);
    // The entry goes even if it could not be read, in which case the caller gets account 0. The
    // array therefore shrinks at each step, which is what brings the chains to an end.
    pArray->RemoveAt(0);
    return TRUE;
}

}  // namespace

// --- records -------------------------------------------------------------------------------

ULONG tagDiscFlagInfo::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&lRef)); }

ULONG tagDiscFlagInfo::Release() {
    // The new count is kept in a local because the member must not be read once the object has
    // deleted itself.
    const LONG lLeft = InterlockedDecrement(&lRef);
    if (lLeft == 0) delete this;
    return static_cast<ULONG>(lLeft);
}

// --- the manager ---------------------------------------------------------------------------

CDiscFlagMgr::CDiscFlagMgr() {
    FOLIO_AVLOG(2, kTag, L"[%p]CDiscFlagMgr", this);
    Folio::SetDiscFlagMgrLink(this);
}

CDiscFlagMgr::~CDiscFlagMgr() {
    FOLIO_AVLOG(2, kTag, L"[%p]~CDiscFlagMgr", this);
    // Tasks posted by GetConfId call a method of this object, so they are revoked before its
    // members go.
    m_taskFactory.RevokeAll();
    // The link is cleared only if it still points here; another manager may have set it since.
    if (Folio::GetDiscFlagMgrLink() == this) Folio::SetDiscFlagMgrLink(nullptr);
    m_mapFlag.clear();
}

// The caller receives a reference of its own and has to release it. Null when memory ran out.
CDiscFlagMgr* CDiscFlagMgr::CreateInstance() {
    CDiscFlagMgr* pMgr = new (std::nothrow) CDiscFlagMgr;
    if (pMgr != nullptr) pMgr->AddRef();
    return pMgr;
}

// The pointer is borrowed, as the reference obtained is given back before returning. A caller that
// keeps it longer needs an AddRef of its own. Null when the entry service manager is missing or
// has no manager to give.
CDiscFlagMgr* CDiscFlagMgr::GetInstance() {
    CJMComPtr<IConfEntryServiceMgr> spEntryServiceMgr;
    if (!GetConfEntryServiceMgr(spEntryServiceMgr) || !spEntryServiceMgr) {
        FOLIO_AVLOG(3, kTag, L"[%s]|Error:pEntryServiceMgr is null.", L"CDiscFlagMgr::GetInstance");
        return nullptr;
    }
    CDiscFlagMgr* pMgr = nullptr;
    spEntryServiceMgr->GetDiscFlagMgr(&pMgr);
    // The entry service manager keeps its own reference.
    if (pMgr != nullptr) pMgr->Release();
    return pMgr;
}

ULONG CDiscFlagMgr::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_lRef)); }

ULONG CDiscFlagMgr::Release() {
    const LONG lLeft = InterlockedDecrement(&m_lRef);
    if (lLeft == 0) delete this;
    return static_cast<ULONG>(lLeft);
}

// With bCreate TRUE the record is found or added and its expiry is ignored, so the conference id
// in it may be out of date. With FALSE an absent record and an expired one both give null: an
// expiry of 1000 is still good at 1000 and gone at 1001. An expired record stays in the map with
// its role, sender and member list, and a TRUE call still reaches it.
CJMComPtr<tagDiscFlagInfo> CDiscFlagMgr::GetFlagInfo(ULONGLONG uConfUin, BOOL bCreate) {
    FOLIO_AVLOG(2, kTag, L"[%s]|uConfUin[%I64u],bCreate[%d]", L"CDiscFlagMgr::GetFlagInfo", uConfUin, bCreate);
    auto it = m_mapFlag.find(uConfUin);
    if (it == m_mapFlag.end()) {
        if (!bCreate) return {};
        tagDiscFlagInfo* pInfo = new (std::nothrow) tagDiscFlagInfo(uConfUin);
        if (pInfo == nullptr) return {};
        CJMComPtr<tagDiscFlagInfo> spInfo(pInfo);
        m_mapFlag.emplace(uConfUin, spInfo);
        return spInfo;
    }
    // Stale against the server's clock now: fetched ids are good for their cache time only.
    if (!bCreate && it->second->dwConfIdExpire < RegulatedNow()) return {};
    return it->second;
}

// --- phone-conference ids ------------------------------------------------------------------

BOOL CDiscFlagMgr::GetConfId(ULONGLONG uConfUin, IConfJobSink* pSink) {
    // FALSE means the discussion was refused and the sink hears nothing. TRUE says only that the
    // lookup was posted, not that an id exists; the result comes through the sink.
    constexpr LPCWSTR kFunc = L"CDiscFlagMgr::GetConfId";
    int nConfDiscState = -2;
    if (FAILED(ConfUtil::Discuss::GetPstnConfDiscConfState(Low32(uConfUin), &nConfDiscState))) {
        FOLIO_AVLOG(3, kTag, L"[%s]|uConfUin[%I64u],get pstn conf disc confstate failed.", kFunc, uConfUin);
        return FALSE;
    }
    if (nConfDiscState != 1) {
        FOLIO_AVLOG(2, kTag, L"[%s]disc is not pstn conf ,uConfUin[%I64u], nConfDiscState[%d].", kFunc, uConfUin,
                    nConfDiscState);
        return FALSE;
    }
    FOLIO_AVLOG(2, kTag, L"[%s]uConfUin[%I64u], begin to get ConfId ,pstn conf true.", kFunc, uConfUin);
    // The sink travels in the task as a counted pointer, because the caller may let go of its own
    // before the task runs.
    PostConfTask(m_taskFactory.NewRunnableMethod(&CDiscFlagMgr::innerGetConfId, uConfUin, CJMComPtr<IConfJobSink>(pSink)),
                 0, ConfTaskName(&CDiscFlagMgr::innerGetConfId));
    return TRUE;
}

void CDiscFlagMgr::innerGetConfId(ULONGLONG uConfUin, CJMComPtr<IConfJobSink> spSink) {
    constexpr LPCWSTR kFunc = L"CDiscFlagMgr::innerGetConfId";
    if (!spSink) {
        FOLIO_AVLOG(3, kTag, L"[%s]|uConfUin[%I64u] pIConfJobSink is null. ", kFunc, uConfUin);
        return;
    }
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uConfUin, FALSE);
    // A record can exist without an id, for instance when only the role or the sender was stored.
    // An id with all bits set counts as none and leads to a request.
    if (spInfo && spInfo->uConfId != ~0ull) {
        FOLIO_AVLOG(2, kTag, L"innerGetConfId| 直接返回数据, uConfUin[%I64u], uConfId[%I64u], uPstnAppId[%I64u]",
                    uConfUin, spInfo->uConfId, spInfo->uPstnAppId);
        spSink->OnGetConfIdByDiscId(VPCConfJobResult_Success, uConfUin, spInfo->uConfId, spInfo->uPstnAppId);
        return;
    }
    CJMComPtr<CDiscFlagMgr> spSelf(this);  // the request's answer finds its manager
    // The request's answer does not carry the caller's sink, so the lambda adds it as the last
    // argument.
    CJMComPtr<IConfJobSink> spAdapter = CDiscFlagJobSink::ForConfId(
        [spSelf, spSink](VPCConfJobResult emRet, ULONGLONG u64DiscId, ULONGLONG u64ConfId, ULONGLONG u64PstnAppId) {
            return spSelf->OnGetConfIdByDiscId(emRet, u64DiscId, u64ConfId, u64PstnAppId, spSink);
        });
    if (!spAdapter) return;
    CGetConfIdByDiscId::Get(NextConfTaskId(), uConfUin, spAdapter);
    FOLIO_AVLOG(2, kTag, L"[%s]|uConfUin[%I64u] Get", kFunc, uConfUin);
}

HRESULT CDiscFlagMgr::OnGetConfIdByDiscId(VPCConfJobResult emRet, ULONGLONG uConfUin, ULONGLONG uConfId,
                                          ULONGLONG uPstnAppId, IConfJobSink* pOuterCallback) {
    constexpr LPCWSTR kFunc = L"CDiscFlagMgr::OnGetConfIdByDiscId";
    if (pOuterCallback == nullptr) {
        FOLIO_AVLOG(3, kTag, L"[%s]|uConfUin[%I64u] pOuterCallback is null. ", kFunc, uConfUin);
        return E_INVALIDARG;
    }
    if (emRet != VPCConfJobResult_Success) {
        FOLIO_AVLOG(3, kTag, L"[%s]|uConfUin[%I64u]failed. emRet[%d]. ", kFunc, uConfUin, emRet);
        // A failure is passed on with its own result code and leaves the record as it was, so an
        // earlier id is not overwritten.
        pOuterCallback->OnGetConfIdByDiscId(emRet, uConfUin, uConfId, uPstnAppId);
        return E_FAIL;
    }
    // Stored before the sink is called, so a sink that asks again at once can be served from the
    // record. If no record can be made, the id is still delivered, just not kept.
    if (CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uConfUin, TRUE)) {
        spInfo->uConfId = uConfId;
        spInfo->uPstnAppId = uPstnAppId;
        spInfo->uConfUin = uConfUin;
        // The cache time starts anew with each fetched id. Only lookups with bCreate FALSE look at
        // this value.
        spInfo->dwConfIdExpire = RegulatedNow() + kConfIdCacheSeconds;
    }
    pOuterCallback->OnGetConfIdByDiscId(VPCConfJobResult_Success, uConfUin, uConfId, uPstnAppId);
    FOLIO_AVLOG(2, kTag, L"[%s]|uConfUin[%I64u], confId[%I64u]", kFunc, uConfUin, uConfId);
    return S_OK;
}

// --- interview discussions -----------------------------------------------------------------

void CDiscFlagMgr::ChangeRole(tagDiscFlagInfo& info, DWORD dwDiscUin, DWORD bInterviewer) {
    // The record takes the new role even when the discussion cannot be found. When it can, its own
    // attribute is set to the same value so that the two agree.
    info.bInterviewer = bInterviewer;
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin)) spDiscuss->SetConfAttr(static_cast<INT>(bInterviewer));
    ConfUtil::Discuss::HideHrDiscussFrameButtons(dwDiscUin);
}

void CDiscFlagMgr::SetHrDiscRight(ULONGLONG uConfUin, BOOL bInterviewer) {
    FOLIO_LOG(2, kTagInterview, L"[%s]|uConfUin[%I64u] ", L"CDiscFlagMgr::SetHrDiscRight", uConfUin);
    const DWORD dwDiscUin = Low32(uConfUin);
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin)) {
        // Kind and attribute are written to the discussion on each call, even when the record
        // already holds this role and the steps below are skipped.
        spDiscuss->SetConfState(kHrDiscussKind);
        spDiscuss->SetConfAttr(bInterviewer);
    }
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uConfUin, TRUE);
    // An unchanged role stops here, which keeps bHrInfoRequested as it is and so avoids a second
    // request for the same information.
    if (!spInfo || spInfo->bInterviewer == static_cast<DWORD>(bInterviewer)) return;
    spInfo->bInterviewer = static_cast<DWORD>(bInterviewer);
    // After a change of role the next PrepareHrDiscMembers has to fetch the interview information
    // again.
    spInfo->bHrInfoRequested = 0;
    ConfUtil::Discuss::HideHrDiscussFrameButtons(dwDiscUin);
}

// Only fills the record. WriteHrConfInfo builds the notice from these fields and holds it back
// while the sender's name is empty.
void CDiscFlagMgr::SetHrDiscInfo(ULONGLONG uConfUin, ULONGLONG uSenderUin, const CJMStringW& strSenderName,
                                 const CJMStringW& strSenderHeader, const CJMStringW& strNameCard) {
    FOLIO_LOG(2, kTagInterview, L"[%s]|uConfUin[%I64u] ", L"CDiscFlagMgr::SetHrDiscInfo", uConfUin);
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uConfUin, TRUE);
    if (!spInfo) return;
    spInfo->uSenderUin = uSenderUin;
    spInfo->strSenderName = strSenderName;
    spInfo->strSenderHeader = strSenderHeader;
    spInfo->strNameCard = strNameCard;
}

void CDiscFlagMgr::WriteHrConfInfo(ULONGLONG uConfUin) {
    constexpr LPCWSTR kFunc = L"CDiscFlagMgr::WriteHrConfInfo";
    FOLIO_LOG(2, kTagInterview, L"[%s]|uConfUin[%I64u] ", kFunc, uConfUin);
    if (!ConfUtil::Discuss::IsHrDiscussAttrZero(Low32(uConfUin))) return;
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uConfUin, FALSE);
    if (!spInfo) {
        FOLIO_LOG(2, kTagInterview, L"[%s]|ptrInfo is null,uConfUin[%I64u] ", kFunc, uConfUin);
        return;
    }
    // The notice needs both a request already made and a sender's name. If either is missing, the
    // wish is noted in the record and OnGetHRConfInfo calls this method again when a successful
    // answer arrives.
    if (!spInfo->bHrInfoRequested || spInfo->strSenderName.IsEmpty()) {
        spInfo->bWriteHrConfInfoAfterGot = 1;
        FOLIO_LOG(2, kTagInterview, L"[%s]|uConfUin[%I64u] WriteHrConfInfoAfterGot[1]", kFunc, uConfUin);
        return;
    }
    const CJMStringW strPrivacy = LoadPluginString(spInfo->bInterviewer ? kPrivacyForInterviewer : kPrivacyForCandidate);
    tagHrNoticeInfo notice;
    notice.dwSubKind = 3;
    notice.dwDiscUin = Low32(spInfo->uConfUin);
    notice.dwSenderUin = Low32(spInfo->uSenderUin);
    // The notice only points into strings owned by spInfo and strPrivacy, so both must stay alive
    // and unchanged until the write calls below have returned.
    notice.pszNameCard = spInfo->strNameCard.GetString();
    notice.pszPrivacyStatement = strPrivacy.GetString();
    notice.pszSenderName = spInfo->strSenderName.GetString();
    notice.pszSenderName2 = spInfo->strSenderName.GetString();
    notice.pszSenderHeader = spInfo->strSenderHeader.GetString();
    CJMComPtr<IHrNoticeService> spNotice;
    if (!GetHrNoticeService(spNotice) || !spNotice) return;
    spNotice->WriteNotice(&notice);
    // The second notice is for interviewers only, and only when there is a name card to show.
    if (spInfo->bInterviewer && !spInfo->strNameCard.IsEmpty()) spNotice->WriteInterviewerNotice(&notice);
}

HRESULT CDiscFlagMgr::OnGetHRConfInfo(VPCConfJobResult emRet, ULONGLONG uDiscId) {
    constexpr LPCWSTR kFunc = L"CDiscFlagMgr::OnGetHRConfInfo";
    FOLIO_LOG(2, kTagInterview, L"[%s]|uDiscId[%I64u] ", kFunc, uDiscId);
    if (emRet != VPCConfJobResult_Success) {
        FOLIO_LOG(3, kTagInterview, L"[%s]|failed,uDiscId[%I64u] ", kFunc, uDiscId);
        return S_OK;
    }
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uDiscId, FALSE);
    // Writes only if an earlier WriteHrConfInfo had to wait. Otherwise nothing is shown until
    // someone calls that method.
    if (spInfo && spInfo->bWriteHrConfInfoAfterGot) {
        WriteHrConfInfo(uDiscId);
    } else {
        FOLIO_LOG(2, kTagInterview, L"[%s]|ptrInfo[%p] bWriteHrConfInfoAfterGot[%d],uDiscId[%I64u] ", kFunc,
                  spInfo.p(), spInfo ? static_cast<INT>(spInfo->bWriteHrConfInfoAfterGot) : 0, uDiscId);
    }
    return S_OK;
}

// Collects the accounts still shown under the placeholder name and starts the OnGetMemberName
// chain for them. pbHandled works both ways: a nonzero value on entry means the call is already
// taken and nothing is done, and it is set to 1 only when the chain is about to start. From then
// on the end is reported through pSink.
HRESULT CDiscFlagMgr::PrepareHrDiscMembers(DWORD dwDiscUin, IJMArray* pMembers, IJMDiscussNoResultSink* pSink,
                                           BOOL* pbHandled) {
    if ((pbHandled != nullptr && *pbHandled != 0) || !ConfUtil::Discuss::IsHrDiscuss(dwDiscUin)) return S_OK;
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(dwDiscUin, TRUE);
    if (spInfo && spInfo->bHrInfoRequested == 0) {
        // Set before the request goes out, so that another call made while it is running does not
        // send a second one.
        spInfo->bHrInfoRequested = 1;
        CJMComPtr<CDiscFlagMgr> spSelf(this);
        if (CJMComPtr<IConfJobSink> spAdapter = CDiscFlagJobSink::ForHRConfInfo(
                [spSelf](VPCConfJobResult emRet, ULONGLONG uDiscId) { return spSelf->OnGetHRConfInfo(emRet, uDiscId); }))
            CGetHRConfInfo::Get(NextConfTaskId(), dwDiscUin, spAdapter);
    }
    // The set merges the given accounts with the present members, so nobody is asked for twice: 5
    // and 7 given, 7 and 9 present, makes 5, 7 and 9.
    std::set<DWORD> accounts;
    for (DWORD dwUin : AccountsOf(pMembers)) accounts.insert(dwUin);
    for (DWORD dwUin : MembersOf(dwDiscUin)) accounts.insert(dwUin);
    std::vector<DWORD> unnamed;
    for (DWORD dwUin : accounts)
        if (MemberShowName(dwDiscUin, dwUin) == kUnnamedMember) unnamed.push_back(dwUin);
    CJMComPtr<IJMArray> spPending = NewAccountArray(unnamed);
    if (!spPending) return S_OK;
    if (pbHandled != nullptr) *pbHandled = 1;
    // The chain begins with an invented success for account 0. The role check skips it, because it
    // requires a nonzero own account, and the first step goes straight to the pending array. An
    // empty array therefore completes at once.
    return OnGetMemberName(VPCConfJobResult_Success, dwDiscUin, 0, CJMStringW(), 0, spPending, pSink, NextConfTaskId());
}

// One step of the name chain: it uses the answer for uUin, then either requests the next account
// or reports the end. A failed answer only skips the role check; the chain carries on with the
// next account. All steps share the same pPending, so it must not be used for anything else
// meanwhile.
HRESULT CDiscFlagMgr::OnGetMemberName(VPCConfJobResult emRet, ULONGLONG uDiscId, ULONGLONG uUin,
                                      const CJMStringW& strName, DWORD dwFlags, IJMArray* pPending,
                                      IJMDiscussNoResultSink* pSink, DWORD dwSeq) {
    (void)strName;  // the job keeps the name with the host
    // Known names are skipped here rather than by calling back into this step.
    for (;;) {
        const DWORD dwSelf = Util::Contact::GetSelfUin();
        // Only a successful answer about the own account tells which role this user has; answers
        // about others leave the record alone.
        if (uDiscId != 0 && emRet == VPCConfJobResult_Success && uUin == dwSelf && dwSelf != 0) {
            // Flags 0x9 contain bit 0x8 and give 0, a candidate; flags 0x1 do not and give 1, an
            // interviewer.
            const DWORD bInterviewer = (dwFlags & kTaskFlagCandidate) == 0 ? 1 : 0;
            CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(uDiscId, TRUE);
            if (spInfo && spInfo->bInterviewer != bInterviewer) ChangeRole(*spInfo, Low32(uDiscId), bInterviewer);
        }
        DWORD dwNext = 0;
        if (!TakeFirst(pPending, dwNext)) {
            FOLIO_LOG(2, kTagInterview, L"[%lu][GetMemberName], 获取名字结束, uDiscId[%I64u]", dwSeq, uDiscId);
            if (pSink != nullptr) pSink->OnComplete(Low32(uDiscId), 0);
            return S_OK;
        }
        // The name may have become known since the list was made. With 11 and 12 pending and 11
        // now named, the loop passes over 11, requests 12 and returns; the answer for 12 then
        // finds the array empty and calls OnComplete.
        if (MemberShowName(Low32(uDiscId), dwNext) != kUnnamedMember) {
            emRet = VPCConfJobResult_Success;
            uUin = dwNext;
            // The skipped account runs through the role check above as a success without flags, so
            // the own account would count as an interviewer there.
            dwFlags = 0;
            continue;
        }
        CJMComPtr<CDiscFlagMgr> spSelf(this);
        // The raw parameters are good only for this call, while the answer may come later, so the
        // lambda holds counted references.
        CJMComPtr<IJMArray> spPending(pPending);
        CJMComPtr<IJMDiscussNoResultSink> spSink(pSink);
        CJMComPtr<IConfJobSink> spAdapter = CDiscFlagJobSink::ForMemberName(
            [spSelf, spPending, spSink, dwSeq](VPCConfJobResult emResult, ULONGLONG u64DiscId, ULONGLONG u64MemberUin,
                                              const CJMStringW& strMemberName, DWORD dwTaskFlags) {
                return spSelf->OnGetMemberName(emResult, u64DiscId, u64MemberUin, strMemberName, dwTaskFlags,
                                               spPending, spSink, dwSeq);
            });
        if (spAdapter) CGetMemberName::Get(dwSeq, uDiscId, dwNext, spAdapter);
        return S_OK;
    }
}

// Before new members are added, one upload per new account is made with the own shown name; the
// adding itself happens at the end of the OnUploadMemberName chain. Every path returns S_OK, so
// only *pbHandled tells whether the chain has taken over.
HRESULT CDiscFlagMgr::AddMembersToHrDisc(DWORD dwDiscUin, IJMArray* pRequest, IJMDiscussSink* pSink,
                                         BOOL* pbHandled) {
    if ((pbHandled != nullptr && *pbHandled != 0) || pRequest == nullptr || !ConfUtil::Discuss::IsHrDiscuss(dwDiscUin))
        return S_OK;
    // The accounts are read from the first element only, but the whole request is what later goes
    // to AddMembers.
    CJMComPtr<IJMData> spFirst;
    CJMComPtr<IJMArray> spUins;
    if (FAILED(pRequest->GetData(0, &spFirst)) || !spFirst || FAILED(spFirst->GetArray("arMemsUin", &spUins)))
        return S_OK;
    const std::vector<DWORD> wanted = AccountsOf(spUins);
    if (wanted.empty()) return S_OK;
    const std::vector<DWORD> members = MembersOf(dwDiscUin);
    std::vector<DWORD> fresh;
    // Accounts already in the discussion need no upload: 3 and 4 wanted with 4 present leaves 3.
    // An account listed twice in the request stays twice.
    for (DWORD dwUin : wanted)
        if (std::find(members.begin(), members.end(), dwUin) == members.end()) fresh.push_back(dwUin);
    // With nobody new, *pbHandled keeps its value and the call counts as not taken here.
    if (fresh.empty()) return S_OK;
    CJMComPtr<IJMArray> spPending = NewAccountArray(fresh);
    if (!spPending) return S_OK;
    if (pbHandled != nullptr) *pbHandled = 1;
    const CJMStringW strSelfName = MemberShowName(dwDiscUin, Util::Contact::GetSelfUin());
    OnUploadMemberName(VPCConfJobResult_Success, strSelfName, dwDiscUin, pRequest, spPending, pSink);
    return S_OK;
}

void CDiscFlagMgr::OnUploadMemberName(VPCConfJobResult, CJMStringW strSelfName, ULONGLONG uDiscId, IJMArray* pRequest,
                                      IJMArray* pPending, IJMDiscussSink* pSink) {
    // The result of the previous upload is not looked at, so a failed one does not keep the
    // members from being added. Each answer comes back here until the pending array is empty.
    DWORD dwNext = 0;
    if (TakeFirst(pPending, dwNext)) {
        CJMComPtr<CDiscFlagMgr> spSelf(this);
        CJMComPtr<IJMArray> spRequest(pRequest);
        CJMComPtr<IJMArray> spPending(pPending);
        CJMComPtr<IJMDiscussSink> spSink(pSink);
        CJMComPtr<IConfJobSink> spAdapter = CDiscFlagJobSink::ForUpload(
            [spSelf, strSelfName, uDiscId, spRequest, spPending, spSink](VPCConfJobResult emResult) {
                spSelf->OnUploadMemberName(emResult, strSelfName, uDiscId, spRequest, spPending, spSink);
                return S_OK;
            });
        if (spAdapter) CUploadMemberName::Upload(NextConfTaskId(), uDiscId, dwNext, &strSelfName, 0, spAdapter);
        return;
    }
    FOLIO_LOG(2, kTagInterview, L"uDiscId[%I64u], 上报名字结束，开始真正的添加成员", uDiscId);
    const DWORD dwDiscUin = Low32(uDiscId);
    // The original request is handed over unchanged, including accounts that were already members
    // and had no upload.
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin)) spDiscuss->AddMembers(pRequest, 1, pSink);
    CJMComPtr<IJMData> spEvent = Util::Data::NewData();
    // The members have been requested by now; without the bag only the chat window's event is left
    // out.
    if (!spEvent) return;
    spEvent->SetDWord("dwChatFrameID", dwDiscUin);
    spEvent->SetInt("nChatFrameType", ChatFrame::CF_DiscussChatType);
    spEvent->SetArray("arMemberToAdd", pRequest);
    FOLIO_BROADCAST(IYKChatFrameExt, OnEvent(dwDiscUin, kChatFrameDiscussAddMember, spEvent));
}

// --- member lists and kinds ----------------------------------------------------------------

BOOL CDiscFlagMgr::GetMemListNodeMgr(DWORD dwDiscUin, CJMComPtr<IUnknown>* ppMgr) {
    // Asked for with bCreate TRUE, so the expiry of a conference id does not cost the discussion
    // its member list manager.
    CJMComPtr<tagDiscFlagInfo> spInfo = GetFlagInfo(dwDiscUin, TRUE);
    if (!spInfo) return FALSE;
    if (!spInfo->spMemListNodeMgr) {
        const Folio::DiscMemListNodeMgrCreator pfnCreate = Folio::GetDiscMemListNodeMgrCreator();
        CJMComPtr<IUnknown> spMgr;
        // On failure the record stays without a manager, and the next call tries to create one
        // again.
        if (pfnCreate == nullptr || FAILED(pfnCreate(&spMgr)) || !spMgr) return FALSE;
        // Set up before it is stored, and only once per record. An object without this interface
        // is kept as it is.
        if (CJMComPtr<IConfDiscMemListNodeMgrLogic> spLogic = com::QueryTo<IConfDiscMemListNodeMgrLogic>(spMgr.p()))
            spLogic->InitNodeMgr(dwDiscUin, nullptr);
        spInfo->spMemListNodeMgr = spMgr;
    }
    if (ppMgr != nullptr) *ppMgr = spInfo->spMemListNodeMgr;
    return TRUE;
}

// Gate for the session methods below: the link service's flag must be on, the discussion must be
// found and its kind must be above 0. *pnKind is written only when the answer is TRUE.
BOOL CDiscFlagMgr::GetDiscKind(DWORD dwDiscUin, int* pnKind) {
    CJMComPtr<ILinkUrlService> spLink;
    BOOL bFlag = FALSE;
    if (!GetLinkUrlService(spLink) || !spLink || FAILED(spLink->GetFlag(&bFlag)) || !bFlag) return FALSE;
    // Starts below 1, so a kind that is never filled in ends as FALSE.
    INT nKind = -2;
    CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscUin);
    if (!spDiscuss) return FALSE;
    spDiscuss->GetConfState(&nKind);
    if (nKind <= 0) return FALSE;
    if (pnKind != nullptr) *pnKind = nKind;
    return TRUE;
}

// --- session reports -----------------------------------------------------------------------

void CDiscFlagMgr::OnSessionStart(DWORD dwDiscUin, DWORD dwRoomId, DWORD dwEnterRoomTime, const wchar_t* pszLog) {
    int nKind = 0;
    if (!GetDiscKind(dwDiscUin, &nKind)) return;
    Json::Value root(Json::objectValue);
    // Widened to 64 bits so that a large number stays positive in the report: 3000000000 would not
    // fit a signed 32-bit value.
    root["discid"] = static_cast<Json::Int64>(dwDiscUin);
    root["roomid"] = static_cast<Json::Int64>(dwRoomId);
    root["enterroomtime"] = static_cast<Json::Int64>(dwEnterRoomTime);
    // A null log becomes an empty text, so the field is present in each report.
    root["log"] = hearth::WideToUtf8(pszLog != nullptr ? pszLog : L"");
    const CJMStringW strReport = WriteJsonReportText(root);
    Util::DataReport2::DataReport(kSessionStartReportId, 1, static_cast<DWORD>(nKind), strReport.GetString(), nullptr, 3);
    FOLIO_AVLOG(2, kTag, L"OnSessionStart, Report[%s]", strReport);
}

void CDiscFlagMgr::OnSessionBegin(DWORD dwDiscUin) {
    // Only the test matters here, not the kind, hence the null pointer.
    if (!GetDiscKind(dwDiscUin, nullptr)) return;
    CJMComPtr<ISessionTraceService> spTrace;
    if (GetSessionTraceService(spTrace) && spTrace) spTrace->Trace(3, 0, 1, L"Video|basalt");
}

void CDiscFlagMgr::OnSessionEnd(DWORD dwDiscUin, DWORD dwEnterRoomTime, const wchar_t* pszLog) {
    if (!GetDiscKind(dwDiscUin, nullptr)) return;
    CJMComPtr<ISessionTraceService> spTrace;
    if (!GetSessionTraceService(spTrace) || !spTrace) return;
    // The end trace goes out before TraceEnd delivers the enter time and the log; without the
    // service neither is sent.
    spTrace->Trace(2, 0, 1, nullptr);
    spTrace->TraceEnd(dwEnterRoomTime, pszLog);
}

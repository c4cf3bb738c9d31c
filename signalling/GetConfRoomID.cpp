#include "signalling/GetConfRoomID.h"

#include "ConfSessionID.h"
#include "signalling/ConfJobEntry.h"

namespace {

constexpr wchar_t kTag[] = L"Calyx|CGetConfRoomID";

}  // namespace

void CGetConfRoomID::Get(DWORD dwTaskId, DWORD dwSessionType, DWORD dwVideoMode, ULONGLONG u64Uin,
                         IConfJobSink* pSink) {
    RunConfJobEntry(new CGetConfRoomID(pSink, u64Uin, dwSessionType), dwTaskId, L"GetConfRoomID", kTag,
                    [&](CGetConfRoomID* pJob) { pJob->Query(dwVideoMode); });
}

CGetConfRoomID::CGetConfRoomID(IConfJobSink* pSink, ULONGLONG u64Uin, DWORD dwSessionType)
    : m_u64Uin(u64Uin), m_dwSessionType(dwSessionType), m_spSink(pSink) {
    if (m_spQueryCallback) m_spQueryCallback->BindOnCallback(&CGetConfRoomID::QueryRoomID_OnCallback);
}

CGetConfRoomID::~CGetConfRoomID() { m_spQueryCallback.Teardown(); }

void CGetConfRoomID::Query(DWORD dwVideoMode) {
    const DWORD dwUin = static_cast<DWORD>(m_u64Uin & 0xFFFFFFFFu);
    HRESULT hr = E_FAIL;
    switch (m_dwSessionType) {
        case kSessionDiscuss: hr = m_job.QueryRoomID_Discuss(dwUin, dwVideoMode, m_spQueryCallback, nullptr); break;
        case kSessionBuddy: hr = m_job.QueryRoomID_Buddy(dwUin, dwVideoMode, m_spQueryCallback, nullptr); break;
        case kSessionGroup: hr = m_job.QueryRoomID_Group(dwUin, dwVideoMode, m_spQueryCallback, nullptr); break;
        default: break;
    }
    if (FAILED(hr)) NotifyResult(VPCConfJobResult_NoConference);
}

HRESULT CGetConfRoomID::QueryRoomID_OnCallback(LONG nResult, DWORD, IJMData* pReply) {
    m_nQueryResult = nResult;
    if (pReply != nullptr) {
        pReply->GetInt("nRetCode", &m_nQueryRetCode);
        pReply->GetDWord("dwRoomID", &m_dwRoomID);
    }
    NotifyResult(VPCConfJobResult_Success);
    return S_OK;
}

void CGetConfRoomID::OnNotifyResult(VPCConfJobResult emResult) {
    FOLIO_AVLOG(2, kTag,
                L"[%lu]OnNotifyResult, emRet[%d], u64Uin[%I64u], eType[%lu], dwRoomID[%lu], nQueryResult[%d], "
                L"nRetCode[%d]",
                GetTaskId(), emResult, m_u64Uin, m_dwSessionType, m_dwRoomID, m_nQueryResult, m_nQueryRetCode);
    if (!m_spSink) return;
    m_spSink->OnGetConfRoomID(emResult, m_u64Uin, m_dwSessionType, m_dwRoomID);
}

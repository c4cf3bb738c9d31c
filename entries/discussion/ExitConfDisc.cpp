#include "entries/discussion/ExitConfDisc.h"

#include "ConfSessionID.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "keelson/DiscussMgr.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfDiscEntry";
constexpr LONG kExitNoDiscussMgr = 1;
constexpr LONG kExitNoDiscussion = 2;

}  // namespace

CExitConfDisc::CExitConfDisc() {
    if (m_spDiscussSink) m_spDiscussSink->BindOnCallback(&CExitConfDisc::OnExitResult);
    if (m_spTimer) m_spTimer->BindOnTimer(&CExitConfDisc::OnTimer);
}

CExitConfDisc::~CExitConfDisc() {
    m_spTimer.Teardown([](auto* p) { JMTimer::EraseTimerCallback(p); });
    m_spDiscussSink.Teardown();
}

void CExitConfDisc::OnSessionClosed(DWORD dwDiscussUin, INT nSessionType, IJMData* pData) {
    if (nSessionType != static_cast<INT>(kSessionDiscuss)) return;
    INT nReason = 0;
    if (pData != nullptr) pData->GetInt("nReason_Close", &nReason);
    if (nReason == kReasonKeepDiscussion || !ConfUtil::Discuss::IsHrDiscussAttrZero(dwDiscussUin)) return;
    if (!m_pending.emplace(dwDiscussUin, dwDiscussUin).second) return;
    JMTimer::SetTimeout(kLeaveAfterMs, m_spTimer, dwDiscussUin);
}

HRESULT CExitConfDisc::OnTimer(DWORD dwDiscussUin) {
    m_pending.erase(dwDiscussUin);
    CJMComPtr<IDiscussMgr> spMgr;
    if (!GetDiscussMgr(spMgr) || !spMgr) {
        OnExitResult(kExitNoDiscussMgr, dwDiscussUin, nullptr);
        return S_OK;
    }
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (FAILED(spMgr->GetDiscuss(dwDiscussUin, &spDiscuss)) || !spDiscuss) {
        OnExitResult(kExitNoDiscussion, dwDiscussUin, nullptr);
        return S_OK;
    }
    // Leaves without the host's own question before a leave.
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (spOptions) spOptions->SetDWord("bNoPreexitDiscuss", 1);
    const HRESULT hr = spDiscuss->QuitDiscuss(spOptions);
    FOLIO_AVLOG(2, kTag, L"CExitConfDisc::OnTimer | QuitDiscuss, dwDiscUin=%lu, hr=0x%08X", dwDiscussUin,
                static_cast<DWORD>(hr));
    return S_OK;
}

HRESULT CExitConfDisc::OnExitResult(LONG nResult, DWORD dwDiscussUin, IJMData*) {
    FOLIO_AVLOG(2, kTag, L"CExitConfDisc::OnExitResult | dwDiscUin=%lu, nResult=%ld", dwDiscussUin, nResult);
    return S_OK;
}

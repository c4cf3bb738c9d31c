#include "zk/ZKSimListParts.h"

#include <algorithm>

#include "zk/MemberListRowsSim.h"
#include "zk/ZKSimElement.h"

namespace {
zk::sim::MemberListRowObserver& RowObserver() {
    static auto* observer = new zk::sim::MemberListRowObserver;  // UI thread only
    return *observer;
}
}  // namespace

namespace zk {

void CZKSimListParts::Note(std::string call) {
    if (RowObserver()) RowObserver()(call);
    m_calls.push_back(std::move(call));
}

bool CZKSimListParts::Holds(DWORD dwUin) const {
    return std::find(m_nodes.begin(), m_nodes.end(), dwUin) != m_nodes.end();
}

HRESULT CZKSimListParts::Refresh(BOOL bFull) {
    Note("refresh " + std::to_string(bFull != FALSE ? 1 : 0));
    return S_OK;
}
HRESULT CZKSimListParts::UpdateNode(DWORD dwUin, DWORD, DWORD, DWORD, DWORD) {
    Note("update " + std::to_string(dwUin));
    return dwUin == 0 || Holds(dwUin) ? S_OK : E_FAIL;
}
HRESULT CZKSimListParts::UpdatePartial(DWORD dwUin, DWORD, DWORD, DWORD, DWORD) {
    Note("partial " + std::to_string(dwUin));
    return Holds(dwUin) ? S_OK : E_FAIL;
}
HRESULT CZKSimListParts::FindNode(DWORD dwUin, DWORD, DWORD, DWORD, DWORD, BOOL* pbFound) {
    Note("find " + std::to_string(dwUin));
    if (pbFound == nullptr) return E_POINTER;
    *pbFound = Holds(dwUin) ? TRUE : FALSE;
    return S_OK;
}
HRESULT CZKSimListParts::ResetSort() {
    Note("resetSort");
    return S_OK;
}
HRESULT CZKSimListParts::ClearCache() {
    Note("clearCache");
    return S_OK;
}
HRESULT CZKSimListParts::BeginUpdate() {
    Note("begin");
    return S_OK;
}
HRESULT CZKSimListParts::EndUpdate() {
    Note("end");
    return S_OK;
}

}  // namespace zk

namespace zk::sim {

namespace {
zk::CZKSimListParts* PartsOf(IZKElement* pList) {
    zk::CZKSimElement* const pSim = zk::CZKSimElement::From(pList);
    return pSim != nullptr ? pSim->ListParts() : nullptr;
}
}  // namespace

bool SetMemberListNodes(IZKElement* pList, const std::vector<DWORD>& accounts) {
    zk::CZKSimListParts* const pParts = PartsOf(pList);
    if (pParts == nullptr) return false;
    pParts->m_nodes = accounts;
    return true;
}

std::vector<std::string> MemberListRowCalls(IZKElement* pList) {
    zk::CZKSimListParts* const pParts = PartsOf(pList);
    return pParts != nullptr ? pParts->m_calls : std::vector<std::string>{};
}

void SetMemberListRowObserver(MemberListRowObserver observer) { RowObserver() = std::move(observer); }

void ClearMemberListRowCalls(IZKElement* pList) {
    if (zk::CZKSimListParts* const pParts = PartsOf(pList)) pParts->m_calls.clear();
}

}  // namespace zk::sim

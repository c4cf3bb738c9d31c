#include "entries/group/ConfGroupDymicTabLogic.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "ConfSessionID.h"
#include "IConfEntryServiceMgr.h"
#include "IConfGroupEntry.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "base/ZKHelpers.h"
#include "hearth/JMBSTR.h"
#include "tiller/ChatFrameEvent.h"

namespace {

constexpr LPCWSTR kTabLayout = L"CFGroupEntry.xml|GroupDymicTabFrame";
constexpr DWORD kChatFrameEvtDymicTabStart = 174;
constexpr DWORD kCustomLabelLocal = 5;

struct TabButton {
    LPCWSTR pszName;
    INT eStartType;
};
constexpr TabButton kButtons[] = {
    {L"AudioBtn", 1},
    {L"VideoBtn", 2},
    {L"ShareDocBtn", 6},
    {L"ShareScreenBtn", 4},
};
constexpr LPCWSTR kHiddenButton = L"ShareDocBtn";

}  // namespace

CConfGroupDymicTabLogic::~CConfGroupDymicTabLogic() { m_listenerHelper.RemoveAllListeners(); }

HRESULT STDMETHODCALLTYPE CConfGroupDymicTabLogic::Uninitialize() {
    m_listenerHelper.RemoveAllListeners();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupDymicTabLogic::QueryLocalMode(IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    DWORD dwLabelId = 0;
    if (SUCCEEDED(pData->GetDWord("dwCustomLabelId", &dwLabelId)) && dwLabelId == kCustomLabelLocal)
        pData->SetBool("bDymicBtnUseLocal", TRUE);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupDymicTabLogic::CreateTabFrame(DWORD dwGroupUin, IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    CJMComPtr<IUnknown> spParentUnk;
    pData->GetPtr("pParentFrame", &spParentUnk);
    CJMComPtr<IZKFrame> spParent = com::QueryTo<IZKFrame>(spParentUnk.p());
    if (!spParent) return S_OK;

    const CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir() + kTabLayout;
    CJMComPtr<IZKFrame> spTab;
    if (FAILED(CreateZKElementByXtml<IZKFrame>(strLayout.GetString(), &spTab, spParent, nullptr)) || !spTab)
        return S_OK;

    TabFrames& frames = m_mapTabs[dwGroupUin];
    frames.spParent = spParent;
    frames.spTab = spTab;
    BindButtons(dwGroupUin, spTab);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGroupDymicTabLogic::DestroyTabFrame(DWORD dwGroupUin, DWORD_PTR) {
    auto it = m_mapTabs.find(dwGroupUin);
    if (it == m_mapTabs.end()) return S_OK;
    UnbindButtons(it->second.spTab);
    m_mapTabs.erase(it);
    return S_OK;
}

void CConfGroupDymicTabLogic::BindButtons(DWORD dwGroupUin, IZKFrame* pTab) {
    for (const TabButton& button : kButtons) {
        CJMComPtr<IZKElement> spButton;
        if (!GetElementByName<IZKElement>(pTab, button.pszName, &spButton) || !spButton) continue;
        if (std::wstring_view(button.pszName) == kHiddenButton) spButton->SetHidden(TRUE);
        m_listenerHelper.AddEventListener(spButton, ZKEvent_Click, &CConfGroupDymicTabLogic::OnButtonClick);
        SetElementDWordProp(spButton, "dwGroupUin", dwGroupUin);
    }
}

void CConfGroupDymicTabLogic::UnbindButtons(IZKFrame* pTab) {
    for (const TabButton& button : kButtons) {
        CJMComPtr<IZKElement> spButton;
        if (!GetElementByName<IZKElement>(pTab, button.pszName, &spButton) || !spButton) continue;
        m_listenerHelper.RemoveEventListener(spButton, ZKEvent_Click);
    }
}

HRESULT CConfGroupDymicTabLogic::OnButtonClick(DWORD, IZKElement* pButton, IJMData*) {
    if (pButton == nullptr) return S_OK;
    CJMBSTR bsName;
    pButton->GetName(&bsName);
    DWORD dwGroupUin = 0;
    GetElementDWordProp(pButton, "dwGroupUin", &dwGroupUin);
    if (dwGroupUin == 0) return S_OK;

    const std::wstring_view name(bsName.m_str != nullptr ? bsName.m_str : L"");
    const auto* pButtonRow = std::find_if(std::begin(kButtons), std::end(kButtons),
                                          [&](const TabButton& b) { return name == b.pszName; });
    if (pButtonRow == std::end(kButtons)) return S_OK;

    NotifyGroupApp(dwGroupUin, static_cast<DWORD>(pButtonRow->eStartType));
    Util::ChatSession::ChatFrameEvent(dwGroupUin, kChatGroup, kChatFrameEvtDymicTabStart, nullptr);
    CJMComPtr<IConfGroupEntry> spEntry;
    if (Util::Core::GetService(&spEntry) && spEntry) spEntry->StartConf(dwGroupUin, pButtonRow->eStartType, nullptr);
    return S_OK;
}

void CConfGroupDymicTabLogic::NotifyGroupApp(DWORD dwGroupUin, DWORD dwStartType) {
    CJMComPtr<IConfEntryServiceMgr> spServiceMgr;
    if (!GetConfEntryServiceMgr(spServiceMgr) || !spServiceMgr) return;
    CJMComPtr<IConfEntryGroupDataReportMgr> spReportMgr;
    if (SUCCEEDED(spServiceMgr->GetGroupDataReportMgr(&spReportMgr)) && spReportMgr)
        spReportMgr->ReportAppBoxStart(dwGroupUin, dwStartType);
}

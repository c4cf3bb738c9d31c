// The chat logic's routes: the message-route filter, the link route of the chat box's clicks
// and what happens to a click that nothing on the route handled.
#include "logic/chat/CFLBaseChatLogic.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/HostAccess.h"
#include "hearth/DataUtil.h"
#include "hearth/ExtensionMatch.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LinkService.h"
#include "keelson/UrlUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFLBaseChatLogic";
constexpr int kLogLevel = 2;
constexpr LPCWSTR kLinkRoute = L"strLinkRouteName";
constexpr INT kUrlModifyLevel = 15;
constexpr DWORD kUrlTypePreset = 15;
constexpr DWORD kUrlTypeClickableA = 11;
constexpr DWORD kUrlTypeClickableB = 12;

FOLIO_DEFINE_GUID(LINK_Ignored, "{2FD17C83-D42E-4A9E-871F-E397521BCDF0}");
FOLIO_DEFINE_GUID(LINK_OpenAtOnce, "{6EE39AE8-B296-4900-9F01-430F095456B4}");
FOLIO_DEFINE_GUID(LINK_WhenClickable, "{4D26DF00-33A5-4855-B312-763C7AC5698F}");
FOLIO_DEFINE_GUID(LINK_OpenedByChat, "{C562673B-438D-40BC-8FF2-558F1AB4EC1A}");

CJMComPtr<IJMData> RouteMatch(LPCWSTR pszRoute, LPCWSTR pszSubType, LPCWSTR pszLevel) {
    CJMComPtr<IJMData> spMatch = Util::Data::NewData();
    if (!spMatch) return spMatch;
    spMatch->SetString("route", pszRoute);
    if (pszSubType != nullptr) spMatch->SetString("subtype", pszSubType);
    spMatch->SetString("level", pszLevel);
    return spMatch;
}

CJMComPtr<IJMData> LinkData(IJMData* pData) {
    CJMComPtr<IUnknown> spInfo;
    if (pData == nullptr || FAILED(pData->GetPtr("pIDataInfo", &spInfo))) return nullptr;
    return com::QueryTo<IJMData>(spInfo.p());
}

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return text;
}

// The host of an http(s) address, lower-cased; empty for any other address.
std::wstring HttpHost(const std::wstring& url) {
    const std::wstring lower = Lower(url);
    size_t start = 0;
    if (lower.rfind(L"http://", 0) == 0)
        start = 7;
    else if (lower.rfind(L"https://", 0) == 0)
        start = 8;
    else
        return std::wstring();
    size_t end = lower.find_first_of(L"/?#", start);
    std::wstring authority = lower.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (size_t at = authority.rfind(L'@'); at != std::wstring::npos) authority.erase(0, at + 1);
    if (size_t colon = authority.find(L':'); colon != std::wstring::npos) authority.erase(colon);
    return authority;
}

// Lets through the link-action listeners registered for the link's kind (or for every kind).
class CTypedMatchFilter final : public Util::Core::CExtensionFilter {
public:
    explicit CTypedMatchFilter(IJMData* pMatch) : m_spMatch(pMatch) {}
    BOOL IsExcluded(IJMExtensionEntry* pEntry) override {
        CJMComPtr<IJMData> spListenerMatch;
        pEntry->GetMatchData(&spListenerMatch);
        return Util::Extension::IsTypedMatchPassed(spListenerMatch, m_spMatch) ? FALSE : TRUE;
    }

private:
    CJMComPtr<IJMData> m_spMatch;
};

}  // namespace

BOOL CCFLBaseChatLogic::InstallMsgRouteFilter() {
    CJMComPtr<IJMData> spMatch = RouteMatch(L"buddy,group,system,discuss,mobile,cloudim",
                                            L"ccmsg,tempmsg,groupmsg,discussmsg,3,4", L"160");
    m_spMsgRouteFilter->BindOnRouteData(&CCFLBaseChatLogic::OnMsgRoute);
    CoreRegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), spMatch, m_spMsgRouteFilter->GetUnknown());
    FOLIO_LOG(kLogLevel, kTag, L"开始监听消息路由");
    return TRUE;
}

void CCFLBaseChatLogic::UninstallMsgRouteFilter() {
    if (!m_spMsgRouteFilter) return;
    CoreUnregisterExtension(com::IidOf<IJMDataRouteFilterExt>(), m_spMsgRouteFilter->GetUnknown());
    m_spMsgRouteFilter->EmptySlots();
}

BOOL CCFLBaseChatLogic::InstallDataRoute() {
    CJMComPtr<IJMData> spMatch = RouteMatch(kLinkRoute, nullptr, L"13");
    m_spDataRouteFilter->BindOnRouteData(&CCFLBaseChatLogic::OnRouteData);
    CoreRegisterExtension(com::IidOf<IJMDataRouteFilterExt>(), spMatch, m_spDataRouteFilter->GetUnknown());
    FOLIO_LOG(kLogLevel, kTag, L"InstallDataRoute OK");
    return TRUE;
}

void CCFLBaseChatLogic::UninstallDataRoute() {
    if (!m_spDataRouteFilter) return;
    CoreUnregisterExtension(com::IidOf<IJMDataRouteFilterExt>(), m_spDataRouteFilter->GetUnknown());
    m_spDataRouteFilter->EmptySlots();
}

HRESULT CCFLBaseChatLogic::OnMsgViewLinkClick(IJMData* pData) {
    if (pData == nullptr) return S_OK;
    GUID guidLink = GUID_NULL;
    pData->GetGUID("guidLink", &guidLink);
    if (guidLink == LINK_Ignored) return S_OK;
    if (guidLink == LINK_OpenAtOnce) {
        CJMComPtr<IJMData> spInfo = LinkData(pData);
        CJMStringW strUrl;
        if (spInfo && Util::Data::GetJMDataStr(spInfo, "strLinkHttp", strUrl))
            Util::URL::OpenUrlInIM(strUrl, kUrlModifyLevel, L"AIO");
        return S_OK;
    }
    if (guidLink != LINK_WhenClickable) return OnLinkClick(pData);

    CJMComPtr<IJMData> spInfo = LinkData(pData);
    if (!spInfo) return OnLinkClick(pData);
    CJMStringW strUrl;
    Util::Data::GetJMDataStr(spInfo, "strLinkHttp", strUrl);
    BOOL bCanClick = FALSE;
    spInfo->GetBool("bCanClick", &bCanClick);
    if (bCanClick) return OnLinkClick(pData);
    CJMComPtr<UrlCheckService> spClassifier;
    if (!Util::Core::GetService(&spClassifier) || !spClassifier) return S_OK;
    CJMComPtr<IJMData> spResult;
    if (spClassifier->CheckUrl(strUrl, &spResult) != S_OK || !spResult) return S_OK;
    DWORD dwType = kUrlTypePreset;
    spResult->GetDWord("eURLType", &dwType);
    if (dwType == kUrlTypeClickableA || dwType == kUrlTypeClickableB) return OnLinkClick(pData);
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnLinkClick(IJMData* pData) {
    if (pData == nullptr) return S_OK;
    GUID guidLink = GUID_NULL;
    pData->GetGUID("guidLink", &guidLink);
    CJMComPtr<IJMData> spInfo = LinkData(pData);
    if (!spInfo) spInfo = Util::Data::NewData();
    if (!spInfo) return S_OK;
    spInfo->SetDWord("dwChatFrameID", m_dwCurrChatUin);
    spInfo->SetInt("nChatFrameType", m_nCurrChatType);
    pData->SetPtr("pIDataInfo", spInfo);
    if (guidLink == GUID_NULL) return S_OK;

    CJMComPtr<ILinkRouteMgr> spRouteMgr;
    if (!GetLinkRouteMgr(spRouteMgr) || !spRouteMgr) return S_OK;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return S_OK;
    spOptions->SetBool("bClickLinkProc", TRUE);
    CJMBSTR bsRoute(kLinkRoute);
    spRouteMgr->Route(bsRoute.m_str, pData, spOptions, m_spDataRouteSink.p());
    return S_OK;
}

HRESULT CCFLBaseChatLogic::OnEndRouteData(BSTR, IJMData* pData, IJMData* pResult) {
    if (pData == nullptr || pResult == nullptr) return S_OK;
    BOOL bHandled = FALSE;
    pResult->GetBool("bClickLinkProc", &bHandled);
    if (bHandled) return S_OK;

    GUID guidLink = GUID_NULL;
    pData->GetGUID("guidLink", &guidLink);
    CJMComPtr<IJMData> spInfo = LinkData(pData);
    CJMComPtr<IJMData> spMatch;
    Util::Extension::CreateTypedExtensionAgentMatch(guidLink, &spMatch);
    CTypedMatchFilter filter(spMatch);
    // One walk: each listener that passes the match is counted, and executed once when it has
    // the method.
    size_t nPassed = 0;
    for (const CJMComPtr<IJMExtensionEntry>& spEntry : Util::Core::GetExtensionEntries(com::IidOf<IJMLinkActionExt>())) {
        if (filter.IsExcluded(spEntry)) continue;
        ++nPassed;
        CJMComPtr<IJMLinkActionExt> spAction;
        if (!spEntry->ImplementsMethod(L"Execute") ||
            FAILED(spEntry->GetListener(com::IidOf<IJMLinkActionExt>(), spAction.ppv())) || !spAction)
            continue;
        spAction->Execute(&guidLink, spInfo);
    }
    if (nPassed == 0 && guidLink == LINK_OpenedByChat) OpenFallbackLink(spInfo);
    return S_OK;
}

void CCFLBaseChatLogic::OpenFallbackLink(IJMData* pLinkData) {
    CJMStringW strUrl;
    if (pLinkData == nullptr || !Util::Data::GetJMDataStr(pLinkData, "strLinkHttp", strUrl) || strUrl.IsEmpty())
        return;
    std::wstring url(strUrl.GetString());
    const std::wstring host = HttpHost(url);
    // Only web addresses leave the chat box.
    if (host.empty()) {
        FOLIO_LOG(kLogLevel, kTag, L"*** link not opened: not a web address");
        return;
    }
    // The own account goes only to the site that expects it, and only once.
    const std::wstring site = Lower(LoadPluginString(L"SorrelorbSite").GetString());
    if (!site.empty() && host == site && Lower(url).find(L"puin=") == std::wstring::npos) {
        const size_t fragment = url.find(L'#');
        const size_t queryEnd = fragment == std::wstring::npos ? url.size() : fragment;
        const bool bHasQuery = url.find(L'?') < queryEnd;
        const std::wstring param = std::wstring(bHasQuery ? L"&" : L"?") + L"puin=" + std::to_wstring(m_dwSelfUin);
        url.insert(queryEnd, param);
    }
    // As the address stands: the client adds nothing to it.
    Util::URL::OpenUrlInIM(url.c_str(), 0, L"");
}

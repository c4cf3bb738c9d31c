// The message-route filter: a listener adapter of the data-route filter point whose filtering
// body is the same for every owner. For a route of a known kind it asks the owner's one bound
// callback, OnMsgRoute, about each behaviour the behaviour bag does not hold TRUE yet, in a
// fixed order, and sets those the owner answers for; then it hands the data on to the host's
// link route manager.
//
//     CJMMsgRouteFilterPtr<COwner> m_spFilter{this};
//     m_spFilter->BindOnMsgRoute(&COwner::OnMsgRoute);
//     HRESULT COwner::OnMsgRoute(BSTR bsRouteType, BSTR bsSubType, BSTR bsKey, BSTR bsBehavior,
//                                BOOL* pbResult, IJMData* pData);   // *pbResult TRUE: answers
#pragma once

#include "base/CoreUtil.h"
#include "base/ListenerAdapter.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LinkService.h"

namespace Folio::MsgRoute {

// The behaviour keys, in the order a filter asks them.
inline constexpr LPCSTR kBehaviorPlaySound = "bMsgBehavior_PlaySound";
inline constexpr LPCSTR kBehaviorShowTip = "bMsgBehavior_ShowTip";
inline constexpr LPCSTR kBehaviorDispose = "bMsgBehavior_Dispose";
inline constexpr LPCSTR kBehaviorAddTray = "bMsgBehavior_AddTray";
struct Behavior {
    LPCSTR pszKey;
    LPCWSTR pszName;  // the same text, as the owner is told it
};
inline constexpr Behavior kBehaviors[] = {{kBehaviorPlaySound, L"bMsgBehavior_PlaySound"},
                                          {kBehaviorShowTip, L"bMsgBehavior_ShowTip"},
                                          {kBehaviorDispose, L"bMsgBehavior_Dispose"},
                                          {kBehaviorAddTray, L"bMsgBehavior_AddTray"}};

// The route kinds a filter knows, in the order they are compared.
inline constexpr LPCWSTR kFilterRouteKinds[] = {L"buddy", L"cloudim", L"group", L"discuss", L"system", L"mobile"};

inline bool IsFilterRouteKind(BSTR bsRouteType) {
    if (bsRouteType == nullptr) return false;
    for (LPCWSTR pszKind : kFilterRouteKinds)
        if (CJMStringW(bsRouteType) == pszKind) return true;
    return false;
}

}  // namespace Folio::MsgRoute

FOLIO_ADAPTER_KIND(CJMMsgRouteFilter, IJMDataRouteFilterExt, ::Folio::EAdapterLock::None) {
    FOLIO_ADAPTER_SLOT(OnMsgRoute, (BSTR bsRouteType, BSTR bsSubType, BSTR bsKey, BSTR bsBehavior, BOOL* pbResult,
                                    IJMData* pData))

    HRESULT STDMETHODCALLTYPE OnRouteData(BSTR bsRouteType, IJMData* pData, IJMData* pBehavior) override {
        if (!this->HasOwner()) return E_UNEXPECTED;
        if (pData == nullptr || pBehavior == nullptr) return E_NOINTERFACE;
        CJMStringW strKey, strSubType;
        Util::Data::GetJMDataStr(pData, "key", strKey);
        Util::Data::GetJMDataStr(pData, "subtype", strSubType);
        if (::Folio::MsgRoute::IsFilterRouteKind(bsRouteType)) {
            CJMBSTR bsKey(strKey), bsSubType(strSubType);
            for (const ::Folio::MsgRoute::Behavior& behavior : ::Folio::MsgRoute::kBehaviors) {
                BOOL bDone = FALSE;
                pBehavior->GetBool(behavior.pszKey, &bDone);
                if (bDone) continue;
                CJMBSTR bsBehavior(behavior.pszName);
                BOOL bResult = FALSE;
                this->Call(m_slotOnMsgRoute)(bsRouteType, bsSubType.m_str, bsKey.m_str, bsBehavior.m_str, &bResult,
                                             pData);
                if (bResult) pBehavior->SetBool(behavior.pszKey, TRUE);
            }
        }
        CJMComPtr<ILinkRouteMgr> spRouteMgr;
        if (!GetLinkRouteMgr(spRouteMgr) || !spRouteMgr) return E_FAIL;
        return spRouteMgr->PassOn(bsRouteType, pData, pBehavior);
    }

    // The filter body is always there; it is bound while OnMsgRoute is.
    BOOL STDMETHODCALLTYPE IsMethodBound(LPCWSTR pszMethod) override {
        if (pszMethod != nullptr && CJMStringW(pszMethod) == L"OnRouteData")
            return ::Folio::TListenerAdapter<Owner, IJMDataRouteFilterExt, ::Folio::EAdapterLock::None>::IsMethodBound(
                L"OnMsgRoute");
        return ::Folio::TListenerAdapter<Owner, IJMDataRouteFilterExt, ::Folio::EAdapterLock::None>::IsMethodBound(
            pszMethod);
    }
};
FOLIO_ADAPTER_PTR(CJMMsgRouteFilter);

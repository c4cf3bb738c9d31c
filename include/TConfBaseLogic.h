// TConfBaseLogic<I>: the base of every logic object of a session, over the class's own logic
// interface I. It holds the session's owner proxy and reaches everything else through it:
// the session, its global information and room information, the engine logic and the other
// logic objects. A logic never keeps its session; it asks the proxy every time.
//
//     class CCFLState : public com::CComObjectRootEx, public TConfBaseLogic<IConfStateLogic>, ...
//
// Every helper answers its failure value (FALSE, null, 0, -1 or E_FAIL) when the owner, the
// session, the room information or the looked-up object is missing, and logs nothing.
// UI thread only.
#pragma once

#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "ConfSessionID.h"
#include "ConfShareLogic.h"
#include "ConfWindowCtrl.h"
#include "IConfAdapterLogic.h"
#include "IConfRoomInfo.h"
#include "IConfSession.h"
#include "IConfSessionProxy.h"
#include "ZKElementHelper.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "hearth/DataUtil.h"

// Over IConfToolbarLogic the helper GetToolbar stands beside the interface's own GetToolbar
// (parent, out); both are wanted, so hiding the interface's is no mistake here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"

template <class I>
class TConfBaseLogic : public com::IDispatchImpl<I> {
public:
    // --- IConfBaseLogic ---

    // Keeps the owner proxy (null drops it); the same proxy again changes nothing. S_OK.
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) override {
        CJMComPtr<IConfSessionProxy> spProxy = com::QueryTo<IConfSessionProxy>(pOwner);
        if (spProxy.p() != m_spOwner.p()) m_spOwner = spProxy;
        return S_OK;
    }
    // Events a class does not handle answer S_OK.
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }

    // --- the session and its blocks ---

    BOOL GetSession(IConfSession** ppSession) const {
        if (ppSession == nullptr || !m_spOwner) return FALSE;
        *ppSession = nullptr;
        return SUCCEEDED(m_spOwner->GetSession(ppSession)) && *ppSession != nullptr ? TRUE : FALSE;
    }
    BOOL GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) const {
        if (ppGlobalInfo == nullptr) return FALSE;
        *ppGlobalInfo = nullptr;
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return FALSE;
        return SUCCEEDED(m_spOwner->GetGlobalInfo(ppGlobalInfo)) && *ppGlobalInfo != nullptr ? TRUE : FALSE;
    }
    tagConfGlobalInfo* GetGlobalInfoPtr() const {
        tagConfGlobalInfo* pGlobalInfo = nullptr;
        return GetGlobalInfo(&pGlobalInfo) ? pGlobalInfo : nullptr;
    }

    // --- events ---

    // Raises the event to every logic object of the session, this one included; E_FAIL for
    // an object answering IConfBizSpecialLogic (it raises nothing) or without a session.
    HRESULT RaiseEvent(LONG nEvent, IJMData* pData) {
        CJMComPtr<IConfBizSpecialLogic> spSpecial;
        if (SUCCEEDED(this->QueryInterface(com::IidOf<IConfBizSpecialLogic>(), spSpecial.ppv())) && spSpecial)
            return E_FAIL;
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return E_FAIL;
        return spSession->FireEvent(nEvent, pData);
    }
    // Asks the logic objects one after another; the caller reads the answer from the bag.
    HRESULT QueryEvent(LONG nEvent, IJMData* pData) {
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return E_FAIL;
        return spSession->QueryEvent(nEvent, pData);
    }

    // --- other logic objects ---

    // The logic of the key as Q: GetLogic creates it when the session has none, FindLogic
    // only looks. FALSE for IConfSubVideoLogicBase, which names no single logic, without
    // asking the session.
    template <class Q>
    BOOL GetLogic(REFGUID key, Q** ppOut) const {
        return LookUp(key, ppOut, true);
    }
    template <class Q>
    BOOL FindLogic(REFGUID key, Q** ppOut) const {
        return LookUp(key, ppOut, false);
    }
    template <class Q>
    BOOL GetLogic(Q** ppOut) const {
        return LookUp(com::IidOf<Q>(), ppOut, true);
    }
    template <class Q>
    BOOL FindLogic(Q** ppOut) const {
        return LookUp(com::IidOf<Q>(), ppOut, false);
    }

    BOOL GetAVLogic(IConfAVGLogic** ppOut) const { return GetLogic(ppOut); }
    BOOL FindAVLogic(IConfAVGLogic** ppOut) const { return FindLogic(ppOut); }
    BOOL GetToolbarLogic(IConfToolbarLogic** ppOut) const { return GetLogic(ppOut); }
    BOOL FindMainPanelLogic(IConfMainPanelLogic** ppOut) const { return FindLogic(ppOut); }

    // The relation adapter of the session's chat kind.
    BOOL GetAdapterLogic(IConfAdapterLogic** ppOut) const {
        if (ppOut == nullptr) return FALSE;
        *ppOut = nullptr;
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return FALSE;
        return SUCCEEDED(spSession->GetAdapterLogic(ppOut)) && *ppOut != nullptr ? TRUE : FALSE;
    }

    // --- controls ---

    // The main-panel control (query event 72) as a frame.
    HRESULT GetMainPanelControl(IZKFrame** ppOut) const {
        if (ppOut == nullptr) return E_FAIL;
        *ppOut = nullptr;
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return E_FAIL;
        CJMComPtr<IUnknown> spControl;
        if (FAILED(spSession->GetControl(&spControl)) || !spControl) return E_FAIL;
        return SUCCEEDED(spControl->QueryInterface(com::IidOf<IZKFrame>(), reinterpret_cast<void**>(ppOut))) &&
                       *ppOut != nullptr
                   ? S_OK
                   : E_FAIL;
    }
    // The conference toolbar; a null output only asks whether there is one.
    BOOL GetToolbar(IJMCFToolbar** ppOut) const {
        if (ppOut != nullptr) *ppOut = nullptr;
        CJMComPtr<IConfToolbarLogic> spToolbarLogic;
        if (!GetToolbarLogic(&spToolbarLogic)) return FALSE;
        CJMComPtr<IJMCFToolbar> spControl;
        if (FAILED(spToolbarLogic->GetToolbar(nullptr, &spControl)) || !spControl) return FALSE;
        CJMComPtr<IJMCFToolbar> spToolbar = com::QueryTo<IJMCFToolbar>(spControl.p());
        if (!spToolbar) return FALSE;
        if (ppOut != nullptr) *ppOut = spToolbar.Detach();
        return TRUE;
    }
    // The conference window's network-state combo "ComboNetState" and volume control
    // "VolumnCtrl" under pParent; FALSE for null arguments, a missing child or one without the
    // control's interface.
    static BOOL FindChildControl(IZKElement* pParent, NetStateCombo** ppOut) {
        return GetElementByName<NetStateCombo>(pParent, L"ComboNetState", ppOut);
    }
    static BOOL FindChildControl(IZKElement* pParent, IVolumeCtrl** ppOut) {
        return GetElementByName<IVolumeCtrl>(pParent, L"VolumnCtrl", ppOut);
    }
    // The toolbar's volume control "VolumnCtrl".
    BOOL GetVolumeCtrl(IVolumeCtrl** ppOut) const {
        if (ppOut == nullptr) return FALSE;
        *ppOut = nullptr;
        CJMComPtr<IJMCFToolbar> spToolbar;
        if (!GetToolbar(&spToolbar)) return FALSE;
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spToolbar.p());
        return FindChildControl(spElement, ppOut);
    }

    // --- the room information ---

    DWORD GetUin() const { return RoomValue(&IConfRoomInfo::get_Uin, DWORD{0}); }
    INT GetChatType() const {
        const DWORD dwChatType = RoomValue(&IConfRoomInfo::get_ChatType, static_cast<DWORD>(-1));
        return static_cast<INT>(dwChatType);
    }
    // Zeroed without the room information.
    void GetSessionID(tagConfSessionID* pSessionID) const {
        if (pSessionID == nullptr) return;
        *pSessionID = tagConfSessionID();
        CJMComPtr<IConfRoomInfo> spRoomInfo = RoomInfo();
        if (spRoomInfo && FAILED(spRoomInfo->get_SessionID(pSessionID))) *pSessionID = tagConfSessionID();
    }
    DWORD GetSessionType() const { return RoomValue(&IConfRoomInfo::get_SessionType, DWORD{0}); }
    DWORD GetRoomID() const { return RoomValue(&IConfRoomInfo::get_RoomID, DWORD{0}); }
    DWORD GetCreateTime() const { return RoomValue(&IConfRoomInfo::get_CreateTime, DWORD{0}); }
    DWORD GetAppType() const { return RoomValue(&IConfRoomInfo::get_AppType, DWORD{0}); }
    DWORD GetStartType() const {
        CJMComPtr<IConfSession> spSession;
        DWORD dwStartType = 0;
        if (!GetSession(&spSession) || FAILED(spSession->GetStartType(&dwStartType))) return 0;
        return dwStartType;
    }

    // --- the audio/video engine ---

    BOOL GetAudioLogic(IAVGAudioLogic** ppOut) const { return EnginePart(ppOut, &IAVGSession::GetAudioLogic); }
    BOOL GetRoomLogic(IAVGRoomLogic** ppOut) const { return EnginePart(ppOut, &IAVGSession::GetRoomLogic); }
    BOOL GetVideoLogic(IAVGVideoLogic** ppOut) const { return EnginePart(ppOut, &IAVGSession::GetVideoLogic); }
    // The account of the first member of the room's user list who shares the screen; 0 none.
    ULONGLONG GetSharerUin() const {
        CJMComPtr<IAVGRoomLogic> spRoom;
        CJMComPtr<IAVGUserList> spList;
        DWORD dwCount = 0;
        if (!GetRoomLogic(&spRoom) || FAILED(spRoom->GetUserList(&spList)) || !spList ||
            FAILED(spList->GetCount(&dwCount)))
            return 0;
        for (DWORD i = 0; i < dwCount; ++i) {
            tagAVGUserInfo* pInfo = nullptr;
            if (FAILED(spList->GetAt(i, &pInfo)) || pInfo == nullptr) continue;
            const bool bSharing = pInfo->IsShareKind1();
            const ULONGLONG u64Uin = pInfo->uin;
            pInfo->Release();
            if (bSharing) return u64Uin;
        }
        return 0;
    }

protected:
    TConfBaseLogic() = default;
    ~TConfBaseLogic() = default;

    CJMComPtr<IConfSessionProxy> m_spOwner;

private:
    template <class Q>
    BOOL LookUp(REFGUID key, Q** ppOut, bool bCreate) const {
        if (ppOut == nullptr) return FALSE;
        *ppOut = nullptr;
        if (key == com::IidOf<IConfSubVideoLogicBase>()) return FALSE;
        CJMComPtr<IConfSession> spSession;
        if (!GetSession(&spSession)) return FALSE;
        CJMComPtr<IUnknown> spLogic;
        const HRESULT hr = bCreate ? spSession->GetLogic(key, &spLogic) : spSession->FindLogic(key, &spLogic);
        if (FAILED(hr) || !spLogic) return FALSE;
        return SUCCEEDED(spLogic->QueryInterface(com::IidOf<Q>(), reinterpret_cast<void**>(ppOut))) && *ppOut != nullptr
                   ? TRUE
                   : FALSE;
    }

    CJMComPtr<IConfRoomInfo> RoomInfo() const {
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IConfRoomInfo> spRoomInfo;
        if (GetSession(&spSession)) spSession->GetRoomInfo(&spRoomInfo);
        return spRoomInfo;
    }

    template <class V>
    V RoomValue(HRESULT (STDMETHODCALLTYPE IConfRoomInfo::*pfnGet)(V*), V failure) const {
        CJMComPtr<IConfRoomInfo> spRoomInfo = RoomInfo();
        V value = failure;
        if (!spRoomInfo || FAILED((spRoomInfo.p()->*pfnGet)(&value))) return failure;
        return value;
    }

    template <class Q>
    BOOL EnginePart(Q** ppOut, HRESULT (STDMETHODCALLTYPE IAVGSession::*pfnGet)(Q**, BOOL)) const {
        if (ppOut == nullptr) return FALSE;
        *ppOut = nullptr;
        CJMComPtr<IConfAVGLogic> spAVLogic;
        CJMComPtr<IAVGSession> spAVSession;
        if (!GetAVLogic(&spAVLogic) || FAILED(spAVLogic->GetAVGSession(&spAVSession)) || !spAVSession) return FALSE;
        return SUCCEEDED((spAVSession.p()->*pfnGet)(ppOut, FALSE)) && *ppOut != nullptr ? TRUE : FALSE;
    }
};

#pragma GCC diagnostic pop

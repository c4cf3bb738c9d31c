// The conference world the group entry's tests set: sessions and rooms by group, the
// service recording its starts and closes.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfStubs.h"
#include "com/ComObject.h"

namespace folio::test {

// One group session as the conference service knows it.
class CSessionStub : public CConfSessionStub {
public:
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = dwState;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppInfo) override {
        *ppInfo = &info;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwStatus) override {
        closes.push_back({nReason, dwStatus});
        return S_OK;
    }
    DWORD dwState = 5;
    tagConfGlobalInfo info{};
    std::vector<std::pair<LONG, DWORD>> closes;
};

class CRoomStub : public CConfRoomInfoStub {
public:
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override {
        if (!bHasAppType) return E_FAIL;
        *p = dwAppType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_UserCount(DWORD* p) override {
        *p = dwUserCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL* p) override {
        *p = bOnlySelf;
        return S_OK;
    }
    bool bHasAppType = true;
    DWORD dwAppType = 1;
    DWORD dwUserCount = 0;
    BOOL bOnlySelf = FALSE;
};

// A conference service with sessions and rooms by group, recording its closes.
class CWorldService : public CConfServiceStub {
public:
    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG, IConfSession** pp) override {
        auto it = sessions.find(dwUin);
        if (it == sessions.end()) return E_FAIL;
        return it->second->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG, IConfRoomInfo** pp) override {
        auto it = rooms.find(dwUin);
        if (it == rooms.end()) return E_FAIL;
        return it->second->QueryInterface(com::IidOf<IConfRoomInfo>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData* pOptions,
                                           CConfParam*) override {
        starts.push_back({csid.dwUin, eStartType});
        BOOL bInvited = FALSE;
        if (pOptions != nullptr) pOptions->GetBool("bInvited", &bInvited);
        invited.push_back(bInvited);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG nReason, DWORD dwStatus) override {
        closes.push_back({csid.dwUin, csid.dwType, nReason, dwStatus});
        return S_OK;
    }
    struct Close {
        DWORD dwUin;
        DWORD dwType;
        LONG nReason;
        DWORD dwStatus;
        bool operator==(const Close&) const = default;
    };
    CSessionStub& AddSession(DWORD dwUin) {
        CJMComPtr<com::CComObjectNoLock<CSessionStub>> sp;
        com::MakeObject(sp);
        sessions[dwUin] = sp;
        return *sp;
    }
    CRoomStub& AddRoom(DWORD dwUin) {
        CJMComPtr<com::CComObjectNoLock<CRoomStub>> sp;
        com::MakeObject(sp);
        rooms[dwUin] = sp;
        return *sp;
    }
    std::map<DWORD, CJMComPtr<com::CComObjectNoLock<CSessionStub>>> sessions;
    std::map<DWORD, CJMComPtr<com::CComObjectNoLock<CRoomStub>>> rooms;
    std::vector<Close> closes;
    std::vector<std::pair<DWORD, DWORD>> starts;  // group, start type
    std::vector<BOOL> invited;                    // "bInvited" of each start
};

}  // namespace folio::test

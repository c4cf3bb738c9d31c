// A conference service for the buddy tests: sessions with a state and global information, the
// starts, closes, room removals and embedded commands it is asked for.
#pragma once

#include <map>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfStubs.h"
#include "ConfSessionID.h"

namespace folio::test {

class CStateSession : public CConfSessionStub {
public:
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = dwState;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) override {
        *ppGlobalInfo = &globalInfo;
        return S_OK;
    }
    DWORD dwState = 0;
    tagConfGlobalInfo globalInfo;
};

class CAttrRoomInfo : public CConfRoomInfoStub {
public:
    HRESULT STDMETHODCALLTYPE put_Attr2(DWORD dwValue) override {
        attr2 = dwValue;
        return S_OK;
    }
    DWORD attr2 = 0xFFFFFFFF;
};

class CBuddyService : public CConfServiceStub {
public:
    struct Start {
        tagConfSessionID csid;
        DWORD eStartType;
        CJMComPtr<IJMData> spData;
    };
    struct Close {
        tagConfSessionID csid;
        LONG nReason;
        DWORD dwStatus;
    };
    struct EmbedCmd {
        WORD wType;
        tagConfSessionID csid;
        bool bWithData;
    };

    // A session with the account of that kind in the state; a new one each call.
    CStateSession& AddSession(DWORD dwUin, DWORD dwType, DWORD dwState) {
        CJMComPtr<com::CComObjectNoLock<CStateSession>> spSession;
        com::MakeObject(spSession);
        spSession->dwState = dwState;
        sessions[{dwUin, dwType}] = spSession;
        return *spSession;
    }

    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) override {
        auto it = sessions.find({dwUin, static_cast<DWORD>(nType)});
        if (it == sessions.end()) return E_FAIL;
        *ppSession = it->second.p();
        (*ppSession)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pbRunning) override {
        auto it = sessions.find({dwUin, static_cast<DWORD>(nType)});
        *pbRunning = it != sessions.end() && it->second->dwState != 0 ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData* pData,
                                           CConfParam*) override {
        starts.push_back({csid, eStartType, CJMComPtr<IJMData>(pData)});
        return hrStart;
    }
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG nReason, DWORD dwStatus) override {
        closes.push_back({csid, nReason, dwStatus});
        sessions.erase({csid.dwUin, csid.dwType});
        return S_OK;
    }
    CAttrRoomInfo& AddRoomInfo(DWORD dwUin, DWORD dwType) {
        CJMComPtr<com::CComObjectNoLock<CAttrRoomInfo>> spRoom;
        com::MakeObject(spRoom);
        rooms[{dwUin, dwType}] = spRoom;
        return *spRoom;
    }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) override {
        auto it = rooms.find({dwUin, static_cast<DWORD>(nType)});
        if (it == rooms.end()) return E_FAIL;
        *ppRoomInfo = it->second.p();
        (*ppRoomInfo)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo**) override {
        removedRooms.push_back(tagConfSessionID(dwUin, static_cast<DWORD>(nType)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wType, tagConfSessionID csid, IJMData* pData) override {
        embedCmds.push_back({wType, csid, pData != nullptr});
        return S_OK;
    }

    std::map<std::pair<DWORD, DWORD>, CJMComPtr<com::CComObjectNoLock<CStateSession>>> sessions;
    std::map<std::pair<DWORD, DWORD>, CJMComPtr<com::CComObjectNoLock<CAttrRoomInfo>>> rooms;
    std::vector<Start> starts;
    std::vector<Close> closes;
    std::vector<tagConfSessionID> removedRooms;
    std::vector<EmbedCmd> embedCmds;
    HRESULT hrStart = S_OK;
};

}  // namespace folio::test

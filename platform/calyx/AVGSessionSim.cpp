#include "calyx/AVGSessionSim.h"

#include <new>

#include "com/ComObject.h"

namespace calyx::sim {

namespace {

using Script = std::shared_ptr<AVGSessionScript>;

// A record that tells the script when it goes.
class CScriptedUserInfo final : public tagAVGUserInfo {
public:
    CScriptedUserInfo(const AVGMember& m, Script script) : m_script(std::move(script)) {
        uin = m.uin;
        cFlag = m.cFlag;
        dwSort = m.dwSort;
        dwUinType = m.dwUinType;
        dwPstnStatus = m.dwPstnStatus;
        cMicOff = m.cMicOff;
        cClientType = m.cClientType;
        ++m_script->liveRecords;
        ++m_script->recordsHandedOut;
    }

private:
    ~CScriptedUserInfo() override { --m_script->liveRecords; }

    Script m_script;
};

// Also the list an engine user event carries.
class CScriptedUserList : public com::CComObjectRootEx, public IAVGUserInfoList {
public:
    explicit CScriptedUserList(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedUserList, IAVGUserInfoList, IAVGUserList)

    HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwCount) override {
        if (pdwCount == nullptr) return E_POINTER;
        if (m_script->failCount) return E_FAIL;
        *pdwCount = static_cast<DWORD>(m_script->members.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAt(DWORD index, tagAVGUserInfo** ppInfo) override {
        if (ppInfo == nullptr) return E_POINTER;
        *ppInfo = nullptr;
        if (index >= m_script->members.size()) return E_INVALIDARG;
        *ppInfo = new (std::nothrow) CScriptedUserInfo(m_script->members[index], m_script);
        return *ppInfo != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    Script m_script;
};

class CScriptedRoom : public com::CComObjectRootEx, public IAVGRoomLogic {
public:
    explicit CScriptedRoom(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedRoom, IAVGRoomLogic)

    HRESULT STDMETHODCALLTYPE GetUserList(IAVGUserList** ppList) override { return List(ppList); }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList** ppList) override { return List(ppList); }
    BOOL STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** ppInfo) override {
        if (ppInfo == nullptr) return FALSE;
        *ppInfo = nullptr;
        for (const AVGMember& m : m_script->members) {
            if (m.uin != u64Uin) continue;
            *ppInfo = new (std::nothrow) CScriptedUserInfo(m, m_script);
            return *ppInfo != nullptr ? TRUE : FALSE;
        }
        return FALSE;
    }
    BOOL STDMETHODCALLTYPE GetMicOff() override { return m_script->micOff ? TRUE : FALSE; }
    BOOL STDMETHODCALLTYPE ChangeAVState(LONG nChangeType, IAVGChangeAVStateCallback* pCallback) override {
        if (pCallback == nullptr || m_script->failChangeAVState) return FALSE;
        m_script->avStateChanges.push_back({nChangeType, pCallback});
        return TRUE;
    }

private:
    HRESULT List(IAVGUserList** ppList) {
        if (ppList == nullptr) return E_POINTER;
        *ppList = nullptr;
        ++m_script->listRequests;
        if (m_script->failMemberList) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedUserList>> list;
        const HRESULT hr = com::MakeObject(list, m_script);
        if (FAILED(hr)) return hr;
        *ppList = list.Detach();
        return S_OK;
    }

    Script m_script;
};

class CScriptedSession : public com::CComObjectRootEx, public IAVGSession {
public:
    explicit CScriptedSession(Script script) : m_script(std::move(script)) {}
    FOLIO_COM_MAP(CScriptedSession, IAVGSession)

    HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** ppRoom, BOOL) override {
        if (ppRoom == nullptr) return E_POINTER;
        *ppRoom = nullptr;
        ++m_script->roomRequests;
        if (m_script->failRoom) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CScriptedRoom>> room;
        const HRESULT hr = com::MakeObject(room, m_script);
        if (FAILED(hr)) return hr;
        *ppRoom = room.Detach();
        return S_OK;
    }

private:
    Script m_script;
};

}  // namespace

CJMComPtr<IAVGSession> NewAVGSession(std::shared_ptr<AVGSessionScript> script) {
    if (!script) script = std::make_shared<AVGSessionScript>();
    CJMComPtr<com::CComObjectNoLock<CScriptedSession>> session;
    if (FAILED(com::MakeObject(session, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGSession>(session.p());
}

CJMComPtr<IAVGUserInfoList> NewAVGUserInfoList(std::vector<AVGMember> members) {
    auto script = std::make_shared<AVGSessionScript>();
    script->members = std::move(members);
    CJMComPtr<com::CComObjectNoLock<CScriptedUserList>> list;
    if (FAILED(com::MakeObject(list, std::move(script)))) return nullptr;
    return CJMComPtr<IAVGUserInfoList>(list.p());
}

}  // namespace calyx::sim

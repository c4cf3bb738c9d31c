#include "keelson/MsgSettingServices.h"

#include <map>
#include <mutex>

#include "com/ComObject.h"
#include "keelson/MsgRouteDetail.h"
#include "keelson/MsgRouteSim.h"

namespace {

struct ServiceWorld {
    std::mutex lock;
    std::optional<DWORD> settingAnswer;
    DWORD settingValue = 0;
    std::vector<keelson::sim::MsgSettingQuery> queries;
    std::map<DWORD, DWORD> privileges;
    std::map<DWORD, DWORD> discussChecks;
    std::map<DWORD, DWORD> codeChecks;
};

ServiceWorld& World() {
    static auto* world = new ServiceWorld;  // never destroyed: read until the process ends
    return *world;
}

DWORD Lookup(const std::map<DWORD, DWORD>& map, DWORD key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : 0;
}

class CMsgSettingService : public com::CComObjectRootEx, public IMsgSettingService {
public:
    FOLIO_COM_MAP(CMsgSettingService, IMsgSettingService)
    HRESULT STDMETHODCALLTYPE QuerySetting(DWORD dwItem, DWORD dwValue, DWORD* pdwAnswer) override {
        if (pdwAnswer == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        World().queries.push_back({dwItem, dwValue});
        if (World().settingAnswer) *pdwAnswer = *World().settingAnswer;
        return S_OK;
    }
};

class CMsgSettingValueService : public com::CComObjectRootEx, public IMsgSettingValueService {
public:
    FOLIO_COM_MAP(CMsgSettingValueService, IMsgSettingValueService)
    HRESULT STDMETHODCALLTYPE GetValue(DWORD* pdwValue) override {
        if (pdwValue == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwValue = World().settingValue;
        return S_OK;
    }
};

class CPrivilegeService : public com::CComObjectRootEx, public IPrivilegeService {
public:
    FOLIO_COM_MAP(CPrivilegeService, IPrivilegeService)
    HRESULT STDMETHODCALLTYPE HasPrivilege(DWORD dwUin, DWORD dwPrivilege, BOOL* pbHas) override {
        if (pbHas == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pbHas = dwPrivilege != 0 && (Lookup(World().privileges, dwUin) & dwPrivilege) == dwPrivilege ? TRUE : FALSE;
        return S_OK;
    }
};

class CDiscussCheckService : public com::CComObjectRootEx, public IDiscussCheckService {
public:
    FOLIO_COM_MAP(CDiscussCheckService, IDiscussCheckService)
    HRESULT STDMETHODCALLTYPE CheckDiscuss(DWORD dwDiscussUin, DWORD, DWORD* pdwAnswer) override {
        if (pdwAnswer == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwAnswer = Lookup(World().discussChecks, dwDiscussUin);
        return S_OK;
    }
};

class CDiscussCodeCheckService : public com::CComObjectRootEx, public IDiscussCodeCheckService {
public:
    FOLIO_COM_MAP(CDiscussCodeCheckService, IDiscussCodeCheckService)
    HRESULT STDMETHODCALLTYPE CheckCode(DWORD dwCode, DWORD* pdwAnswer) override {
        if (pdwAnswer == nullptr) return E_POINTER;
        std::lock_guard<std::mutex> guard(World().lock);
        *pdwAnswer = Lookup(World().codeChecks, dwCode);
        return S_OK;
    }
};

void Put(std::map<DWORD, DWORD>& map, DWORD key, DWORD value) {
    std::lock_guard<std::mutex> guard(World().lock);
    map[key] = value;
}

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewMsgSettingService() { return com::NewUnknownNoLock<CMsgSettingService>(); }
CJMComPtr<IUnknown> NewMsgSettingValueService() { return com::NewUnknownNoLock<CMsgSettingValueService>(); }
CJMComPtr<IUnknown> NewPrivilegeService() { return com::NewUnknownNoLock<CPrivilegeService>(); }
CJMComPtr<IUnknown> NewDiscussCheckService() { return com::NewUnknownNoLock<CDiscussCheckService>(); }
CJMComPtr<IUnknown> NewDiscussCodeCheckService() { return com::NewUnknownNoLock<CDiscussCodeCheckService>(); }

void SetMsgSettingAnswer(std::optional<DWORD> answer) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().settingAnswer = answer;
}

void SetMsgSettingValue(DWORD dwValue) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().settingValue = dwValue;
}

std::vector<MsgSettingQuery> MsgSettingQueries() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().queries;
}

void SetPrivileges(DWORD dwUin, DWORD dwBits) { Put(World().privileges, dwUin, dwBits); }
void SetDiscussCheck(DWORD dwDiscussUin, DWORD dwAnswer) { Put(World().discussChecks, dwDiscussUin, dwAnswer); }
void SetDiscussCodeCheck(DWORD dwCode, DWORD dwAnswer) { Put(World().codeChecks, dwCode, dwAnswer); }

}  // namespace keelson::sim

namespace keelson::detail {

void ResetMsgSettingServices() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().settingAnswer.reset();
    World().settingValue = 0;
    World().queries.clear();
    World().privileges.clear();
    World().discussChecks.clear();
    World().codeChecks.clear();
}

}  // namespace keelson::detail

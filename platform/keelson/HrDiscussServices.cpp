#include "keelson/HrDiscussServices.h"

#include <map>
#include <mutex>
#include <utility>

#include "com/ComObject.h"
#include "keelson/HrDiscussServicesSim.h"

namespace {

struct HrWorld {
    std::mutex lock;
    std::vector<keelson::sim::HrServiceCall> calls;
    std::map<std::pair<DWORD, DWORD>, std::wstring> names;
};

HrWorld& World() {
    static auto* world = new HrWorld;  // never destroyed: read until the process ends
    return *world;
}

void Record(const wchar_t* pszOperation, std::vector<DWORD> values, std::wstring text = {}) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back({pszOperation, std::move(values), std::move(text)});
}

class CDiscussMemberNameService : public com::CComObjectRootEx, public IDiscussMemberNameService {
public:
    FOLIO_COM_MAP(CDiscussMemberNameService, IDiscussMemberNameService)

    HRESULT STDMETHODCALLTYPE GetMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, BSTR* pbsName) override {
        if (pbsName == nullptr) return E_POINTER;
        Record(L"getName", {dwDiscussUin, dwMemberUin});
        std::lock_guard<std::mutex> guard(World().lock);
        auto it = World().names.find({dwDiscussUin, dwMemberUin});
        if (it == World().names.end()) return E_FAIL;
        *pbsName = SysAllocString(it->second.c_str());
        return *pbsName != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE PrepareMemberNames(DWORD dwDiscussUin, DWORD dwValue, LPCWSTR pszSource) override {
        Record(L"prepare", {dwDiscussUin, dwValue}, pszSource != nullptr ? pszSource : L"");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryMemberNames(DWORD dwDiscussUin, DWORD dwUin) override {
        Record(L"query", {dwDiscussUin, dwUin});
        return S_OK;
    }
};

class CHrDiscussFrameService : public com::CComObjectRootEx, public IHrDiscussFrameService {
public:
    FOLIO_COM_MAP(CHrDiscussFrameService, IHrDiscussFrameService)
    HRESULT STDMETHODCALLTYPE OnHrFrameReady(DWORD dwDiscussUin, DWORD dwValue) override {
        Record(L"frameReady", {dwDiscussUin, dwValue});
        return S_OK;
    }
};

class CHrDiscussStateService : public com::CComObjectRootEx, public IHrDiscussStateService {
public:
    FOLIO_COM_MAP(CHrDiscussStateService, IHrDiscussStateService)
    HRESULT STDMETHODCALLTYPE OnHrFrameState(DWORD dwKind, DWORD dwDiscussUin, DWORD dwFlag) override {
        Record(L"frameState", {dwKind, dwDiscussUin, dwFlag});
        return S_OK;
    }
};

template <class T>
CJMComPtr<IUnknown> Make() {
    CJMComPtr<com::CComObjectNoLock<T>> spService;
    if (FAILED(com::MakeObject(spService))) return nullptr;
    return CJMComPtr<IUnknown>(spService->GetUnknown());
}

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewDiscussMemberNameService() { return Make<CDiscussMemberNameService>(); }
CJMComPtr<IUnknown> NewHrDiscussFrameService() { return Make<CHrDiscussFrameService>(); }
CJMComPtr<IUnknown> NewHrDiscussStateService() { return Make<CHrDiscussStateService>(); }

void SetDiscussMemberName(DWORD dwDiscussUin, DWORD dwMemberUin, const std::wstring& name) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().names[{dwDiscussUin, dwMemberUin}] = name;
}

std::vector<HrServiceCall> HrServiceCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ClearHrServiceCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
    World().names.clear();
}

}  // namespace keelson::sim

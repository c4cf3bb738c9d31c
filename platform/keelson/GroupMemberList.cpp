#include "keelson/GroupMemberList.h"

#include <cstdio>
#include <mutex>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/StrConv.h"
#include "keelson/GroupMemberListSim.h"

namespace {

constexpr char kKindsKey[] = "arContactEvtKinds";

struct MemberListWorld {
    std::mutex lock;
    std::vector<std::string> reports;
    std::vector<std::string> menuCalls;
    int helpersMade = 0;
};

MemberListWorld& World() {
    static auto* world = new MemberListWorld;  // never destroyed: read until the process ends
    return *world;
}

void Note(std::vector<std::string> MemberListWorld::*list, std::string text) {
    std::lock_guard<std::mutex> guard(World().lock);
    (World().*list).push_back(std::move(text));
}

class CContactEvtFilterService : public com::CComObjectRootEx, public IJMContactEvtFilterService {
public:
    FOLIO_COM_MAP(CContactEvtFilterService, IJMContactEvtFilterService)
    HRESULT STDMETHODCALLTYPE CreateFilter(const DWORD* pdwKinds, DWORD dwCount, IJMData** ppFilter) override {
        if (ppFilter == nullptr || (pdwKinds == nullptr && dwCount != 0)) return E_POINTER;
        *ppFilter = nullptr;
        CJMComPtr<IJMData> spFilter = Util::Data::NewData();
        CJMComPtr<IJMArray> spKinds;
        if (!spFilter || FAILED(spFilter->NewArray(kKindsKey, &spKinds)) || !spKinds) return E_OUTOFMEMORY;
        for (DWORD i = 0; i < dwCount; ++i) spKinds->AddDWord(pdwKinds[i]);
        *ppFilter = spFilter.Detach();
        return S_OK;
    }
};

class CGroupReportService : public com::CComObjectRootEx, public IJMGroupReportService {
public:
    FOLIO_COM_MAP(CGroupReportService, IJMGroupReportService)
    HRESULT STDMETHODCALLTYPE ReportGroupStat(DWORD dwReportId, DWORD dwGroupCode, DWORD dwValue) override {
        char szId[16];
        std::snprintf(szId, sizeof szId, "0x%X", dwReportId);
        Note(&MemberListWorld::reports,
             std::string(szId) + " code=" + std::to_string(dwGroupCode) + " value=" + std::to_string(dwValue));
        return S_OK;
    }
};

class CGroupMemMenuHelper : public com::CComObjectRootEx, public IGroupMemMenuHelper {
public:
    FOLIO_COM_MAP(CGroupMemMenuHelper, IGroupMemMenuHelper)
    HRESULT STDMETHODCALLTYPE SetSourceFrameType(INT n) override { return Call("SetSourceFrameType", n); }
    HRESULT STDMETHODCALLTYPE SetPopupSource(INT n) override { return Call("SetPopupSource", n); }
    HRESULT STDMETHODCALLTYPE SetUin(DWORD dw) override { return Call("SetUin", dw); }
    HRESULT STDMETHODCALLTYPE SetKey(DWORD dw) override { return Call("SetKey", dw); }
    HRESULT STDMETHODCALLTYPE SetRemoveEnable(BOOL b) override { return Call("SetRemoveEnable", b); }
    HRESULT STDMETHODCALLTYPE SetModifyCardInfoEnable(BOOL b) override { return Call("SetModifyCardInfoEnable", b); }
    HRESULT STDMETHODCALLTYPE SetSheildEnable(BOOL b) override { return Call("SetSheildEnable", b); }
    HRESULT STDMETHODCALLTYPE SetFrame(IUnknown* p) override {
        Note(&MemberListWorld::menuCalls, std::string("SetFrame ") + (p != nullptr ? "given" : "none"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSendMsgReportId(LPCWSTR p) override { return Text("SetSendMsgReportId", p); }
    HRESULT STDMETHODCALLTYPE SetViewInfoReportId(LPCWSTR p) override { return Text("SetViewInfoReportId", p); }
    HRESULT STDMETHODCALLTYPE SetAddFriendReportId(LPCWSTR p) override { return Text("SetAddFriendReportId", p); }
    HRESULT STDMETHODCALLTYPE SetRemoveReportId(LPCWSTR p) override { return Text("SetRemoveReportId", p); }
    HRESULT STDMETHODCALLTYPE SetSheildReportId(LPCWSTR p) override { return Text("SetSheildReportId", p); }
    HRESULT STDMETHODCALLTYPE SetModifyCardReportId(LPCWSTR p) override { return Text("SetModifyCardReportId", p); }
    HRESULT STDMETHODCALLTYPE SetImpeachReportId(LPCWSTR p) override { return Text("SetImpeachReportId", p); }
    HRESULT STDMETHODCALLTYPE TrackPopupMenu(HWND hOwner, LONG x, LONG y) override {
        Note(&MemberListWorld::menuCalls, "TrackPopupMenu " + std::to_string(reinterpret_cast<UINT_PTR>(hOwner)) + "," +
                                              std::to_string(x) + "," + std::to_string(y));
        return S_OK;
    }

private:
    template <class V>
    static HRESULT Call(const char* pszName, V value) {
        Note(&MemberListWorld::menuCalls, std::string(pszName) + " " + std::to_string(value));
        return S_OK;
    }
    static HRESULT Text(const char* pszName, LPCWSTR pszText) {
        Note(&MemberListWorld::menuCalls,
             std::string(pszName) + " " + hearth::WideToUtf8(pszText != nullptr ? pszText : L""));
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewContactEvtFilterService() { return com::NewUnknownNoLock<CContactEvtFilterService>(); }
CJMComPtr<IUnknown> NewGroupReportService() { return com::NewUnknownNoLock<CGroupReportService>(); }

HRESULT CreateGroupMemMenuHelper(REFIID riid, void** ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    CJMComPtr<IUnknown> spHelper = com::NewUnknownNoLock<CGroupMemMenuHelper>();
    if (!spHelper) return E_OUTOFMEMORY;
    {
        std::lock_guard<std::mutex> guard(World().lock);
        ++World().helpersMade;
    }
    return spHelper->QueryInterface(riid, ppv);
}

bool ContactFilterTakes(IJMData* pFilter, DWORD dwKind) {
    if (pFilter == nullptr) return true;
    CJMComPtr<IJMArray> spKinds;
    if (FAILED(pFilter->GetArray(kKindsKey, &spKinds)) || !spKinds) return false;
    DWORD dwCount = 0;
    spKinds->GetCount(&dwCount);
    for (DWORD i = 0; i < dwCount; ++i) {
        DWORD dw = 0;
        if (SUCCEEDED(spKinds->GetDWord(i, &dw)) && dw == dwKind) return true;
    }
    return false;
}

std::vector<std::string> GroupStatReports() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().reports;
}

std::vector<std::string> GroupMemMenuCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().menuCalls;
}

int GroupMemMenuHelpersMade() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().helpersMade;
}

void ResetGroupMemberList() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().reports.clear();
    World().menuCalls.clear();
}

}  // namespace keelson::sim

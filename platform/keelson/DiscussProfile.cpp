#include "keelson/DiscussProfile.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/DiscussProfileSim.h"
#include "keelson/sim.h"
#include "quillon/MainLoop.h"

namespace keelson::detail {
std::optional<keelson::sim::DiscussInfo> DiscussInfoOf(DWORD dwDiscussUin);
}  // namespace keelson::detail

namespace {

struct ProfileWorld {
    std::mutex lock;
    std::vector<std::wstring> defaultTitles;
    std::wstring preventFirst;
    std::wstring preventSecond;
    std::vector<keelson::sim::UserInfoCall> userInfoCalls;
};

ProfileWorld& World() {
    static auto* world = new ProfileWorld;  // never destroyed: read until the process ends
    return *world;
}

class CVerifyCodeService : public com::CComObjectRootEx, public IJMDiscussVerifyCodeService {
public:
    FOLIO_COM_MAP(CVerifyCodeService, IJMDiscussVerifyCodeService)
    HRESULT STDMETHODCALLTYPE GetVerifyCode(DWORD dwDiscussUin, IJMCallback* pCallback) override {
        CJMComPtr<IJMCallback> spCallback(pCallback);
        const std::optional<keelson::sim::DiscussInfo> info = keelson::detail::DiscussInfoOf(dwDiscussUin);
        const std::wstring code = info ? info->verifyCode : std::wstring();
        auto answer = [spCallback, code] {
            CJMComPtr<IJMData> spReply = Util::Data::NewData();
            if (spReply && !code.empty()) spReply->SetString("szVerifyCode", code.c_str());
            if (spCallback) spCallback->OnCallback(code.empty() ? -1 : -2, spReply);
        };
        Quillon::MessageLoop* pLoop = Util::Misc::IsInitAsyncMsgLoop() ? Util::Misc::GetMainThreadLoop() : nullptr;
        if (pLoop != nullptr)
            pLoop->PostTask(std::move(answer));
        else
            answer();
        return S_OK;
    }
};

class CUserInfoService : public com::CComObjectRootEx, public IJMUserInfoService {
public:
    FOLIO_COM_MAP(CUserInfoService, IJMUserInfoService)
    HRESULT STDMETHODCALLTYPE ShowUserInfo(DWORD dwUin, DWORD dwTab, IJMData* pOptions, DWORD dwValue1,
                                           DWORD dwValue2) override {
        keelson::sim::UserInfoCall call;
        call.dwUin = dwUin;
        call.dwTab = dwTab;
        call.dwValue1 = dwValue1;
        call.dwValue2 = dwValue2;
        WORD w = 0;
        if (pOptions != nullptr && SUCCEEDED(pOptions->GetWord("wAddBuddySourceID", &w))) call.nSourceId = w;
        if (pOptions != nullptr && SUCCEEDED(pOptions->GetWord("wAddBuddySourceSubID", &w))) call.nSourceSubId = w;
        std::lock_guard<std::mutex> guard(World().lock);
        World().userInfoCalls.push_back(call);
        return S_OK;
    }
};

}  // namespace

namespace Util::Group {

CJMStringW GetDiscussCreateTime(DWORD dwDiscussUin) {
    const std::optional<keelson::sim::DiscussInfo> info = keelson::detail::DiscussInfoOf(dwDiscussUin);
    return CJMStringW(info ? info->createTime.c_str() : L"");
}

DWORD GetDiscussMsgType(DWORD dwDiscussUin) {
    const std::optional<keelson::sim::DiscussInfo> info = keelson::detail::DiscussInfoOf(dwDiscussUin);
    return info ? info->msgType : 0;
}

BOOL IsDefaultTitleInternal(LPCWSTR pszTitle) {
    if (pszTitle == nullptr) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    const std::vector<std::wstring>& titles = World().defaultTitles;
    return std::find(titles.begin(), titles.end(), std::wstring(pszTitle)) != titles.end() ? TRUE : FALSE;
}

namespace CHead {
BOOL GetPreventTagFile(INT nTagType, CJMStringW& strFirst, CJMStringW& strSecond) {
    if (nTagType != 0) return FALSE;
    std::lock_guard<std::mutex> guard(World().lock);
    strFirst = World().preventFirst.c_str();
    strSecond = World().preventSecond.c_str();
    return TRUE;
}
}  // namespace CHead

}  // namespace Util::Group

namespace keelson::sim {

void SetDefaultDiscussTitles(const std::vector<std::wstring>& titles) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().defaultTitles = titles;
}

void SetPreventTagFiles(const std::wstring& first, const std::wstring& second) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().preventFirst = first;
    World().preventSecond = second;
}

CJMComPtr<IUnknown> NewVerifyCodeService() { return com::NewUnknownNoLock<CVerifyCodeService>(); }
CJMComPtr<IUnknown> NewUserInfoService() { return com::NewUnknownNoLock<CUserInfoService>(); }

std::vector<UserInfoCall> UserInfoCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().userInfoCalls;
}

void ResetDiscussProfile() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().defaultTitles.clear();
    World().preventFirst.clear();
    World().preventSecond.clear();
    World().userInfoCalls.clear();
}

}  // namespace keelson::sim

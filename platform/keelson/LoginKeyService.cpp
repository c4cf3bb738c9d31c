#include "keelson/LoginKeyService.h"

#include <map>
#include <mutex>
#include <string>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMDataImpl.h"
#include "keelson/LoginSim.h"
#include "keelson/sim.h"

namespace {

std::mutex g_lock;
std::map<std::wstring, std::wstring> g_keys;  // domain (lower case) to key
std::vector<keelson::sim::LoginStatusSet> g_statusSets;

// The login bag with the status setter beside it.
class CLoginInfo : public CJMDataImpl, public IJMLoginStatus {
public:
    FOLIO_COM_MAP(CLoginInfo, IJMData, IJMLoginStatus)

    HRESULT STDMETHODCALLTYPE SetSelfStatus(DWORD dwStatus, LPCWSTR pszText, DWORD dwReserved1,
                                            DWORD dwReserved2) override {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            g_statusSets.push_back({dwStatus, pszText != nullptr ? pszText : L"", dwReserved1, dwReserved2});
        }
        keelson::sim::SetSelfStatus(dwStatus);
        return S_OK;
    }
};

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

// The host name of an address: between "//" and the next "/", ":", "?" or "#".
std::wstring HostOf(const std::wstring& url) {
    std::size_t start = url.find(L"//");
    start = start == std::wstring::npos ? 0 : start + 2;
    const std::size_t end = url.find_first_of(L"/:?#", start);
    return Lower(url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
}

}  // namespace

namespace Util::Misc {

CJMStringW GetPSkey(LPCWSTR pszUrl) {
    if (pszUrl == nullptr) return CJMStringW();
    const std::wstring host = HostOf(pszUrl);
    std::lock_guard<std::mutex> guard(g_lock);
    const std::wstring* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [domain, key] : g_keys) {
        const bool same = host == domain;
        const bool sub = host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
                         host[host.size() - domain.size() - 1] == L'.';
        if ((same || sub) && domain.size() >= bestLength) {
            best = &key;
            bestLength = domain.size();
        }
    }
    return best != nullptr ? CJMStringW(best->c_str()) : CJMStringW();
}

}  // namespace Util::Misc

namespace keelson::sim {

CJMComPtr<IJMData> NewLoginInfo(const std::string& skey) {
    CJMComPtr<com::CComObjectNoLock<CLoginInfo>> info;
    if (FAILED(com::MakeObject(info))) return nullptr;
    CJMComPtr<IJMData> bag(static_cast<IJMData*>(info.p()));
    CJMComPtr<IJMBuffer> buffer;
    if (!Util::Data::CreateJMBuffer(&buffer)) return nullptr;
    buffer->SetData(reinterpret_cast<const BYTE*>(skey.data()), static_cast<DWORD>(skey.size()));
    bag->SetBuffer(kLoginKeyGatepass2SKey, buffer);
    return bag;
}

void SetPSkey(LPCWSTR pszDomain, LPCWSTR pszKey) {
    if (pszDomain == nullptr) return;
    std::lock_guard<std::mutex> guard(g_lock);
    if (pszKey == nullptr || *pszKey == L'\0')
        g_keys.erase(Lower(pszDomain));
    else
        g_keys[Lower(pszDomain)] = pszKey;
}

std::vector<LoginStatusSet> LoginStatusSets() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_statusSets;
}

void ClearLoginStatusSets() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_statusSets.clear();
}

void ClearPSkeys() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_keys.clear();
}

}  // namespace keelson::sim

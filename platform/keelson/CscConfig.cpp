/*
 * Keeps file contents by application and file number in a locked map, and wraps one in a new data
 * bag when the manager is asked for it. The setters change the map that all manager objects read,
 * so a new content shows at the next request. They do not announce the change to anyone.
 */
#include "keelson/CscConfig.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/MsgRouteDetail.h"
#include "keelson/MsgRouteSim.h"

namespace {

struct ConfigWorld {
    std::mutex lock;
    std::map<std::pair<WORD, DWORD>, std::string> files;
};

ConfigWorld& World() {
    static auto* world = new ConfigWorld;  // never destroyed: read until the process ends
    return *world;
}

class CCscConfigMgr : public com::CComObjectRootEx, public ICscConfigMgr {
public:
    FOLIO_COM_MAP(CCscConfigMgr, ICscConfigMgr)

    HRESULT STDMETHODCALLTYPE GetRawData(WORD wAppId, DWORD dwFileId, IJMData** ppRaw) override {
        // The out pointer is cleared before the lookup, so the later early returns leave it null.
        if (ppRaw == nullptr) return E_POINTER;
        *ppRaw = nullptr;
        std::string content;
        {
            std::lock_guard<std::mutex> guard(World().lock);
            auto it = World().files.find({wAppId, dwFileId});
            // S_FALSE passes a SUCCEEDED test, so a caller must check for S_OK or a non-null bag
            // before using the result. A file stored with empty content still counts as there.
            if (it == World().files.end()) return S_FALSE;
            // Copied so that the lock can be dropped before the bag is built.
            content = it->second;
        }
        CJMComPtr<IJMData> spRaw = Util::Data::NewData();
        CJMComPtr<IJMBuffer> spContent;
        if (!spRaw || !Util::Data::CreateJMBuffer(&spContent)) return E_OUTOFMEMORY;
        // The length is passed explicitly, without a terminator: "ab" is handed over as 2 bytes,
        // and zero bytes inside the content are counted.
        spContent->SetData(reinterpret_cast<const BYTE*>(content.data()), static_cast<DWORD>(content.size()));
        spRaw->SetWord("wAppId", wAppId);
        spRaw->SetDWord("dwFileId", dwFileId);
        spRaw->SetBuffer("CommonServerConfig_bufContent", spContent);
        *ppRaw = spRaw.Detach();
        return S_OK;
    }
};

}  // namespace

namespace keelson::sim {

CJMComPtr<IUnknown> NewCscConfigMgr() {
    CJMComPtr<com::CComObjectNoLock<CCscConfigMgr>> mgr;
    com::MakeObject(mgr);
    return mgr ? CJMComPtr<IUnknown>(mgr->GetUnknown()) : CJMComPtr<IUnknown>();
}

void SetServerConfig(WORD wAppId, DWORD dwFileId, const std::string& content) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().files[{wAppId, dwFileId}] = content;
}

void RemoveServerConfig(WORD wAppId, DWORD dwFileId) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().files.erase({wAppId, dwFileId});
}

}  // namespace keelson::sim

namespace keelson::detail {

void ResetCscConfig() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().files.clear();
}

}  // namespace keelson::detail

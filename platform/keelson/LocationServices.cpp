#include <mutex>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/BagCopy.h"
#include "keelson/NetInfo.h"
#include "keelson/PbCodec.h"
#include "keelson/ReportServicesSim.h"

namespace {

struct World {
    std::mutex mu;
    std::wstring city, province, country;
    std::vector<keelson::sim::PbEncodeRecord> encodes;
    ULONGLONG u64IPStack = 1;
};

World& TheWorld() {
    static World* s_pWorld = new World;  // lives as long as the library
    return *s_pWorld;
}

HRESULT PutText(const std::wstring& text, BSTR* pbs) {
    if (pbs == nullptr) return E_POINTER;
    *pbs = SysAllocString(text.c_str());
    return *pbs != nullptr ? S_OK : E_OUTOFMEMORY;
}

class CLocationService : public com::CComObjectRootEx, public ILocationService {
public:
    FOLIO_COM_MAP(CLocationService, ILocationService)

    HRESULT STDMETHODCALLTYPE GetLocation(BSTR* pbsCity, BSTR* pbsProvince, BSTR* pbsCountry) override {
        if (pbsCity == nullptr || pbsProvince == nullptr || pbsCountry == nullptr) return E_POINTER;
        World& w = TheWorld();
        std::lock_guard<std::mutex> lock(w.mu);
        PutText(w.city, pbsCity);
        PutText(w.province, pbsProvince);
        PutText(w.country, pbsCountry);
        return S_OK;
    }
};

class CPbCodecService : public com::CComObjectRootEx, public IPbCodecService {
public:
    FOLIO_COM_MAP(CPbCodecService, IPbCodecService)

    HRESULT STDMETHODCALLTYPE Encode(LPCSTR pszTypeName, IJMData* pData, IJMBuffer** ppBuffer) override {
        if (ppBuffer == nullptr) return E_POINTER;
        *ppBuffer = nullptr;
        if (pszTypeName == nullptr || pData == nullptr) return E_INVALIDARG;
        keelson::sim::PbEncodeRecord record{pszTypeName, keelson::CopyBag(pData)};
        DWORD dwFields = 0;
        pData->GetFieldCount(&dwFields);
        std::string bytes = record.typeName;
        bytes.append(dwFields, '\x01');
        {
            World& w = TheWorld();
            std::lock_guard<std::mutex> lock(w.mu);
            w.encodes.push_back(std::move(record));
        }
        CJMComPtr<IJMBuffer> spBuffer;
        if (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer) return E_OUTOFMEMORY;
        spBuffer->SetData(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
        *ppBuffer = spBuffer.Detach();
        return S_OK;
    }
};

}  // namespace

namespace NetworkEnv {

ULONGLONG CheckIPStack() {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    return w.u64IPStack;
}

}  // namespace NetworkEnv

namespace keelson::sim {

CJMComPtr<IUnknown> NewLocationService() { return com::NewUnknownNoLock<CLocationService>(); }

void SetLocation(const std::wstring& city, const std::wstring& province, const std::wstring& country) {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    w.city = city;
    w.province = province;
    w.country = country;
}

CJMComPtr<IUnknown> NewPbCodecService() { return com::NewUnknownNoLock<CPbCodecService>(); }

std::vector<PbEncodeRecord> PbEncodes() {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    return w.encodes;
}

void ClearPbEncodes() {
    std::vector<PbEncodeRecord> gone;
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    gone.swap(w.encodes);
}

void SetIPStack(ULONGLONG u64Flags) {
    World& w = TheWorld();
    std::lock_guard<std::mutex> lock(w.mu);
    w.u64IPStack = u64Flags;
}

}  // namespace keelson::sim

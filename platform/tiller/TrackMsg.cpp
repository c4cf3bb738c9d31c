#include "tiller/TrackMsg.h"

#include <mutex>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "tiller/Detail.h"
#include "tiller/MsgRouteSim.h"

namespace {

struct TrackWorld {
    std::mutex lock;
    std::vector<tiller::sim::TrackCall> calls;
};

TrackWorld& World() {
    static auto* world = new TrackWorld;  // never destroyed: read until the process ends
    return *world;
}

std::wstring Text(BSTR s) { return s != nullptr ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

std::wstring MsgKeyOf(IJMData* pData) {
    CJMStringW strKey;
    if (pData != nullptr) Util::Data::GetJMDataStr(pData, "strTrackConvertMsgKey", strKey);
    return strKey.GetString();
}

void Record(tiller::sim::TrackCall call) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back(std::move(call));
}

class CTrackMsgService : public com::CComObjectRootEx, public IJMTrackMsgService {
public:
    FOLIO_COM_MAP(CTrackMsgService, IJMTrackMsgService)

    HRESULT STDMETHODCALLTYPE TrackMsg(BSTR bsKind, BSTR bsKey, IJMArray* pOptions) override {
        if (pOptions == nullptr) return E_INVALIDARG;
        CJMComPtr<IJMData> spFirst;
        pOptions->GetData(0, &spFirst);
        Record({false, Text(bsKind), Text(bsKey), MsgKeyOf(spFirst)});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConvertTrackMsg(BSTR bsKind, BSTR bsKey, IJMData* pData) override {
        Record({true, Text(bsKind), Text(bsKey), MsgKeyOf(pData)});
        return S_OK;
    }
};

}  // namespace

namespace tiller::detail {

void ResetTrackMsgs() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
}

}  // namespace tiller::detail

namespace tiller::sim {

CJMComPtr<IUnknown> NewTrackMsgService() {
    CJMComPtr<com::CComObjectNoLock<CTrackMsgService>> service;
    com::MakeObject(service);
    return service ? CJMComPtr<IUnknown>(service->GetUnknown()) : CJMComPtr<IUnknown>();
}

std::vector<TrackCall> TrackCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

}  // namespace tiller::sim

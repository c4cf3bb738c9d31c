// Recorders of what the choosers and their thumbnails fire: share-screen events as
// "event wParam lParam", and a control's events 0 to 4 as "event handle" ("strWindowHandle",
// 4294967295 when the bag has none).
#pragma once

#include <string>
#include <vector>

#include "ShareScreenSink.h"
#include "com/ComObject.h"
#include "zk/ZKElement.h"

namespace folio::testkit {

class CShareEventRecorder : public com::CComObjectRootEx, public IShareScreenSink {
public:
    FOLIO_COM_MAP(CShareEventRecorder, IShareScreenSink)
    HRESULT STDMETHODCALLTYPE OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) override {
        events.push_back(std::to_string(nEvent) + " " + std::to_string(wParam) + " " + std::to_string(lParam));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved1(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    HRESULT STDMETHODCALLTYPE OnShareScreenReserved2(LONG, UINT_PTR, LONG_PTR) override { return 0; }
    std::vector<std::string> events;
};

class CTargetEventRecorder : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CTargetEventRecorder, IZKEventListener)
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEventId, IZKElement*, IJMData* pParam) override {
        DWORD dwHandle = 0xFFFFFFFF;
        if (pParam) pParam->GetDWord("strWindowHandle", &dwHandle);
        events.push_back(std::to_string(dwEventId) + " " + std::to_string(dwHandle));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
    std::vector<std::string> events;
};

}  // namespace folio::testkit

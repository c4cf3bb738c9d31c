// A listener of the host's discussion-event point that records each discussion event raised
// ({event, param, discussion, type, reserved}); its other callbacks do nothing.
#pragma once

#include <vector>

#include "IJMDiscussEventExt.h"
#include "com/ComObject.h"

namespace folio::test {

class CDiscussEventRecorder : public com::CComObjectRootEx, public IJMDiscussEventExt {
public:
    FOLIO_COM_MAP(CDiscussEventRecorder, IJMDiscussEventExt)
    std::vector<std::vector<DWORD>> events;
    HRESULT STDMETHODCALLTYPE OnDiscussEvent(DWORD dwEvent, DWORD dwParam, DWORD dwDiscussUin, DWORD dwType,
                                             DWORD dwReserved) override {
        events.push_back({dwEvent, dwParam, dwDiscussUin, dwType, dwReserved});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnPreexitDiscuss(DWORD, DWORD, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnGetDiscussHandle(DWORD, IUnknown**, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDiscussMsg(DWORD, DWORD, DWORD, IJMArray*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnDiscussSent(DWORD, DWORD, DWORD, IJMArray*) override { return S_OK; }
};

}  // namespace folio::test

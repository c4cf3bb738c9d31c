// The annotation toolbar over a shared document or presentation view: its buttons, pickers
// and context menu drive the host's annotation object (IAnnotationObj.h) and fire the
// share-view events (ShareViewEvents.h) on the view frame. Made through the host core with
// the interface id as class and interface id.
#pragma once

#include <vector>

#include "IAppWBoardInfoSink.h"
#include "com/ComPtr.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IPPTAnnotationWrapper : IDispatch {
    // Binds the toolbar to the frame; the sink and the engine logic go to the annotation
    // object; the menu is built from the layout reference.
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                           BSTR bsMenuLayout) = 0;
    // Passes the notification to the annotation object; 1 with "nMode" 4 first presses the
    // laser pointer.
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // Fires the event on the frame, with no bag.
    virtual HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent) = 0;
    // Appends the frame's "AnnotationFrame", when there is one.
    virtual HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) = 0;
};
FOLIO_DECLARE_IID(IPPTAnnotationWrapper, "{21A25E58-55AB-415B-8B8F-C2541A6A8D2C}");
FOLIO_DEFINE_GUID(CLSID_PPTAnnotationWrapper, "{DACBBD9B-32BF-4B5B-B7E5-C129809A5750}");

// The annotation modes the owners set (notification 1): 4 while the shared picture is shown,
// 8 otherwise; a watcher's view sets 16.
constexpr INT kAnnotationMode_Shown = 4;
constexpr INT kAnnotationMode_Hidden = 8;
constexpr INT kAnnotationMode_Watch = 16;

// The whiteboard's toolbar and drawing inside a whiteboard view: the annotation layer and the
// receive-side render make one through the host core with the interface id as class id.
#pragma once

#include <vector>

#include "IAppWBoardInfoSink.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IWhiteBoardWrapper : IDispatch {
    // Builds the whiteboard into the view: the canvas with the texture sink and the engine's
    // logic, the toolbar's buttons and pickers, the context menu. With bSingleWhiteBoard the
    // exit button is hidden.
    virtual HRESULT STDMETHODCALLTYPE Init(IZKElement* pView, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                           BOOL bSingleWhiteBoard) = 0;
    // Passes a notification on to the canvas (1 {"nMode"} also shows the toolbar in mode 4
    // only, and mode 4 resets the tools to the pen).
    virtual HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) = 0;
    // Fires the framework event on the view.
    virtual HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) = 0;
    // Appends the view's drawing area ("WhiteBoardFrame") to the list.
    virtual HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) = 0;
};
FOLIO_DECLARE_IID(IWhiteBoardWrapper, "{FEE43441-D14F-438B-BF41-157A10683DBC}");
FOLIO_DEFINE_GUID(CLSID_WhiteBoardWrapper, "{2FFE4E91-5952-495C-ACD6-2570FF785074}");

// Fired on the view when the whiteboard's picture was saved: {"bsFileName" "OSRoot:" + path}.
constexpr DWORD kWBoardViewEvt_Saved = 65638;

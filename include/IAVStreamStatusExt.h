// The audio/video stream-status extension point: the plug-in tells every listener of a change
// of its audio/video streams (flag 0: a start is about to join a room that already runs).
#pragma once

#include "com/Unknown.h"

struct IAVStreamStatusExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnAVStreamStatusChanged(INT nAVStreamStatusFlag) = 0;
};
FOLIO_DECLARE_IID(IAVStreamStatusExt, "{078F01D2-F155-4AF5-8C34-3F8EE463C167}");

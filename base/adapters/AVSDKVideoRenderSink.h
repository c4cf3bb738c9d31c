// The listener adapter of the host video renderer's notices (first frame, frame-drop counts, a sub video's
// frame and paint sizes).
#pragma once

#include "base/ListenerAdapter.h"
#include "calyx/AVSDKVideoRender.h"

FOLIO_ADAPTER_KIND(CAVSDKVideoRenderSink, IAVSDKVideoRenderSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnFirstFrame, (ULONGLONG u64Uin), (u64Uin))
    FOLIO_ADAPTER_CALLBACK(OnUpdateFrameDropCount, (ULONGLONG ullAbandonedFrameCount, ULONGLONG ullTotalFrameCount),
                           (ullAbandonedFrameCount, ullTotalFrameCount))
    FOLIO_ADAPTER_CALLBACK(OnFrameSizeChange, (LONG x, LONG y, LONG right, LONG bottom), (x, y, right, bottom))
    FOLIO_ADAPTER_CALLBACK(OnPaintSizeChange, (ULONGLONG u64Uin, LONG left, LONG top, LONG right, LONG bottom),
                           (u64Uin, left, top, right, bottom))
};
FOLIO_ADAPTER_PTR(CAVSDKVideoRenderSink);

// The host's tracked messages: a message registered under a key of its chat so that a later
// event can turn it into another form ("convert" it).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Reached through the plug-in core by its id.
struct IJMTrackMsgService : IUnknown {
    // Registers the message of the chat (kind "group" or "discuss", chat key); `pOptions` holds
    // the message's options bags, whose "strTrackConvertMsgKey" names it.
    virtual HRESULT STDMETHODCALLTYPE TrackMsg(BSTR bsKind, BSTR bsKey, IJMArray* pOptions) = 0;
    // Converts the tracked message named by "strTrackConvertMsgKey" in `pData`.
    virtual HRESULT STDMETHODCALLTYPE ConvertTrackMsg(BSTR bsKind, BSTR bsKey, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IJMTrackMsgService, "{26591C10-0ABE-4697-9A0D-8CD1102A780E}");

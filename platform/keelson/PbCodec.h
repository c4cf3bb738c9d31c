// The host's protocol-buffer codec: a bag of named fields to the bytes of a message type.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IPbCodecService : IUnknown {
    // Encodes the bag as a message of the type (such as "carvelo.im.groupvideo.speed.SpeedExtend")
    // into a new buffer.
    virtual HRESULT STDMETHODCALLTYPE Encode(LPCSTR pszTypeName, IJMData* pData, IJMBuffer** ppBuffer) = 0;
};
FOLIO_DECLARE_IID(IPbCodecService, "{AF334000-533B-4DA6-98D7-AC356060B2CE}");

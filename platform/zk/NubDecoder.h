// The host's image decoder in its own calling form: a reading stub over a file, a decoder
// made in a context the caller allocates, the image information read through the stub the
// caller put into the context. The context is a plain record of this process; its stub field
// is pointer-wide.
#pragma once

#include "com/Export.h"
#include "win/WinTypes.h"

struct NubStub;

struct NubDecoderContext {
    DWORD dwFormat = 0;  // kImageFormat* of zk/HostObjects.h once read
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    NubStub* pStub = nullptr;  // set by the caller before reading; not owned
    void* pDecoder = nullptr;  // the decoder's own state
};

// A stub reading the file of a host path in UTF-8 ("OSRoot:/tmp/a.jpg" or an alias path);
// null when the file cannot be opened. Free it with nubDeleteStub.
FOLIO_EXPORT NubStub* nubCreateStub(const char* pszPath);
FOLIO_EXPORT void nubDeleteStub(NubStub* pStub);
// Makes the decoder in the context (its fields reset); FALSE without a context.
FOLIO_EXPORT BOOL nubCreateDecoder(NubDecoderContext* pContext);
// Reads format, width and height through the context's stub; FALSE without a decoder or a
// stub, or when the file cannot be read. A file of another format reads as 0 x 0.
FOLIO_EXPORT BOOL nubReadImageInfo(NubDecoderContext* pContext);
FOLIO_EXPORT void nubDestroyDecoder(NubDecoderContext* pContext);

// The host's store of chat messages, kept as chains by (kind, sub type, key).
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// The stored messages of one (kind, sub type, key).
struct IJMMsgChain : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCount(DWORD* pdwCount) = 0;
    // Forgets every message of the chain.
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
};
FOLIO_DECLARE_IID(IJMMsgChain, "{3E0B7C21-5A4D-4F19-8B62-71C9D0E4A302}");

// The host service of the message store, reached by its id.
struct IJMMsgChainService : IUnknown {
    // The chain of (kind, sub type, key), with a new reference (an empty chain when nothing is stored).
    virtual HRESULT STDMETHODCALLTYPE GetMsgChain(BSTR bsKind, BSTR bsSubType, BSTR bsKey, IJMMsgChain** ppChain) = 0;
    // Disposes (opens for the user) the message of (kind, sub type, key) that `pMsgData` describes.
    virtual HRESULT STDMETHODCALLTYPE DisposeMsg(BSTR bsKind, BSTR bsSubType, BSTR bsKey, IJMData* pMsgData) = 0;
};
FOLIO_DECLARE_IID(IJMMsgChainService, "{9CEA26BA-F39E-4D04-BBE6-9F3896339CAD}");

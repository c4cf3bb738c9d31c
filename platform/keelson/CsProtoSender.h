// The host's server-command sender: sends a command bag and hands the decoded reply back.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// The listener of one command send.
struct IJMNetSendSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvReply(IJMData* pReply, IJMData* pSent) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnTimeOut(IJMData* pSent) = 0;
};
FOLIO_DECLARE_IID(IJMNetSendSink, "{FB5B41B8-E2C2-4239-98B6-98ECD5C009D3}");

// Reached through the plug-in core by its id.
struct ICsProtoSender : IUnknown {
    // Sends the command bag (with "wCsCmdNo:" and its fields) as message type `pszTypeName`;
    // negative when not sent.
    virtual HRESULT STDMETHODCALLTYPE Send(IJMData* pRequest, LPCWSTR pszTypeName, IJMNetSendSink* pSink) = 0;
};
FOLIO_DECLARE_IID(ICsProtoSender, "{883159B6-4B81-4046-9E08-DD11E038E023}");

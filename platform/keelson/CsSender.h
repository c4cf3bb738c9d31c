// The host's command sender for codec-built commands, and the point of the server's system
// data pushes.
#pragma once

#include "com/Unknown.h"
#include "hearth/CmdCodec.h"
#include "hearth/JMData.h"
#include "keelson/CsProtoSender.h"

// Reached through the plug-in core by its id. SendData encodes `pRequest` with `pCodec`, sends
// it (command number "wCsCmdNo:" when the bag has one) and later hands the decoded reply and
// the request to `pSink` on the UI thread.
struct IJMCSSender : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SendData(IJMData* pRequest, ICmdCodec* pCodec, IJMNetSendSink* pSink) = 0;
};
FOLIO_DECLARE_IID(IJMCSSender, "{1711D8B8-C363-48B9-9F66-C34047861954}");

// A push of system data from the server: its command number, sequence and bytes.
struct IJMSYSReceiverExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSysDataCome(WORD wCmd, DWORD dwSeq, IJMBuffer* pBuf) = 0;
};
FOLIO_DECLARE_IID(IJMSYSReceiverExt, "{533897A7-574E-4EB1-8FD4-1F0DC034E2C5}");

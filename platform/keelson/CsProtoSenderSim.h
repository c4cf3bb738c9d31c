// Control surface of the server-command sender: every command bag sent with its type name, and
// the test's answer to each (a reply or a time-out, told to the send's listener).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/CsProtoSender.h"

namespace keelson::sim {

struct CsProtoSend {
    CJMComPtr<IJMData> spRequest;  // the bag as sent (not a copy)
    std::wstring typeName;
    CJMComPtr<IJMNetSendSink> spSink;
    bool bAnswered = false;  // a reply or a time-out was told
};

// The host's command bag class: the host creates a new empty bag for it.
FOLIO_DEFINE_GUID(CLSID_CsCommandBag, "{2C3F29CA-F983-4897-A545-2221773BC5A6}");
FOLIO_EXPORT HRESULT CreateCommandBag(REFIID riid, void** ppv);

// A new sender (register it under ICsProtoSender's id). Every send is recorded; it answers
// `hrSend` (a failure is recorded too).
FOLIO_EXPORT CJMComPtr<IUnknown> NewCsProtoSender(HRESULT hrSend = S_OK);

// Every send since the last clear, in order.
FOLIO_EXPORT std::vector<CsProtoSend> CsProtoSends();
FOLIO_EXPORT void ClearCsProtoSends();
// Tells the listener of send `index` its reply (OnRecvReply (reply, sent bag)) or its
// time-out (OnTimeOut (sent bag)); false when there is no such send, it has no listener or it
// was answered already. The result of the listener goes to *phr when given.
FOLIO_EXPORT bool AnswerCsProtoSend(std::size_t index, IJMData* pReply, HRESULT* phr = nullptr);
FOLIO_EXPORT bool TimeOutCsProtoSend(std::size_t index, HRESULT* phr = nullptr);
// Told of every send after it is recorded, with its index for the answer; on the sender's
// thread, no lock held. Each simulated server keeps its own observer under its owner key;
// null removes it.
FOLIO_EXPORT void SetCsProtoSendObserver(const void* pOwner,
                                         std::function<void(std::size_t index, const CsProtoSend& send)> observer);

}  // namespace keelson::sim

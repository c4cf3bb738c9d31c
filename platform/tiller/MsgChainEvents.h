// The host's events about stored message chains: a chain message disposed (opened by the
// user), a chain deleted, and messages read on another terminal of the same account.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// Registered with match data whose array "info" holds {"maintype", "subtype"} items; told
// when a message of such a chain is disposed. `pMessages` holds the chain's messages as bags.
struct IJMMsgChainDisposeExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDisposeMsg(BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMArray* pMessages) = 0;
};
FOLIO_DECLARE_IID(IJMMsgChainDisposeExt, "{AAF5ECFA-6E48-416A-934D-A91407E732D6}");

// Told when a chain is deleted; `pExtra` carries what else the host knows (may be null).
struct IJMMsgChainEvtExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDeleteMsgChain(BSTR bsKind, BSTR bsMainType, BSTR bsKey, IJMData* pExtra) = 0;
};
FOLIO_DECLARE_IID(IJMMsgChainEvtExt, "{D8C4BE05-7857-46E6-9691-FAF2D9C53C61}");

// Told when another terminal of the own account has read a group's or a discussion's messages.
struct IMutilTerminalMsgMgrEventExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvReadMsgNotifyForGroup(DWORD dwGroupUin) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRecvReadMsgNotifyForDiscuss(DWORD dwDiscussUin) = 0;
};
FOLIO_DECLARE_IID(IMutilTerminalMsgMgrEventExt, "{AA705745-6C2C-42B6-8BBF-C620EFB335B6}");

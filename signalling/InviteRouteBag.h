// The vocabulary of invitation routing: route kinds and chat types, the chat key, and the
// route bag made from an invitation push.
#pragma once

#include "base/CoreUtil.h"
#include "com/ComTypes.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace InviteRoute {

// The main type of every invitation chain, route and tip.
inline constexpr LPCWSTR kConfInvite = L"ConfInvite";

// Chat type 0 and 2 "buddy", 1 "group", 3 "discuss"; null for any other.
LPCWSTR ChatTypeToRouteKind(int nChatType);
// "buddy" gives 0 for a buddy and 2 for anyone else, "group" 1, "discuss" 3; -1 for any other
// text (null too).
int RouteKindToChatType(LPCWSTR pszKind, DWORD dwUin);
// The text that names a chat in the chain, tip and session-list services: its account number.
CJMStringW ChatKey(DWORD dwUin);

// Writes the route bag of the invitation `pPush` (may be null: every value its preset) into
// `pRoute`: "dwTime", "wAuthType", "dwSenderUin", "byStartType", "byTermType", "byShareType" and,
// when the push asks for it, "bNeedAutoJoin". Each byte of "bufReserve" is read only when the
// buffer holds it. FALSE for a null route bag.
BOOL BuildInviteRouteBag(IJMData* pPush, IJMData* pRoute);

// The host service reached by the id of interface I; null when the host has none.
template <class I>
CJMComPtr<I> HostService() {
    CJMComPtr<I> spService;
    if (!Util::Core::GetService(com::IidOf<I>(), spService.ppv())) spService = nullptr;
    return spService;
}

// A new bag with every field of `pFrom` (children shared); empty for null.
CJMComPtr<IJMData> CopyBag(IJMData* pFrom);

}  // namespace InviteRoute

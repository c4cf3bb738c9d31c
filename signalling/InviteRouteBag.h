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

// Offsets in an invitation's "bufReserve".
inline constexpr DWORD kReserveStartTypeByte = 4;  // the media kind: 1 audio, 2 video, 3 share
inline constexpr DWORD kReserveAutoJoinByte = 5;   // why the inviter asks for an automatic join
inline constexpr DWORD kReserveShareTypeByte = 6;
inline constexpr DWORD kReserveTermTypeByte = 7;

// An auto-join byte of 1, 2 or 3 asks for an automatic join.
inline bool IsAutoJoinReason(BYTE byReason) { return byReason >= 1 && byReason <= 3; }

// The bytes of an invitation's "bufReserve" (none for a null push or a push without one); a
// byte is read only where the buffer holds it.
class CInviteReserve {
public:
    explicit CInviteReserve(IJMData* pPush);
    DWORD Size() const { return m_dwSize; }
    BYTE At(DWORD dwIndex, BYTE byPreset) const { return dwIndex < m_dwSize ? m_pData[dwIndex] : byPreset; }

private:
    CJMComPtr<IJMBuffer> m_spBuffer;
    const BYTE* m_pData = nullptr;
    DWORD m_dwSize = 0;
};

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

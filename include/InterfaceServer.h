// tagInterfaceServer: one interface server of the audio/video rooms, as an application reply
// names it. A session keeps the list of its last reply; the records hold only C types, so a
// caller in C reads the list it is handed.
#pragma once

#include <type_traits>

#include "com/ComTypes.h"

struct tagInterfaceServer {
    DWORD dwIP = 0;           // IPv4 address; 0 for an IPv6 entry
    WORD wPort = 0;
    BOOL bTCP = FALSE;
    BOOL bIPv6 = FALSE;
    LPCSTR pszAddr = "";      // the IPv6 address text, owned by the list; empty for IPv4
};
static_assert(std::is_standard_layout_v<tagInterfaceServer>, "read by C callers");

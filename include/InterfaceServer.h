// tagInterfaceServer: one interface server of the audio/video rooms, as an application reply
// names it. A session keeps the list of its last reply.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMString.h"

struct tagInterfaceServer {
    DWORD dwIP = 0;       // IPv4 address; 0 for an IPv6 entry
    WORD wPort = 0;
    BOOL bTCP = FALSE;
    BOOL bIPv6 = FALSE;
    CJMStringA strAddr;   // the IPv6 address text; empty for IPv4
};

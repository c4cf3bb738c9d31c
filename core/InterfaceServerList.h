// The decoder of the interface servers an application-server reply names: the IPv6 list
// ("rpt_interface_addr": "ipv6_addr", "port", "flag") and the IPv4 list ("arRoomServer":
// "dwIP", "wPort", "bTCP"), into one list of records with the IPv6 entries first.
#pragma once

#include <memory>

#include "InterfaceServer.h"
#include "hearth/JMData.h"

// False, with the outputs untouched, when the two lists hold no entry at all. Otherwise the
// outputs get the new list: every entry that is a bag, in reply order (an entry of another
// type is left out), or none and a count of 0 when the list cannot be allocated.
bool DecodeInterfaceServers(IJMArray* arRoomServer, IJMArray* rpt_interface_addr,
                            std::unique_ptr<tagInterfaceServer[]>& pList, DWORD& dwCount);

// Every byte as two lower-case hexadecimal digits, with a ":" after every second byte but
// the last; empty for no buffer.
CJMStringA IPv6AddressText(IJMBuffer* pAddr);

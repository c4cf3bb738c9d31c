// The interface servers an application-server reply names: the IPv6 list
// ("rpt_interface_addr": "ipv6_addr", "port", "flag") and the IPv4 list ("arRoomServer":
// "dwIP", "wPort", "bTCP"), as one list of records with the IPv6 entries first.
#pragma once

#include <memory>

#include "InterfaceServer.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

class CInterfaceServerList {
public:
    // False, with the list untouched, when the two lists hold no entry at all. Otherwise the
    // list becomes the new one: every entry that is a bag, in reply order (an entry of another
    // type is left out), or none when it cannot be allocated.
    bool Decode(IJMArray* arRoomServer, IJMArray* rpt_interface_addr);
    void Clear();

    DWORD Count() const { return m_dwCount; }
    // The records (their address texts live as long as the list); null when there are none.
    tagInterfaceServer* Items() const { return m_dwCount != 0 ? m_pItems.get() : nullptr; }

private:
    std::unique_ptr<tagInterfaceServer[]> m_pItems;
    std::unique_ptr<CJMStringA[]> m_pTexts;
    DWORD m_dwCount = 0;
};

// Every byte as two lower-case hexadecimal digits, with a ":" after every second byte but
// the last; empty for no buffer.
CJMStringA IPv6AddressText(IJMBuffer* pAddr);

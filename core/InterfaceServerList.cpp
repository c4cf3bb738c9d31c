/*
 * Merges the IPv6 and IPv4 server arrays of a reply into one contiguous array of plain records.
 * Decode fills the records and the address texts in local arrays and moves both into the members
 * together, because each IPv6 record points into a text of the second array. Clear drops both, so
 * a pointer taken from the list earlier ends with it.
 */
#include "core/InterfaceServerList.h"

#include <new>

CJMStringA IPv6AddressText(IJMBuffer* pAddr) {
    CJMStringA text;
    if (pAddr == nullptr) return text;
    const BYTE* pBytes = pAddr->GetData();
    const DWORD dwSize = pBytes != nullptr ? pAddr->GetSize() : 0;
    for (DWORD i = 0; i < dwSize; ++i) {
        text.AppendFormat("%02x", pBytes[i]);
        // Bytes 20 01 0d b8 give "2001:0db8"; runs of zeros are written out in full.
        if (i % 2 == 1 && i + 1 != dwSize) text += ':';
    }
    return text;
}

void CInterfaceServerList::Clear() {
    m_pItems.reset();
    m_pTexts.reset();
    m_dwCount = 0;
}

bool CInterfaceServerList::Decode(IJMArray* arRoomServer, IJMArray* rpt_interface_addr) {
    DWORD dwIPv4Count = 0, dwIPv6Count = 0;
    if (arRoomServer == nullptr || FAILED(arRoomServer->GetCount(&dwIPv4Count))) dwIPv4Count = 0;
    if (rpt_interface_addr == nullptr || FAILED(rpt_interface_addr->GetCount(&dwIPv6Count))) dwIPv6Count = 0;
    // Added in 64 bits, so two large counts cannot wrap round to a small allocation.
    const ULONGLONG u64Total = static_cast<ULONGLONG>(dwIPv4Count) + dwIPv6Count;
    if (u64Total == 0) return false;

    Clear();
    std::unique_ptr<tagInterfaceServer[]> pItems(new (std::nothrow) tagInterfaceServer[u64Total]);
    std::unique_ptr<CJMStringA[]> pTexts(new (std::nothrow) CJMStringA[dwIPv6Count == 0 ? 1 : dwIPv6Count]);
    // The old list is already gone here, so a failed allocation leaves an empty list.
    if (!pItems || !pTexts) return true;

    DWORD dwFilled = 0, dwTexts = 0;
    for (DWORD i = 0; i < dwIPv6Count; ++i) {
        CJMComPtr<IJMData> spItem;
        // A skipped entry takes no slot: dwFilled, not i, numbers the records, so they stay
        // without gaps.
        if (FAILED(rpt_interface_addr->GetData(i, &spItem)) || !spItem) continue;
        CJMComPtr<IJMBuffer> spAddr;
        spItem->GetBuffer("ipv6_addr", &spAddr);
        DWORD dwPort = 0, dwFlag = 0;
        spItem->GetDWord("port", &dwPort);
        spItem->GetDWord("flag", &dwFlag);
        tagInterfaceServer& server = pItems[dwFilled++];
        server.dwIP = 0;
        server.wPort = static_cast<WORD>(dwPort & 0xFFFF);
        server.bTCP = dwFlag == 1 ? TRUE : FALSE;
        server.bIPv6 = TRUE;
        CJMStringA& text = pTexts[dwTexts++];
        text = IPv6AddressText(spAddr);
        // The pointer survives the move below, which hands over the array and leaves its strings
        // in place.
        server.pszAddr = text.GetString();
    }
    for (DWORD i = 0; i < dwIPv4Count; ++i) {
        CJMComPtr<IJMData> spItem;
        if (FAILED(arRoomServer->GetData(i, &spItem)) || !spItem) continue;
        tagInterfaceServer& server = pItems[dwFilled++];
        spItem->GetDWord("dwIP", &server.dwIP);
        spItem->GetWord("wPort", &server.wPort);
        spItem->GetBool("bTCP", &server.bTCP);
        server.bIPv6 = FALSE;
    }
    m_pItems = std::move(pItems);
    m_pTexts = std::move(pTexts);
    m_dwCount = dwFilled;
    return true;
}

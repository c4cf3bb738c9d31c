// The interface servers of an application-server reply: two lists of server bags whose
// entries, types and sizes come from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "FuzzInput.h"
#include "core/InterfaceServerList.h"
#include "hearth/DataUtil.h"

namespace {

// One list item: a server bag with fields of the right or the wrong type, or no bag at all.
void AddItem(CFuzzInput& in, IJMArray* pList) {
    const BYTE kind = in.Byte();
    if ((kind & 0x07) == 0) {
        pList->AddDWord(in.DWord());
        return;
    }
    CJMComPtr<IJMData> spItem = Util::Data::NewData();
    if (!spItem) return;
    if (kind & 0x08) {
        const BYTE n = in.Byte() & 0x3F;
        BYTE bytes[64] = {};
        for (BYTE i = 0; i < n; ++i) bytes[i] = in.Byte();
        CJMComPtr<IJMBuffer> spAddr;
        if (Util::Data::CreateJMBuffer(&spAddr)) {
            spAddr->SetData(bytes, n);
            spItem->SetBuffer("ipv6_addr", spAddr);
        }
    }
    if (kind & 0x10) spItem->SetDWord("port", in.DWord()); else spItem->SetString("port", L"80");
    if (kind & 0x20) spItem->SetDWord("flag", in.DWord());
    if (kind & 0x40) spItem->SetDWord("dwIP", in.DWord());
    if (kind & 0x80) spItem->SetWord("wPort", static_cast<WORD>(in.DWord())); else spItem->SetInt("wPort", 1);
    spItem->SetBool("bTCP", in.Byte() & 1);
    pList->AddData(spItem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    CJMComPtr<IJMArray> spIPv4, spIPv6;
    if (!Util::Data::CreateJMArray(&spIPv4) || !Util::Data::CreateJMArray(&spIPv6)) return 0;
    const BYTE counts = in.Byte();
    for (int i = 0; i < (counts & 0x0F); ++i) AddItem(in, spIPv6);
    for (int i = 0; i < (counts >> 4) && !in.Empty(); ++i) AddItem(in, spIPv4);

    CInterfaceServerList list;
    const bool bWithIPv4 = (in.Byte() & 1) != 0;
    const bool bWithIPv6 = (in.Byte() & 1) != 0;
    const bool bDecoded = list.Decode(bWithIPv4 ? spIPv4.p() : nullptr, bWithIPv6 ? spIPv6.p() : nullptr);
    const DWORD dwCount = list.Count();
    const tagInterfaceServer* pList = list.Items();
    if (!bDecoded && (pList != nullptr || dwCount != 0)) __builtin_trap();
    if (dwCount > 30) __builtin_trap();
    bool bIPv4Seen = false;
    for (DWORD i = 0; i < dwCount; ++i) {
        const tagInterfaceServer& server = pList[i];
        // IPv6 entries come first; their text is two digits a byte with a colon between pairs.
        if (server.bIPv6 && bIPv4Seen) __builtin_trap();
        bIPv4Seen = bIPv4Seen || !server.bIPv6;
        if (server.pszAddr == nullptr) __builtin_trap();
        if (!server.bIPv6 && server.pszAddr[0] != '\0') __builtin_trap();
        const int n = static_cast<int>(std::strlen(server.pszAddr));
        if (server.bIPv6 && n != 0 && (n + 1) % 5 != 0 && (n + 1) % 5 != 3) __builtin_trap();
    }
    return 0;
}

// A web-service reply body as each job reads it.
#include <cstddef>
#include <cstdint>

#include "signalling/ConfJobReaders.h"

// Parses the bytes once, then hands the same reply to each reader in turn, whatever the parse
// returned; two readers' results are checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The cast below would cut a larger size: 0x100000001 would become 1.
    if (size > 0xFFFFFFFFu) return 0;
    ConfJobReply reply;
    reply.httpCode = HttpStatus_Ok;
    ParseConfJobReply(&reply, data, static_cast<DWORD>(size));

    CJMStringW ticket;
    const VPCConfJobResult emTicket = ReadDiscTicketReply(reply, L"s.conf.test:81", ticket);
    // A failed read must leave the ticket empty.
    if (emTicket != VPCConfJobResult_Success && !ticket.IsEmpty()) __builtin_trap();
    ULONGLONG confId = 0, appId = 0;
    ReadConfIdReply(reply, confId, appId);
    ConfHrInfoReply info;
    ReadHrConfInfoReply(reply, info);
    CJMStringW name;
    DWORD flags = kConfDefaultMemberTaskFlags;
    // The opposite check: success must bring a name.
    if (ReadMemberNameReply(reply, name, flags) == VPCConfJobResult_Success && name.IsEmpty()) __builtin_trap();
    CJMStringW vkn;
    ReadVknNameReply(reply, vkn);
    ReadUploadMemberNameReply(reply);
    return 0;
}

// A web-service reply body as the HTTP client received it.
#include <cstddef>
#include <cstdint>

#include "signalling/ConfJobReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0xFFFFFFFFu) return 0;
    ConfJobReply reply;
    reply.httpCode = HttpStatus_Ok;
    const INT state = ParseConfJobReply(&reply, data, static_cast<DWORD>(size));
    if (state != kConfReplyParsed && state != kConfReplyNotAnObject) __builtin_trap();
    // A failed "retcode" never leaves a "result" behind.
    if (reply.retcode != 0 && !reply.result.isNull()) __builtin_trap();
    IsConfJobReplyOk(&reply);
    return 0;
}

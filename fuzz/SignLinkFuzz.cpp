// The address of a redirect notice, as the ticket join reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hearth/StrConv.h"
#include "signalling/ConfUrl.h"

// A found signature must come from an address that also counts as a sign link for that host. The
// reverse is not demanded: a sign link without a signature passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CJMStringW url(hearth::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
    const CJMStringW sig = SignatureOfRedirect(url, L"sign.conf.test:8080");
    if (!sig.IsEmpty() && !IsSignLink(url, L"sign.conf.test:8080")) __builtin_trap();
    // An empty signature is exempt, so an empty address passes too.
    if (sig.GetLength() >= url.GetLength() && !sig.IsEmpty()) __builtin_trap();
    ConfUrlOrigin origin;
    ParseConfUrlOrigin(url, origin);
    return 0;
}

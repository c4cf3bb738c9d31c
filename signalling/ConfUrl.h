// Addresses of the web-service requests, read with libcurl's URL parser (the one the HTTP
// client uses), and the sign links that carry a discussion's signature.
#pragma once

#include <string>

#include "hearth/JMString.h"

// Scheme (lower case), host (lower case) and port (the scheme's default when none is written)
// of an http or https address.
struct ConfUrlOrigin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const ConfUrlOrigin&) const = default;
};

// FALSE, and `origin` untouched, for a text that is not an http or https address with a host.
BOOL ParseConfUrlOrigin(const CJMStringW& url, ConfUrlOrigin& origin);
// 127.x.x.x, localhost or [::1].
BOOL IsLoopbackUrlHost(const std::string& host);

// Addresses longer than this are never sign links.
constexpr int kMaxSignLinkChars = 2048;

// TRUE when `url` as a whole matches, ignoring case, "^((http|https)://)(" + the sign-link host
// with its dots escaped + "/cgi-bin/dc/.+)".
BOOL IsSignLink(const CJMStringW& url, const CJMStringW& signHost);
// The signature a redirect to `url` carries: everything after the first "k=" when the address
// is a sign link and "k=" stands past its start; empty otherwise.
CJMStringW SignatureOfRedirect(const CJMStringW& url, const CJMStringW& signHost);

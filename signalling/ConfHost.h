// Where the web-service requests go: the host part of every address, the switch to a test
// host, and which addresses may carry the login cookie.
#pragma once

#include "hearth/JMString.h"

// String ids of the plug-in's table.
inline constexpr wchar_t kConfUrlHostId[] = L"CONFERENCE_URL_PLUGIN_HOST";
inline constexpr wchar_t kConfUrlTestHostId[] = L"CONFERENCE_URL_PLUGIN_TEST_HOST";
inline constexpr wchar_t kConfUrlLoginId[] = L"CONFERENCE_URL_PLUGIN_LOGIN_URL";
// The hosts ("name" or "name:port") of the sign links a signature request is sent on to, and
// of the short links that carry a discussion's ticket.
inline constexpr wchar_t kConfSignLinkHostId[] = L"CONFERENCE_URL_PLUGIN_SIGN_HOST";
inline constexpr wchar_t kConfShortLinkHostId[] = L"CONFERENCE_URL_PLUGIN_SHORT_HOST";
// The command-line argument that sends every request to the test host.
inline constexpr wchar_t kDebugHostSwitch[] = L"/debughost";

// The host text: the test host when the process was started with the switch (tested once per
// process) and the table has one, else the table's host.
CJMStringW GetConfHost();

// TRUE when one of the arguments after the program name is the switch itself (the line is
// split as a command line is, with quotes and backslashes).
BOOL IsDebugHostCommandLine(LPCWSTR pszCommandLine);

// The sign-link and short-link hosts; empty when the table lacks them.
CJMStringW GetConfSignLinkHost();
CJMStringW GetConfShortLinkHost();

// TRUE for an address that may carry the login cookie: https, or http on a loopback host
// (127.x.x.x, localhost, [::1]), whose scheme, host and port are those of GetConfHost, or whose
// host and port are those of the sign-link host. Nothing else is requested.
BOOL IsConfUrlAllowed(const CJMStringW& url);

// The text of a string id of the plug-in's table; empty when the table lacks it.
CJMStringW LoadConfString(LPCWSTR pszId);

class CFmtString;

// The address of the URL template `pszTemplateId` (an id of the plug-in's table) with the
// properties of `props`, and "HOST" set to GetConfHost; empty when the table lacks the template.
CJMStringW FormatConfUrl(LPCWSTR pszTemplateId, CFmtString& props);

// The addresses of a shared document in the browser that shows it: the document address made
// from the document's path, and the guard that keeps the browser on the document and its own
// files. Plain functions over text, so the fuzz target drives them alone.
#pragma once

#include "hearth/JMString.h"

namespace DocAddressGuard {

// The "file:///" address of the document at the path, URL-encoded (every "\" a "/"; cut before
// the last "." when it comes after the last "/"). A path of 3 characters or fewer gives none
// (empty).
CJMStringW MakeDocumentAddress(const CJMStringW& strPath);

// An address as the guard compares it: decoded, "\" as "/", "." and ".." segments of its path
// resolved (a ".." never climbs above the root). Empty when it is no "file:" address.
CJMStringW NormalFileAddress(const CJMStringW& strAddress);

// Whether the browser may go to the address: only a file address that, both decoded, begins
// with the document address followed by its end, ".", "_", "/", "#" or "?" (the document
// itself, its own files and places inside it). Letters compare without regard to case, as the
// file system does. Nothing passes without a document address.
bool IsAllowedNavigation(const CJMStringW& strDocumentAddress, const CJMStringW& strAddress);

}  // namespace DocAddressGuard

// What the document subsystem tells of the Office programs on this machine, reached through a
// pointer it sets while it lives; without it no presentation program is known and the word
// processor and spreadsheet are taken as later than the 2003 release.
#pragma once

#include "com/ComTypes.h"

struct IDocAppLink {
    // Kinds: 1 word processor, 2 spreadsheet, 3 presentation program, 5 PDF reader.
    virtual BOOL IsDocTypeAppInstalled(INT nKind) = 0;
    virtual BOOL IsWordOffice11() = 0;
    virtual BOOL IsExcelOffice11() = 0;

protected:
    ~IDocAppLink() = default;
};

namespace detail {
inline IDocAppLink* g_pDocAppLink = nullptr;
}  // namespace detail

inline IDocAppLink* GetDocAppLink() { return detail::g_pDocAppLink; }
inline void SetDocAppLink(IDocAppLink* pLink) { detail::g_pDocAppLink = pLink; }

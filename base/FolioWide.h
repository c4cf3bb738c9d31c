// Wide text from macro arguments.
#pragma once

#define FOLIO_WIDEN_(text) L##text
// A narrow string literal (such as one made by #x) as a wide one.
#define FOLIO_WIDE(text) FOLIO_WIDEN_(text)

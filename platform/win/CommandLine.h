// The process command line, as one text.
#pragma once

#include "com/ComTypes.h"
#include "com/Export.h"

// The program and its arguments joined by spaces; an argument holding white space or a
// double quote is quoted, with its quotes and the backslashes before them escaped. Built
// once from the process's arguments.
FOLIO_EXPORT LPCWSTR GetCommandLineW();

// Host byte buffers filled from memory.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMData.h"

// A new host buffer holding a copy of `dwSize` bytes at `pData` (none for a null pointer or a
// size of 0), with one reference; FALSE, and null, when it cannot be made.
BOOL CreateJMBuffer(IJMBuffer** ppBuffer, const BYTE* pData, DWORD dwSize);

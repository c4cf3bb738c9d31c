// The value lists of the numbered data reports: unsigned decimal numbers with ";" between
// them ("12;0;65535").
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMString.h"

// Appends a 32-bit value.
void AppendUIntToList(CJMStringW& strList, DWORD dwValue);
// Appends the low 16 bits of the value.
void AppendUShortToList(CJMStringW& strList, DWORD dwValue);

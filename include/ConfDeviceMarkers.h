// The words the audio and camera logics store for a device selection that names no device:
// the system's default device, a device switched off, no device at all. Any other stored
// value is a device identifier. Each source file that includes this has its own copies,
// built at load.
#pragma once

#include "hearth/JMString.h"

static const CJMStringW strDevDefault(L"strDevDefault");
static const CJMStringW strDevDiabled(L"strDevDiabled");  // spelt so: stored settings hold it
static const CJMStringW strNoDev(L"strNoDev");

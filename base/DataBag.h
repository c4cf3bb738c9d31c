// Small property bags made in one call; null when no bag can be made.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"

// A bag holding one integer under pszKey.
CJMComPtr<IJMData> BagWithInt(const char* pszKey, INT nValue);
// The bag of the annotation's page-range notice: pages 1 to nMaxPage, nCurPage shown.
CJMComPtr<IJMData> PageRangeBag(INT nMaxPage, INT nCurPage);

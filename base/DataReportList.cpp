#include "base/DataReportList.h"

void AppendUIntToList(CJMStringW& strList, DWORD dwValue) {
    if (!strList.IsEmpty()) strList += L";";
    strList.AppendFormat(L"%lu", dwValue);
}

void AppendUShortToList(CJMStringW& strList, DWORD dwValue) {
    if (!strList.IsEmpty()) strList += L";";
    strList.AppendFormat(L"%u", static_cast<UINT>(dwValue & 0xFFFF));
}

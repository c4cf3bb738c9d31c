#include "signalling/KsvcReply0xA02.h"

#include "hearth/DataUtil.h"

namespace ksvc_0xa02 {

namespace {

constexpr LPCSTR kInfoArray = "rpt_tinyid2useracc_info";
constexpr LPCSTR kIdentifier = "str_useracc_identifier";
// What the back end answers instead of an identifier.
constexpr LPCWSTR kErrorIdentifiers[] = {L"@TLS#NOT_FOUND", L"@TLS#ERROR"};

}  // namespace

BOOL ParseRspBody(IJMData* pRspBody, CJMStringW& strIdentifier, CJMStringW& strLog) {
    strIdentifier.Empty();
    strLog.Empty();
    CJMComPtr<IJMArray> spInfos;
    if (pRspBody == nullptr || FAILED(pRspBody->GetArray(kInfoArray, &spInfos)) || !spInfos) {
        strLog = L"rpt_tinyid2useracc_info missing";
        return FALSE;
    }
    DWORD dwCount = 0;
    if (FAILED(spInfos->GetCount(&dwCount)) || dwCount != 1) {
        strLog.Format(L"rpt_tinyid2useracc_info holds %lu element(s)", dwCount);
        return FALSE;
    }
    CJMComPtr<IJMData> spInfo;
    if (FAILED(spInfos->GetData(0, &spInfo)) || !spInfo) {
        strLog = L"rpt_tinyid2useracc_info element missing";
        return FALSE;
    }
    CJMStringW strValue;
    if (!Util::Data::GetJMDataStr(spInfo, kIdentifier, strValue)) {
        strLog = L"str_useracc_identifier missing";
        return FALSE;
    }
    for (LPCWSTR pszError : kErrorIdentifiers) {
        if (strValue.CompareNoCase(pszError) != 0) continue;
        strLog = strValue;
        return FALSE;
    }
    strIdentifier = strValue;
    return strIdentifier.IsEmpty() ? FALSE : TRUE;
}

}  // namespace ksvc_0xa02

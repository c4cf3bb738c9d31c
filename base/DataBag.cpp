#include "base/DataBag.h"

#include "hearth/DataUtil.h"

CJMComPtr<IJMData> BagWithInt(const char* pszKey, INT nValue) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetInt(pszKey, nValue);
    return spBag;
}

CJMComPtr<IJMData> PageRangeBag(INT nMaxPage, INT nCurPage) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetInt("nWBoardMinPage", 1);
        spBag->SetInt("nWBoardMaxPage", nMaxPage);
        spBag->SetInt("nWBoardCurPage", nCurPage);
    }
    return spBag;
}

#include "base/MessageBoxExW.h"

#include "base/CoreUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/MsgBoxEx.h"

namespace Util::Misc {

HRESULT MessageBoxExW(IZKElement* pFrame, LPCWSTR pszText, LPCWSTR pszTitle, DWORD dwStyle, IJMData* pData,
                      INT* pnResult) {
    CJMComPtr<IJMMsgBoxEx> spBox;
    if (!CreateMsgBoxEx(spBox) || !spBox) return E_FAIL;
    spBox->Create(pFrame, 0);
    spBox->SetPromptText(pszText != nullptr ? pszText : L"");
    spBox->SetTitle(pszTitle != nullptr ? pszTitle : L"");
    spBox->SetStyle(dwStyle);
    CJMBSTR bsCheck;
    if (pData != nullptr && SUCCEEDED(pData->GetString("strCheckText", &bsCheck)) && bsCheck.m_str != nullptr) {
        BOOL bChecked = FALSE;
        pData->GetBool("bChecked", &bChecked);
        spBox->SetCheckText(bsCheck.m_str);
        spBox->SetCheckBoxVisible(TRUE);
        spBox->SetCheckBoxChecked(bChecked);
    }
    INT nButton = 0;
    CJMComPtr<IJMData> spResult;
    const HRESULT hr = spBox->DoModal(pFrame, &nButton, &spResult);
    BOOL bChecked = FALSE;
    if (pData != nullptr && spResult && SUCCEEDED(spResult->GetBool("bCheckButtonRetVal", &bChecked)))
        pData->SetBool("bCheckButtonRetVal", bChecked);
    if (pnResult != nullptr) *pnResult = nButton;
    return hr;
}

}  // namespace Util::Misc

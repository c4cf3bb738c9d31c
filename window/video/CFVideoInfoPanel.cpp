/*
 * Builds the panel's element tree from the conference layout directory and reports every build
 * failure as plain E_FAIL.
 */
#include "window/video/CFVideoInfoPanel.h"

#include "base/ConfUtil.h"

HRESULT STDMETHODCALLTYPE CCFVideoInfoPanel::Create(IZKElement* pParent, DWORD) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"CFVideoWin.xml|CFVideoInfoPanel";
    return SUCCEEDED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr)) ? S_OK : E_FAIL;
}

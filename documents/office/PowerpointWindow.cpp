// Whether the presentation program shows a main window.
#include "ConfDocLogic.h"
#include "win/WinUser.h"

namespace MicrosoftOfficeLibrary::Powerpoint {

HRESULT IsRunning(BOOL* pbRunning) {
    if (pbRunning == nullptr) return E_INVALIDARG;
    *pbRunning = FALSE;
    for (LPCWSTR pszClass : kPowerPointFrameClasses)
        if (FindWindowW(pszClass, nullptr) != nullptr) *pbRunning = TRUE;
    return S_OK;
}

}  // namespace MicrosoftOfficeLibrary::Powerpoint

/*
 * Builds the thumbnail from its layout, makes it as wide as the picture and as high as picture
 * plus caption, and then starts the picture.
 */
#include "screenshare/choose/CFWindowThumbnail.h"

#include "base/ConfUtil.h"

HRESULT CCFWindowThumbnail::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"ConfShareScreen.xml|CFWindowThumbnail";
    SIZE szPicture{};
    if (FAILED(BuildPicture(strLayout.GetString(), pParent, &szPicture))) return E_FAIL;
    SIZE szCaption{};
    // No null check is needed: BuildPicture fails when the layout has no "Caption".
    m_picture.Caption()->GetSize(&szCaption);
    m_spOwnElement->SetSize(szPicture.cx, szPicture.cy + szCaption.cy);
    StartPicture();
    return S_OK;
}

// CCFWindowThumbnail: the small live picture of a share target with its caption, as the
// choosers show it (TCFWindowPictureCtrl). Event 2 carries "strWindowHandle" 0.
#pragma once

#include "ShareScreenWin.h"
#include "screenshare/choose/WindowPictureCtrl.h"

FOLIO_DEFINE_GUID(CLSID_CFWindowThumbnail, "{38846EB5-C79C-49EB-9E67-7A638A17663D}");

class CCFWindowThumbnail : public TCFWindowPictureCtrl<CCFWindowThumbnail, ICFWindowThumbnail> {
public:
    static constexpr LPCWSTR kClassName = L"CFWindowThumbnail";
    static constexpr const CLSID& kClassId = CLSID_CFWindowThumbnail;
    static constexpr bool kUnselectedCarriesTarget = false;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFWindowThumbnail, IZKControl>(riid, ppv);
    }

    // E_FAIL when the layout cannot be built or lacks "Thumbnail" or "Caption"; the bag is not
    // read.
    HRESULT Create(IZKElement* pParent, IJMData* pData);
};

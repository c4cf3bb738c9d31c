// The header strip of a discussion: head image, its name in an inline editor, creator,
// creation time and verify code. The host creates it by class id in a discussion chat and
// calls Create with {"dwUin", "nChatType"}.
#pragma once

#include "hearth/JMData.h"
#include "zk/ZKElement.h"

struct IJMCFProfileCtrl : IZKControl {
    // The framework's create operation: builds the header under pParent for the bag's
    // discussion; E_FAIL without a bag.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // Parts by index: 1 the root, 2 "ProfileHead", 3 "ConfProfileFirst", 4 "DiscussLongName",
    // 5 "ConfProfileSecond", 6 "CreatorName", 7 "ProfileOther" (S_OK and the output untouched
    // when missing); E_FAIL for another index, E_INVALIDARG for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetProfileElement(INT nIndex, IZKFrame** ppFrame) = 0;
};
FOLIO_DECLARE_IID(IJMCFProfileCtrl, "{012DE304-0736-44E7-B4DD-03C1FA7BD070}");
FOLIO_DEFINE_GUID(CLSID_JMCFProfileCtrl, "{0A1E6E08-96A0-4705-B52F-3B182E484BE8}");

// The guide window that joins a conference by its verify code: a shell the host creates by
// class id, fills through its containers and listens to (event 1 with "bsVerifyCode").
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// The join request the window raises on itself: the click's bag with "bsVerifyCode".
constexpr DWORD kGuideWinEvt_Join = 1;
inline constexpr char kGuideWinKey_VerifyCode[] = "bsVerifyCode";

struct IConfGuideWin : IZKPopupWin {
    // The framework's create operation; the bag is not read.
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
    // "ListContainer" with a new reference; the find's result.
    virtual HRESULT STDMETHODCALLTYPE GetListContainer(IZKElement** ppOut) = 0;
    // "SearchContainer" and "SearchResultContainer"; a missing one stays null. S_OK.
    virtual HRESULT STDMETHODCALLTYPE GetSearchContainers(IZKElement** ppSearch, IZKElement** ppResult) = 0;
};
FOLIO_DECLARE_IID(IConfGuideWin, "{FA5B51C0-34F2-48EF-8851-FAFBF41AEF3C}");
FOLIO_DEFINE_GUID(CLSID_ConfGuideWin, "{60D28062-3FFD-4799-84E9-CBD905C759AF}");

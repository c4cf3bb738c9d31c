// The listener adapter of the host's skin changes.
#pragma once

#include "base/ListenerAdapter.h"
#include "zk/ToolbarObjects.h"

// Lets an owner listen to the host's skin changes by binding handlers to the callbacks, without
// implementing INewkSkinExt in a class of its own. Each callback hands its arguments on in the
// order they came, and the adapter is declared with no lock around the dispatch.
FOLIO_ADAPTER_KIND(CNewSkinExt, INewkSkinExt, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSkinActive, (LONG nSkinId, LONG nArgA, LONG nArgB), (nSkinId, nArgA, nArgB))
    FOLIO_ADAPTER_CALLBACK(OnSkinChanging, (LONG nSkinId), (nSkinId))
    FOLIO_ADAPTER_CALLBACK(OnSkinLoaded, (LONG nSkinId), (nSkinId))
    FOLIO_ADAPTER_CALLBACK(OnSkinUnloaded, (LONG nSkinId), (nSkinId))
    FOLIO_ADAPTER_CALLBACK(OnColorChanged, (DWORD dwColor), (dwColor))
    FOLIO_ADAPTER_CALLBACK(OnAlphaChanged, (LONG nAlpha), (nAlpha))
    FOLIO_ADAPTER_CALLBACK(OnBackgroundChanged, (LPCWSTR pszImage), (pszImage))
    FOLIO_ADAPTER_CALLBACK(OnFontChanged, (LONG nFont), (nFont))
    FOLIO_ADAPTER_CALLBACK(OnThemeModeChanged, (LONG nMode), (nMode))
    FOLIO_ADAPTER_CALLBACK(OnSkinReset, (), ())
};
FOLIO_ADAPTER_PTR(CNewSkinExt);

// The host's user settings: the numbered auto-refuse switches and the per-user settings store.
#pragma once

#include "com/Unknown.h"

// Reached through the plug-in core by its id.
struct IAutoRefuseService : IUnknown {
    // The value of switch `dwNumber` (non-zero: on).
    virtual HRESULT STDMETHODCALLTYPE GetSetting(DWORD dwNumber, DWORD* pdwValue) = 0;
};
FOLIO_DECLARE_IID(IAutoRefuseService, "{946C6BC2-1CE1-4B92-B7A1-2C34C499706F}");

// Reached through the plug-in core by its id. Keys beginning "c_Registry_" persist per user;
// `dwFlags` is 0.
struct IRegistryService : IUnknown {
    // A negative result is a failed read and leaves the output as it was.
    virtual HRESULT STDMETHODCALLTYPE GetDWord(LPCWSTR pszKey, DWORD* pdwValue, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDWord(LPCWSTR pszKey, DWORD dwValue, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetString(LPCWSTR pszKey, BSTR* pbsValue, DWORD dwFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetString(LPCWSTR pszKey, LPCWSTR pszValue, DWORD dwFlags) = 0;
    // The one-time flag the conference tab pages read (TRUE until cleared).
    virtual HRESULT STDMETHODCALLTYPE GetOneTimeFlag(BOOL* pbFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOneTimeFlag(BOOL bFlag) = 0;
};
FOLIO_DECLARE_IID(IRegistryService, "{3BAEDA13-6343-4705-A226-C073CB9298AC}");

// One section of the user's settings store.
struct IJMSettingSection : IUnknown {
    // S_FALSE, with the output left as preset, for a key never written.
    virtual HRESULT STDMETHODCALLTYPE GetBool(LPCWSTR pszKey, BOOL* pbValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBool(LPCWSTR pszKey, BOOL bValue) = 0;
};
FOLIO_DECLARE_IID(IJMSettingSection, "{36E6FF02-0B47-460C-83F8-D7FE4628D3EE}");

// The user's settings store by sections; reached through the plug-in core by its id.
struct IJMSettingService : IUnknown {
    // The section of that name (made when new), with a reference; the two further values
    // are 0.
    virtual HRESULT STDMETHODCALLTYPE OpenSection(LPCWSTR pszName, DWORD dwReserved1, DWORD dwReserved2,
                                                  IJMSettingSection** ppSection) = 0;
};
FOLIO_DECLARE_IID(IJMSettingService, "{36E6FF01-0B47-460C-83F8-D7FE4628D3EE}");

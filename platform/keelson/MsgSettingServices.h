// Host services asked about messages and rights: the message settings and the value they are
// asked with, the own privileges, and the two discussion checks. Each is reached through the
// plug-in core by its id.
#pragma once

#include "com/Unknown.h"

struct IMsgSettingService : IUnknown {
    // The setting of item `dwItem` for `dwValue`; `*pdwAnswer` is preset by the caller.
    virtual HRESULT STDMETHODCALLTYPE QuerySetting(DWORD dwItem, DWORD dwValue, DWORD* pdwAnswer) = 0;
};
FOLIO_DECLARE_IID(IMsgSettingService, "{D627884D-0915-41A0-8A8A-152116C658F6}");

struct IMsgSettingValueService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetValue(DWORD* pdwValue) = 0;
};
FOLIO_DECLARE_IID(IMsgSettingValueService, "{ACA13BD6-2296-4339-8DB3-6859BDED81DF}");

struct IPrivilegeService : IUnknown {
    // Whether the account holds privilege bit(s) `dwPrivilege`.
    virtual HRESULT STDMETHODCALLTYPE HasPrivilege(DWORD dwUin, DWORD dwPrivilege, BOOL* pbHas) = 0;
};
FOLIO_DECLARE_IID(IPrivilegeService, "{957F6049-CB81-4F16-AD93-45E86A2F12BC}");

struct IDiscussCheckService : IUnknown {
    // `*pdwAnswer` 1: the discussion passes.
    virtual HRESULT STDMETHODCALLTYPE CheckDiscuss(DWORD dwDiscussUin, DWORD dwFlag, DWORD* pdwAnswer) = 0;
};
FOLIO_DECLARE_IID(IDiscussCheckService, "{6C9D20A0-EEF8-4188-9493-BBF670BE93AE}");

struct IDiscussCodeCheckService : IUnknown {
    // `*pdwAnswer` non-zero: the code (a discussion's attribute code) passes.
    virtual HRESULT STDMETHODCALLTYPE CheckCode(DWORD dwCode, DWORD* pdwAnswer) = 0;
};
FOLIO_DECLARE_IID(IDiscussCodeCheckService, "{D65EAF86-57F7-45DA-BF0F-69CA4C3F4788}");

// The host's interview notice service and session trace service, reached through the plug-in
// core by their ids.
#pragma once

#include "com/Unknown.h"

// The interview notice the notice service writes into an interview discussion. The record
// lives only for the call: its texts point into the caller's strings.
struct tagHrNoticeInfo {
    DWORD dwKind = 23;
    DWORD dwSubKind = 0xFFFFFFFF;  // the writer sets 3
    DWORD dwDiscUin = 0;
    DWORD dwSenderUin = 0;
    const wchar_t* pszNameCard = nullptr;
    const wchar_t* pszPrivacyStatement = nullptr;
    const wchar_t* pszSenderName = nullptr;
    const wchar_t* pszSenderName2 = nullptr;
    const wchar_t* pszSenderHeader = nullptr;
    DWORD dwReserved = 0;
    WORD wVersion = 9;
};

struct IHrNoticeService : IUnknown {
    // An operation the plug-in does not call; it keeps the next ones in their place.
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;
    // The notice for the interviewer (with the name card).
    virtual HRESULT STDMETHODCALLTYPE WriteInterviewerNotice(const tagHrNoticeInfo* pInfo) = 0;
    // The notice every member sees.
    virtual HRESULT STDMETHODCALLTYPE WriteNotice(const tagHrNoticeInfo* pInfo) = 0;
};
FOLIO_DECLARE_IID(IHrNoticeService, "{8C2B88EE-D033-4E3C-A302-2B3DC13C654E}");

struct ISessionTraceService : IUnknown {
    // Two operations the plug-in does not call.
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
    // A trace point of a session: its kind, two values, a flag and a text (may be null).
    virtual HRESULT STDMETHODCALLTYPE Trace(DWORD dwKind, DWORD dwValue, DWORD dwFlag, LPCWSTR pszText) = 0;
    // The end of a session's trace: a number and its log text (may be null).
    virtual HRESULT STDMETHODCALLTYPE TraceEnd(DWORD dwValue, LPCWSTR pszText) = 0;
};
FOLIO_DECLARE_IID(ISessionTraceService, "{73AB7D08-80FF-44DA-9D51-9C5B1E7196F8}");

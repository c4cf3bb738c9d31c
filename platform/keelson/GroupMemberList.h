// What a group's member list meets of the host: contact-information events and their filter,
// the group's statistics reports and the host's group-member menu.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "win/WinTypes.h"

// The contact-information listeners' extension point: a contact's data changed. The kinds are
// the host's (1 and 8 the contact's data, 9 its state, 2 its head picture).
struct IJMIMContactInfoEvtExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnContactInfoEvent(DWORD dwKind, DWORD dwUin) = 0;
};
FOLIO_DECLARE_IID(IJMIMContactInfoEvtExt, "{DB17A85C-23F4-462D-9E0D-5BC59C7608B6}");

// The service that makes the match data of a contact-information listener: the listener
// hears only the kinds given.
struct IJMContactEvtFilterService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateFilter(const DWORD* pdwKinds, DWORD dwCount, IJMData** ppFilter) = 0;
};
FOLIO_DECLARE_IID(IJMContactEvtFilterService, "{E10AED18-9B90-478C-B407-179F7BC59853}");

// The group's statistics report service.
struct IJMGroupReportService : IUnknown {
    // One count of the report for the group (by its code).
    virtual HRESULT STDMETHODCALLTYPE ReportGroupStat(DWORD dwReportId, DWORD dwGroupCode, DWORD dwValue) = 0;
};
FOLIO_DECLARE_IID(IJMGroupReportService, "{F3616620-194F-49A3-98DF-FC46DF55A88A}");

// The host's group-member menu (its id as class and interface id): the items a member's row
// offers, set up and then opened at a point.
struct IGroupMemMenuHelper : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSourceFrameType(INT nType) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPopupSource(INT nSource) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin) = 0;
    // The group the member is shown in.
    virtual HRESULT STDMETHODCALLTYPE SetKey(DWORD dwKey) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRemoveEnable(BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModifyCardInfoEnable(BOOL bEnable) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSheildEnable(BOOL bEnable) = 0;
    // The frame the menu belongs to.
    virtual HRESULT STDMETHODCALLTYPE SetFrame(IUnknown* pFrame) = 0;
    // The report ids the items send when chosen.
    virtual HRESULT STDMETHODCALLTYPE SetSendMsgReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetViewInfoReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAddFriendReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRemoveReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSheildReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetModifyCardReportId(LPCWSTR pszId) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetImpeachReportId(LPCWSTR pszId) = 0;
    // Opens the menu at the point (screen coordinates) over the owner (may be null).
    virtual HRESULT STDMETHODCALLTYPE TrackPopupMenu(HWND hOwner, LONG x, LONG y) = 0;
};
FOLIO_DECLARE_IID(IGroupMemMenuHelper, "{4B8D1E62-7C35-4A90-B2F7-19E6C0D3A584}");

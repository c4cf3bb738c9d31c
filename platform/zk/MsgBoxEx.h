// The host's extended message box: a modal box with a check box and its own button texts.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "zk/ZKElement.h"

// Created through the plug-in core with this id as class and interface id.
struct IJMMsgBoxEx : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwReserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetName(LPCWSTR pszName) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCheckText(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCheckBoxVisible(BOOL bVisible) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCheckBoxChecked(BOOL bChecked) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPromptText(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR pszTitle) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOkText(LPCWSTR pszText) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCancelText(LPCWSTR pszText) = 0;
    // Message-box style flags (0x40 information, 0x01 OK and Cancel, ...).
    virtual HRESULT STDMETHODCALLTYPE SetStyle(DWORD dwStyle) = 0;
    // Runs the box modally; the pressed button (IDOK 1, IDYES 6, ...) and a result bag with
    // "bCheckButtonRetVal".
    virtual HRESULT STDMETHODCALLTYPE DoModal(IZKElement* pParent, INT* pnButton, IJMData** ppResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};
FOLIO_DECLARE_IID(IJMMsgBoxEx, "{1265E0AE-3E9A-4DBD-B348-8C6D7D32895A}");

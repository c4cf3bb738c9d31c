// The framework's inline editor ("inlineedit" in layouts): a text shown as a label that turns
// into an edit box on a click and raises event 992 when the edit ends. Its children are its
// parts (the label and the edit box). Also the text look of a button's text, and the text
// element that shows a verify code.
#pragma once

#include "zk/ZKElement.h"

// The editor ended an edit; its text is the one typed.
constexpr DWORD ZKEvent_InlineEditEnd = 992;

struct IZKInlineEdit : IZKControl {
    // The text shown while the editor is empty.
    virtual HRESULT STDMETHODCALLTYPE SetCueText(LPCWSTR pszText) = 0;
    // The framework's edit mode (the profile's editor takes 2).
    virtual HRESULT STDMETHODCALLTYPE SetEditMode(INT nMode) = 0;
    // The most characters the edit takes.
    virtual HRESULT STDMETHODCALLTYPE SetTextLimit(INT nLimit) = 0;
    // The name of the button that opens the edit.
    virtual HRESULT STDMETHODCALLTYPE SetButtonName(LPCWSTR pszName) = 0;
    // The widest the editor grows, in layout units.
    virtual HRESULT STDMETHODCALLTYPE SetMaxWidth(LONG nWidth) = 0;
    // *pbEditing TRUE while the edit box is open.
    virtual HRESULT STDMETHODCALLTYPE IsEditing(BOOL* pbEditing) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEditing(BOOL bEditing) = 0;
    // Lays the editor out again (the flag is the framework's; 0 here).
    virtual HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) = 0;
    // The object that commits an open edit: activated with 1 it takes the typed text.
    virtual HRESULT STDMETHODCALLTYPE GetCommitObject(IUnknown** ppObject) = 0;
};
FOLIO_DECLARE_IID(IZKInlineEdit, "{FF62B817-6501-45C4-8B30-02187ECFA157}");

// The commit object of an inline editor.
struct IZKActivatable : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Activate(INT nHow) = 0;
};
FOLIO_DECLARE_IID(IZKActivatable, "{0E6B4C1D-93A2-4F57-8D0E-61C2B7A94E35}");

// How the text of a button (the framework's text interface is the button's) is drawn: its
// font (a font description, zk/ToolbarObjects.h) and its flags.
struct IZKTextLook : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetTextFont(IUnknown* pFont) = 0;
    // Turns the flags of the mask on or off (1: the text follows the skin's font).
    virtual HRESULT STDMETHODCALLTYPE SetTextFlag(DWORD dwMask, BOOL bOn) = 0;
};
FOLIO_DECLARE_IID(IZKTextLook, "{3A8C02E5-7F61-4B9D-A4C3-E58D1F2B6079}");
constexpr DWORD ZKTextFlag_SkinFont = 1;

// A static text whose text the user can select and copy (a verify code).
struct IZKSelectableText : StaticElement {};
FOLIO_DECLARE_IID(IZKSelectableText, "{8234D6B8-048A-4882-94DE-E01951746D6E}");

// The text parts of a simulated element: the inline editor's operations, the text look of
// buttons. A part answers with the element's identity.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "zk/InlineEditSim.h"
#include "zk/ZKInlineEdit.h"

namespace zk {

// Owned and deleted by its element through this type, never used as a base.
class CZKSimTextParts final : public IZKInlineEdit, public IZKTextLook, public IZKActivatable {
public:
    // pOuter: the element (not held); what it is decides the interfaces it answers.
    CZKSimTextParts(IZKElement* pOuter, bool bInline, bool bButton);

    // The part's interface of that id, or null (not AddRef'd).
    IUnknown* Find(REFIID riid);
    // The live state, not a copy; the reference is good only as long as the part.
    sim::TextPartsState& State() { return m_state; }

    // COM requires one IUnknown per object, so every query goes to the element. A part that
    // answered by itself would look like a second object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return m_pOuter->QueryInterface(riid, ppv);
    }
    // The part has no count of its own: a reference to any of its interfaces keeps the whole
    // element alive.
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOuter->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOuter->Release(); }

    // IDispatch and the element's operations: the element's own.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* p) override { return m_pOuter->GetTypeInfoCount(p); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT a, LCID b, ITypeInfo** c) override { return m_pOuter->GetTypeInfo(a, b, c); }
    // Name lookup and Invoke must reach the same object, since a DISPID has meaning only for the
    // object that gave it out.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID a, LPWSTR* b, UINT c, LCID d, DISPID* e) override {
        return m_pOuter->GetIDsOfNames(a, b, c, d, e);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID a, REFIID b, LCID c, WORD d, DISPPARAMS* e, VARIANT* f, EXCEPINFO* g,
                                     UINT* h) override {
        return m_pOuter->Invoke(a, b, c, d, e, f, g, h);
    }
// Defines one override that passes its arguments on to the element. Params and Args come in their
// own parentheses so that commas inside them do not split the macro's arguments: GetChild with
// (DWORD i, IZKElement** p) and (i, p) becomes a method whose body is return m_pOuter->GetChild(i,
// p).
#define FOLIO_ZK_PART_FWD(Name, Params, Args) \
    HRESULT STDMETHODCALLTYPE Name Params override { return m_pOuter->Name Args; }
    // Each entry must match its interface's signature exactly, or override stops the build. A new
    // pure method in the element interface needs an entry here too, or the class becomes abstract.
    FOLIO_ZK_PART_FWD(GetName, (BSTR * p), (p))
    FOLIO_ZK_PART_FWD(SetName, (LPCWSTR p), (p))
    FOLIO_ZK_PART_FWD(GetType, (BSTR * p), (p))
    FOLIO_ZK_PART_FWD(GetParent, (IZKElement * *p), (p))
    FOLIO_ZK_PART_FWD(GetOwner, (IZKElement * *p), (p))
    FOLIO_ZK_PART_FWD(AddChild, (IZKElement * p, INT n), (p, n))
    FOLIO_ZK_PART_FWD(RemoveChild, (IZKElement * p), (p))
    FOLIO_ZK_PART_FWD(GetChildCount, (DWORD * p), (p))
    FOLIO_ZK_PART_FWD(GetChild, (DWORD i, IZKElement** p), (i, p))
    FOLIO_ZK_PART_FWD(GetElementByName, (LPCWSTR n, IZKElement** p), (n, p))
    FOLIO_ZK_PART_FWD(SetHidden, (BOOL b), (b))
    FOLIO_ZK_PART_FWD(IsHidden, (BOOL * p), (p))
    FOLIO_ZK_PART_FWD(IsVisible, (BOOL * p), (p))
    FOLIO_ZK_PART_FWD(SetEnabled, (BOOL b), (b))
    FOLIO_ZK_PART_FWD(IsEnabled, (BOOL * p), (p))
    FOLIO_ZK_PART_FWD(SetText, (LPCWSTR p), (p))
    FOLIO_ZK_PART_FWD(GetText, (BSTR * p), (p))
    FOLIO_ZK_PART_FWD(SetTooltip, (LPCWSTR p), (p))
    FOLIO_ZK_PART_FWD(GetTooltip, (BSTR * p), (p))
    FOLIO_ZK_PART_FWD(SetFace, (INT n), (n))
    FOLIO_ZK_PART_FWD(GetFace, (INT * p), (p))
    FOLIO_ZK_PART_FWD(SetStyle, (DWORD d), (d))
    FOLIO_ZK_PART_FWD(GetStyle, (DWORD * p), (p))
    FOLIO_ZK_PART_FWD(SetMargins, (const RECT* p), (p))
    FOLIO_ZK_PART_FWD(GetMargins, (RECT * p), (p))
    FOLIO_ZK_PART_FWD(SetSize, (LONG x, LONG y), (x, y))
    FOLIO_ZK_PART_FWD(GetSize, (SIZE * p), (p))
    FOLIO_ZK_PART_FWD(SetRect, (const RECT* p), (p))
    FOLIO_ZK_PART_FWD(GetRect, (RECT * p), (p))
    FOLIO_ZK_PART_FWD(GetPropertyBag, (IJMData * *p), (p))
    FOLIO_ZK_PART_FWD(SetPropertyBag, (IJMData * p), (p))
    FOLIO_ZK_PART_FWD(Destroy, (), ())
    FOLIO_ZK_PART_FWD(IsDestroyed, (BOOL * p), (p))
    FOLIO_ZK_PART_FWD(AddDestroyListener, (IZKElementDestroyListener * p), (p))
    FOLIO_ZK_PART_FWD(RemoveDestroyListener, (IZKElementDestroyListener * p), (p))
#undef FOLIO_ZK_PART_FWD
    HRESULT STDMETHODCALLTYPE GetOwnerWin(IZKWin** pp) override;

    // IZKInlineEdit
    HRESULT STDMETHODCALLTYPE SetCueText(LPCWSTR pszText) override;
    HRESULT STDMETHODCALLTYPE SetEditMode(INT nMode) override;
    // The limit is only recorded; SetText goes straight to the element and is not cut to it.
    HRESULT STDMETHODCALLTYPE SetTextLimit(INT nLimit) override;
    HRESULT STDMETHODCALLTYPE SetButtonName(LPCWSTR pszName) override;
    // Recorded only, without any effect on the element's size.
    HRESULT STDMETHODCALLTYPE SetMaxWidth(LONG nWidth) override;
    HRESULT STDMETHODCALLTYPE IsEditing(BOOL* pbEditing) override;
    HRESULT STDMETHODCALLTYPE SetEditing(BOOL bEditing) override;
    // Changes no state; the flag is seen only in the call log.
    HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE GetCommitObject(IUnknown** ppObject) override;
    // IZKTextLook
    HRESULT STDMETHODCALLTYPE SetTextFont(IUnknown* pFont) override;
    // Sets or clears the bits of dwMask and leaves the others as they were.
    HRESULT STDMETHODCALLTYPE SetTextFlag(DWORD dwMask, BOOL bOn) override;
    // IZKActivatable: the inline editor's commit object
    HRESULT STDMETHODCALLTYPE Activate(INT nHow) override;

private:
    // A counted pointer would form a cycle: the element owns the part, so its count could never
    // reach zero.
    IZKElement* m_pOuter;
    // Both flags are set once by the constructor, so Find gives the same answers for the part's
    // whole life, as COM expects of QueryInterface.
    bool m_bInline;
    bool m_bButton;
    // Written by the setters in call order and read through State.
    sim::TextPartsState m_state;
};

}  // namespace zk

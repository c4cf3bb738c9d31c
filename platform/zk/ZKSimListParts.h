// The row operations of a simulated member list (zk/MemberListRows.h). The part answers with
// the element's identity.
#pragma once

#include <string>
#include <vector>

#include "zk/MemberListRows.h"

namespace zk {

// Owned and deleted by its element through this type, never used as a base.
class CZKSimListParts final : public IZKMemberListRows {
public:
    explicit CZKSimListParts(IZKElement* pOuter) : m_pOuter(pOuter) {}

    IUnknown* Find(REFIID riid) {
        return riid == com::IidOf<IZKMemberListRows>() ? static_cast<IZKMemberListRows*>(this) : nullptr;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return m_pOuter->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOuter->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOuter->Release(); }

    HRESULT STDMETHODCALLTYPE Refresh(BOOL bFull) override;
    HRESULT STDMETHODCALLTYPE UpdateNode(DWORD dwUin, DWORD, DWORD, DWORD, DWORD) override;
    HRESULT STDMETHODCALLTYPE UpdatePartial(DWORD dwUin, DWORD, DWORD, DWORD, DWORD) override;
    HRESULT STDMETHODCALLTYPE FindNode(DWORD dwUin, DWORD, DWORD, DWORD, DWORD, BOOL* pbFound) override;
    HRESULT STDMETHODCALLTYPE ResetSort() override;
    HRESULT STDMETHODCALLTYPE ClearCache() override;
    HRESULT STDMETHODCALLTYPE BeginUpdate() override;
    HRESULT STDMETHODCALLTYPE EndUpdate() override;

    std::vector<DWORD> m_nodes;
    std::vector<std::string> m_calls;

private:
    bool Holds(DWORD dwUin) const;
    void Note(std::string call);
    IZKElement* m_pOuter;
};

}  // namespace zk

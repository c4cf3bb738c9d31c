// The two switches of a simulated element (IZKElementFlags). A base of CZKSimElement.
#pragma once

#include "zk/ZKElementFlags.h"

namespace zk {

class CZKSimElementFlags : public IZKElementFlags {
public:
    HRESULT STDMETHODCALLTYPE SetFlag(DWORD dwFlag) override {
        m_dwFlag = dwFlag;
        m_bFlagSet = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlag(DWORD* pdwFlag) override {
        if (pdwFlag == nullptr) return E_POINTER;
        *pdwFlag = m_dwFlag;
        return m_bFlagSet ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) override {
        m_bInput = bInput != FALSE ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetInputFlag(BOOL* pbInput) override {
        if (pbInput == nullptr) return E_POINTER;
        *pbInput = m_bInput;
        return S_OK;
    }

protected:
    CZKSimElementFlags() = default;
    ~CZKSimElementFlags() = default;

private:
    DWORD m_dwFlag = 0;
    bool m_bFlagSet = false;
    BOOL m_bInput = FALSE;
};

}  // namespace zk

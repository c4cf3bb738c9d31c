// CCFFolioLogicBase: the base of the share sessions the document share manager owns (a
// document or a presentation). A plain reference-counted class, not a COM object: the manager
// makes one with new and holds it in a CJMComPtr. The session reaches its owner only through
// the ICFFolioSink it is given, and keeps the progress codes that go into the usage report.
#pragma once

#include <vector>

#include "ICFFolioSink.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "win/WinTypes.h"

class CCFFolioLogicBase {
public:
    CCFFolioLogicBase() = default;
    CCFFolioLogicBase(const CCFFolioLogicBase&) = delete;
    CCFFolioLogicBase& operator=(const CCFFolioLogicBase&) = delete;

    // The virtual operations keep this order; the owner calls all but the two reserved ones.
    virtual ~CCFFolioLogicBase() = default;
    virtual HRESULT PrepareShare() { return S_OK; }
    virtual HRESULT OnShareRightResult(BOOL /*bGranted*/) { return S_OK; }
    virtual HRESULT Reserved0() { return S_OK; }
    virtual HRESULT Reserved1(DWORD /*dwArg*/) { return S_OK; }
    virtual HRESULT SetSink(ICFFolioSink* pSink) {
        if (m_spSink.p() != pSink) m_spSink = pSink;
        return S_OK;
    }
    virtual HRESULT OnLogicEvent(LONG /*nEvent*/, IJMData* /*pData*/) { return S_OK; }
    virtual HRESULT SetDetached(BOOL bDetached) {
        m_bDetached = bDetached;
        return S_OK;
    }
    // The path is the caller's copy: the session may call its owner back meanwhile.
    virtual HRESULT StartAfterShareRightOK(CJMStringW strPath) = 0;
    virtual HRESULT StopShare(BOOL bNotify) = 0;
    // The last frame sent, handed to the session that follows when the owner switches files.
    virtual HRESULT GetLastFrame(std::vector<BYTE>* pBuffer, SIZE* pSize) = 0;
    // pSize may be null: the buffer alone is taken then.
    virtual HRESULT SetLastFrame(const std::vector<BYTE>* pBuffer, const SIZE* pSize) = 0;

    ULONG AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_nRef)); }
    ULONG Release() {
        const LONG n = InterlockedDecrement(&m_nRef);
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

    // The usage report's progress code, the document engine's failure stage and its error;
    // each is set back to 0 when bReset is TRUE.
    DWORD GetLogicNode(BOOL bReset) { return Read(m_dwLogicNode, bReset); }
    DWORD GetComNode(BOOL bReset) { return Read(m_dwComNode, bReset); }
    DWORD GetComError(BOOL bReset) { return Read(m_dwComError, bReset); }

protected:
    CJMComPtr<ICFFolioSink> m_spSink;
    BOOL m_bDetached = FALSE;
    LONG volatile m_nRef = 0;
    DWORD m_dwLogicNode = 0;
    DWORD m_dwComNode = 0;
    DWORD m_dwComError = 0;

private:
    static DWORD Read(DWORD& dwField, BOOL bReset) {
        const DWORD dw = dwField;
        if (bReset) dwField = 0;
        return dw;
    }
};

/*
 * Fills the new buffer while a local smart pointer still owns it, so a failed fill releases it and
 * the caller keeps null.
 */
#include "signalling/ConfBuffer.h"

#include "com/ComPtr.h"
#include "hearth/DataUtil.h"

BOOL CreateJMBuffer(IJMBuffer** ppBuffer, const BYTE* pData, DWORD dwSize) {
    if (ppBuffer == nullptr) return FALSE;
    *ppBuffer = nullptr;
    CJMComPtr<IJMBuffer> spBuffer;
    if (!Util::Data::CreateJMBuffer(&spBuffer) || !spBuffer) return FALSE;
    if (pData != nullptr && dwSize != 0 && FAILED(spBuffer->SetData(pData, dwSize))) return FALSE;
    *ppBuffer = spBuffer.Detach();
    return TRUE;
}

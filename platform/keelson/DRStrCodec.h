// The host's data-report text codec base: a record's fields, listed by the derived codec,
// as one line of text.
#pragma once

#include <atomic>
#include <string>

#include "com/Export.h"
#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IDRStrCodec : IUnknown {
    // The values of the listed fields of `pData`, in list order, each as decimal or as its
    // text, separated by "|"; a field the bag lacks gives an empty part.
    virtual HRESULT STDMETHODCALLTYPE DRCodecStr(IJMData* pData, BSTR* pbsText) = 0;
};
FOLIO_DECLARE_IID(IDRStrCodec, "{9E2C47B3-61D8-4A0F-B5E2-7C13A8F0D624}");

class FOLIO_EXPORT CDRStrCodecBase : public IDRStrCodec {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DRCodecStr(IJMData* pData, BSTR* pbsText) override;

    virtual ~CDRStrCodecBase();
    CDRStrCodecBase(const CDRStrCodecBase&) = delete;
    CDRStrCodecBase& operator=(const CDRStrCodecBase&) = delete;

protected:
    // The count starts at 0: the creator's first smart pointer holds the first reference.
    CDRStrCodecBase();

    // The text's field list: one CodeDRStrField per field; may list nothing.
    virtual HRESULT CodeDRStrFieldList() = 0;
    // Outside DRCodecStr this does nothing and returns E_UNEXPECTED.
    HRESULT CodeDRStrField(LPCSTR pszName);

private:
    std::atomic<ULONG> m_cRef{0};
    IJMData* m_pData = nullptr;  // while DRCodecStr runs
    std::wstring m_text;
    bool m_bFirst = true;
};

// CCFPptThumbnail: one slide of a shared presentation as a thumbnail, built from
// "CFPptShareViewCtrl.xml|CFPpthumbnail": the picture folder + "<index>.JPG" fitted into the
// panel beside the slide's number. A click selects it (66538 on itself); clicking a selected
// thumbnail leaves it selected. A layout names it by class id. UI thread only.
#pragma once

#include "JMPptViewCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "hearth/JMString.h"

class CCFPptThumbnail : public TZKCustomControl<CCFPptThumbnail, ICFPptThumbnail> {
public:
    static constexpr LPCWSTR kClassName = L"CFPptThumbnail";
    static constexpr const CLSID& kClassId = CLSID_CFPptThumbnail;

    ~CCFPptThumbnail();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFPptThumbnail>(riid, ppv); }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE SetFolder(BSTR bsFolder) override;
    HRESULT STDMETHODCALLTYPE GetIndex(INT* pnIndex) override;
    HRESULT STDMETHODCALLTYPE SetIndex(INT nIndex) override;
    HRESULT STDMETHODCALLTYPE GetSelected(BOOL* pbSelected) override;
    HRESULT STDMETHODCALLTYPE SetSelected(BOOL bSelected) override;

    HRESULT OnThumbnailClick(IJMData* pParam);

private:
    HRESULT UpdateThumbnail();
    // The picture's size fitted into the panel (and the panel, picture and thumbnail sized to it).
    SIZE FitThumbnail(SIZE picture);

    BOOL m_bSelected = FALSE;
    INT m_nIndex = 0;
    CJMStringW m_strFolder;
    CJMComPtr<IZKElement> m_spThumbnail;
    CJMComPtr<IZKElement> m_spIndexStatic;
    CZKEventListenerHelper<CCFPptThumbnail> m_listenerHelper{this};
};

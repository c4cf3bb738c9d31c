// CCFDocViewCtrl: the shared document as its sharer sees it in the conference window, built
// from "CFViewCtrl.xml|CFFolioViewCtrl": the host's web browser renders the document inside
// "DocFrame" under the annotation surface and the toolbar panel. The browser is kept on the
// document and its own files (DocAddressGuard.h); the compact forms show a frozen picture of
// it; "DocFrame"'s margins keep the printed area 16-aligned in width and even in height. UI
// thread only.
#pragma once

#include "CFDocViewCtrl.h"
#include "TCFVideoCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "hearth/JMString.h"

class CCFDocViewCtrl : public TCFVideoCtrl<TZKCustomControl<CCFDocViewCtrl, ICFDocViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"CCFDocViewCtrl";
    static constexpr const CLSID& kClassId = CLSID_CFDocViewCtrl;

    ~CCFDocViewCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFDocViewCtrl, com::Via<ICFVideoCtrl, ICFDocViewCtrl>>(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFVideoCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE SetViewMode(INT nMode) override;
    // ICFDocViewCtrl
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT nMode) override;
    HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD dwUin, INT nChatType) override;
    HRESULT STDMETHODCALLTYPE GetViewMode(INT* pnMode) override;
    HRESULT STDMETHODCALLTYPE SetViewState(INT nState) override;
    HRESULT STDMETHODCALLTYPE SetDocWindow(HWND hWnd) override;
    HRESULT STDMETHODCALLTYPE LoadDocWithWebKit(BSTR bsPath, IDocViewSink* pSink) override;
    HRESULT STDMETHODCALLTYPE RefreshBrowser() override;
    HRESULT STDMETHODCALLTYPE DestroyBrowserCtrl() override;
    HRESULT STDMETHODCALLTYPE AdjustDocFrame() override;
    HRESULT STDMETHODCALLTYPE AlignDocFrame() override;
    HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback, BOOL bForce) override;
    HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) override;

    // What Create read, for the owner's checks and the tests.
    ULONGLONG ChatUin() const { return m_u64ChatUin; }
    DWORD ChatType() const { return m_dwChatType; }
    const CJMStringW& DocumentAddress() const { return m_strDocAddress; }

    HRESULT OnDocumentComplete(IJMData* pParam);
    HRESULT OnBeforeNavigate(IJMData* pParam);
    HRESULT OnBrowserEvent(IJMData* pParam);
    HRESULT OnSurfaceMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnOwnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnQuietMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);

private:
    void ReleaseBrowser();
    void ApplyViewMode();
    void OnClick();
    // Whether the annotation surface keeps the pointer's input for itself.
    bool SurfaceTakesInput() const;
    CJMComPtr<IZKElement> DocFrame() const { return GetElementFromChild(L"DocFrame"); }

    ULONGLONG m_u64ChatUin = 0;
    DWORD m_dwChatType = static_cast<DWORD>(-1);
    INT m_nViewState = 0;
    INT m_nViewMode = kVideoViewFull;
    HWND m_hDocWindow = nullptr;
    CZKEventListenerHelper<CCFDocViewCtrl> m_listenerHelper{this};
    CJMComPtr<IDocViewSink> m_spLoadSink;
    CJMComPtr<IJMWebBrowserCtrl> m_spBrowser;
    CJMComPtr<IZKElement> m_spToolbarPanel;
    CZKMessageListenerHelper<CCFDocViewCtrl> m_buttonListener{this};
    CZKMessageListenerHelper<CCFDocViewCtrl> m_messageListener{this};
    CJMComPtr<IZKElement> m_spAnnotation;
    BOOL m_bLoaded = FALSE;
    CJMStringW m_strDocAddress;
};

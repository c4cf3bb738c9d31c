// CConfGuideWin: the guide window, built from "Conference\\CFGuideWin.xml|GuideWin". It only
// watches its "joinconf" button: a click hands the typed "verifyCode" to the owner as event 1
// of the window. The owner fills its list and search containers.
#pragma once

#include "IConfGuideWin.h"
#include "base/ZKEventListenerHelper.h"
#include "com/ComObject.h"
#include "zk/ZKElementForward.h"

class CConfGuideWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<CConfGuideWin, IConfGuideWin> {
public:
    static constexpr LPCWSTR kClassName = L"ConfGuideWin";

    ~CConfGuideWin();

    IZKElement* ForwardTarget() const { return m_spWin.p(); }
    IUnknown* GetUnknown() { return static_cast<IConfGuideWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE GetListContainer(IZKElement** ppOut) override;
    HRESULT STDMETHODCALLTYPE GetSearchContainers(IZKElement** ppSearch, IZKElement** ppResult) override;

private:
    HRESULT OnJoinClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);

    CJMComPtr<IZKElement> m_spWin;
    CJMComPtr<IZKElement> m_pVerifyCode;
    CZKEventListenerHelper<CConfGuideWin> m_listenerHelper{this};
};

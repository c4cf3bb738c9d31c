// CConfGroupDymicTabLogic: the group toolbar's dynamic tab. Builds the tab's frame of start
// buttons into the parent the host gives, per group, and turns a click into the start of the
// matching group conference. Created by the group entry on the toolbar's first event; UI
// thread only.
#pragma once

#include <map>

#include "IConfGroupDymicTabLogic.h"
#include "base/ZKEventListenerHelper.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMCore.h"
#include "zk/ZKElement.h"

FOLIO_DEFINE_GUID(CLSID_ConfGroupDymicTabLogic, "{254CA1F9-A93F-420F-920D-6CC3D105374A}");

class CConfGroupDymicTabLogic : public com::CComObjectRootEx,
                                public com::IDispatchImpl<IJMExtensionProvider>,
                                public IConfGroupDymicTabLogic,
                                public com::IProvideClassInfoImpl<> {
public:
    CConfGroupDymicTabLogic() = default;
    ~CConfGroupDymicTabLogic();
    CConfGroupDymicTabLogic(const CConfGroupDymicTabLogic&) = delete;
    CConfGroupDymicTabLogic& operator=(const CConfGroupDymicTabLogic&) = delete;

    FOLIO_COM_MAP(CConfGroupDymicTabLogic, IJMExtensionProvider, IJMComponent, com::Via<IDispatch, IJMComponent>,
                  IConfGroupDymicTabLogic, IProvideClassInfo)

    // IJMComponent: stopping drops every click listener.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
    // IJMExtensionProvider: the tab answers no point.
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return E_FAIL; }

    // IConfGroupDymicTabLogic
    HRESULT STDMETHODCALLTYPE QueryLocalMode(IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE CreateTabFrame(DWORD dwGroupUin, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE Reserved(DWORD_PTR, DWORD_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DestroyTabFrame(DWORD dwGroupUin, DWORD_PTR dwValue) override;

    // How many groups have a tab, for the tests.
    std::size_t TabCount() const { return m_mapTabs.size(); }

private:
    struct TabFrames {
        CJMComPtr<IZKFrame> spParent;
        CJMComPtr<IZKFrame> spTab;
    };

    void BindButtons(DWORD dwGroupUin, IZKFrame* pTab);
    void UnbindButtons(IZKFrame* pTab);
    HRESULT OnButtonClick(DWORD dwEventId, IZKElement* pButton, IJMData* pParam);
    static void NotifyGroupApp(DWORD dwGroupUin, DWORD dwStartType);

    CZKEventListenerHelper<CConfGroupDymicTabLogic> m_listenerHelper{this};
    std::map<DWORD, TabFrames> m_mapTabs;
};

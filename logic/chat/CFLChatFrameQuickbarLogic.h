// CCFLChatFrameQuickbarLogic: puts the face, picture and screen-capture buttons into the
// quick bar of the conference chat box. It offers one element extension per button at an
// extension point of its own and hands the point's id to the chat control, which builds its
// quick bar from what is registered there; each object has its own point, so two panels never
// see each other's buttons.
#pragma once

#include "ConfLogic.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "logic/base/ConfBaseLogic.h"

class CCFLChatFrameQuickbarLogic : public com::CComObjectRootEx,
                                   public TConfBaseLogic<IConfQuickbarLogic>,
                                   public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLChatFrameQuickbarLogic, IConfQuickbarLogic, com::Via<IConfBaseLogic, IConfQuickbarLogic>,
                  com::Via<IDispatch, IConfQuickbarLogic>, IProvideClassInfo)

    CCFLChatFrameQuickbarLogic();
    ~CCFLChatFrameQuickbarLogic();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    const GUID& ExtPointId() const { return m_guidExtPointId; }
    BOOL IsInstalled() const { return m_bInstalled; }

private:
    HRESULT InstallQuickbar(IJMData* pData);
    BOOL RegisterElementExts();
    void UninstallQuickbar();

    HRESULT GetProperties(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IJMData** ppProps);
    HRESULT GetFaceBtnControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent,
                              IZKControl** ppControl);
    HRESULT GetPictureBtnControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent,
                                 IZKControl** ppControl);
    HRESULT GetScrCapBtnControl(REFGUID guidItem, BSTR bsTarget, IJMData* pQuery, IZKElement* pParent,
                                IZKControl** ppControl);
    HRESULT CreateButton(REFCLSID clsidButton, REFGUID guidOwnItem, REFGUID guidItem, IJMData* pQuery,
                         IZKElement* pParent, IZKControl** ppControl);

    BOOL m_bInstalled = FALSE;
    GUID m_guidExtPointId = GUID_NULL;
    GUID m_guidFaceBtn = GUID_NULL;
    GUID m_guidScrCapBtn = GUID_NULL;
    GUID m_guidPictureBtn = GUID_NULL;
    CZKElementExtPtr<CCFLChatFrameQuickbarLogic> m_spFaceExt{this};
    CZKElementExtPtr<CCFLChatFrameQuickbarLogic> m_spScrCapExt{this};
    CZKElementExtPtr<CCFLChatFrameQuickbarLogic> m_spPictureExt{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLChatFrameQuickbarLogic, "{C87E505C-BA6A-4C7A-9CA7-05E47F219907}");

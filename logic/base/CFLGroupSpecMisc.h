// CCFLGroupSpecMisc: the do-nothing logic of the discussion and group relations. It answers
// every event and query with 0 and raises nothing (RaiseEvent refuses an object answering
// IConfBizSpecialLogic).
#pragma once

#include "ConfLogic.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"

class CCFLGroupSpecMisc : public com::CComObjectRootEx,
                          public TConfBaseLogic<IConfBizSpecialLogic>,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLGroupSpecMisc, IConfBizSpecialLogic, com::Via<IConfBaseLogic, IConfBizSpecialLogic>,
                  com::Via<IDispatch, IConfBizSpecialLogic>, IProvideClassInfo)

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) override;
};


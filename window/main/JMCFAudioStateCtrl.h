// CJMCFAudioStateCtrl: the header of a conference held in audio, built from
// "CFAudioStateCtrl.xml|CFAudioStateCtrl"; it hands its four parts to whoever fills them.
#pragma once

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"

class CJMCFAudioStateCtrl : public TZKCustomControl<CJMCFAudioStateCtrl, IJMCFAudioStateCtrl> {
public:
    static constexpr const CLSID& kClassId = CLSID_JMCFAudioStateCtrl;
    static constexpr LPCWSTR kClassName = L"CFAudioStateCtrl";

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFAudioStateCtrl>(riid, ppv); }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetAudioStateElement(INT nIndex, IZKFrame** ppElement) override;
};

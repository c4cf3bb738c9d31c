// The session-event extension point: the plug-in tells every listener when a conference
// session starts or closes and lets them veto a start; a listener also answers whether a
// group session runs.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

namespace SessionExtEvt {

// The events of OnSessionEvt.
enum ESessionExtEvt : INT {
    SEE_SessionStart = 1,          // bag: "dwUin", "nType"
    SEE_SessionClose = 2,          // bag: the close bag of the session
    SEE_SessionStartPreCheck = 3,  // bag: "dwUin", "nType", "bAudio"; a listener vetoes with "bContinue" FALSE
};

// The session an event bag names: TRUE when it names one ("dwUin" not 0) of the given type.
inline BOOL ReadSessionOfType(IJMData* pEvtInfo, DWORD dwSessionType, DWORD& dwUin) {
    dwUin = 0;
    if (pEvtInfo == nullptr) return FALSE;
    INT nType = 0;
    pEvtInfo->GetDWord("dwUin", &dwUin);
    pEvtInfo->GetInt("nType", &nType);
    return dwUin != 0 && nType == static_cast<INT>(dwSessionType) ? TRUE : FALSE;
}

}  // namespace SessionExtEvt

struct IAVGSessionExtEvt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnSessionEvt(INT nEvt, IJMData* pEvtInfo) = 0;
    // Writes TRUE into *pbRunning when some group session runs (nothing for a null pointer).
    virtual HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL* pbRunning) = 0;
};
FOLIO_DECLARE_IID(IAVGSessionExtEvt, "{9A275DA9-52D4-4686-A345-E9C9F61CDE96}");

// CCFLActiveSpeaker: during a group or discussion conference a small window near the top
// right corner of the work area names who is speaking. The window comes with the session's
// start, its text follows the engine's member events, and it goes at the end of the session,
// at the fall back to state 0, when every member has left or when the user closes it.
#pragma once

#include <map>
#include <vector>

#include "ConfLogic.h"
#include "base/ZKEventListenerHelper.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "hearth/JMString.h"
#include "logic/base/ConfBaseLogic.h"
#include "zk/ZKElement.h"

class CCFLActiveSpeaker : public com::CComObjectRootEx,
                          public TConfBaseLogic<IConfActiveSpeakerLogic>,
                          public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLActiveSpeaker, IConfActiveSpeakerLogic, com::Via<IConfBaseLogic, IConfActiveSpeakerLogic>,
                  com::Via<IDispatch, IConfActiveSpeakerLogic>, IProvideClassInfo)

    // The longest name shown whole, in characters (code points).
    static constexpr std::size_t kMaxNameLength = 9;
    // The window's distance from the work area's right edge and top.
    static constexpr LONG kRightMargin = 14;
    static constexpr LONG kTopMargin = 20;

    CCFLActiveSpeaker();
    ~CCFLActiveSpeaker();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // The name as the window shows it: cut to kMaxNameLength characters followed by the
    // ellipsis text when it is longer.
    static CJMStringW ShortName(const CJMStringW& strName, const CJMStringW& strEllipsis);

private:
    HRESULT HandleEvt_OnSessionStateChange(IJMData* pData);
    HRESULT HandleEvt_OnSessionStarted();
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnUserUpdate(IJMData* pData);
    HRESULT OnClickCloseButton(IJMData* pParam);

    void GetActiveSpeakers(std::vector<ULONGLONG>& speakers) const;
    void UpdateSpeakerText();
    void PlaceWindow();
    HRESULT DestroyWnd();

    CJMComPtr<TopWindow> m_pWnd;
    CJMComPtr<StaticElement> m_pSpeakerText;
    CZKEventListenerHelper<CCFLActiveSpeaker> m_listenerHelper{this};
    std::map<ULONGLONG, CJMStringW> m_mapNames;
};

FOLIO_DEFINE_GUID(CLSID_CFLActiveSpeaker, "{34A07F0D-2C16-4761-A0BF-CCEB4F871879}");

// CCFLState: the session's own audio/video state and the two video rights of the conference.
// The camera asks the main-video right and the share logics the share right with event 25;
// releases come as event 27. The state logic asks the engine and answers with events 26 and 28,
// at once or when the share room answers through its sink. The own state changes through the
// engine room's ChangeAVState; every change raises event 34.
#pragma once

#include <set>

#include "ConfLogic.h"
#include "base/adapters/AVGChangeAVStateCallback.h"
#include "base/adapters/AVGShareRoomSink.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "TConfBaseLogic.h"

class CCFLState : public com::CComObjectRootEx,
                  public TConfBaseLogic<IConfStateLogic>,
                  public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLState, IConfStateLogic, com::Via<IConfBaseLogic, IConfStateLogic>,
                  com::Via<IDispatch, IConfStateLogic>, IProvideClassInfo)

    // The own audio/video state.
    enum EAVState : INT { kAVStateNone = 0, kAVStateChanging = 1, kAVStateAudio = 2, kAVStateEngine3 = 3 };
    // The main-video right.
    enum EMainVideo : INT { kMainVideoNone = 0, kMainVideoAsked = 1, kMainVideoHeld = 2 };

    CCFLState();
    ~CCFLState();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) override;
    HRESULT STDMETHODCALLTYPE EnterAudioState() override;
    HRESULT STDMETHODCALLTYPE CheckArg(void* pArg) override;
    HRESULT STDMETHODCALLTYPE ChangeAVState(LONG nTargetState) override;

    // Asks the engine for a change of the own main-video state (3 ask the right, 1 give it
    // back); E_FAIL without an engine logic.
    HRESULT ChangeMainState(DWORD dwChangeType);

    // The share room's answers (through the sink adapter).
    HRESULT OnRoomChangeMyState(BYTE cChangeType, LONG nResultType);
    HRESULT OnRoomGetShareRight(LONG nResult);
    HRESULT OnRoomReleaseShareRight(LONG nResult);

    // A test aid: the own accounts whose share type reaches the engine as it was asked (share
    // type 4 is otherwise sent as 3). Empty unless a test sets it; process-wide.
    static void SetShareTypeTestAccounts(std::set<DWORD> accounts);

    INT AVState() const { return m_eAVState; }
    INT MainVideoType() const { return m_nMainVideoType; }
    DWORD SubVideoType() const { return m_dwSubVideoType; }

private:
    HRESULT HandleEvt_OnSessionEnded();
    HRESULT HandleEvt_OnRoomConnStateChanged(IJMData* pData);
    HRESULT HandleEvt_GetVideoRight(IJMData* pData);
    HRESULT HandleEvt_ReleaseVideoRight(IJMData* pData);
    HRESULT HandleEvt_OnUserJoinQuit(IJMData* pData);
    HRESULT OnChangeAVStateResult(LONG nResult, const tagAVGChangeStateErrInfo* pErr, LONG ChangeReq, LONG ChangeRes,
                                  LONG AVStateType);

    HRESULT AskAVState(LONG nChangeType);
    DWORD EngineShareType(DWORD dwShareType) const;
    // Raises 26 or 28 with {ul64Arg0 video type, ul64Arg1 result, ul64Arg2 type}.
    void RaiseRightResult(LONG nEvent, ULONGLONG u64VideoType, ULONGLONG u64Result, ULONGLONG u64Type);
    CJMStringW StateText() const;

    INT m_eAVState = kAVStateNone;
    CAVGChangeAVStateCallbackPtr<CCFLState> m_spChangeCallback{this};
    INT m_nMainVideoType = kMainVideoNone;
    DWORD m_dwSubVideoType = 0;
    CShareRoomSinkPtr<CCFLState> m_spShareRoomSink{this};
};

FOLIO_DEFINE_GUID(CLSID_CFLState, "{5476CCCD-54C7-4C27-99D0-DC00F4BF40C9}");

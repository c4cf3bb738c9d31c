// CGetConfRoomID: the room a chat's conference runs in, asked of the audio/video library's
// room query (no web request). It delivers 0 once the query answered, whatever it answered
// (the room id then stays 0 unless the answer named one), and 1 when the query could not be
// asked.
#pragma once

#include "base/adapters/JMCallbackKey.h"
#include "calyx/InfoCs0x30_0x31.h"
#include "signalling/ConfJob.h"

class CGetConfRoomID : public CConfJob {
public:
    // What the room query answered before its reply came.
    static constexpr LONG kNoAnswer = -999;

    static void Get(DWORD dwTaskId, DWORD dwSessionType, DWORD dwVideoMode, ULONGLONG u64Uin, IConfJobSink* pSink);

protected:
    CGetConfRoomID(IConfJobSink* pSink, ULONGLONG u64Uin, DWORD dwSessionType);
    ~CGetConfRoomID() override;
    void OnNotifyResult(VPCConfJobResult emResult) override;

private:
    void Query(DWORD dwVideoMode);
    HRESULT QueryRoomID_OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply);

    InfoCs0x30_0x31::CCsJob m_job;
    CJMCallbackKeyPtr<CGetConfRoomID> m_spQueryCallback{this};
    ULONGLONG m_u64Uin;
    DWORD m_dwSessionType;
    DWORD m_dwRoomID = 0;
    LONG m_nQueryResult = kNoAnswer;
    LONG m_nQueryRetCode = kNoAnswer;
    CJMComPtr<IConfJobSink> m_spSink;
};

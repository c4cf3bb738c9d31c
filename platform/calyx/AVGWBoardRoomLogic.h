// The whiteboard room's data channel of a conference's engine logic: packets sent to the other
// members of the room and the packets they send, delivered to an advised receiver.
//
// The engine logic answers this interface through QueryInterface when its room has one.
#pragma once

#include "com/Unknown.h"

// The room's data packets, on the engine's thread. dwSenderId: the engine's id of the sending
// member; the three further values are the engine's own.
struct IAppWBoardRoomLogicSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRecvData(DWORD dwSenderId, DWORD dwArg1, DWORD dwArg2, DWORD dwArg3,
                                                 const BYTE* pData, DWORD dwSize) = 0;
};
FOLIO_DECLARE_IID(IAppWBoardRoomLogicSink, "{8C31E6A2-5B47-4F0D-9E28-61A4D7C3B905}");

struct IAVGWBoardRoomLogic : IUnknown {
    // Sends the bytes to the room's other members.
    virtual HRESULT STDMETHODCALLTYPE SendData(const BYTE* pData, DWORD dwSize) = 0;
    // The receiver is held until unadvised; advising one twice holds it once.
    virtual HRESULT STDMETHODCALLTYPE AdviseSink(IAppWBoardRoomLogicSink* pSink) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnadviseSink(IAppWBoardRoomLogicSink* pSink) = 0;
    // Non-zero when the room knows the sender of this id.
    virtual DWORD STDMETHODCALLTYPE FindSender(DWORD dwSenderId) = 0;
};
FOLIO_DECLARE_IID(IAVGWBoardRoomLogic, "{4AE191F7-8435-413F-8CCC-5468E16CB859}");

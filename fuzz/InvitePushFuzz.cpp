// A room invitation push: which of its keys are there (with their types or another type), the
// reserve and key buffers, the relation pair, and the server's answers to the room-id query and
// the application information come from the input. The entry runs on a manual-clock UI loop
// without a host core, so every answer comes back to it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "calyx/CsJobSim.h"
#include "hearth/DataUtil.h"
#include "quillon/MessageLoop.h"
#include "signalling/ConfInvitePushExtEntry.h"
#include "tiller/sim.h"
#include "win/Clock.h"
#include "win/sim.h"

namespace {

CJMComPtr<IJMBuffer> Bytes(CFuzzInput& in) {
    CJMComPtr<IJMBuffer> spBuffer;
    Util::Data::CreateJMBuffer(&spBuffer);
    std::vector<BYTE> bytes(in.Byte() & 0x0F);
    for (BYTE& b : bytes) b = in.Byte();
    if (spBuffer) spBuffer->SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    return spBuffer;
}

CJMComPtr<IJMData> PushBag(CFuzzInput& in) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    const DWORD shape = in.DWord();
    if (shape & 0x0001) spBag->SetUInt64("u64Uin", (static_cast<ULONGLONG>(in.DWord()) << 32) | in.DWord());
    if (shape & 0x0002) spBag->SetDWord("u64Uin", in.DWord());  // another type: its preset
    if (shape & 0x0004) spBag->SetDWord("dwDiscUin", in.DWord());
    if (shape & 0x0008) spBag->SetDWord("dwGroupUin", in.DWord());
    if (shape & 0x0010) spBag->SetBuffer("bufReserve", Bytes(in));
    if (shape & 0x0020) spBag->SetDWord("bufReserve", 7);
    if (shape & 0x0040) spBag->SetDWord("dwTime", in.DWord());
    if (shape & 0x0080) spBag->SetDWord("dwRoomID", in.DWord());
    if (shape & 0x0100) spBag->SetBuffer("bufKey", Bytes(in));
    if (shape & 0x0200) spBag->SetString("bufKey", L"key");
    if (shape & 0x0400) spBag->SetDWord("dwVideoMode", in.DWord());
    if (shape & 0x0800) spBag->SetWord("wAuthType", static_cast<WORD>(in.Byte() & 0x07));
    return spBag;
}

// A reply of the input's shape: the room id, or the application information with its array.
CJMComPtr<IJMData> ReplyBag(CFuzzInput& in) {
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) spReply->SetDWord("dwRoomID", in.DWord());
    if (shape & 0x02) spReply->SetInt("nRetCode", static_cast<INT>(in.DWord()));
    if (shape & 0x04) spReply->SetDWord("dwUin", in.DWord());
    if (shape & 0x08) spReply->SetInt("nChatType", static_cast<INT>(in.Byte() % 5) - 1);
    if (shape & 0x10) {
        CJMComPtr<IJMArray> spInfos;
        if (SUCCEEDED(spReply->NewArray("arAppInfo", &spInfos)) && spInfos) {
            const BYTE n = in.Byte() & 0x03;
            for (BYTE i = 0; i < n; ++i) {
                CJMComPtr<IJMData> spInfo = Util::Data::NewData();
                spInfo->SetDWord("dwAppType", in.Byte());
                spInfo->SetDWord("dwRoomID", in.DWord());
                spInfos->AddData(spInfo);
            }
            if (shape & 0x20) spInfos->AddDWord(7);  // an element that is no bag
        }
    }
    if (shape & 0x40) spReply->SetString("arAppInfo", L"none");
    return spReply;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static win::ManualClock clock;
    static Quillon::MessageLoop loop(&clock);
    CFuzzInput in(data, size);
    const DWORD dwVideoMode = in.Byte() & 0x0F;
    const DWORD dwAuthType = in.Byte() & 0x07;
    const LONG nResult = (in.Byte() & 1) ? -2 : -5;
    const BYTE byNull = in.Byte();
    CJMComPtr<IJMData> spPush = (byNull & 0x80) ? nullptr : PushBag(in);
    CJMComPtr<IJMData> spReply = ReplyBag(in);
    calyx::sim::SetCsServer([nResult, spReply](const calyx::sim::CsRequest&) {
        calyx::sim::CsAnswer answer;
        answer.bReply = true;
        answer.nResult = nResult;
        answer.spReply = spReply;
        return answer;
    });
    {
        CJMComPtr<com::CComObjectNoLock<CConfInvitePushExtEntry>> spEntry;
        if (SUCCEEDED(com::MakeObject(spEntry))) {
            spEntry->InvitePush_OnRecvData(dwVideoMode, dwAuthType, spPush);
            loop.RunUntilIdle();
            const tagConfSessionID csid = MakeConfSessionIDFromRoom(in.DWord(), dwVideoMode, dwAuthType);
            spEntry->HandleInvite(csid, spPush);
            spEntry->FetchDiscAppInfo_OnCallback(nResult, 1, spReply);
            spEntry->RoomDestroyPush_OnRecvData(dwVideoMode, dwAuthType, spPush);
            spEntry->TermOptSyncPush_OnRecvData(in.Byte() & 0x03, dwVideoMode, dwAuthType, spPush);
            loop.AdvanceMs(2000);
        }
    }
    loop.RunUntilIdle();
    calyx::sim::SetCsServer(nullptr);
    calyx::sim::ClearCsRequests();
    // What the chats and windows recorded would only grow.
    tiller::sim::Reset();
    win::sim::ResetWindows();
    return 0;
}

// An invitation push: which of its keys are there (with their types or another type), the
// reserve buffer and its length come from the input; the route bag is built from it and the
// invitation routed by a manager without a host.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"
#include "signalling/ConfMsgRouteMgr.h"
#include "signalling/InviteRouteBag.h"
#include "tiller/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    const BYTE shape = in.Byte();
    CJMComPtr<IJMData> spPush = Util::Data::NewData();
    if (shape & 0x01) spPush->SetDWord("dwTime", in.DWord());
    if (shape & 0x02) spPush->SetWord("wAuthType", static_cast<WORD>(in.Byte() & 0x07));
    if (shape & 0x04) spPush->SetDWord("wAuthType", in.DWord());  // the wrong type: its preset
    if (shape & 0x08) spPush->SetUInt64("u64Uin", (static_cast<ULONGLONG>(in.DWord()) << 32) | in.DWord());
    const DWORD dwUin = in.DWord();
    if (shape & 0x10) {
        const std::vector<BYTE> reserve = in.Rest();
        CJMComPtr<IJMBuffer> spReserve;
        Util::Data::CreateJMBuffer(&spReserve);
        spReserve->SetData(reserve.data(), static_cast<DWORD>(reserve.size()));
        spPush->SetBuffer("bufReserve", spReserve);
    } else if (shape & 0x20) {
        spPush->SetDWord("bufReserve", 7);
    }

    CJMComPtr<IJMData> spRoute = Util::Data::NewData();
    InviteRoute::BuildInviteRouteBag(spPush, spRoute);
    CJMComPtr<com::CComObjectNoLock<CConfMsgRouteMgr>> spMgr;
    if (SUCCEEDED(com::MakeObject(spMgr))) {
        spMgr->StartMsgRoute(dwUin, shape >> 6, spPush);
        spMgr->EndAllMsgRoute();
    }
    // The saved messages with their bags and the recent-session list would only grow.
    tiller::sim::Reset();
    keelson::sim::ResetContacts();
    return 0;
}

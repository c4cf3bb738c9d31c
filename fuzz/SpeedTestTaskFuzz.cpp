// A speed-test task reply (0xd1): which fields are there, with which types and values, and the
// server list's entries come from the input; whatever it says, the task stays in its bounds.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "hearth/DataUtil.h"
#include "signalling/SpeedTestTask.h"

namespace {

void SetField(CFuzzInput& in, IJMData* pBag, LPCSTR key) {
    switch (in.Byte() & 3) {
        case 0: break;                                  // missing
        case 1: pBag->SetDWord(key, in.DWord()); break;
        case 2: pBag->SetInt(key, static_cast<INT>(in.DWord())); break;  // another type
        default: pBag->SetWord(key, static_cast<WORD>(in.DWord())); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    CJMComPtr<IJMArray> spServers;
    if (!spReply || !Util::Data::CreateJMArray(&spServers)) return 0;
    const BYTE nServers = in.Byte();
    for (BYTE i = 0; i < nServers && !in.Empty(); ++i) {
        if (in.Byte() & 1) {
            spServers->AddDWord(in.DWord());  // an entry that is no bag
            continue;
        }
        CJMComPtr<IJMData> spServer = Util::Data::NewData();
        SetField(in, spServer, "dwInterfaceIP");
        SetField(in, spServer, "wInterfacePort");
        spServers->AddData(spServer);
    }
    if (in.Byte() & 1) spReply->SetArray("arrIPInfo", spServers);
    for (LPCSTR key : {"dwInterval", "dwTimeOut", "dwSendPkgNum", "dwPkgLen", "dwClientIp"}) SetField(in, spReply, key);
    if (in.Byte() & 1) {
        const DWORD cb = in.DWord() & 0x3FFF;
        CJMComPtr<IJMBuffer> spPkg;
        if (Util::Data::CreateJMBuffer(&spPkg)) {
            spPkg->Resize(cb);
            spReply->SetBuffer("buffPkg", spPkg);
        }
    }
    tagSpeedTestTask task;
    if (!ReadSpeedTestTask(spReply, task)) __builtin_trap();
    if (task.servers.size() > kSpeedTestMaxServers || task.dwSendPkgNum > kSpeedTestMaxPackets ||
        task.dwInterval < kSpeedTestMinIntervalMs || task.dwInterval > kSpeedTestMaxIntervalMs ||
        task.pkg.size() > kSpeedTestMaxPayload)
        __builtin_trap();
    return 0;
}

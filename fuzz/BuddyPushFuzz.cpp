// The buddy refusal push and the invitation panel's invitation bag: which keys are there (with
// their types or another type), the command type and the session the push meets come from the
// input. Both entries run over the whole plug-in without a host core.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "entries/buddy/CFBuddyRefusePushExtEntry.h"
#include "entries/buddy/CFBuddySidebarExtEntry.h"
#include "hearth/DataUtil.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace {

// Turns the input into arguments for a fresh refusal entry, then for a fresh invitation panel.
// Each bag builder takes a shape byte whose bits choose the keys, then draws the values from the
// shared reader, so every read shifts what later ones get. No result is checked here; a run only
// has to get through the calls.
CJMComPtr<IJMData> PushBag(CFuzzInput& in) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) spBag->SetUInt64("u64Uin", (static_cast<ULONGLONG>(in.DWord()) << 32) | in.DWord());
    if (shape & 0x02) spBag->SetDWord("u64Uin", in.DWord());  // another type: its preset
    if (shape & 0x04) spBag->SetUInt64("u64FromUin", (static_cast<ULONGLONG>(in.DWord()) << 32) | in.DWord());
    if (shape & 0x08) spBag->SetString("u64FromUin", L"20002");
    return spBag;
}

CJMComPtr<IJMData> InviteBag(CFuzzInput& in) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) spBag->SetBool("bNeedAutoJoin", in.Byte() & 1);
    if (shape & 0x02) spBag->SetDWord("bNeedAutoJoin", in.DWord());
    if (shape & 0x04) spBag->SetDWord("dwStartType", in.DWord());
    if (shape & 0x08) spBag->SetDWord("dwShareType", in.DWord());
    if (shape & 0x10) spBag->SetString("dwShareType", L"3");
    // The top bit is tested last, so a null bag still uses up its value bytes: 0x84 reads four for
    // dwStartType, then returns null.
    return shape & 0x80 ? nullptr : spBag;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Clock and loop outlive a single input, and the loop keeps the clock's address, so the clock
    // is declared first.
    static win::ManualClock clock;
    static Quillon::MessageLoop loop(&clock);
    CFuzzInput in(data, size);
    {
        CJMComPtr<com::CComObjectNoLock<CCFBuddyRefusePushExtEntry>> spRefuse;
        com::MakeObject(spRefuse);
        const DWORD dwType = in.DWord();
        const DWORD dwVideoMode = in.Byte();
        const DWORD dwAuthType = in.Byte();
        // The low bit decides; without it no bag bytes are read and the panel's values start right
        // here.
        const CJMComPtr<IJMData> spBag = (in.Byte() & 1) ? PushBag(in) : nullptr;
        spRefuse->OnRecvData(dwType, dwVideoMode, dwAuthType, spBag);
    }
    {
        CJMComPtr<com::CComObjectNoLock<CCFBuddySidebarExtEntry>> spPanel;
        com::MakeObject(spPanel);
        const DWORD dwUin = in.DWord() & 0xFFFF;
        const int nChatType = static_cast<int>(in.Byte() % 4);
        const int nEvent = static_cast<int>(in.Byte() % 6);
        const CJMComPtr<IJMData> spInvite = InviteBag(in);
        spPanel->OnInviteEvt(dwUin, nChatType, nEvent, spInvite);
        CJMComPtr<IJMData> spState = Util::Data::NewData();
        // Two fixed events follow on the same panel, so they meet whatever state the input's event
        // left.
        spPanel->OnInviteEvt(dwUin, 0, 4, spState);
        spPanel->OnInviteEvt(dwUin, 0, 2, nullptr);
    }
    // Drained before returning, or queued work would run during the next input.
    loop.RunUntilIdle();
    return 0;
}

// A reply to command 0x394 as the scheduled-conference manager reads it: which keys are
// there and with which types, the operation, and the booking list's elements come from the
// input.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "Cs0x394.h"
#include "core/ConfSysMgr.h"
#include "hearth/DataUtil.h"

namespace {

// A 32-bit field: as a DWORD, as another type, or missing.
void DWordField(CFuzzInput& in, IJMData* pBag, LPCSTR key) {
    switch (in.Byte() & 0x03) {
        case 0: pBag->SetDWord(key, in.DWord()); break;
        case 1: pBag->SetUInt64(key, in.U64()); break;
        case 2: pBag->SetString(key, L"7"); break;
        default: break;
    }
}

CJMComPtr<IJMData> Booking(CFuzzInput& in) {
    CJMComPtr<IJMData> spConf = Util::Data::NewData();
    DWordField(in, spConf, Cs0x394::kKeyConfId);
    DWordField(in, spConf, Cs0x394::kKeyBeginTime);
    DWordField(in, spConf, Cs0x394::kKeyEndTime);
    if (in.Byte() & 1) spConf->SetUInt64(Cs0x394::kKeyOwnerUin, in.U64()); else spConf->SetDWord(Cs0x394::kKeyOwnerUin, 1);
    return spConf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFuzzInput in(data, size);
    CJMComPtr<com::CComObjectNoLock<CConfSysMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return 0;
    spMgr->Initialize();
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) spReply->SetWord(Cs0x394::kKeyCmdNo, (shape & 0x02) ? Cs0x394::kCmdNo : static_cast<WORD>(in.DWord()));
    if (shape & 0x04) spReply->SetDWord(Cs0x394::kKeyRetCode, (shape & 0x08) ? 0 : in.DWord());
    if (shape & 0x10) spReply->SetDWord(Cs0x394::kKeyOpType, (shape & 0x20) ? 3 : in.Byte());
    if (shape & 0x40) spReply->SetString(Cs0x394::kKeyErrorInfo, L"error %s %n");
    DWORD dwBags = 0;
    if (shape & 0x80) {
        CJMComPtr<IJMArray> spConfs;
        if (SUCCEEDED(spReply->NewArray(Cs0x394::kKeyConfs, &spConfs)) && spConfs) {
            const BYTE n = in.Byte() & 0x0F;
            for (BYTE i = 0; i < n; ++i) {
                if (in.Byte() & 1) {
                    spConfs->AddData(Booking(in));
                    ++dwBags;
                } else {
                    spConfs->AddDWord(in.DWord());  // an element that is no bag
                }
            }
        }
    }
    spMgr->OnCsProtoRecvReply(spReply);
    // Nothing outside the reply's bags gets into the schedule.
    if (spMgr->Schedule().size() > dwBags) __builtin_trap();
    spMgr->OnCsProtoRecvReply(nullptr);
    spMgr->Uninitialize();
    return 0;
}

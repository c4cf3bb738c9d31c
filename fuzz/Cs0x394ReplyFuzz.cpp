// A reply to command 0x394 as the scheduled-conference manager reads it: which keys are
// there and with which types, the operation, and the booking list's elements come from the
// input.
#include <cstddef>
#include <cstdint>

#include "Cs0x394.h"
#include "core/ConfSysMgr.h"
#include "hearth/DataUtil.h"

namespace {

class CInput {
public:
    CInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    BYTE Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    DWORD U32() {
        DWORD v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }
    ULONGLONG U64() { return (static_cast<ULONGLONG>(U32()) << 32) | U32(); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A 32-bit field: as a DWORD, as another type, or missing.
void DWordField(CInput& in, IJMData* pBag, LPCSTR key) {
    switch (in.Byte() & 0x03) {
        case 0: pBag->SetDWord(key, in.U32()); break;
        case 1: pBag->SetUInt64(key, in.U64()); break;
        case 2: pBag->SetString(key, L"7"); break;
        default: break;
    }
}

CJMComPtr<IJMData> Booking(CInput& in) {
    CJMComPtr<IJMData> spConf = Util::Data::NewData();
    DWordField(in, spConf, Cs0x394::kKeyConfId);
    DWordField(in, spConf, Cs0x394::kKeyBeginTime);
    DWordField(in, spConf, Cs0x394::kKeyEndTime);
    if (in.Byte() & 1) spConf->SetUInt64(Cs0x394::kKeyOwnerUin, in.U64()); else spConf->SetDWord(Cs0x394::kKeyOwnerUin, 1);
    return spConf;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput in(data, size);
    CJMComPtr<com::CComObjectNoLock<CConfSysMgr>> spMgr;
    if (FAILED(com::MakeObject(spMgr))) return 0;
    spMgr->Initialize();
    CJMComPtr<IJMData> spReply = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) spReply->SetWord(Cs0x394::kKeyCmdNo, (shape & 0x02) ? Cs0x394::kCmdNo : static_cast<WORD>(in.U32()));
    if (shape & 0x04) spReply->SetDWord(Cs0x394::kKeyRetCode, (shape & 0x08) ? 0 : in.U32());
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
                    spConfs->AddDWord(in.U32());  // an element that is no bag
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

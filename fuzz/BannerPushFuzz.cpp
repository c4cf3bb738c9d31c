// A conference banner push: the body bag's shape (which keys are there, with which types) and
// the application text inside it come from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "hearth/DataUtil.h"
#include "keelson/GroupCodeSim.h"
#include "keelson/sim.h"
#include "signalling/DiscAppRecvPBExtEntry.h"

namespace {

// The push element: each field present with its type, with another type, or missing.
CJMComPtr<IJMData> PushElement(CFuzzInput& in, bool bGroup) {
    CJMComPtr<IJMData> spPush = Util::Data::NewData();
    const BYTE shape = in.Byte();
    if (shape & 0x01) {
        CJMComPtr<IJMData> spAppId = Util::Data::NewData();
        const ULONGLONG u64Pick = (shape & 0x02) ? (bGroup ? 1104651886ull : 1101194733ull) : in.U64();
        if (shape & 0x04) spAppId->SetUInt64("uint64_app_id", u64Pick); else spAppId->SetDWord("uint64_app_id", 1);
        spPush->SetData("msg_app_id", spAppId);
    }
    const ULONGLONG u64Uin = (in.Byte() & 1) ? 40001 : in.U64();
    if (shape & 0x08) spPush->SetUInt64(bGroup ? "uint64_group_code" : "uint64_conf_uin", bGroup ? 555 : u64Uin);
    if (shape & 0x10) {
        CJMComPtr<IJMData> spTip = Util::Data::NewData();
        const std::vector<BYTE> text = in.Bytes();
        CJMComPtr<IJMBuffer> spText;
        if ((shape & 0x20) && Util::Data::CreateJMBuffer(&spText)) {
            spText->SetData(text.data(), static_cast<DWORD>(text.size()));
            spTip->SetBuffer("bytes_text", spText);
        } else {
            spTip->SetString("bytes_text", L"text");
        }
        spPush->SetData("msg_app_tip_notify", spTip);
    }
    return spPush;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool bWorld = [] {
        keelson::sim::SetSelfUin(10001);
        keelson::sim::SetDiscussExist(40001, true);
        keelson::sim::SetGroupExist(30001, true);
        keelson::sim::SetGroupCode(30001, 555);
        return true;
    }();
    (void)bWorld;
    CFuzzInput in(data, size);
    CJMComPtr<com::CComObjectNoLock<CDiscAppRecvPBExtEntry>> spEntry;
    if (FAILED(com::MakeObject(spEntry))) return 0;
    CJMComPtr<IJMData> spBody = Util::Data::NewData();
    const BYTE kind = in.Byte();
    const DWORD dwSubCmd = (kind & 0x03) == 0 ? in.Byte() : ((kind & 0x03) == 1 ? 1 : 3);
    spBody->SetDWord("uint32_sub_cmd", dwSubCmd);
    if (dwSubCmd == 3 && (kind & 0x04)) spBody->SetData("msg_subcmd_0x3_push_body", PushElement(in, false));
    if (dwSubCmd == 1 && (kind & 0x04)) {
        CJMComPtr<IJMArray> spBodies;
        if (Util::Data::CreateJMArray(&spBodies)) {
            const BYTE n = in.Byte() & 0x03;
            for (BYTE i = 0; i < n; ++i) spBodies->AddData(PushElement(in, true));
            if (kind & 0x08) spBodies->AddDWord(7);  // an element that is no bag
            spBody->SetArray("rpt_msg_subcmd_0x1_push_body", spBodies);
        }
    }
    // No conference service is there: whatever the body, nothing is stored and nothing crashes.
    if (SUCCEEDED(spEntry->OnSysDataCome(0x210, 0x26, nullptr, spBody))) __builtin_trap();
    return 0;
}

// Server command 0x394, the scheduled conferences of the own account: its message type, the
// keys of its request and reply bags and its operations.
#pragma once

#include "com/ComTypes.h"

namespace Cs0x394 {

constexpr WORD kCmdNo = 0x394;
inline constexpr wchar_t kTypeName[] = L"carvelo.im.cs.cmd0x394.ReqBody";

// Request and reply.
inline constexpr char kKeyCmdNo[] = "wCsCmdNo:";  // 16-bit; the key ends with a colon
inline constexpr char kKeyOpType[] = "uint32_op_type";
inline constexpr char kKeyConfId[] = "uint32_conf_id";
inline constexpr char kKeyBeginTime[] = "uint32_begin_time";
inline constexpr char kKeyEndTime[] = "uint32_end_time";
// Reply only.
inline constexpr char kKeyRetCode[] = "uint32_ret_code";
inline constexpr char kKeyErrorInfo[] = "bytes_str_errorinfo";
inline constexpr char kKeyConfs[] = "rpt_msg_confs";  // array of bags: conf id, begin, end, owner
inline constexpr char kKeyOwnerUin[] = "uint64_owner_uin";

enum EOpType : DWORD {
    kOpConfStarted = 1,
    kOpConfEnded = 2,
    kOpRequestConfList = 3,
};

}  // namespace Cs0x394

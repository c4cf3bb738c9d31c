// The reply of the ksvc account look-up (command 0xA02): the account identifier of one tinyid.
#pragma once

#include "hearth/JMData.h"
#include "hearth/JMString.h"

namespace ksvc_0xa02 {

// Reads the reply bag (null: no reply): its "rpt_tinyid2useracc_info" must hold exactly one
// element, whose "str_useracc_identifier" is the identifier, unless that is an error code of
// the back end ("@TLS#NOT_FOUND", "@TLS#ERROR", any letter case). Anything else leaves the
// identifier empty with a description in strLog. TRUE when an identifier was read.
BOOL ParseRspBody(IJMData* pRspBody, CJMStringW& strIdentifier, CJMStringW& strLog);

}  // namespace ksvc_0xa02

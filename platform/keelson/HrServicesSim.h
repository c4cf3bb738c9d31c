// Control surface of the interview notice service and the session trace service: ready service
// objects for the host core that record every call.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "keelson/HrServices.h"

namespace keelson::sim {

FOLIO_EXPORT CJMComPtr<IUnknown> NewHrNoticeService();
// One notice as it was handed over: the operation ("interviewer" or "notice") and a copy of
// every field, texts included (a null text reads as empty, `nullTexts` tells which were null,
// one bit per text in field order).
struct HrNotice {
    std::wstring operation;
    DWORD dwKind = 0, dwSubKind = 0, dwDiscUin = 0, dwSenderUin = 0;
    std::wstring nameCard, privacyStatement, senderName, senderName2, senderHeader;
    DWORD nullTexts = 0;
    DWORD dwReserved = 0;
    WORD wVersion = 0;
};
FOLIO_EXPORT std::vector<HrNotice> HrNotices();

FOLIO_EXPORT CJMComPtr<IUnknown> NewSessionTraceService();
// One trace call: "trace" (kind, value, flag, text) or "end" (value, text); a null text is
// recorded as `bNullText`.
struct SessionTrace {
    std::wstring operation;
    DWORD dwKind = 0, dwValue = 0, dwFlag = 0;
    std::wstring text;
    bool bNullText = false;
    friend bool operator==(const SessionTrace&, const SessionTrace&) = default;
};
FOLIO_EXPORT std::vector<SessionTrace> SessionTraces();

// Forgets the notices and the traces.
FOLIO_EXPORT void ClearHrRecords();

}  // namespace keelson::sim

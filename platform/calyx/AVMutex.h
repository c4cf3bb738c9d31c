// The audio/video mutual exclusion of the process: one feature at a time holds the devices.
// A feature enters under its key and leaves under it; an enter while another holds is
// refused and names the holder. The texts shown for a key are those registered at the mutex
// service (IAVMutexService).
#pragma once

#include <cstddef>

#include "com/ComTypes.h"
#include "com/Export.h"
#include "com/Unknown.h"

// Operations of a request.
constexpr DWORD AVMTX_OP_LEAVE = 0;
constexpr DWORD AVMTX_OP_ENTER = 3;

// One request, zero-filled by the caller, who sets the key and the operation. On a refused
// enter the library fills the holder's key and its display text. The record lives in the
// process only: on a 32-bit build the text pointer ends it at 52 bytes, here it is widened
// to a pointer (56 bytes).
struct tagAvMtxSubmitInfo {
    GUID guidKey;                // the feature's key
    DWORD dwReserved0;
    DWORD dwOperation;           // AVMTX_OP_ENTER or AVMTX_OP_LEAVE
    DWORD dwReserved1[2];
    GUID guidHolderKey;          // refused: the key of the holder
    LPCWSTR pszHolderText;       // refused: the holder's display text (owned by the library)
};
static_assert(offsetof(tagAvMtxSubmitInfo, guidKey) == 0);
static_assert(offsetof(tagAvMtxSubmitInfo, dwOperation) == 20);
static_assert(offsetof(tagAvMtxSubmitInfo, guidHolderKey) == 32);
static_assert(offsetof(tagAvMtxSubmitInfo, pszHolderText) == 48);
static_assert(sizeof(tagAvMtxSubmitInfo) == 48 + sizeof(void*));

namespace Calyx::Mutex {

// 0 when the enter is granted or the leave done. A refused enter returns 1 and fills the
// holder's key and text; the text stays valid until that key's text changes or the table is
// reset. A null request or an unknown operation returns -1 and changes nothing. Entering
// under the key that holds is refused too (the holder's key is then the caller's). Leaving
// under a key that does not hold changes nothing.
FOLIO_EXPORT LONG Submit(tagAvMtxSubmitInfo* pInfo);

}  // namespace Calyx::Mutex

namespace calyx::detail {

// The text shown for a key, set by the mutex service when a key is registered or renamed.
void SetMutexKeyText(REFGUID key, LPCWSTR pszText);

}  // namespace calyx::detail

// What the member-list node managers compute for a member from the engine: its display flags,
// its sort weight and its node kind, and the engine context a session leads to. The flags of
// an inactive discussion extension (0x100) are the discussion manager's own business.
#pragma once

#include <map>
#include <vector>

#include "calyx/ConfAVGLogic.h"
#include "com/ComPtr.h"

struct IConfSession;

namespace MemListNode {

// The engine's two audio collections.
struct AudioCollections {
    std::map<ULONGLONG, BYTE> blocked;  // members whose audio is blocked for the local user
    std::vector<ULONGLONG> speaking;    // members speaking now
};

// The engine logic's context of the session; FALSE without session, logic or context.
BOOL GetEngineContext(IConfSession* pSession, IAVGContext** ppContext);

// TRUE when the record says the member is in the conference (present and not left).
BOOL IsPresent(const tagAVGUserInfo* pInfo);

// Flags of a present member from its record and the audio collections; 0 for an absent one.
DWORD FlagsOf(const tagAVGUserInfo* pInfo, const AudioCollections& audio);

// The sort weight of a present member; FALSE (no weight) for an absent one.
BOOL WeightOf(const tagAVGUserInfo* pInfo, INT* pnWeight);

// The node kind of an engine member: phone participant (account type 1) or account member.
BYTE KindOf(const tagAVGUserInfo* pInfo);

// The record of a member: the given one (a new reference) or the room's; null when neither.
CJMComPtr<tagAVGUserInfo> FindRecord(IAVGContext* pContext, ULONGLONG u64Uin, tagAVGUserInfo* pGiven);

// The flags through the context: the record given or the room's, *pMicOff (when given) its
// microphone byte, the audio collections fetched; 0 when any of them is missing.
DWORD ComputeFlags(IAVGContext* pContext, ULONGLONG u64Uin, tagAVGUserInfo* pGiven, BYTE* pMicOff);

}  // namespace MemListNode

/*
 * Derives what the member list shows for a conference member from its engine record: flag bits, a
 * sort weight and a node kind. ComputeFlags runs the whole flag path: FindRecord picks the record,
 * IsPresent filters it, and FlagsOf merges it with audio collections fetched from the context.
 * Nothing is cached here, so a result holds only for the moment of the call.
 */
#include "window/meeting/MemListNodeData.h"

#include <algorithm>

#include "ConfDiscMemListNode.h"
#include "IConfSession.h"
#include "base/ConfUtil.h"

namespace MemListNode {

namespace node = ConfDiscMemListNode;

BOOL GetEngineContext(IConfSession* pSession, IAVGContext** ppContext) {
    if (ppContext == nullptr) return FALSE;
    *ppContext = nullptr;
    if (pSession == nullptr) return FALSE;
    CJMComPtr<IUnknown> spUnknown;
    if (FAILED(pSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spUnknown)) || !spUnknown) return FALSE;
    CJMComPtr<IConfAVGLogic> spLogic;
    if (FAILED(spUnknown->QueryInterface(com::IidOf<IConfAVGLogic>(), spLogic.ppv())) || !spLogic) return FALSE;
    return SUCCEEDED(spLogic->GetAVContext(ppContext)) && *ppContext != nullptr ? TRUE : FALSE;
}

BOOL IsPresent(const tagAVGUserInfo* pInfo) { return pInfo != nullptr && !pInfo->IsOffline() ? TRUE : FALSE; }

DWORD FlagsOf(const tagAVGUserInfo* pInfo, const AudioCollections& audio) {
    if (!IsPresent(pInfo)) return 0;
    DWORD dwFlags = node::kFlagInConf;
    // Sharing hides video: a member doing both gets kFlagInConf | kFlagSharing without kFlagVideo.
    // WeightOf ranks by the same precedence, so keep the two in step.
    if (pInfo->IsShareKind1()) {
        dwFlags |= node::kFlagSharing;
    } else if (pInfo->IsVideoOpened()) {
        dwFlags |= node::kFlagVideo;
    }
    // Blocked wins: a uin in both collections gets kFlagBlocked only.
    if (audio.blocked.count(pInfo->uin) != 0) {
        dwFlags |= node::kFlagBlocked;
    } else if (std::find(audio.speaking.begin(), audio.speaking.end(), pInfo->uin) != audio.speaking.end()) {
        dwFlags |= node::kFlagSpeaking;
    }
    return dwFlags;
}

BOOL WeightOf(const tagAVGUserInfo* pInfo, INT* pnWeight) {
    if (!IsPresent(pInfo) || pnWeight == nullptr) return FALSE;
    *pnWeight = pInfo->IsShareKind1() ? node::kWeightSharing
                : pInfo->IsVideoOpened() ? node::kWeightVideo
                                         : node::kWeightOther;
    return TRUE;
}

BYTE KindOf(const tagAVGUserInfo* pInfo) {
    if (pInfo == nullptr) return node::kKindAccount;
    return static_cast<BYTE>(ConfUtil::MapPstnStatusToNodeState(static_cast<BYTE>(pInfo->dwUinType)));
}

CJMComPtr<tagAVGUserInfo> FindRecord(IAVGContext* pContext, ULONGLONG u64Uin, tagAVGUserInfo* pGiven) {
    // A given record wins without a lookup, and its uin is not compared with u64Uin.
    if (pGiven != nullptr) return CJMComPtr<tagAVGUserInfo>(pGiven);
    CJMComPtr<tagAVGUserInfo> spInfo;
    CJMComPtr<IAVGUserMgr> spUsers;
    if (pContext == nullptr || FAILED(pContext->GetUserMgr(&spUsers)) || !spUsers) return spInfo;
    if (FAILED(spUsers->GetUserInfo(u64Uin, &spInfo))) spInfo = nullptr;
    return spInfo;
}

DWORD ComputeFlags(IAVGContext* pContext, ULONGLONG u64Uin, tagAVGUserInfo* pGiven, BYTE* pMicOff) {
    if (pContext == nullptr) return 0;
    const CJMComPtr<tagAVGUserInfo> spInfo = FindRecord(pContext, u64Uin, pGiven);
    if (!IsPresent(spInfo)) return 0;
    // Written before the audio fetch, so it can be set even when 0 is returned; without a present
    // member it stays untouched, so callers must initialise it.
    if (pMicOff != nullptr) *pMicOff = spInfo->IsMicOff();
    AudioCollections audio;
    if (FAILED(pContext->GetAudioCollections(&audio.blocked, &audio.speaking))) return 0;
    return FlagsOf(spInfo, audio);
}

}  // namespace MemListNode

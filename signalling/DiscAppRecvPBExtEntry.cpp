/*
 * Checks a system push step by step and hands its decoded application information to the room
 * record of the chat it names. The constructor binds OnSysDataCome to the listener, GetExtension
 * gives that listener to the host, and the destructor tears it down. OnSysDataCome settles the
 * account and session type from the sub command first, because decoding, the chat check and the
 * room lookup all work on them. A push that fails a check gets an error code before anything is
 * stored.
 */
#include "signalling/DiscAppRecvPBExtEntry.h"

#include "ConfSessionID.h"
#include "IConfRoomInfo.h"
#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "calyx/AppCs0x360.h"
#include "keelson/ContactUtil.h"
#include "keelson/Presence.h"
#include "keelson/GroupCode.h"
#include "signalling/PushAppType.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CDiscAppRecvPBExtEntry";
constexpr DWORD kSubCmdGroup = 1;
constexpr DWORD kSubCmdDiscuss = 3;

// The id starts at 0, which equals neither accepted application id, so a push without the message
// fails the caller's comparison.
ULONGLONG AppIdOf(IJMData* pBody) {
    CJMComPtr<IJMData> spAppId;
    ULONGLONG u64AppId = 0;
    if (SUCCEEDED(pBody->GetData("msg_app_id", &spAppId)) && spAppId) spAppId->GetUInt64("uint64_app_id", &u64AppId);
    return u64AppId;
}

}  // namespace

CDiscAppRecvPBExtEntry::CDiscAppRecvPBExtEntry() {
    m_spReceiver->BindOnSysDataCome(&CDiscAppRecvPBExtEntry::OnSysDataCome);
}

// GetExtension gives out counted references, so a holder may keep the listener longer than this
// object; it is cut off here first.
CDiscAppRecvPBExtEntry::~CDiscAppRecvPBExtEntry() { m_spReceiver.Teardown(); }

HRESULT CDiscAppRecvPBExtEntry::GetExtension(REFIID, REFGUID, IJMData*, IUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = static_cast<IJMSYSReceiverProtobufExt*>(m_spReceiver.p());
    (*out)->AddRef();
    return S_OK;
}

HRESULT CDiscAppRecvPBExtEntry::OnSysDataCome(WORD wMsgType, DWORD dwSubType, IJMData*, IJMData* pBody) {
    if (wMsgType != kMsgType || dwSubType != kSubType) return E_FAIL;
    if (pBody == nullptr) return E_INVALIDARG;
    if (!Util::Contact::IsOnline(Util::Contact::GetSelfUin())) {
        FOLIO_AVLOG(2, kTag, L"OnSysDataCome, self offline");
        return E_FAIL;
    }

    DWORD dwSubCmd = 0;
    pBody->GetDWord("uint32_sub_cmd", &dwSubCmd);
    CJMComPtr<IJMData> spPush;
    DWORD dwUin = 0;
    DWORD dwSessionType = kSessionNone;
    if (dwSubCmd == kSubCmdDiscuss) {
        if (FAILED(pBody->GetData("msg_subcmd_0x3_push_body", &spPush)) || !spPush) return E_FAIL;
        if (AppIdOf(spPush) != kDiscussAppId) return E_FAIL;
        ULONGLONG u64ConfUin = 0;
        spPush->GetUInt64("uint64_conf_uin", &u64ConfUin);
        // The number arrives with 64 bits and the low 32 are the account used from here on:
        // 0x100000005 becomes 5.
        dwUin = static_cast<DWORD>(u64ConfUin & 0xFFFFFFFFu);
        dwSessionType = kSessionDiscuss;
    } else if (dwSubCmd == kSubCmdGroup) {
        // Only the first element counts; an empty list carries nothing.
        CJMComPtr<IJMArray> spBodies;
        if (FAILED(pBody->GetArray("rpt_msg_subcmd_0x1_push_body", &spBodies)) || !spBodies) return E_FAIL;
        if (FAILED(spBodies->GetData(0, &spPush)) || !spPush) return E_FAIL;
        if (AppIdOf(spPush) != kGroupAppId) return E_FAIL;
        ULONGLONG u64GroupCode = 0;
        spPush->GetUInt64("uint64_group_code", &u64GroupCode);
        // A group push names the group by its code, while the session id needs the account, hence
        // the conversion that the discussion branch does without.
        dwUin = Util::Group::GetGroupUinByCode(static_cast<DWORD>(u64GroupCode & 0xFFFFFFFFu));
        dwSessionType = kSessionGroup;
    } else {
        return E_FAIL;
    }

    CJMComPtr<IJMData> spTip;
    CJMComPtr<IJMBuffer> spText;
    // The text buffer is not shown to anyone here; it is the encoded input of DecodeAppInfo.
    if (FAILED(spPush->GetData("msg_app_tip_notify", &spTip)) || !spTip ||
        FAILED(spTip->GetBuffer("bytes_text", &spText)) || !spText)
        return E_FAIL;
    const tagConfSessionID sessionID(dwUin, dwSessionType);
    const int nChatType = sessionID.GetChatType();
    CJMComPtr<IJMData> spAppInfo;
    if (FAILED(AppCs0x360::CCsJob::DecodeAppInfo(dwUin, nChatType, spText, &spAppInfo)) || !spAppInfo) return E_FAIL;
    // Only the application type decides anything below; the share type is read for the log line.
    DWORD dwAppType = 0, dwShareType = 255;
    spAppInfo->GetDWord("dwAppType", &dwAppType);
    spAppInfo->GetDWord("dwShareType", &dwShareType);
    FOLIO_AVLOG(2, kTag, L"OnSysDataCome, dwUin[%lu], dwSessionType[%lu], dwAppType[%lu], dwShareType[%lu]", dwUin,
                dwSessionType, dwAppType, dwShareType);
    if (IsAppTypeAutoRefused(dwAppType)) {
        FOLIO_AVLOG(2, kTag, L"OnSysDataCome, auto refused, dwAppType[%lu]", dwAppType);
        return E_FAIL;
    }
    // The room record is asked for only after the chat is known to exist, and the result of saving
    // becomes the answer to the push.
    if (!ConfUtil::IsChatTargetExist(dwUin, nChatType)) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo = GetPushRoomInfo(sessionID);
    if (!spRoomInfo) return E_FAIL;
    return spRoomInfo->SaveAppInfo(spAppInfo);
}

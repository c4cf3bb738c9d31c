/*
 * Holds what is known of one chat's conference room and tells the rest of the program when it is
 * saved anew. Two kinds of server data and the live session's member list are each turned into the
 * same member vector and pass through SaveAppInfo_Internal, which stores the fields, calls the
 * listeners and, on a change of application type or user count, sends the status notice. The brief
 * text and the validity tests are worked out from those stored fields on demand. The remaining
 * accessors keep plain values beside them, without any notice.
 */
#include "core/ConfRoomInfo.h"

#include <algorithm>
#include <map>

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "calyx/AVGSession.h"
#include "base/CoreUtil.h"
#include "hearth/FmtString.h"
#include "keelson/ContactUtil.h"

namespace {

// A getter's out value: E_INVALIDARG for a null output.
template <class T, class V>
HRESULT CopyOut(T* pOut, const V& value) {
    if (pOut == nullptr) return E_INVALIDARG;
    *pOut = static_cast<T>(value);
    return S_OK;
}

constexpr LPCWSTR kTag = L"Calyx|ConfRoomInfo";

// The brief text's member name and the texts before it share this many pixels.
constexpr ULONG kBriefTextWidth = 150;

constexpr LPCWSTR kTextWaitfor = L"Conference_AppInfo_Waitfor";
constexpr LPCWSTR kTextAudio = L"Conference_AppInfo_OthersInAudioState";
constexpr LPCWSTR kTextVideo = L"Conference_AppInfo_OthersInVideoState";
constexpr LPCWSTR kTextDocument = L"Conference_AppInfo_OthersInFolioState";
constexpr LPCWSTR kTextScreen = L"Conference_AppInfo_OthersInScreenShareState";
constexpr LPCWSTR kTextEtc = L"Conference_AppInfo_Etc";
// The name under which get_BriefText hands the user count to the kTextEtc template.
constexpr LPCWSTR kPropUserCount = L"USERCOUNT";

// Widened to 64 bits to compare with the accounts in the member list.
ULONGLONG SelfUin() { return static_cast<ULONGLONG>(Util::Contact::GetSelfUin()); }

// A 32-bit value read from the bag; `preset` when the key is missing or holds another type.
DWORD ReadDWord(IJMData* pData, LPCSTR key, DWORD preset = 0) {
    DWORD value = preset;
    pData->GetDWord(key, &value);
    return value;
}

// The array under `key`, or null.
CJMComPtr<IJMArray> ReadArray(IJMData* pData, LPCSTR key) {
    CJMComPtr<IJMArray> spArray;
    pData->GetArray(key, &spArray);
    return spArray;
}

DWORD CountOf(IJMArray* pArray) {
    DWORD count = 0;
    // The count is set back to 0 on failure, so a partly written value cannot drive a caller's
    // loop.
    if (pArray != nullptr && FAILED(pArray->GetCount(&count))) count = 0;
    return count;
}

// An 8-bit value of an array (carried as a 32-bit item, signed or not); 0 past the array's
// end, for another item type, or without the array.
BYTE ReadByteItem(IJMArray* pArray, DWORD count, DWORD index) {
    if (pArray == nullptr || index >= count) return 0;
    DWORD value = 0;
    // Only the low 8 bits are kept: a signed item of -1 reads as 255, and 256 reads as 0.
    if (SUCCEEDED(pArray->GetDWord(index, &value))) return static_cast<BYTE>(value);
    INT signedValue = 0;
    if (SUCCEEDED(pArray->GetInt(index, &signedValue))) return static_cast<BYTE>(signedValue);
    return 0;
}

// The accepted values have gaps: 0, 5 to 7 and 9 are refused along with everything above 10.
bool IsKnownRoomType(DWORD dwRoomType) {
    switch (dwRoomType) {
        case 1: case 2: case 3: case 4: case 8: case 10: return true;
        default: return false;
    }
}

}  // namespace

CConfRoomInfo::CConfRoomInfo() { FOLIO_AVLOG(2, kTag, L"[%p]CConfRoomInfo", this); }

CConfRoomInfo::~CConfRoomInfo() { FOLIO_AVLOG(2, kTag, L"[%p]~CConfRoomInfo", this); }

HRESULT CConfRoomInfo::SetSessionID(DWORD dwUin, DWORD dwType) {
    m_sessionID = tagConfSessionID(dwUin, dwType);
    return S_OK;
}

HRESULT CConfRoomInfo::get_SessionID(tagConfSessionID* pSessionID) {
    return CopyOut(pSessionID, m_sessionID);
}

HRESULT CConfRoomInfo::get_Uin(DWORD* pdwUin) {
    return CopyOut(pdwUin, m_sessionID.dwUin);
}

HRESULT CConfRoomInfo::get_SessionType(DWORD* pdwType) {
    return CopyOut(pdwType, m_sessionID.dwType);
}

// Derived from the session ID at each call, so it follows SetSessionID without a field of its own.
HRESULT CConfRoomInfo::get_ChatType(DWORD* pdwChatType) {
    return CopyOut(pdwChatType, static_cast<DWORD>(m_sessionID.GetChatType()));
}

// Stores 0 as well, whereas SaveAppInfo_Internal takes a room ID of 0 as "keep the present one".
HRESULT CConfRoomInfo::put_RoomID(DWORD dwRoomID) {
    FOLIO_AVLOG(2, kTag, L"[%p]put_RoomID, old_RoomID[%lu], new_RoomID[%lu], dwUin[%lu]", this, m_dwRoomID, dwRoomID,
                m_sessionID.dwUin);
    m_dwRoomID = dwRoomID;
    return S_OK;
}

HRESULT CConfRoomInfo::get_RoomID(DWORD* pdwRoomID) {
    return CopyOut(pdwRoomID, m_dwRoomID);
}

HRESULT CConfRoomInfo::put_CreateTime(DWORD dwCreateTime) {
    m_dwCreateTime = dwCreateTime;
    return S_OK;
}

HRESULT CConfRoomInfo::get_CreateTime(DWORD* pdwCreateTime) {
    return CopyOut(pdwCreateTime, m_dwCreateTime);
}

HRESULT CConfRoomInfo::put_Attr1(DWORD dwValue) {
    m_dwAttr1 = dwValue;
    return S_OK;
}

HRESULT CConfRoomInfo::get_Attr1(DWORD* pdwValue) {
    return CopyOut(pdwValue, m_dwAttr1);
}

// Setting the object already held changes nothing and skips the reassignment; null drops the held
// one.
HRESULT CConfRoomInfo::put_AttrObject(IUnknown* pObject) {
    if (pObject != m_spAttrObject.p()) m_spAttrObject = pObject;
    return S_OK;
}

HRESULT CConfRoomInfo::get_AttrObject(IUnknown** ppObject) {
    if (ppObject == nullptr) return E_POINTER;
    return m_spAttrObject.CopyTo(ppObject);
}

// A refused value still changes the record: the type falls back to 0 before E_INVALIDARG is
// returned, so the earlier type is lost.
HRESULT CConfRoomInfo::put_RoomType(DWORD dwRoomType) {
    if (!IsKnownRoomType(dwRoomType)) {
        m_dwRoomType = 0;
        return E_INVALIDARG;
    }
    m_dwRoomType = dwRoomType;
    return S_OK;
}

HRESULT CConfRoomInfo::get_RoomType(DWORD* pdwRoomType) {
    return CopyOut(pdwRoomType, m_dwRoomType);
}

// Reads the form of the data that carries members in parallel arrays, where item i of each array
// describes the same member. The user count is taken as sent and may differ from the number of
// members listed; without the account array the list is saved empty.
HRESULT CConfRoomInfo::SaveAppInfo(IJMData* pAppInfo) {
    if (pAppInfo == nullptr) return E_INVALIDARG;
    FOLIO_AVLOG(2, kTag, L"[%p]SaveAppInfo, pAppInfo[%p], RoomID[%lu], dwUin[%lu]", this, pAppInfo, m_dwRoomID,
                m_sessionID.dwUin);
    const DWORD dwUserNum = ReadDWord(pAppInfo, "dwUserNum");
    const DWORD dwAppType = ReadDWord(pAppInfo, "dwAppType");
    const DWORD dwRoomID = ReadDWord(pAppInfo, "dwRoomID");
    const DWORD dwCreateTime = ReadDWord(pAppInfo, "dwCreateTime");
    const DWORD dwShareType = ReadDWord(pAppInfo, "dwShareType", kRoomShareNone);

    std::vector<tagConfRoomMember> members;
    if (CJMComPtr<IJMArray> spUins = ReadArray(pAppInfo, "arUin64")) {
        // The type and phone arrays come from the server too: an index past either one
        // reads as 0.
        const CJMComPtr<IJMArray> spUinTypes = ReadArray(pAppInfo, "arUinType");
        const CJMComPtr<IJMArray> spPstnStatus = ReadArray(pAppInfo, "arPstnStatus");
        const DWORD dwUinCount = CountOf(spUins);
        const DWORD dwTypeCount = CountOf(spUinTypes);
        const DWORD dwPstnCount = CountOf(spPstnStatus);
        // The account array alone sets the length; a shorter type or phone array does not cut the
        // list.
        members.reserve(dwUinCount);
        for (DWORD i = 0; i < dwUinCount; ++i) {
            tagConfRoomMember member;
            spUins->GetUInt64(i, &member.u64Uin);
            member.cUinType = ReadByteItem(spUinTypes, dwTypeCount, i);
            member.cPstnStatus = ReadByteItem(spPstnStatus, dwPstnCount, i);
            members.push_back(member);
        }
    }
    return SaveAppInfo_Internal(dwRoomID, dwCreateTime, dwAppType, dwShareType, dwUserNum, members, 0);
}

// Reads the form of the data that names at most two members under numbered keys, and saves it the
// same way as SaveAppInfo. The user count comes from dwUserCnt, not from the slots, so a count of
// 5 may go with two members.
HRESULT CConfRoomInfo::SaveAppInfoFrom0x95(IJMData* pAppInfo) {
    if (pAppInfo == nullptr) return E_INVALIDARG;
    FOLIO_AVLOG(2, kTag, L"[%p]SaveAppInfoFrom0x95, pAppInfo[%p], RoomID[%lu], dwUin[%lu]", this, pAppInfo, m_dwRoomID,
                m_sessionID.dwUin);
    const DWORD dwUserCnt = ReadDWord(pAppInfo, "dwUserCnt");
    const DWORD dwAppType = ReadDWord(pAppInfo, "dwAppType");
    const DWORD dwRoomID = ReadDWord(pAppInfo, "dwRoomID");
    const DWORD dwCreateTime = ReadDWord(pAppInfo, "dwCreateTime");
    struct Slot {
        LPCSTR uinKey;
        LPCSTR typeKey;
        LPCSTR pstnKey;
    };
    static constexpr Slot kSlots[] = {
        {"u64Uin1", "cUinType1", "cPstnStatus1"},
        {"u64Uin2", "cUinType2", "cPstnStatus2"},
    };
    std::vector<tagConfRoomMember> members;
    for (const Slot& slot : kSlots) {
        tagConfRoomMember member;
        pAppInfo->GetUInt64(slot.uinKey, &member.u64Uin);
        pAppInfo->GetByte(slot.typeKey, &member.cUinType);
        pAppInfo->GetByte(slot.pstnKey, &member.cPstnStatus);
        // An account of 0 marks an unused slot; keeping it would add a nameless member and upset
        // the tests for a list of exactly one.
        if (member.u64Uin != 0) members.push_back(member);
    }
    // This form carries the share type as one byte, so it is read with GetByte; the preset stands
    // if the key gives nothing.
    BYTE cShareType = static_cast<BYTE>(kRoomShareNone);
    pAppInfo->GetByte("cShareType", &cShareType);
    return SaveAppInfo_Internal(dwRoomID, dwCreateTime, dwAppType, cShareType, dwUserCnt, members, 0);
}

// Rebuilds the record from the live session instead of server data. A null session leaves
// everything as it was, but a session without a room or member list counts as an empty room: no
// members, a user count of 0 and kRoomAppNone.
HRESULT CConfRoomInfo::UpdateAppInfo(IAVGSession* pSession, BOOL bIncSelf) {
    if (pSession == nullptr) return E_FAIL;
    FOLIO_AVLOG(2, kTag, L"[%p]UpdateAppInfo, dwRoomID[%ld], IAVGSession[%p], bIncSelf[%d]", this, m_dwRoomID, pSession,
                bIncSelf);

    CJMComPtr<IAVGRoomLogic> spRoom;
    CJMComPtr<IAVGUserList> spList;
    DWORD dwCount = 0;
    if (SUCCEEDED(pSession->GetRoomLogic(&spRoom, FALSE)) && spRoom && SUCCEEDED(spRoom->GetMemberList(&spList)) &&
        spList && FAILED(spList->GetCount(&dwCount)))
        dwCount = 0;

    // By account, ascending; a later record of the same account replaces the earlier one.
    std::map<ULONGLONG, CJMComPtr<tagAVGUserInfo>> byUin;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<tagAVGUserInfo> spInfo;
        // Entries that cannot be read and members who are offline are left out of the count, the
        // list and the choice of application type.
        if (FAILED(spList->GetAt(i, &spInfo)) || !spInfo || spInfo->IsOffline()) continue;
        byUin[spInfo->uin] = spInfo;
    }
    // Done before the application type is chosen, so with bIncSelf off the user's own sharing,
    // video or audio does not count either.
    if (!bIncSelf) byUin.erase(SelfUin());

    DWORD dwAppType = kRoomAppNone;
    DWORD dwShareType = 0;
    std::vector<CJMComPtr<tagAVGUserInfo>> records;
    records.reserve(byUin.size());
    // The strongest activity of the members decides the type: sharing over video, video over
    // audio. With one member on audio, a second on video and a third sharing, the type goes from
    // audio to video to share. The first sharing member in account order also sets the share type.
    for (const auto& [uin, spInfo] : byUin) {
        records.push_back(spInfo);
        // Sharing cannot be outranked, so the test ends here, but the record has already been
        // added and the list stays complete.
        if (dwAppType == kRoomAppShare) continue;
        if (spInfo->IsShareKind3()) {
            dwAppType = kRoomAppShare;
            dwShareType = kRoomShareDocument;
        } else if (spInfo->IsShareKind1()) {
            dwAppType = kRoomAppShare;
            dwShareType = kRoomShareScreen;
        } else if (spInfo->IsVideoOpened()) {
            // Needs no test of the present type: sharing has left the loop step above, and video
            // may replace audio.
            dwAppType = kRoomAppVideo;
        } else if (spInfo->IsAVJoined() && dwAppType == kRoomAppNone) {
            dwAppType = kRoomAppAudio;
        }
    }
    // Replaces account order with the display order of LessByUserSort; get_BriefText names the
    // first fitting member of the saved list. std::sort promises no order between records that
    // compare as equal.
    std::sort(records.begin(), records.end(),
              [](const CJMComPtr<tagAVGUserInfo>& a, const CJMComPtr<tagAVGUserInfo>& b) {
                  return LessByUserSort(a.p(), b.p());
              });

    std::vector<tagConfRoomMember> members;
    members.reserve(records.size());
    for (const CJMComPtr<tagAVGUserInfo>& spInfo : records)
        members.push_back({spInfo->uin, static_cast<BYTE>(spInfo->dwUinType), static_cast<BYTE>(spInfo->dwPstnStatus)});

    // Stored first, so that the save's change test sees only a change of the user count.
    m_dwAppType = dwAppType;
    m_dwShareType = dwShareType;
    // The zeros keep the stored room ID and creation time, which the member list does not supply.
    // The user count is the length of the filtered list, so it leaves out the user when bIncSelf
    // is off.
    return SaveAppInfo_Internal(0, 0, dwAppType, dwShareType, static_cast<DWORD>(members.size()), members, 0);
}

HRESULT CConfRoomInfo::ResetAppInfo() {
    FOLIO_AVLOG(2, kTag, L"[%p]ResetAppInfo", this);
    // Goes through the common save, so listeners hear of the reset too. The room ID and creation
    // time stay, because 0 means keep; the final 1 is left in m_dwAttr2 until the next save or
    // put_Attr2.
    SaveAppInfo_Internal(0, 0, kRoomAppNone, kRoomShareNone, 0, {}, 1);
    return S_OK;
}

// The one place where the application data is stored and announced. Listeners are called on every
// save, even when nothing differs; the status notice follows only on a change.
HRESULT CConfRoomInfo::SaveAppInfo_Internal(DWORD dwRoomID, DWORD dwCreateTime, DWORD dwAppType, DWORD dwShareType,
                                            DWORD dwUserCount, const std::vector<tagConfRoomMember>& members,
                                            DWORD dwResetFlag) {
    // Must be worked out before the fields are overwritten. A new share type or a different member
    // list with the same count does not make it true.
    const bool bChanged = m_dwAppType != dwAppType || m_dwUserCount != dwUserCount;
    FOLIO_AVLOG(2, kTag,
                L"[%p]SaveAppInfo_Internal, dwDiscUin[%lu] ; old: RoomId[%lu], dwCreateTime[%lu], AppType[%lu], "
                L"ShareType[%lu], UserCount[%lu] ; new: RoomId[%lu], dwCreateTime[%lu], AppType[%lu], ShareType[%lu], "
                L"UserCount[%lu]",
                this, m_sessionID.dwUin, m_dwRoomID, m_dwCreateTime, m_dwAppType, m_dwShareType, m_dwUserCount,
                dwRoomID, dwCreateTime, dwAppType, dwShareType, dwUserCount);

    // 0 means that the source does not know the value, so the stored one is kept; the fields below
    // are always replaced.
    if (dwRoomID != 0) m_dwRoomID = dwRoomID;
    if (dwCreateTime != 0) m_dwCreateTime = dwCreateTime;
    m_dwAppType = dwAppType;
    m_dwUserCount = dwUserCount;
    // Skips copying the list onto itself when a caller passes the stored one.
    if (&members != &m_members) m_members = members;
    m_dwAttr2 = dwResetFlag;
    m_dwShareType = dwShareType;

    // A listener may drop the last reference of its caller's record.
    const CJMComPtr<IConfRoomInfo> spSelf(this);
    // Copied so that the listeners and the notice get the same ID, even if a listener sets another
    // on this object.
    const tagConfSessionID sessionID = m_sessionID;
    // Runs after all fields are stored, so a listener that reads the record through the pointer
    // sees the new values.
    for (const CJMComPtr<IConfRoomInfoExt>& spListener :
         Util::Core::GetExtensions<IConfRoomInfoExt>(nullptr, L"OnAppInfoUpdate"))
        spListener->OnAppInfoUpdate(sessionID, this);

    if (bChanged) ConfUtil::NotifyConfStatusUpdate(sessionID);

    for (const tagConfRoomMember& member : m_members)
        FOLIO_AVLOG(2, kTag, L"[%p]SaveAppInfo_Internal, u64Uin[%llu], cUinType[%d], cPstnStatus[%d]", this,
                    member.u64Uin, member.cUinType, member.cPstnStatus);
    return S_OK;
}

HRESULT CConfRoomInfo::get_AppType(DWORD* pdwAppType) {
    return CopyOut(pdwAppType, m_dwAppType);
}

HRESULT CConfRoomInfo::get_UserCount(DWORD* pdwUserCount) {
    return CopyOut(pdwUserCount, m_dwUserCount);
}

// Builds the name of one member followed by the state text, the name shortened to fit. When the
// record is not valid in the sense of IsAppInfoValid it returns E_FAIL and leaves *pbsText
// unwritten.
HRESULT CConfRoomInfo::get_BriefText(BSTR* pbsText) {
    if (pbsText == nullptr) return E_INVALIDARG;
    if (m_sessionID.dwUin == 0 || m_sessionID.dwType == 0 || m_dwUserCount == 0 || m_members.empty() ||
        m_dwAppType == kRoomAppNone) {
        FOLIO_AVLOG(2, kTag,
                    L"[%p]get_BriefText, dwRoomID[%lu], dwUin[%lu], SessionType[%d], UserCount[%lu], ArraySize[%lu], "
                    L"AppType[%d]",
                    this, m_dwRoomID, m_sessionID.dwUin, m_sessionID.dwType, m_dwUserCount,
                    static_cast<DWORD>(m_members.size()), m_dwAppType);
        return E_FAIL;
    }

    const ULONGLONG u64Self = SelfUin();
    ULONGLONG u64NameUin = 0;
    for (const tagConfRoomMember& member : m_members) {
        // Takes the first listed member with type 0 who is neither account 0 nor the user. If none
        // fits, u64NameUin stays 0 and the text goes out without a name.
        if (member.cUinType == 0 && member.u64Uin != 0 && member.u64Uin != u64Self) {
            u64NameUin = member.u64Uin;
            break;
        }
    }

    LPCWSTR pszStateId = nullptr;
    // Tests the member list, while the "etc" text below goes by the user count. One listed member
    // with a user count of 3 therefore gets the waiting text with the "etc" text before it.
    if (m_members.size() == 1) {
        pszStateId = kTextWaitfor;
    } else {
        switch (m_dwAppType) {
            case kRoomAppAudio: pszStateId = kTextAudio; break;
            case kRoomAppVideo: pszStateId = kTextVideo; break;
            // Any share type other than kRoomShareDocument gets the screen text.
            case kRoomAppShare: pszStateId = m_dwShareType == kRoomShareDocument ? kTextDocument : kTextScreen; break;
            default: break;
        }
    }
    CJMStringW strText;
    if (pszStateId != nullptr) strText = LoadPluginString(pszStateId);
    if (m_dwUserCount > 1) {
        CFmtString fmt;
        fmt.PropertyDWord(kPropUserCount, m_dwUserCount, L"%lu");
        // Put in front of the state text, so the finished order is name, count, state.
        strText = fmt.DoFormat(LoadPluginString(kTextEtc)) + strText;
    }

    CJMStringW strName;
    if (u64NameUin != 0) {
        // Measured after the count text is added, since both take room from the name: with 60
        // pixels used, 90 are left.
        const ULONG dwUsed = ConfUtil::Misc::GetTextWidth(strText);
        CJMStringW strFullName;
        ConfUtil::GetMemberShowName(strFullName, m_sessionID.GetChatType(), m_sessionID.dwUin,
                                    static_cast<DWORD>(u64NameUin));
        // Computed unsigned: texts already wider than the limit leave the name whole.
        const ULONG dwLimit = kBriefTextWidth - dwUsed;
        // When no shortened name can be made, the name is emptied and the state text still goes
        // out.
        if (!ConfUtil::Misc::GetLimitedWidthText(dwLimit, strFullName, strName)) strName.Empty();
    }
    *pbsText = (strName + strText).GetBSTR();
    return S_OK;
}

HRESULT CConfRoomInfo::IsOnlySelfInRoom(BOOL* pbOnlySelf) {
    // Goes by the member list, not the user count; an empty list gives FALSE. A null output is
    // accepted and S_OK returned.
    if (pbOnlySelf != nullptr) *pbOnlySelf = m_members.size() == 1 && m_members[0].u64Uin == SelfUin() ? TRUE : FALSE;
    return S_OK;
}

// The same five conditions that get_BriefText checks before building its text; a change to one
// needs the same change in the other.
HRESULT CConfRoomInfo::IsAppInfoValid(BOOL* pbValid) {
    if (pbValid != nullptr)
        *pbValid = m_sessionID.dwUin != 0 && m_sessionID.dwType != 0 && m_dwUserCount != 0 && !m_members.empty() &&
                           m_dwAppType != kRoomAppNone
                       ? TRUE
                       : FALSE;
    return S_OK;
}

// Shares its field with the reset flag, so the next save overwrites the value: 1 from
// ResetAppInfo, 0 from the other saves.
HRESULT CConfRoomInfo::put_Attr2(DWORD dwValue) {
    m_dwAttr2 = dwValue;
    return S_OK;
}

HRESULT CConfRoomInfo::get_Attr2(DWORD* pdwValue) {
    return CopyOut(pdwValue, m_dwAttr2);
}

HRESULT CConfRoomInfo::put_FilePath(BSTR bsPath) {
    // The length is the BSTR's own, not found by looking for a terminator; SysStringLen gives 0
    // for a null BSTR.
    m_strFilePath = CJMStringW(bsPath, static_cast<int>(SysStringLen(bsPath)));
    return S_OK;
}

HRESULT CConfRoomInfo::get_FilePath(BSTR* pbsPath) {
    if (pbsPath != nullptr) *pbsPath = m_strFilePath.GetBSTR();
    return S_OK;
}

HRESULT CConfRoomInfo::put_ChooseMonitor(DWORD hMonitor) {
    m_dwChooseMonitor = hMonitor;
    return S_OK;
}

HRESULT CConfRoomInfo::get_ChooseMonitor(DWORD* phMonitor) {
    if (phMonitor != nullptr) *phMonitor = m_dwChooseMonitor;
    return S_OK;
}

HRESULT CConfRoomInfo::get_ShareType(DWORD* pdwShareType) {
    return CopyOut(pdwShareType, m_dwShareType);
}

// Hands out the address of the member itself, not a copy. The pointer is good only while this
// object lives, and writes through it, like those of ResetShareParams, are seen by everyone who
// holds it.
HRESULT CConfRoomInfo::GetGlobalInfo(tagConfGlobalInfo** ppGlobalInfo) {
    if (ppGlobalInfo != nullptr) *ppGlobalInfo = &m_globalInfo;
    return S_OK;
}

// Clears the path and the global info only; the share type and chosen monitor keep their values,
// and no listener is called.
HRESULT CConfRoomInfo::ResetShareParams() {
    m_strFilePath.Empty();
    m_globalInfo.Reset();
    return S_OK;
}

HRESULT CConfRoomInfo::put_AttrQuad(DWORD a, DWORD b, DWORD c, DWORD d) {
    m_adwAttrQuad[0] = a;
    m_adwAttrQuad[1] = b;
    m_adwAttrQuad[2] = c;
    m_adwAttrQuad[3] = d;
    return S_OK;
}

HRESULT CConfRoomInfo::get_AttrQuad(ULONGLONG* pFirst, ULONGLONG* pSecond) {
    // The first value of each pair is the low half: a = 1 and b = 2 come back as
    // 0x0000000200000001.
    auto pair = [](DWORD low, DWORD high) { return static_cast<ULONGLONG>(low) | (static_cast<ULONGLONG>(high) << 32); };
    if (pFirst != nullptr) *pFirst = pair(m_adwAttrQuad[0], m_adwAttrQuad[1]);
    if (pSecond != nullptr) *pSecond = pair(m_adwAttrQuad[2], m_adwAttrQuad[3]);
    return S_OK;
}

HRESULT CConfRoomInfo::put_Attr3(DWORD dwValue) {
    m_dwAttr3 = dwValue;
    return S_OK;
}

HRESULT CConfRoomInfo::get_Attr3(DWORD* pdwValue) {
    // A null output is skipped with S_OK, unlike in the getters built on CopyOut, which return
    // E_INVALIDARG.
    if (pdwValue != nullptr) *pdwValue = m_dwAttr3;
    return S_OK;
}

// The conference utilities for text fitting, member names, chat messages, the recent-session
// list, the conference status update and the small numeric helpers.
#include "base/ConfUtil.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/FolioLog.h"
#include "IJMConferenceEventExt.h"
#include "base/CoreUtil.h"
#include "base/Md5.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "hearth/StrConv.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupUtil.h"
#include "tiller/ChatSessionService.h"
#include "tiller/MsgChain.h"
#include "tiller/MsgPack.h"
#include "tiller/TrackMsg.h"
#include "zk/ZKObject.h"
#include "zk/ZKText.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfUtil";
constexpr LPCWSTR kEllipsis = L"...";

// One text object measuring every text of one call.
class CTextMeasure {
public:
    // Must return true before Width is called, because Width uses both pointers without testing
    // them.
    bool Init() {
        if (!ConfUtil::Misc::CreateTextMeasureObject(&m_spText) || !m_spText) return false;
        m_spSize = com::QueryTo<IZKCalcSizeSupporter>(m_spText.p());
        return static_cast<bool>(m_spSize);
    }
    ULONG Width(LPCWSTR pszText) {
        SIZE size{0, 0};
        m_spText->SetText(pszText);
        // A failed measurement gives 0. The test for a negative width matters because the cast to
        // ULONG would turn -1 into 4294967295.
        if (FAILED(m_spSize->CalcSize(-1, -1, &size)) || size.cx < 0) return 0;
        return static_cast<ULONG>(size.cx);
    }

private:
    CJMComPtr<IZKFontString> m_spText;
    CJMComPtr<IZKCalcSizeSupporter> m_spSize;
};

// Lets null texts go into the log's %s and into string objects as empty ones.
LPCWSTR OrEmpty(LPCWSTR psz) { return psz != nullptr ? psz : L""; }

}  // namespace

namespace ConfUtil {

namespace Misc {

BOOL CreateTextMeasureObject(IZKFontString** ppText) {
    if (ppText == nullptr) return FALSE;
    const GUID& id = com::IidOf<IZKFontString>();
    // TRUE requires both a successful call and an object. The caller then owns the reference.
    return SUCCEEDED(Util::ZK::CreateObject(id, id, reinterpret_cast<void**>(ppText))) && *ppText != nullptr ? TRUE
                                                                                                          : FALSE;
}

ULONG GetTextWidth(const CJMStringW& strText) {
    CTextMeasure measure;
    // 0 also stands for a measuring object that could not be created, so it does not prove that
    // the text is empty.
    if (!measure.Init()) return 0;
    return measure.Width(strText);
}

int GetLimitedWidthText(ULONG dwMaxWidth, const CJMStringW& strSrc, CJMStringW& strOut) {
    // Cleared before strSrc is read, so the two parameters must not be the same object. On the
    // FALSE paths the output stays empty.
    strOut.Empty();
    CTextMeasure measure;
    if (!measure.Init()) return FALSE;
    const ULONG dwEllipsis = measure.Width(kEllipsis);
    const ULONG dwText = measure.Width(strSrc);
    // Refused when the text has to be cut but the ellipsis would take up the whole width or more.
    // A text that fits passes even if the ellipsis would not.
    if (dwText > dwMaxWidth && dwEllipsis >= dwMaxWidth) return FALSE;
    strOut = strSrc;
    if (dwText <= dwMaxWidth) return TRUE;

    // Cannot wrap: a text that is too long gets here only when the ellipsis is narrower than the
    // limit.
    const LONG nRoom = static_cast<LONG>(dwMaxWidth - dwEllipsis);
    const int nLength = strSrc.GetLength();
    // Used when every shorter prefix fits. With four characters 10 wide each, an ellipsis of 6 and
    // a limit of 38, the room is 32; 10, 20 and 30 fit, so three characters and the ellipsis
    // remain, 36 wide.
    int nKeep = nLength - 1;
    for (int n = 1; n < nLength; ++n) {
        // Each prefix is measured as a whole, since character widths need not add up to the width
        // of the text. If even the first character is too wide, nKeep becomes 0 and the ellipsis
        // stands alone.
        if (static_cast<LONG>(measure.Width(strSrc.Left(n))) > nRoom) {
            nKeep = n - 1;
            break;
        }
    }
    strOut = strSrc.Left(nKeep) + kEllipsis;
    return TRUE;
}

BOOL AddToRecentSessionList(const tagConfSessionID& sessionID) {
    LPCWSTR pszKind = nullptr;
    // The chat type picks the list's word for the kind of session; with an unknown type nothing is
    // added and the answer is FALSE.
    switch (sessionID.GetChatType()) {
        case kChatBuddy: pszKind = L"contact"; break;
        case kChatDiscuss: pszKind = L"discuss"; break;
        case kChatGroup: pszKind = L"group"; break;
        default: return FALSE;
    }
    Util::Misc::AddToSessionListDelay(pszKind, L"msg", Util::String::UInt32ToStr(sessionID.dwUin));
    return TRUE;
}

int GetRangeLevel(int nCount) {
    // The ranges join without gaps from 1 to 20: 7 gives 1, 8 gives 2, 12 gives 3. Zero, negative
    // counts and anything from 21 up give 0.
    if (nCount >= 1 && nCount <= 7) return 1;
    if (nCount >= 8 && nCount <= 11) return 2;
    if (nCount >= 12 && nCount <= 20) return 3;
    return 0;
}

BOOL FitSizeToRatio(SIZE& size, LONG nRatioCx, LONG nRatioCy) {
    if (size.cx == 0 || size.cy == 0) return FALSE;
    // Without a ratio the size is left as it is and counts as fitted; this also keeps the
    // divisions below from dividing by zero.
    if (nRatioCx == 0 || nRatioCy == 0) return TRUE;
    // Products in 64 bits: large sizes must not overflow the comparison.
    const LONGLONG w = size.cx;
    const LONGLONG h = size.cy;
    // Compares the two proportions by cross-multiplying, which avoids fractions. 645 by 500 at 4:3
    // gives 1935 <= 2000, so the width is the limit and the result is 640 by 480.
    if (w * nRatioCy <= h * nRatioCx) {
        // Rounds down to a multiple of 8, and the height follows from the rounded width, with its
        // fraction dropped: 648 at 16:9 gives 364. A width below 8 becomes 0.
        const LONGLONG fitted = w / 8 * 8;
        size.cx = static_cast<LONG>(fitted);
        size.cy = static_cast<LONG>(fitted * nRatioCy / nRatioCx);
    } else {
        // Here the height is the limit: 800 by 450 at 4:3 gives 2400 > 1800, so the height stays
        // 450, a multiple of 6, and the width becomes 600.
        const LONGLONG fitted = h / 6 * 6;
        size.cy = static_cast<LONG>(fitted);
        size.cx = static_cast<LONG>(fitted * nRatioCx / nRatioCy);
    }
    return TRUE;
}

CJMStringW GetStringMD5(const CJMStringW& strText) {
    const std::wstring& text = strText.str();
    Folio::CMd5 md5;
    // Text of the basic plane without surrogates is its own UTF-16: its units go to the digest
    // a stretch at a time (each stretch checked, then narrowed, in loops without branches); at
    // a stretch with any other unit the digest starts again over the full conversion.
    constexpr std::size_t kStretch = 128;
    alignas(8) BYTE stretch[kStretch * 2];
    for (std::size_t pos = 0; pos < text.size(); pos += kStretch) {
        // The last stretch may be shorter than the others; n carries its real length through to
        // the digest update.
        const std::size_t n = std::min(kStretch, text.size() - pos);
        const wchar_t* in = text.data() + pos;
        // Four units to a 64-bit store, as the digest reads its words; whether any unit is not
        // its own UTF-16 is gathered without a branch.
        std::uint32_t other = 0;
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const auto u0 = static_cast<std::uint32_t>(in[i]), u1 = static_cast<std::uint32_t>(in[i + 1]);
            const auto u2 = static_cast<std::uint32_t>(in[i + 2]), u3 = static_cast<std::uint32_t>(in[i + 3]);
            // A nonzero upper half means a character above 0xFFFF, which takes two UTF-16 units
            // and cannot be narrowed.
            other |= (u0 | u1 | u2 | u3) >> 16;
            // One unsigned comparison covers the surrogate range 0xD800 to 0xDFFF: 0xDFFF gives
            // 0x7FF and is caught, 0xE000 gives 0x800 and is not, and 0xD7FF wraps to a huge value
            // and is not.
            other |= (u0 - 0xD800u < 0x800u) | (u1 - 0xD800u < 0x800u) | (u2 - 0xD800u < 0x800u) |
                     (u3 - 0xD800u < 0x800u);
            // The first unit goes into the lowest 16 bits, so on a little-endian machine the bytes
            // land in text order with the low byte first. A big-endian machine needs the swap to
            // get the same digest.
            std::uint64_t four = u0 | (std::uint64_t{u1} << 16) | (std::uint64_t{u2} << 32) | (std::uint64_t{u3} << 48);
            if constexpr (std::endian::native == std::endian::big) four = __builtin_bswap64(four);
            std::memcpy(stretch + 2 * i, &four, sizeof four);
        }
        // Takes the up to three units left over after the groups of four, with the same tests and
        // the same byte order.
        for (; i < n; ++i) {
            const auto unit = static_cast<std::uint32_t>(in[i]);
            other |= (unit >> 16) | (unit - 0xD800u < 0x800u);
            stretch[2 * i] = static_cast<BYTE>(unit & 0xFF);
            stretch[2 * i + 1] = static_cast<BYTE>((unit >> 8) & 0xFF);
        }
        if (other != 0) {
            // Earlier stretches may already be in the digest, so it is replaced by a fresh one
            // before the whole text is fed in. The loop must end afterwards, or the rest would be
            // counted twice.
            md5 = Folio::CMd5();
            const std::string bytes = hearth::WideToUtf16LE(text);
            md5.Update(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
            break;
        }
        md5.Update(stretch, n * 2);
    }
    BYTE digest[16];
    md5.Final(digest);
    static constexpr wchar_t kHexDigits[] = L"0123456789abcdef";
    wchar_t hex[32];
    for (int i = 0; i < 16; ++i) {
        // High half first: the byte 0x5A becomes "5a". The buffer has no closing zero, which is
        // why the length is passed on return.
        hex[2 * i] = kHexDigits[digest[i] >> 4];
        hex[2 * i + 1] = kHexDigits[digest[i] & 0xF];
    }
    return CJMStringW(hex, 32);
}

}  // namespace Misc

void GetMemberShowName(CJMStringW& strName, int nChatType, DWORD dwChatUin, DWORD dwMemberUin) {
    strName.Empty();
    if (nChatType == kChatGroup)
        strName = Util::Group::GetGroupMemShowName(dwChatUin, dwMemberUin);
    else if (nChatType == kChatDiscuss)
        strName = Util::Group::GetDiscussMemShowName(dwChatUin, dwMemberUin);
    // The fallbacks run from the most specific name to the plainest: the name within the group or
    // discussion, the public name, then the account number in digits. Buddy chats start at the
    // public name.
    if (strName.IsEmpty()) strName = Util::Misc::GetPublicNameEx(dwMemberUin);
    if (strName.IsEmpty()) strName.Format(L"%lu", dwMemberUin);
}

void FillDefaultMsgFont(IJMMsgPack* pMsgPack, DWORD dwTime) {
    if (pMsgPack == nullptr) return;
    CJMComPtr<IJMData> spFont = Util::Data::NewData();
    // Without a data object the pack keeps the font data it had.
    if (!spFont) return;
    const CJMStringW strFace = LoadPluginString(Util::Misc::IsEnableYaHei() ? L"FONT_YAHEI" : L"DEF_FONT");
    spFont->SetByte("cSize", 10);
    spFont->SetString("strFontName", strFace);
    spFont->SetByte("cCharSet", 1);
    spFont->SetByte("cPitchAndFamily", 0);
    // A time of 0 means that none was given, and the field is left out instead of being stored as
    // 0.
    if (dwTime != 0) spFont->SetDWord("dwTime", dwTime);
    pMsgPack->SetFontData(spFont);
}

BOOL FillUserChatFont(IJMData* pFont) {
    CHARFORMATW cf;
    // cf is not initialised, so nothing may be read from it unless the load succeeded.
    if (pFont == nullptr || !Util::ChatSession::LoadCharFormatConfig(&cf)) return FALSE;
    pFont->SetDWord("dwColor", cf.crTextColor);
    // The height is in twips: 20 to the point.
    pFont->SetByte("cSize", static_cast<BYTE>(cf.yHeight / 20));
    // Only the low byte of the effects is kept; bold, italic, underline and strikeout have their
    // bits there.
    pFont->SetByte("cEffect", static_cast<BYTE>(cf.dwEffects));
    pFont->SetByte("cCharSet", cf.bCharSet);
    pFont->SetByte("cPitchAndFamily", cf.bPitchAndFamily);
    // Forces an end on the face name, since SetString reads up to the first zero.
    cf.szFaceName[LF_FACESIZE - 1] = L'\0';
    pFont->SetString("strFontName", cf.szFaceName);
    return TRUE;
}

// Returns an empty pointer when no data object can be made. TrackInviteMsg accepts that and does
// nothing, so the two can be chained.
CJMComPtr<IJMData> NewInviteMsgOptions(DWORD dwTime, DWORD dwSenderUin) {
    constexpr DWORD kInviteMsgShowType = 23;
    CJMComPtr<IJMData> spOptions = Util::Data::NewData();
    if (!spOptions) return nullptr;
    spOptions->SetDWord("dwShowType", kInviteMsgShowType);
    spOptions->SetBool("bMsgCombine", TRUE);
    spOptions->SetBool("bAdd2HistoryMsg", TRUE);
    spOptions->SetBool("bEnableHotword", FALSE);
    spOptions->SetDWord("dwTime", dwTime);
    spOptions->SetDWord("dwSenderUin", dwSenderUin);
    return spOptions;
}

void TrackInviteMsg(LPCWSTR pszKind, LPCWSTR pszTrackKey, const CJMStringW& strKey, IJMData* pOptions) {
    if (pOptions == nullptr) return;
    // The marks are set before the service is looked up, so they stay on the caller's options even
    // when tracking turns out to be impossible.
    pOptions->SetBool("bTrackConvertMsg", TRUE);
    pOptions->SetString("strTrackConvertMsgKey", pszTrackKey);
    pOptions->SetBool("bConvertMsg", TRUE);
    CJMComPtr<IJMTrackMsgService> spTrack;
    CJMComPtr<IJMArray> spList;
    if (!Util::Core::GetService(com::IidOf<IJMTrackMsgService>(), spTrack.ppv()) || !spTrack ||
        !Util::Data::CreateJMArray(&spList) || !spList)
        return;
    // TrackMsg takes a list, so the single options object is wrapped in one.
    spList->AddData(pOptions);
    CJMBSTR bsKind(pszKind), bsKey(strKey.GetString());
    spTrack->TrackMsg(bsKind, bsKey, spList);
}

void FillMsgTextFormat(IJMMsgPack* pMsgPack, const CJMStringW& strText, BOOL bTextNeedIndent) {
    if (pMsgPack == nullptr) return;
    CJMComPtr<IJMMsgTextElem> spElem;
    if (FAILED(pMsgPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spElem.ppv())) || !spElem) return;
    CJMBSTR bsText(strText);
    // The text is set before the optional format, so it is still in the message if the format data
    // cannot be created.
    spElem->SetText(bsText);
    if (bTextNeedIndent == 0) return;
    CJMComPtr<IJMData> spFormat = Util::Data::NewData();
    if (!spFormat) return;
    spFormat->SetBool("bTextNeedIndent", bTextNeedIndent);
    spElem->SetExtData(spFormat);
}

void NotifyConfStatusUpdate(const tagConfSessionID& sessionID) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    const int nChatType = sessionID.GetChatType();
    // The chat type decides the pair of message types that goes with the event. An unknown type
    // returns before the broadcast, so listeners never get an event without them.
    switch (nChatType) {
        case kChatBuddy:
            spBag->SetString("bsMainType", L"buddy");
            spBag->SetString("bsSubType", L"ccmsg");
            break;
        case kChatDiscuss:
            spBag->SetString("bsMainType", L"discuss");
            spBag->SetString("bsSubType", L"discussmsg");
            break;
        case kChatGroup:
            spBag->SetString("bsMainType", L"group");
            spBag->SetString("bsSubType", L"groupmsg");
            break;
        default: return;
    }
    spBag->SetString("bsKey", Util::String::UInt32ToStr(sessionID.dwUin));
    IJMData* const pBag = spBag.p();
    const DWORD dwUin = sessionID.dwUin;
    FOLIO_BROADCAST(IJMConferenceEventExt, OnConfStatusUpdate(dwUin, nChatType, pBag));
}

// 1 becomes 2; every other status, negative or unknown ones included, becomes 1.
int MapPstnStatusToNodeState(int nPstnStatus) { return nPstnStatus == 1 ? 2 : 1; }

}  // namespace ConfUtil

namespace Msg {

// Gives no result: a missing service or chain ends the call quietly, and the log line shows just
// that clearing was asked for.
void ClearMsg(DWORD dwKey, LPCWSTR bsMainType, LPCWSTR bsSubType) {
    FOLIO_AVLOG(2, kTag, L"Msg::ClearMsg | dwKey=%lu, bsMainType=%s, bsSubType=%s", dwKey, OrEmpty(bsMainType),
                OrEmpty(bsSubType));
    // Message chains are found by the number's decimal text, the form NotifyConfStatusUpdate also
    // uses for its key.
    const CJMStringW strKey = Util::String::UInt32ToStr(dwKey);
    CJMComPtr<IJMMsgChainService> spStore;
    if (!Util::Core::GetService(com::IidOf<IJMMsgChainService>(), spStore.ppv()) || !spStore) return;
    CJMBSTR bsMain(OrEmpty(bsMainType));
    CJMBSTR bsSub(OrEmpty(bsSubType));
    CJMBSTR bsKey(strKey);
    CJMComPtr<IJMMsgChain> spChain;
    if (FAILED(spStore->GetMsgChain(bsMain, bsSub, bsKey, &spChain)) || !spChain) return;
    spChain->Clear();
}

}  // namespace Msg

/*
 * NewBubbleTip makes a framework bubble and puts a rich text inside it, which carries the words
 * the user reads. The bubble's own text is just a run of blanks: BubbleFillerCount works out how
 * many match the width of the words, and SetBubbleFiller sets them. Nothing here shows the bubble;
 * that is left to the caller.
 */
#include "window/toolbar/BubbleTipBuilder.h"

#include <string>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "zk/ZKDpi.h"

namespace {

constexpr LPCWSTR kBubbleLayout = L"CFToolbar.xml|BubExtText";
constexpr LONG kBubbleWidth = 390;
constexpr LONG kTextPixels = 8;
constexpr INT kTextSetting = 9;
constexpr DWORD kBlack = 0xFF000000;
constexpr LPCWSTR kArrowCursor = L"arrow";
constexpr LPCWSTR kLinkNode = L"RSLinkTextHandNode";
constexpr LPCWSTR kLinkId = L"OpeLink";
constexpr LPCWSTR kPeriod = L"Conference_Period";
constexpr LONG kLogLevel = 3;

}  // namespace

BOOL NewBubbleTip(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nInterval, CBubbleTipParts& parts) {
    // Cleared first, so after a failure the caller holds no parts of an earlier bubble.
    parts = CBubbleTipParts{};
    CJMComPtr<IZKBubbleTip> spBubble;
    const GUID& id = com::IidOf<IZKBubbleTip>();
    if (FAILED(Util::ZK::CreateObject(id, id, spBubble.ppv())) || !spBubble) return FALSE;
    for (INT nSwitch = 1; nSwitch <= 3; ++nSwitch) spBubble->SetSwitch(nSwitch, TRUE);
    spBubble->SetInterval(nInterval);
    spBubble->SetSwitch(4, TRUE);
    spBubble->SetMaxWidth(kBubbleWidth);

    CJMComPtr<IZKElement> spBubbleElement = com::QueryTo<IZKElement>(spBubble.p());
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kBubbleLayout;
    CJMComPtr<IZKRichText> spRich;
    if (!spBubbleElement ||
        FAILED(CreateZKElementByXtml<IZKRichText>(strLayout.GetString(), &spRich, spBubbleElement, nullptr))) {
        // The bubble already exists at this point, so it is closed before giving up.
        spBubble->CloseBubble();
        return FALSE;
    }
    spRich->SetRichSetting(kTextSetting, Util::ZK::DPI::Unscale(kTextPixels));
    CJMComPtr<IUnknown> spFont;
    CreateFontObject(&spFont);
    spRich->SetDefaultFont(spFont);
    spRich->AppendRun(pszText != nullptr ? pszText : L"", kBlack, kArrowCursor);
    // The period belongs to the link: without link text neither is added, and pszText ends as the
    // caller wrote it.
    if (pszLinkText != nullptr && *pszLinkText != L'\0') {
        spRich->AppendLink(kLinkNode, pszLinkText, kLinkId);
        spRich->AppendRun(LoadPluginString(kPeriod).GetString(), kBlack, kArrowCursor);
    }
    parts.spBubble = spBubble;
    parts.spBubbleElement = spBubbleElement;
    parts.spRichText = com::QueryTo<IZKElement>(spRich.p());
    return TRUE;
}

LONG BubbleFillerCount(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nPadding, LONG nExtra, LPCWSTR pszLogTag,
                       LPCWSTR pszOwner, const void* pOwner) {
    std::wstring measured = pszText != nullptr ? pszText : L"";
    if (pszLinkText != nullptr) measured += pszLinkText;
    const LONG w1 = static_cast<LONG>(ConfUtil::Misc::GetTextWidth(L" "));
    const LONG w2 = static_cast<LONG>(ConfUtil::Misc::GetTextWidth(measured.c_str())) + nPadding;
    FOLIO_AVLOG(kLogLevel, pszLogTag, L"%s[%p], InternalShowBubbleTip, Width %d %d", pszOwner, pOwner, w1, w2);
    // A blank that measures nothing leaves no filler to count.
    return w1 > 0 ? w2 / w1 + nExtra : -1;
}

void SetBubbleFiller(IZKBubbleTip* pBubble, LONG n) {
    // A negative count, such as the -1 of BubbleFillerCount, becomes 0 and leaves just the line
    // end; cast unchecked it would ask for a huge string.
    std::wstring filler(static_cast<std::size_t>(n < 0 ? 0 : n), L' ');
    filler += L"\r\n";
    pBubble->SetBubbleText(filler.c_str());
}

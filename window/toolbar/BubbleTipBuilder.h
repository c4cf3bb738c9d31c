// The framework bubble of a tip with its rich text, as the toolbars build it: the bubble's
// settings, "CFToolbar.xml|BubExtText" with the text in black and an optional link ("OpeLink")
// followed by "Conference_Period", and the count of blanks of the filler that sizes the bubble.
#pragma once

#include "com/ComPtr.h"
#include "zk/ToolbarObjects.h"
#include "zk/ZKElement.h"

struct CBubbleTipParts {
    CJMComPtr<IZKBubbleTip> spBubble;
    CJMComPtr<IZKElement> spBubbleElement;
    CJMComPtr<IZKElement> spRichText;
};

// A new bubble (not shown) showing the text and link for nInterval ms; FALSE, with nothing left
// open, when the bubble or its rich text cannot be made.
BOOL NewBubbleTip(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nInterval, CBubbleTipParts& parts);

// The blanks of the filler: the width of text and link (plus nPadding) in blanks, plus nExtra;
// -1 when a blank measures 0 wide. The widths are logged under the tag with the owner's name.
LONG BubbleFillerCount(LPCWSTR pszText, LPCWSTR pszLinkText, LONG nPadding, LONG nExtra, LPCWSTR pszLogTag,
                       LPCWSTR pszOwner, const void* pOwner);

// The filler of n blanks, then the line end.
void SetBubbleFiller(IZKBubbleTip* pBubble, LONG n);

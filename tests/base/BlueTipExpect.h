// What a blue chat tip of the conference helpers carries: kind 2, no link, flag 1.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calyx/TipSim.h"

namespace folio::test {

inline void ExpectBlueTip(const calyx::sim::ChatTip& tip, DWORD dwUin, INT nChatType, const std::wstring& text,
                          INT nShowMs) {
    EXPECT_EQ(tip.kind, calyx::sim::ChatTip::Kind::Blue);
    EXPECT_EQ(tip.dwUin, dwUin);
    EXPECT_EQ(tip.nChatType, nChatType);
    EXPECT_EQ(tip.text, text);
    EXPECT_EQ(tip.nStyle, 2);
    EXPECT_EQ(tip.nShowMs, nShowMs);
    EXPECT_EQ(tip.linkText, L"");
    EXPECT_EQ(tip.linkId, GUID_NULL);
    EXPECT_EQ(tip.nFlag, 1);
}

}  // namespace folio::test

// Repaint requests of elements.
#include <gtest/gtest.h>

#include "zk/ZKPaint.h"
#include "zk/ZKPaintSim.h"
#include "zk/sim.h"

namespace {

TEST(ZKPaintTest, EachElementKeepsWhatItAskedForInOrder) {
    zk::sim::ClearInvalidated();
    CJMComPtr<IZKFrame> spFrame = zk::sim::NewFrame(L"Painted");
    CJMComPtr<IZKFrame> spOther = zk::sim::NewFrame(L"Other");
    const RECT rcFrame{10, 20, 110, 70};
    spFrame->SetRect(&rcFrame);
    const RECT rcPart{1, 2, 3, 4};
    EXPECT_EQ(Util::ZK::InvalidateElement(spFrame, &rcPart), S_OK);
    EXPECT_EQ(Util::ZK::InvalidateElement(spFrame, nullptr), S_OK);
    EXPECT_EQ(Util::ZK::InvalidateElement(nullptr, &rcPart), E_INVALIDARG);

    const std::vector<RECT> asked = zk::sim::InvalidatedRects(spFrame);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].right, 3);
    EXPECT_EQ(asked[1].left, 10) << "the whole element";
    EXPECT_EQ(asked[1].bottom, 70);
    EXPECT_TRUE(zk::sim::InvalidatedRects(spOther).empty());
    zk::sim::ClearInvalidated();
    EXPECT_TRUE(zk::sim::InvalidatedRects(spFrame).empty());
    spFrame->Destroy();
    spOther->Destroy();
}

}  // namespace

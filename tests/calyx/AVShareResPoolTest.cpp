// The shared-resource pool: absent until the host fills it, then textures and font strings by
// number, each handed out with a reference of its own.
#include <gtest/gtest.h>

#include <string>

#include "calyx/AVShareResPool.h"
#include "calyx/ShareResPoolSim.h"
#include "hearth/JMBSTR.h"
#include "tessel/sim.h"

namespace {

// Fills the simulated pool, takes entries out by number and checks their pictures and texts, the
// refusals, and that a replaced entry lives on with whoever still holds it. Each test runs between
// two clearings of the pool and two counts of the live textures, so a texture the pool fails to
// give up is reported by the test that caused it. The tests keep their references in local smart
// pointers, which have let go before the second count.
class AVShareResPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        calyx::sim::ClearShareResPool();
        // Counted after the clearing, so textures the pool still held from before are not part of
        // the baseline.
        textures = tessel::sim::LiveTextures();
    }
    void TearDown() override {
        // The clearing has to come before the count, because a filled pool holds textures of its
        // own.
        calyx::sim::ClearShareResPool();
        EXPECT_EQ(tessel::sim::LiveTextures(), textures) << "the pool left a texture";
    }
    std::size_t textures = 0;
};

TEST_F(AVShareResPoolTest, ThereIsNoPoolUntilTheHostFillsIt) {
    EXPECT_EQ(CAVShareResPool::GetInstance(), nullptr);
    calyx::sim::FillShareResPool();
    EXPECT_NE(CAVShareResPool::GetInstance(), nullptr);
    calyx::sim::ClearShareResPool();
    EXPECT_EQ(CAVShareResPool::GetInstance(), nullptr);
}

TEST_F(AVShareResPoolTest, EachTextureNumberHasADistinctPicture) {
    calyx::sim::FillShareResPool();
    CAVShareResPool* pool = CAVShareResPool::GetInstance();
    ASSERT_NE(pool, nullptr);
    // The colours met so far. Each new one is compared with all of them, so two numbers sharing a
    // picture are found wherever they lie.
    std::vector<DWORD> seen;
    for (UINT id = 0; id < kShareResTextureCount; ++id) {
        SCOPED_TRACE(id);
        CJMComPtr<IZKTexture> spTexture;
        ASSERT_EQ(pool->GetTexture(id, &spTexture), S_OK);
        HGTEXTURE hTexture = nullptr;
        spTexture->GetHandle(&hTexture);
        SIZE size{};
        ASSERT_TRUE(Tessel::GetTextureSize(hTexture, &size));
        EXPECT_EQ(size.cx, 16);
        EXPECT_EQ(size.cy, 16);
        const DWORD color = tessel::sim::TexturePixel(hTexture, 8, 8);
        EXPECT_EQ(color, calyx::sim::ShareResColor(id));
        EXPECT_EQ(color >> 24, 0xFFu);
        EXPECT_EQ(tessel::sim::TextureLabel(hTexture), "pool texture " + std::to_string(id));
        for (DWORD other : seen) EXPECT_NE(color, other);
        seen.push_back(color);
    }
    CJMComPtr<IZKTexture> spNone;
    // Valid numbers run from 0 to the count less one, so the count itself is the first one out of
    // range.
    EXPECT_EQ(pool->GetTexture(kShareResTextureCount, &spNone), E_FAIL);
    EXPECT_FALSE(spNone);
    // The number is valid here, so the null pointer alone causes the error, and it has a code
    // different from that of a missing entry.
    EXPECT_EQ(pool->GetTexture(0, nullptr), E_POINTER);
}

TEST_F(AVShareResPoolTest, FontStringsHoldTheirTexts) {
    calyx::sim::FillShareResPool();
    CAVShareResPool* pool = CAVShareResPool::GetInstance();
    for (const auto& [id, text] : {std::pair<UINT, const wchar_t*>{kShareResFontAbsent, L"Not joined"},
                                   {kShareResFontNoisy, L"Noisy"}}) {
        CJMComPtr<IZKFontString> spFont;
        ASSERT_EQ(pool->GetFontString(id, &spFont), S_OK);
        CJMBSTR bsText;
        spFont->GetText(&bsText);
        EXPECT_STREQ(bsText.m_str, text);
    }
    CJMComPtr<IZKFontString> spNone;
    EXPECT_EQ(pool->GetFontString(kShareResFontCount, &spNone), E_FAIL);
}

TEST_F(AVShareResPoolTest, AnEntryCanBeReplacedOrRemovedAndAHandedOutOneStays) {
    calyx::sim::FillShareResPool();
    CAVShareResPool* pool = CAVShareResPool::GetInstance();
    CJMComPtr<IZKTexture> spHeld;
    ASSERT_EQ(pool->GetTexture(kShareResTexVideo, &spHeld), S_OK);
    // The test doesn't release this texture itself. The count in TearDown only comes out even if
    // the texture goes with its last holder.
    HGTEXTURE hOwn = tessel::sim::SolidTexture(2, 2, 0xFF123456u);
    calyx::sim::SetShareResTexture(kShareResTexVideo, hOwn);
    CJMComPtr<IZKTexture> spNew;
    ASSERT_EQ(pool->GetTexture(kShareResTexVideo, &spNew), S_OK);
    HGTEXTURE hNew = nullptr, hOld = nullptr;
    spNew->GetHandle(&hNew);
    spHeld->GetHandle(&hOld);
    EXPECT_EQ(hNew, hOwn);
    EXPECT_EQ(tessel::sim::TexturePixel(hOld, 0, 0), calyx::sim::ShareResColor(kShareResTexVideo))
        << "the caller's reference keeps the old picture";
    // A null texture removes the entry, and its number then fails like one that is out of range.
    calyx::sim::SetShareResTexture(kShareResTexVideo, nullptr);
    CJMComPtr<IZKTexture> spGone;
    EXPECT_EQ(pool->GetTexture(kShareResTexVideo, &spGone), E_FAIL);
    calyx::sim::SetShareResFontString(kShareResFontNoisy, L"");
    CJMComPtr<IZKFontString> spFont;
    EXPECT_EQ(pool->GetFontString(kShareResFontNoisy, &spFont), E_FAIL);
}

}  // namespace

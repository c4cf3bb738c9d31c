#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "calyx/AVGUserInfo.h"

namespace {

// A record built where it can be seen byte by byte.
class CProbeUserInfo final : public tagAVGUserInfo {
public:
    ~CProbeUserInfo() override = default;
};

TEST(AVGUserInfo, ConstructorClearsEveryByteFromTheAccountOnPaddingIncluded) {
    alignas(CProbeUserInfo) unsigned char buffer[sizeof(CProbeUserInfo)];
    std::memset(buffer, 0xAB, sizeof(buffer));
    auto* pInfo = new (buffer) CProbeUserInfo;
    const auto* pBytes = reinterpret_cast<const unsigned char*>(static_cast<tagAVGUserInfo*>(pInfo));
    const std::size_t from = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&pInfo->uin) - pBytes);
    for (std::size_t i = from; i < sizeof(tagAVGUserInfo); ++i) EXPECT_EQ(pBytes[i], 0) << "byte " << i;
    EXPECT_EQ(pInfo->RefCount(), 1);
    // The padding after cClientType and after cMicOff is among the bytes checked.
    const auto offsetOf = [&](const void* pField) {
        return static_cast<std::size_t>(static_cast<const unsigned char*>(pField) - pBytes);
    };
    EXPECT_GT(offsetOf(&pInfo->dwSort) - offsetOf(&pInfo->cClientType), 1u);
    EXPECT_GT(sizeof(tagAVGUserInfo) - offsetOf(&pInfo->cMicOff), 1u);
    pInfo->~CProbeUserInfo();
}

}  // namespace

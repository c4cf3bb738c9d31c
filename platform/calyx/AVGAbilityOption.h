// tagAVGAbilityOption: the abilities and limits of this client for an audio/video session,
// with the limit records it is made of.
//
// The plug-in reads none of its fields: it creates one on the heap, has the library fill
// it, hands it to a session (which takes its own reference) and releases its reference.
// The inner parts belong to the library; only their make-up is kept here.
#pragma once

#include <array>
#include <memory>

#include "basalt/BiTypes.h"
#include "basalt/StObj.h"
#include "com/Export.h"

struct tagVideoLimit {
    virtual ~tagVideoLimit() = default;

    std::unique_ptr<bsl::strutf8> pText;  // an owned text object, when the library sets one
    std::array<BYTE, 28> abHead{};
    std::array<std::array<BYTE, 32>, 10> aBlocks{};
    std::vector<BYTE> buffer;             // an owned heap buffer
    DWORD dwValue = 0;
    std::array<tag_bi_buf, 4> aBufs;
    DWORD dwLimit = 9;
};

struct tagFunctionLimit {
    virtual ~tagFunctionLimit() = default;
    DWORD dwValue = 0;
};

struct tagRoomControler {
    virtual ~tagRoomControler() = default;
    DWORD dwValue = 0;
};

struct tagAVGAbilityOption : tag_pt_obj {
    struct Block96 {
        std::array<BYTE, 32> abHead{};
        bsl::strutf8 str1;
        DWORD dw1 = 0;
        DWORD dw2 = 0;
        DWORD dw3 = 0;
        bsl::strutf8 str2;
        DWORD dw4 = 0;
        bsl::strutf8 str3;
    };
    struct Block36 {
        std::array<BYTE, 12> abHead{};
        tag_bi_buf buf1;
        tag_bi_buf buf2;
    };

    DWORD dwValue1 = 0;
    Block96 block96;
    Block36 block36;
    tagVideoLimit videoLimit;
    // Three owned blocks of 48, 44 and 40 bytes, made by the library when it needs them.
    std::unique_ptr<std::array<BYTE, 48>> pBlock48;
    std::unique_ptr<std::array<BYTE, 44>> pBlock44;
    std::unique_ptr<std::array<BYTE, 40>> pBlock40;
    std::array<BYTE, 32> abBlock{};
    tagFunctionLimit functionLimit;
    tagRoomControler roomControler;
    std::array<tag_bi_buf, 8> aBufs8;
    DWORD dwValue2 = 0;
    tag_bi_buf buf1;
    tag_bi_stru16 str16;
    tag_bi_buf buf2;
    DWORD dwValue3 = 0;
    DWORD dwValue4 = 0;
    std::array<tag_bi_buf, 3> aBufs3;
    DWORD dwValue5 = 0;
    tag_bi_buf buf3;
    // The size of the picture a screen share captures (0: none).
    DWORD dwCaptureWidth = 0;
    DWORD dwCaptureHeight = 0;

protected:
    ~tagAVGAbilityOption() override = default;
};

namespace AVGNetwork::API {

// Fills the option with this client's abilities; FALSE for a null option.
FOLIO_EXPORT BOOL FillAVGAbilityOption(tagAVGAbilityOption* pOption);

}  // namespace AVGNetwork::API

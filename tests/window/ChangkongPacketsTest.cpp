/*
 * Checks the byte layout of the commands and pushes 16 to 19 in both directions. Expected packets
 * are put together from named byte pieces by Cat, and Out turns a written pack into bytes that can
 * be compared or handed to a reader. Numbers of more than one byte go high byte first, and the
 * packets end in four reserved bytes. Readers have to refuse a short packet but ignore bytes after
 * a complete one.
 */
#include "window/meeting/ChangkongPackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// A failed EXPECT does not stop the function, so a missing buffer is caught again below and gives
// an empty result. The comparison in the test then fails instead of reading through null.
Bytes Out(const CJMCommPack& pack) {
    CJMComPtr<IJMBuffer> spBuffer;
    EXPECT_TRUE(pack.GetBufferOut(&spBuffer));
    if (!spBuffer || spBuffer->GetData() == nullptr) return {};
    return Bytes(spBuffer->GetData(), spBuffer->GetData() + spBuffer->GetSize());
}

// Joins the parts in order with nothing between them, so a packet reads field by field in the
// tables.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kZero4 = {0, 0, 0, 0};

TEST(ChangkongPackets, CommandsAsTheServerExpectsThem) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to this plain pointer, which lets packers
        // with different arguments share one table.
        void (*pack)(CJMCommPack&);
        Bytes bytes;
    };
    // The byte sent says "off", the reverse of the flag passed in: FALSE becomes 1 and TRUE
    // becomes 0. Commands 16 and 19 are 1 + 4 = 5 bytes, and 17 puts the 8-byte account in front
    // for 13.
    const Case cases[] = {
        {"16 quiet", [](CJMCommPack& p) { PackSetMeetingMode(p, FALSE); }, {0x01, 0, 0, 0, 0}},
        {"16 free", [](CJMCommPack& p) { PackSetMeetingMode(p, TRUE); }, {0x00, 0, 0, 0, 0}},
        {"17 off", [](CJMCommPack& p) { PackSetMicByAdmin(p, 0x12345678, FALSE); },
         {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x01, 0, 0, 0, 0}},
        {"17 on", [](CJMCommPack& p) { PackSetMicByAdmin(p, 0x12345678, TRUE); },
         {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78, 0x00, 0, 0, 0, 0}},
        {"17 high half", [](CJMCommPack& p) { PackSetMicByAdmin(p, 0x0102030405060708ull, TRUE); },
         {1, 2, 3, 4, 5, 6, 7, 8, 0x00, 0, 0, 0, 0}},
        {"19 closed", [](CJMCommPack& p) { PackNotifyLocalMicState(p, FALSE); }, {0x01, 0, 0, 0, 0}},
        {"19 open", [](CJMCommPack& p) { PackNotifyLocalMicState(p, TRUE); }, {0x00, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJMCommPack pack;
        c.pack(pack);
        EXPECT_EQ(Out(pack), c.bytes);
    }
}

TEST(ChangkongPackets, TheServerReadsTheCommandsBack) {
    for (BOOL bEnable : {TRUE, FALSE}) {
        SCOPED_TRACE(bEnable);
        CJMCommPack mode, mic;
        PackSetMeetingMode(mode, bEnable);
        PackSetMicByAdmin(mic, 20002, bEnable);
        const Bytes m = Out(mode), u = Out(mic);
        // Neither 0 nor 1, so a reader that succeeds without writing its result is noticed. It is
        // set again before the second read for the same reason.
        BYTE cMicOff = 9;
        ULONGLONG u64Uin = 0;
        ASSERT_TRUE(ReadMicOffCommand(m.data(), static_cast<DWORD>(m.size()), cMicOff));
        EXPECT_EQ(cMicOff, bEnable ? 0 : 1);
        cMicOff = 9;
        ASSERT_TRUE(ReadSetMicByAdminCommand(u.data(), static_cast<DWORD>(u.size()), u64Uin, cMicOff));
        EXPECT_EQ(u64Uin, 20002u);
        EXPECT_EQ(cMicOff, bEnable ? 0 : 1);
        // One byte short is refused.
        EXPECT_FALSE(ReadMicOffCommand(m.data(), 4, cMicOff));
        EXPECT_FALSE(ReadSetMicByAdminCommand(u.data(), 12, u64Uin, cMicOff));
    }
}

// Push 16: operator 20002 (0x4E22), then mode, count, accounts, reserved.
const Bytes kOperator = {0, 0, 0, 0, 0, 0, 0x4E, 0x22};
const Bytes kRefuser1 = {0, 0, 0, 0, 0, 0, 0x75, 0x31};                 // 30001
const Bytes kRefuser2 = {0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};           // 0x12345678
// Would lose its top bit if an account were cut to 32 bits anywhere on the way.
const Bytes kRefuser3 = {0x80, 0, 0, 0, 0, 0, 0, 0x01};                 // high half set
// Four different bytes, so a swapped order shows: read high byte first they are 0xDEADBEEF.
const Bytes kReserved = {0xDE, 0xAD, 0xBE, 0xEF};

TEST(ChangkongPackets, MeetingModePushes) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool bOk;
        BYTE cMode;
        std::vector<ULONGLONG> refusers;
    };
    // A push is 8 + 1 + 2 + 8 × count + 4 bytes. "Count beyond the accounts" claims 2 and so needs
    // 31 bytes but has 23. The largest count, 0xFFFF, would need 524295 and has 15, so the length
    // must be checked against the count before any account is read.
    const Case cases[] = {
        {"quiet, nobody refused", Cat({kOperator, {0x01, 0, 0}, kReserved}), true, 1, {}},
        {"free", Cat({kOperator, {0x00, 0, 0}, kReserved}), true, 0, {}},
        {"mode 2 kept as it came", Cat({kOperator, {0x02, 0, 0}, kReserved}), true, 2, {}},
        {"one refuser", Cat({kOperator, {0x01, 0, 1}, kRefuser1, kReserved}), true, 1, {30001}},
        {"three refusers", Cat({kOperator, {0x01, 0, 3}, kRefuser1, kRefuser2, kRefuser3, kReserved}), true, 1,
         {30001, 0x12345678, 0x8000000000000001ull}},
        {"trailing bytes ignored", Cat({kOperator, {0x01, 0, 1}, kRefuser1, kReserved, {7, 7, 7}}), true, 1, {30001}},
        {"reserved missing", Cat({kOperator, {0x01, 0, 0}}), false, 0, {}},
        {"reserved cut", Cat({kOperator, {0x01, 0, 1}, kRefuser1, {0xDE, 0xAD, 0xBE}}), false, 0, {}},
        {"count beyond the accounts", Cat({kOperator, {0x01, 0, 2}, kRefuser1, kReserved}), false, 0, {}},
        {"largest count, no accounts", Cat({kOperator, {0x01, 0xFF, 0xFF}, kReserved}), false, 0, {}},
        {"count's second byte missing", Cat({kOperator, {0x01, 0}}), false, 0, {}},
        {"empty", {}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangkongMeetingModePush push;
        push.u64Operator = 1;  // a refused packet leaves the record alone
        push.refusers = {5};
        const bool bOk = ReadMeetingModePush(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), push);
        ASSERT_EQ(bOk, c.bOk);
        if (!bOk) {
            // The values set before the call are still there, so a reader may fill the record only
            // once the whole packet has proved valid.
            EXPECT_EQ(push.u64Operator, 1u);
            EXPECT_EQ(push.refusers, std::vector<ULONGLONG>{5});
            continue;
        }
        EXPECT_EQ(push.u64Operator, 20002u);
        EXPECT_EQ(push.cMode, c.cMode);
        EXPECT_EQ(push.refusers, c.refusers);
        EXPECT_EQ(push.dwReserved, 0xDEADBEEFu);
    }
}

TEST(ChangkongPackets, EveryLengthShortOfAFullPushIsRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        // The length is passed apart from the bytes, so the same full packet can be offered cut at
        // any point.
        bool (*read)(const Bytes&, DWORD);
    };
    const Case cases[] = {
        {"16 with two accounts", Cat({kOperator, {0x01, 0, 2}, kRefuser1, kRefuser2, kReserved}),
         [](const Bytes& b, DWORD n) {
             ChangkongMeetingModePush p;
             return ReadMeetingModePush(b.data(), n, p);
         }},
        {"17", Cat({kOperator, {0x01}, kReserved}),
         [](const Bytes& b, DWORD n) {
             ChangkongMicByAdminPush p;
             return ReadMicByAdminPush(b.data(), n, p);
         }},
        {"18", Cat({kOperator, kReserved}),
         [](const Bytes& b, DWORD n) {
             ChangkongUncontrolPush p;
             return ReadUncontrolPush(b.data(), n, p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DWORD full = static_cast<DWORD>(c.bytes.size());
        // Covers each cut from 0 up to one byte short: 31 bytes for push 16 with two accounts, 13
        // for 17 and 12 for 18. The full length is accepted afterwards, which shows that the
        // length alone caused the refusals.
        for (DWORD n = 0; n < full; ++n) EXPECT_FALSE(c.read(c.bytes, n)) << n << " bytes";
        EXPECT_TRUE(c.read(c.bytes, full));
    }
    ChangkongMicByAdminPush mic;
    ChangkongUncontrolPush refuse;
    // The lengths are those of complete packets, so only the null pointer can be the reason for
    // the refusal.
    EXPECT_FALSE(ReadMicByAdminPush(nullptr, 13, mic));
    EXPECT_FALSE(ReadUncontrolPush(nullptr, 12, refuse));
}

TEST(ChangkongPackets, MicByAdminAndUncontrolPushes) {
    struct Case {
        const char* name;
        Bytes bytes;
        ULONGLONG u64Uin;
        BYTE cMicOff;
    };
    // The last row keeps 0xFF as it came instead of turning it into 1, and its two extra bytes are
    // ignored.
    const Case mic[] = {
        {"17 open", Cat({kOperator, {0x00}, kReserved}), 20002, 0},
        {"17 close", Cat({kOperator, {0x01}, kReserved}), 20002, 1},
        {"17 other non-zero", Cat({kRefuser2, {0xFF}, kZero4, {1, 2}}), 0x12345678, 0xFF},
    };
    for (const Case& c : mic) {
        SCOPED_TRACE(c.name);
        ChangkongMicByAdminPush push;
        ASSERT_TRUE(ReadMicByAdminPush(c.bytes.data(), static_cast<DWORD>(c.bytes.size()), push));
        EXPECT_EQ(push.u64Operator, c.u64Uin);
        EXPECT_EQ(push.cMicOff, c.cMicOff);
    }
    // The final 0x55 lies beyond the 12 bytes of the push and must not disturb the reading.
    const Bytes refuse = Cat({kRefuser3, kReserved, {0x55}});
    ChangkongUncontrolPush push;
    ASSERT_TRUE(ReadUncontrolPush(refuse.data(), static_cast<DWORD>(refuse.size()), push));
    EXPECT_EQ(push.u64Uin, 0x8000000000000001ull);
    EXPECT_EQ(push.dwReserved, 0xDEADBEEFu);
}

TEST(ChangkongPackets, TheServersPushesReadBackAsWritten) {
    ChangkongMeetingModePush mode;
    mode.u64Operator = 20002;
    mode.cMode = 1;
    mode.refusers = {30001, 0x12345678, 0x8000000000000001ull};
    mode.dwReserved = 0xDEADBEEF;
    CJMCommPack modePack;
    PackMeetingModePush(modePack, mode);
    const Bytes modeBytes = Out(modePack);
    // Compared with bytes put together by hand before being read back, since a writer and a reader
    // sharing the same mistake would still agree with each other.
    EXPECT_EQ(modeBytes, Cat({kOperator, {0x01, 0, 3}, kRefuser1, kRefuser2, kRefuser3, kReserved}));
    ChangkongMeetingModePush modeBack;
    ASSERT_TRUE(ReadMeetingModePush(modeBytes.data(), static_cast<DWORD>(modeBytes.size()), modeBack));
    EXPECT_EQ(modeBack.refusers, mode.refusers);

    CJMCommPack micPack, refusePack;
    // The values follow the record's field order: operator, microphone state, reserved.
    PackMicByAdminPush(micPack, {20002, 1, 0xDEADBEEF});
    PackUncontrolPush(refusePack, {20002, 0xDEADBEEF});
    EXPECT_EQ(Out(micPack), Cat({kOperator, {0x01}, kReserved}));
    EXPECT_EQ(Out(refusePack), Cat({kOperator, kReserved}));
}

TEST(ChangkongPackets, APushListsAtMostTheCountItsFieldCanCarry) {
    ChangkongMeetingModePush mode;
    // 65538 accounts are two more than 16 bits can hold plus one; cut to 16 bits the count would
    // read 2. The writer has to limit both the count and the accounts written, or the two would
    // disagree.
    mode.refusers.assign(0x10000 + 2, 7);
    CJMCommPack pack;
    PackMeetingModePush(pack, mode);
    const Bytes bytes = Out(pack);
    // The 15 fixed bytes are operator 8, mode 1, count 2 and reserved 4.
    ASSERT_EQ(bytes.size(), 15u + 8u * 0xFFFF);
    // The count follows the operator in bytes 0 to 7 and the mode in byte 8.
    EXPECT_EQ(bytes[9], 0xFF);
    EXPECT_EQ(bytes[10], 0xFF);
    ChangkongMeetingModePush back;
    ASSERT_TRUE(ReadMeetingModePush(bytes.data(), static_cast<DWORD>(bytes.size()), back));
    EXPECT_EQ(back.refusers.size(), 0xFFFFu);
}

}  // namespace

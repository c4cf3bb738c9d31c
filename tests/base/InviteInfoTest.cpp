// The invitation record and the invitee list builder.
#include <gtest/gtest.h>

#include <vector>

#include "base/InviteInfo.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"

namespace {

// The number the fixture sets as the user's own account, which the list builder has to leave out.
constexpr DWORD kSelf = 10001;

// Sets nothing after construction. A plain new does not zero the members of such a class by
// itself, so the zeros have to come from the class.
TEST(InviteInfo, StartsZeroedAndEmpty) {
    CJMComPtr<CInviteInfo> sp(new CInviteInfo);
    EXPECT_EQ(sp->eStartType, 0);
    EXPECT_EQ(sp->bPeerAutoJoin, FALSE);
    EXPECT_EQ(sp->emFromType, 0);
    EXPECT_EQ(sp->dwRoomID, 0u);
    EXPECT_EQ(sp->uConfId, 0u);
    EXPECT_EQ(sp->uUin, 0u);
    EXPECT_EQ(sp->bRoomCreator, FALSE);
    EXPECT_EQ(sp->dwRoomFlag, 0u);
    EXPECT_EQ(sp->dwCreateTime, 0u);
    EXPECT_FALSE(sp->pBufKey);
    EXPECT_FALSE(sp->pInviteAccounts);
    EXPECT_TRUE(sp->strAllUins.IsEmpty());
    EXPECT_EQ(sp->dwCookie, 0u);
    EXPECT_EQ(sp->emAppType, 0);
    EXPECT_EQ(sp->emShareType, 0);
    EXPECT_EQ(sp->emStartReason, 0);
}

// Watches the record's end through the reference count of an array it holds, since a freed record
// cannot be looked at.
TEST(InviteInfo, TheLastReleaseLetsGoOfWhatTheRecordHolds) {
    CJMComPtr<IJMArray> spAccounts;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spAccounts));
    {
        CJMComPtr<CInviteInfo> sp(new CInviteInfo);
        sp->pInviteAccounts = spAccounts;
        // Two pointers now share one record. Clearing the first must not free it; the end of this
        // block drops the second and must.
        CJMComPtr<CInviteInfo> second = sp;
        sp = nullptr;
        EXPECT_EQ(second->pInviteAccounts.p(), spAccounts.p()) << "alive while a reference is held";
    }
    // AddRef returns the new count: one for spAccounts and one for this call make 2. A record that
    // was still alive would hold the array too and give 3. The Release below balances the call.
    EXPECT_EQ(spAccounts->AddRef(), 2u) << "only the test's own reference is left";
    spAccounts->Release();
}

TEST(InviteInfo, StartTypeDecidesApplicationAndShareType) {
    struct Case {
        int eStartType;
        int emAppType;
        int emShareType;
    };
    // Each row is start type, application type, share type. Only 2 to 6 and 9 leave the pair 1 and
    // 1; for example, 6 gives 3 and 3, while 9 gives 3 and 7. The rows for 10, -1 and -6 check
    // that other numbers, negative ones included, get 1 and 1 as well.
    const Case kCases[] = {
        {0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {4, 3, 1}, {5, 3, 1}, {6, 3, 3},
        {7, 1, 1}, {8, 1, 1}, {9, 3, 7}, {10, 1, 1}, {-1, 1, 1}, {-6, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "start type " << c.eStartType);
        CJMComPtr<CInviteInfo> sp(new CInviteInfo);
        // 99 is in none of the expected rows, so a start type that left one of the two fields
        // unwritten would show.
        sp->emAppType = 99;
        sp->emShareType = 99;
        sp->SetStartType(c.eStartType);
        EXPECT_EQ(sp->eStartType, c.eStartType);
        EXPECT_EQ(sp->emAppType, c.emAppType);
        EXPECT_EQ(sp->emShareType, c.emShareType);
    }
}

TEST(InviteInfo, LogTextNamesEveryField) {
    CJMComPtr<CInviteInfo> sp(new CInviteInfo);
    sp->dwCookie = 3;
    // Larger than a signed 32-bit number can hold, so printing it as one would give a negative
    // value.
    sp->uUin = 4000000001ull;
    sp->dwRoomID = 55;
    // Needs more than 32 bits: it is 4886718345 in decimal, and a cut to 32 bits would change the
    // text.
    sp->uConfId = 0x123456789ull;
    // Fills three fields at once: start type 6 also sets the application and share type to 3, as
    // the expected text shows.
    sp->SetStartType(6);
    sp->dwCreateTime = 99;
    sp->bPeerAutoJoin = TRUE;
    sp->emFromType = 2;
    sp->emStartReason = 1;
    sp->dwRoomFlag = 8;
    sp->bRoomCreator = TRUE;
    sp->strAllUins = L"InviteUser:1;2;";
    // Compares the whole text, so a change in order, name or punctuation fails here. The key was
    // never set, and its null pointer is printed as sixteen zeros.
    EXPECT_EQ(sp->ToString().str(),
              L"[3]CInviteInfo: uUin[4000000001], pBufKey[0000000000000000], dwRoomID[55], uConfId[4886718345], "
              L"eStartType[6], emAppType[3], emShareType[3], dwCreateTime[99]bPeerAutoJoin[1], emFromType[2], "
              L"emStartReason[1], dwRoomFlag[8], bRoomCreator[1], strAllUins[InviteUser:1;2;]");
}

class BuildInviteAccountListTest : public ::testing::Test {
protected:
    // The own account is set through a free function and not held by the fixture, so the
    // destructor puts it back to 0 to keep it from reaching other tests.
    BuildInviteAccountListTest() { keelson::sim::SetSelfUin(kSelf); }
    ~BuildInviteAccountListTest() override { keelson::sim::SetSelfUin(0); }

    // The accounts and types of the built list, in order.
    static std::vector<std::pair<ULONGLONG, DWORD>> Accounts(IJMArray* pList) {
        // Checks while it reads: an item without a 64-bit account or a 32-bit type fails the
        // calling test. If the count cannot be read, it stays 0 and the result is empty.
        std::vector<std::pair<ULONGLONG, DWORD>> out;
        DWORD count = 0;
        pList->GetCount(&count);
        for (DWORD i = 0; i < count; ++i) {
            CJMComPtr<IJMData> spItem;
            pList->GetData(i, &spItem);
            ULONGLONG account = 0;
            DWORD type = 0;
            EXPECT_EQ(spItem->GetUInt64("uint64_account", &account), S_OK);
            EXPECT_EQ(spItem->GetDWord("uint32_account_type", &type), S_OK);
            out.emplace_back(account, type);
        }
        return out;
    }
};

TEST_F(BuildInviteAccountListTest, SkipsZeroAndTheOwnAccountInPlainNumbers) {
    CJMComPtr<IJMArray> spMembers;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spMembers));
    // An ordinary number, a zero, the own account and a number beyond the signed 32-bit range,
    // stored as bare numbers.
    for (DWORD uin : {20002u, 0u, kSelf, 4000000000u}) spMembers->AddDWord(uin);

    CJMComPtr<IJMArray> spList;
    CJMStringW strAllUins(L"InviteSessionUsers:");
    // FALSE says that the members are plain numbers, not bags. The text goes in with a prefix,
    // which the builder must keep and append to.
    ASSERT_EQ(BuildInviteAccountList(spMembers, FALSE, &spList, &strAllUins), S_OK);
    ASSERT_TRUE(spList);
    // Two of the four members remain, in their input order and with account type 1. The large one
    // arrives as 4000000000, so it is widened to 64 bits without a sign.
    EXPECT_EQ(Accounts(spList), (std::vector<std::pair<ULONGLONG, DWORD>>{{20002, 1}, {4000000000ull, 1}}));
    EXPECT_EQ(strAllUins.str(), L"InviteSessionUsers:20002;4000000000;");
}

TEST_F(BuildInviteAccountListTest, ReadsMemberBagsByTheirNumber) {
    CJMComPtr<IJMArray> spMembers;
    ASSERT_TRUE(Util::Data::CreateJMArray(&spMembers));
    for (DWORD uin : {kSelf, 30003u, 0u}) {
        CJMComPtr<IJMData> spMember = Util::Data::NewData();
        spMember->SetDWord("dwUin", uin);
        spMembers->AddData(spMember);
    }
    CJMComPtr<IJMData> spNoNumber = Util::Data::NewData();  // a bag without "dwUin" counts as 0
    spNoNumber->SetString("strName", L"x");
    spMembers->AddData(spNoNumber);

    CJMComPtr<IJMArray> spList;
    // TRUE makes the builder read a bag per member. The text output is optional: with null the
    // list is still built.
    ASSERT_EQ(BuildInviteAccountList(spMembers, TRUE, &spList, nullptr), S_OK);
    EXPECT_EQ(Accounts(spList), (std::vector<std::pair<ULONGLONG, DWORD>>{{30003, 1}}));
}

TEST_F(BuildInviteAccountListTest, GivesAnEmptyListForNoMembersAndRefusesANullOutput) {
    CJMComPtr<IJMArray> spList;
    CJMStringW strAllUins(L"p:");
    // A null member array counts as no members. The call succeeds and hands out a real, empty
    // list, so a caller can read it without a null check; the text keeps just its prefix.
    ASSERT_EQ(BuildInviteAccountList(nullptr, FALSE, &spList, &strAllUins), S_OK);
    ASSERT_TRUE(spList);
    EXPECT_TRUE(Accounts(spList).empty());
    EXPECT_EQ(strAllUins.str(), L"p:");
    // The list output, unlike the text, is required, and its absence is reported even when there
    // are no members.
    EXPECT_EQ(BuildInviteAccountList(nullptr, FALSE, nullptr, nullptr), E_POINTER);
}

}  // namespace

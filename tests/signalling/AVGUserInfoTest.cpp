// The audio/video member record, its predicates and reference count, and the ability
// record's held reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "calyx/AVGAbilityOption.h"
#include "calyx/AVGUserInfo.h"
#include "com/ComPtr.h"

namespace {

// A record that counts its own destruction.
class CountedUserInfo final : public tagAVGUserInfo {
public:
    explicit CountedUserInfo(int* pDestroyed) : m_pDestroyed(pDestroyed) {}

private:
    // Private, so a test cannot delete the record directly or put it on the stack: destruction has
    // to go through Release, which is what is being counted.
    ~CountedUserInfo() override { ++*m_pDestroyed; }
    int* m_pDestroyed;
};

// A new record already starts with one reference. Attach takes that one over without adding
// another, so the count is 1 and the record goes when the pointer does.
CJMComPtr<tagAVGUserInfo> NewRecord(BYTE cFlag = 0, DWORD dwSort = 0) {
    CJMComPtr<tagAVGUserInfo> sp;
    sp.Attach(new tagAVGUserInfo);
    sp->cFlag = cFlag;
    sp->dwSort = dwSort;
    return sp;
}

struct FlagCase {
    BYTE cFlag;
    bool joined, video, offline, share1, share3, share4;
};

TEST(AVGUserInfo, PredicatesReadTheStateAndShareBitsOfTheFlag) {
    // The low four bits hold the state: 1, 2 and 3 count as joined, 1 as video, 5 as left. Bits 4
    // to 6 hold the share kind, so 0xB1 gives state 1 and kind 3. A state of 0 means left only
    // when the entire byte is 0, as the rows 0x10 and 0x80 show.
    const FlagCase kCases[] = {
        // flag  joined video  offline share1 share3 share4
        {0x00, false, false, true, false, false, false},   // 0 counts as left
        {0x01, true, true, false, false, false, false},
        {0x02, true, false, false, false, false, false},
        {0x03, true, false, false, false, false, false},
        {0x04, false, false, false, false, false, false},
        {0x05, false, false, true, false, false, false},
        {0x06, false, false, false, false, false, false},
        {0x10, false, false, false, true, false, false},   // a share without audio or video
        {0x15, false, false, true, true, false, false},    // left while sharing
        {0x31, true, true, false, false, true, false},     // video on and a document share
        {0x42, true, false, false, false, false, true},
        {0x21, true, true, false, false, false, false},    // kinds 2, 5, 6, 7: no share predicate
        {0x51, true, true, false, false, false, false},
        {0x63, true, false, false, false, false, false},
        {0x71, true, true, false, false, false, false},
        {0x80, false, false, false, false, false, false},  // bit 7 alone: neither left nor sharing
        {0xB1, true, true, false, false, true, false},     // bit 7 does not hide the share kind
    };
    for (const FlagCase& c : kCases) {
        // The cast is needed because a BYTE would be printed as a character, not as a number.
        SCOPED_TRACE(testing::Message() << "cFlag 0x" << std::hex << int(c.cFlag));
        auto sp = NewRecord(c.cFlag);
        EXPECT_EQ(sp->IsAVJoined(), c.joined);
        EXPECT_EQ(sp->IsVideoOpened(), c.video);
        EXPECT_EQ(sp->IsOffline(), c.offline);
        EXPECT_EQ(sp->IsShareKind1(), c.share1);
        EXPECT_EQ(sp->IsShareKind3(), c.share3);
        EXPECT_EQ(sp->IsShareKind4(), c.share4);
    }
}

TEST(AVGUserInfo, MicOffIsTheByteAsItStandsAndDoesNotKeepALeftMemberIn) {
    auto sp = NewRecord(0x00);
    // Any value other than 0 or 1 will do here: the 7 must come back as 7 and not be turned into a
    // truth value. The flag of 0 still makes the member offline, whatever this byte says.
    sp->cMicOff = 7;
    EXPECT_EQ(sp->IsMicOff(), 7);
    EXPECT_TRUE(sp->IsOffline());
    sp->cMicOff = 0;
    sp->cFlag = 0x02;
    EXPECT_EQ(sp->IsMicOff(), 0);
}

TEST(AVGUserInfo, StartsClearedWithOneReferenceAndGoesWithTheLast) {
    int destroyed = 0;
    // Held by a plain pointer so that no smart pointer disturbs the counts checked below.
    auto* raw = new CountedUserInfo(&destroyed);
    EXPECT_EQ(raw->RefCount(), 1);
    EXPECT_EQ(raw->uin, 0u);
    EXPECT_EQ(raw->cFlag, 0);
    EXPECT_EQ(raw->dwSort, 0u);
    EXPECT_EQ(raw->dwPstnStatus, 0u);
    EXPECT_EQ(raw->cMicOff, 0);
    EXPECT_EQ(raw->AddRef(), 2);
    EXPECT_EQ(raw->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    // The record is gone after this call, so what follows reads just the counter, which lives
    // outside it.
    EXPECT_EQ(raw->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

// CompareType returns 0 for a match, as strcmp does. The name that matches is that of the base,
// bi_object; the name of the record's own C++ type does not.
TEST(AVGUserInfo, TypeTestMatchesItsOwnNameAndANullName) {
    auto sp = NewRecord();
    EXPECT_EQ(sp->CompareType("bi_object"), 0);
    EXPECT_EQ(sp->CompareType(nullptr), 0);
    EXPECT_NE(sp->CompareType("tagAVGUserInfo"), 0);
    EXPECT_EQ(sp->GetObject(), static_cast<bi_object*>(sp.p()));
    EXPECT_TRUE(sp->IsObject());
    EXPECT_FALSE(sp->IsSerializable());
}

// Every field gets a value other than its cleared one, so a field left out of the copy shows up as
// a difference.
TEST(AVGUserInfo, CopyFromTakesEveryFieldButTheCount) {
    auto src = NewRecord(0x31, 9);
    // Needs more than 32 bits: copied through a DWORD it would arrive as 2.
    src->uin = 0x100000002ull;
    src->cClientType = 4;
    src->dwUinType = 1;
    src->dwAttr = 0xA5;
    src->dwPstnStatus = 0x203;
    src->cState2 = 6;
    src->cMicOff = 1;
    // With the source at 2, a copy that took the count along would leave the target at 2 as well,
    // and its record would never be freed.
    src->AddRef();  // the source has two references, the target one

    auto dst = NewRecord();
    ASSERT_TRUE(dst->CopyFrom(src));
    EXPECT_EQ(dst->uin, src->uin);
    EXPECT_EQ(dst->cFlag, src->cFlag);
    EXPECT_EQ(dst->cClientType, src->cClientType);
    EXPECT_EQ(dst->dwSort, src->dwSort);
    EXPECT_EQ(dst->dwUinType, src->dwUinType);
    EXPECT_EQ(dst->dwAttr, src->dwAttr);
    EXPECT_EQ(dst->dwPstnStatus, src->dwPstnStatus);
    EXPECT_EQ(dst->cState2, src->cState2);
    EXPECT_EQ(dst->cMicOff, src->cMicOff);
    EXPECT_EQ(dst->RefCount(), 1);
    // Gives back the reference added by hand; the one held by the smart pointer goes at the end of
    // the test.
    src->Release();

    auto untouched = NewRecord(0x02, 5);
    untouched->uin = 77;
    // A null source is reported as false, and the target keeps its former values.
    EXPECT_FALSE(untouched->CopyFrom(nullptr));
    EXPECT_EQ(untouched->uin, 77u);
    EXPECT_EQ(untouched->cFlag, 0x02);
    EXPECT_EQ(untouched->dwSort, 5u);
}

// std::sort needs a strict order, so two records with the same sort value must compare false both
// ways round. An ordering by less-or-equal would break that rule.
TEST(AVGUserInfo, LessByUserSortOrdersBySortValueStrictly) {
    auto a = NewRecord(0x02, 1);
    auto b = NewRecord(0x02, 2);
    auto b2 = NewRecord(0x02, 2);
    EXPECT_TRUE(LessByUserSort(a, b));
    EXPECT_FALSE(LessByUserSort(b, a));
    EXPECT_FALSE(LessByUserSort(b, b2));
    EXPECT_FALSE(LessByUserSort(b2, b));

    // Detach hands the reference over to the list, so three of these records have no other owner.
    // The one from b2 is only borrowed and still belongs to its smart pointer.
    std::vector<tagAVGUserInfo*> list = {NewRecord(0, 30).Detach(), NewRecord(0, 10).Detach(), b2.p(),
                                         NewRecord(0, 0).Detach()};
    std::sort(list.begin(), list.end(), LessByUserSort);
    std::vector<DWORD> sorts;
    for (tagAVGUserInfo* p : list) sorts.push_back(p->dwSort);
    EXPECT_EQ(sorts, (std::vector<DWORD>{0, 2, 10, 30}));
    // Releases just the three detached records; b2 would otherwise be released twice.
    for (tagAVGUserInfo* p : list)
        if (p != b2.p()) p->Release();
}

// A basalt object that reports its destruction.
struct CountedStObj : tag_st_obj {
    // Counts through a pointer to the test's variable, which can still be read after the object is
    // gone.
    explicit CountedStObj(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~CountedStObj() override { ++*m_pDestroyed; }
    int* m_pDestroyed;
};

TEST(AVGAbilityOption, ReleasingTheLastReferenceReleasesTheObjectItHolds) {
    int heldDestroyed = 0;
    auto* held = new CountedStObj(&heldDestroyed);
    auto* option = new tagAVGAbilityOption;
    EXPECT_EQ(option->RefCount(), 1);
    EXPECT_EQ(option->videoLimit.dwLimit, 9u);
    EXPECT_EQ(option->Held(), nullptr);

    // Adds a reference of its own, so the test keeps the one it began with and the count goes from
    // 1 to 2. This differs from Attach on the smart pointer, which takes over an existing
    // reference.
    option->Attach(held);
    EXPECT_EQ(held->RefCount(), 2);
    option->AddRef();  // the session's own reference
    option->Release();
    EXPECT_EQ(held->RefCount(), 2) << "the option is still alive";
    option->Release();
    EXPECT_EQ(held->RefCount(), 1) << "the option's destruction gives its reference back";
    EXPECT_EQ(heldDestroyed, 0);
    // The last reference is the test's own, so the object outlives the option and goes only here.
    held->Release();
    EXPECT_EQ(heldDestroyed, 1);
}

}  // namespace

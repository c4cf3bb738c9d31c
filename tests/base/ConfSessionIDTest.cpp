/*
 * Checks tagConfSessionID::IsValid and MakeConfSessionIDFromRoom against tables of plain DWORD
 * values. Both tests loop over their table and open a SCOPED_TRACE for each row, so a failure
 * names the inputs that led to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfSessionID.h"

namespace {

TEST(ConfSessionID, IsValidNeedsANumberAndAKnownKind) {
    struct Case {
        DWORD dwUin;
        DWORD dwType;
        BOOL bValid;
    };
    // The accepted kinds run from 1 to 3, so 0 and 4 probe just past both ends. The row {0, 2}
    // shows that a known kind does not make up for a zero number.
    const Case cases[] = {
        {5, 1, TRUE}, {5, 2, TRUE}, {5, 3, TRUE}, {5, 0, FALSE}, {5, 4, FALSE}, {0, 2, FALSE}, {0xFFFFFFFF, 3, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dwUin) + "/" + std::to_string(c.dwType));
        EXPECT_EQ(c.bValid, tagConfSessionID(c.dwUin, c.dwType).IsValid());
    }
}

TEST(ConfSessionID, RoomRelationPairsGiveTheSessionKind) {
    struct Case {
        DWORD dwRelationType;
        DWORD dwSubType;
        DWORD dwType;
    };
    const Case cases[] = {
        {1, 2, 1}, {8, 3, 2}, {10, 1, 3},
        // Each half of a known pair alone, and the pairs crossed, are no kind.
        {1, 3, 0}, {8, 2, 0}, {10, 2, 0}, {2, 1, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dwRelationType) + "," + std::to_string(c.dwSubType));
        const tagConfSessionID id = MakeConfSessionIDFromRoom(777, c.dwRelationType, c.dwSubType);
        EXPECT_EQ(777u, id.dwUin);  // kept even without a kind
        EXPECT_EQ(c.dwType, id.dwType);
    }
}

}  // namespace

/*
 * Parses GUID text, formats it back and compares GUIDs, covering the accepted spellings, malformed
 * input and the sort order. The constants are built at compile time, while the lower-case and
 * malformed texts go through the run-time parser, which reports failure by its return value.
 */
#include <gtest/gtest.h>

#include "com/ComTypes.h"

namespace {

TEST(Guid, ParsesAndFormatsTheBracedText) {
    constexpr GUID g = com::GuidFromText("{4548AC5B-D8A8-47F2-9086-F777081031A1}");
    // As constexpr, the text is parsed by the compiler, and the static_assert below checks the
    // first three fields there too.
    static_assert(g.Data1 == 0x4548AC5B && g.Data2 == 0xD8A8 && g.Data3 == 0x47F2);
    // The fourth group, 9086, supplies the first two bytes of Data4 in written order; the last
    // group supplies the other six, ending in A1.
    EXPECT_EQ(g.Data4[0], 0x90);
    EXPECT_EQ(g.Data4[7], 0xA1);
    EXPECT_EQ(com::FormatGuid(g), L"{4548AC5B-D8A8-47F2-9086-F777081031A1}");

    GUID lower{};
    // The braces may be left out and the digits may be lower case.
    ASSERT_TRUE(com::ParseGuid(std::string("4548ac5b-d8a8-47f2-9086-f777081031a1"), lower));
    EXPECT_EQ(lower, g);
}

TEST(Guid, RejectsMalformedText) {
    const char* cases[] = {
        "",
        "{4548AC5B-D8A8-47F2-9086-F777081031A1",   // missing brace
        "{4548AC5B-D8A8-47F2-9086-F777081031AZ}",  // not hex
        "{4548AC5BD-8A8-47F2-9086-F777081031A1}",  // dash misplaced
        "{4548AC5B-D8A8-47F2-9086-F777081031A1}x",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A recognisable value ending in 1, so that a parser writing fields before it finds the
        // mistake would be caught.
        GUID g = com::GuidFromText("{00000000-0000-0000-0000-000000000001}");
        EXPECT_FALSE(com::ParseGuid(std::string(text), g));
        EXPECT_EQ(g.Data4[7], 1) << "a failed parse leaves the output alone";
    }
}

TEST(Guid, OrdersByFieldsInTurn) {
    // Its last byte, 9, is greater than b's, but Data3 is compared earlier and is 0 here against 1
    // in b, so a comes first.
    constexpr GUID a = com::GuidFromText("{00000001-0000-0000-0000-000000000009}");
    constexpr GUID b = com::GuidFromText("{00000001-0000-0001-0000-000000000000}");
    constexpr GUID c = com::GuidFromText("{00000002-0000-0000-0000-000000000000}");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b < c);
    EXPECT_FALSE(c < a);
    EXPECT_FALSE(a < a);
    EXPECT_TRUE(GUID_NULL < a);
}

}  // namespace

/*
 * Checks the lookup of display strings by table and id, and the loading of tables from text files.
 * Strings set directly and strings loaded from files end up in the same tables, which outlive a
 * test, so the fixture clears them and deletes its files. A lookup that finds nothing returns the
 * id itself, and the tests use that to tell that an entry is absent.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "hearth/StringTable.h"
#include "hearth/sim.h"

namespace {

class StringTableTest : public ::testing::Test {
protected:
    void TearDown() override {
        hearth::sim::ClearStringTables();
        for (const auto& p : files_) std::remove(p.c_str());
    }

    std::string WriteFile(const std::string& content) {
        // The process id keeps parallel runs apart, and the running count keeps one test's files
        // apart.
        const std::string path = ::testing::TempDir() + "strings_" + std::to_string(::getpid()) + "_" +
                                 std::to_string(files_.size()) + ".txt";
        // The temporary stream closes at the end of the statement, so the content is written
        // before the path is returned. Binary mode leaves the line endings as given.
        std::ofstream(path, std::ios::binary) << content;
        files_.push_back(path);
        return path;
    }

    std::vector<std::string> files_;
};

TEST_F(StringTableTest, AMissingIdOrTableYieldsTheId) {
    EXPECT_EQ(JMLoadString(L"IDS_NONE", L"Folio"), L"IDS_NONE");
    hearth::sim::SetString(L"Folio", L"IDS_HELLO", L"Hello");
    EXPECT_EQ(JMLoadString(L"IDS_HELLO", L"Folio"), L"Hello");
    EXPECT_EQ(JMLoadString(L"IDS_NONE", L"Folio"), L"IDS_NONE");
    EXPECT_EQ(JMLoadString(L"IDS_HELLO", L"Other"), L"IDS_HELLO");
    // Ids are matched with case.
    EXPECT_EQ(JMLoadString(L"ids_hello", L"Folio"), L"ids_hello");
    EXPECT_TRUE(JMLoadString(nullptr, L"Folio").IsEmpty());
}

TEST_F(StringTableTest, LoadsLinesWithCommentsAndEscapes) {
    // Covers a leading byte order mark, both line endings and a last line without one. Spaces
    // around the id are dropped but those after the equals sign belong to the text, and only the
    // first equals sign splits, so IDS_EQ yields "x=y".
    const std::string path = WriteFile(
        "\xEF\xBB\xBF# a comment\n"
        "\n"
        "IDS_PLAIN=Plain text\r\n"
        "  IDS_SPACED  =  kept spaces \n"
        "IDS_ESCAPES=a\\nb\\tc\\\\d\n"
        "   # indented comment\n"
        "IDS_EQ=x=y\n"
        "IDS_EMPTY=\n"
        "IDS_UTF8=gr\xC3\xBC\xC3\x9F");
    std::string error;
    ASSERT_TRUE(hearth::sim::LoadStringTable(L"Folio", path, &error)) << error;
    EXPECT_EQ(JMLoadString(L"IDS_PLAIN", L"Folio"), L"Plain text");
    EXPECT_EQ(JMLoadString(L"IDS_SPACED", L"Folio"), L"  kept spaces ");
    EXPECT_EQ(JMLoadString(L"IDS_ESCAPES", L"Folio"), L"a\nb\tc\\d");
    EXPECT_EQ(JMLoadString(L"IDS_EQ", L"Folio"), L"x=y");
    EXPECT_EQ(JMLoadString(L"IDS_EMPTY", L"Folio"), L"");
    EXPECT_EQ(JMLoadString(L"IDS_UTF8", L"Folio"), L"gr\u00FC\u00DF");
}

TEST_F(StringTableTest, ABadFileNamesTheLineAndChangesNothing) {
    hearth::sim::SetString(L"Folio", L"IDS_KEEP", L"kept");
    const struct {
        const char* name;
        std::string content;
        const char* expected;
    } cases[] = {
        {"no equals sign", "IDS_A=a\n# c\nIDS_B\n", "line 3: no '='"},
        {"empty id", "=text\n", "line 1: empty id"},
        {"unknown escape", "IDS_A=a\nIDS_B=\\q\n", "line 2: unknown escape \\q"},
        {"escape at the end", "IDS_A=a\\", "line 1: unfinished escape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(hearth::sim::LoadStringTable(L"Folio", WriteFile(c.content), &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // In three of the cases IDS_A comes on a good line before the bad one, or on the same
        // line; it must not be stored, so a file takes effect only as a whole.
        EXPECT_EQ(JMLoadString(L"IDS_A", L"Folio"), L"IDS_A");
        EXPECT_EQ(JMLoadString(L"IDS_KEEP", L"Folio"), L"kept");
    }
    std::string error;
    EXPECT_FALSE(hearth::sim::LoadStringTable(L"Folio", ::testing::TempDir() + "no_such_table.txt", &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST_F(StringTableTest, LaterLoadsOverrideAndClearEmptiesAll) {
    ASSERT_TRUE(hearth::sim::LoadStringTable(L"Folio", WriteFile("IDS_A=one\nIDS_B=two\n"), nullptr));
    // The second load merges into the table: IDS_A stays and IDS_B is replaced. A null error
    // pointer is accepted.
    ASSERT_TRUE(hearth::sim::LoadStringTable(L"Folio", WriteFile("IDS_B=second\n"), nullptr));
    EXPECT_EQ(JMLoadString(L"IDS_A", L"Folio"), L"one");
    EXPECT_EQ(JMLoadString(L"IDS_B", L"Folio"), L"second");
    hearth::sim::ClearStringTables();
    EXPECT_EQ(JMLoadString(L"IDS_A", L"Folio"), L"IDS_A");
}

TEST_F(StringTableTest, ReadsWhileAnotherThreadWrites) {
    std::thread writer([] {
        for (int i = 0; i < 500; ++i) hearth::sim::SetString(L"Folio", L"IDS_X", i % 2 ? L"odd" : L"even");
    });
    for (int i = 0; i < 500; ++i) {
        // Until the first write lands, the lookup returns the id, hence three accepted values. A
        // half-written string would match none of them.
        const CJMStringW s = JMLoadString(L"IDS_X", L"Folio");
        EXPECT_TRUE(s == L"IDS_X" || s == L"odd" || s == L"even");
    }
    writer.join();
}

}  // namespace

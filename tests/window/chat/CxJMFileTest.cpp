/*
 * Runs CxJMFile against real files in a temporary folder, covering reading, writing, seeking, path
 * handling and image format detection. The fixture makes the folder, and its Write helper puts raw
 * bytes on disk and returns the wide path that a CxJMFile then opens. Tests build the wrapper on
 * the stack, so a file's lifetime follows its scope.
 */
#include "window/chat/CxJMFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "zk/HostObjects.h"

namespace {

class CxJMFileTest : public ::testing::Test {
protected:
    CxJMFileTest() {
        m_dir = std::filesystem::temp_directory_path() / ("folio-cxjmfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    ~CxJMFileTest() override {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::wstring Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = m_dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }
    std::filesystem::path m_dir;
};

TEST_F(CxJMFileTest, ReadsWholeItemsOnly) {
    struct Case {
        std::size_t left;
        std::size_t items;
    };
    // Three items of 4 bytes need 12. With 10 left the answer is 0, not the 2 items that would
    // fit, and with 16 left the extra 4 bytes stay unread.
    for (const Case c : {Case{10, 0}, Case{12, 3}, Case{16, 3}, Case{0, 0}}) {
        CxJMFile file(Write("f.bin", std::string(4, 'h') + std::string(c.left, 'x')).c_str(), kJMFileRead);
        ASSERT_TRUE(file.Seek(4, 0));
        char buf[12] = {};
        EXPECT_EQ(file.Read(buf, 4, 3), c.items) << c.left;
        if (c.items == 3) {
            EXPECT_EQ(std::string(buf, 12), std::string(12, 'x'));
        }
    }
}

TEST_F(CxJMFileTest, CharactersPositionsAndSize) {
    CxJMFile file(Write("g.bin", std::string("\x01\xFE", 2)).c_str(), kJMFileRead);
    EXPECT_EQ(file.Size(), 2);
    EXPECT_EQ(file.GetC(), 1);
    // A byte above 0x7F comes back as 254, not sign-extended, so it can't be mistaken for the -1
    // at the end.
    EXPECT_EQ(file.GetC(), 0xFE);
    EXPECT_EQ(file.GetC(), -1);
    EXPECT_EQ(file.Tell(), 2);
    EXPECT_TRUE(file.Seek(-1, 2));
    EXPECT_EQ(file.Tell(), 1);
    EXPECT_EQ(file.GetC(), 0xFE);
    EXPECT_TRUE(file.Seek(0, 0));
    EXPECT_FALSE(file.Seek(-5, 1));
    EXPECT_FALSE(file.Seek(0, 7));
    EXPECT_FALSE(file.Open(L"/elsewhere", kJMFileRead)) << "a second open while one is open";
    // Reading the first byte again proves that the two refused seeks and the refused open left
    // both file and position alone.
    EXPECT_EQ(file.GetC(), 1);
}

TEST_F(CxJMFileTest, WithoutAFileEverythingAnswersEmpty) {
    for (LPCWSTR path : {static_cast<LPCWSTR>(nullptr), L"", L"/no/such/folder/file.jpg"}) {
        CxJMFile file(path, kJMFileRead);
        char c = 0;
        EXPECT_EQ(file.Size(), -1);
        EXPECT_EQ(file.Tell(), 0);
        EXPECT_FALSE(file.Seek(0, 0));
        EXPECT_EQ(file.Read(&c, 1, 1), 0u);
        EXPECT_EQ(file.Write(&c, 1, 1), 0u);
        EXPECT_EQ(file.GetC(), -1);
        EXPECT_FALSE(file.PutC('a'));
    }
}

TEST_F(CxJMFileTest, PlainPathsAreTakenUnderTheRootAlias) {
    const std::wstring plain = Write("h.bin", "abc");
    CxJMFile file(plain.c_str(), kJMFileRead);
    // The prefix is added only when missing, and the lower-case one below is recognised and kept
    // as typed.
    EXPECT_EQ(file.Path().str(), L"OSRoot:" + plain);
    EXPECT_EQ(file.Size(), 3);
    CxJMFile aliased((L"osroot:" + plain).c_str(), kJMFileRead);
    EXPECT_EQ(aliased.Path().str(), L"osroot:" + plain);
    EXPECT_EQ(aliased.Size(), 3);
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Path().str().empty());
    EXPECT_EQ(file.Size(), -1);
}

TEST_F(CxJMFileTest, WritesAndReadsBack) {
    const std::wstring path = (m_dir / "w.bin").wstring();
    {
        CxJMFile file(path.c_str(), kJMFileWrite);
        // Write answers in bytes, 2 * 3 = 6, while Read answers in items.
        EXPECT_EQ(file.Write("abcdef", 2, 3), 6u);
        EXPECT_TRUE(file.PutC('g'));
    }
    CxJMFile file(path.c_str(), kJMFileRead);
    char buf[7] = {};
    EXPECT_EQ(file.Read(buf, 1, 7), 7u);
    EXPECT_EQ(std::string(buf, 7), "abcdefg");
}

TEST_F(CxJMFileTest, FormatsByTheirFirstBytes) {
    struct Case {
        std::string bytes;
        DWORD format;
    };
    const Case cases[] = {
        {"GIF89a....", kImageFormatGif},
        {std::string("\xFF\xD8\xFF\xE0", 4), kImageFormatJpeg},
        {std::string("\x89PNG\r\n\x1A\n", 8), kImageFormatPng},
        {"BM......", kImageFormatUnknown},
        {"", kImageFormatUnknown},
    };
    for (const Case& c : cases) {
        CxJMFile file(Write("i.bin", c.bytes).c_str(), kJMFileRead);
        EXPECT_EQ(CxImageHelper::FindFormat(&file), c.format) << c.bytes;
        // Detection must leave the position at the start, so a caller can go on to decode from
        // there.
        EXPECT_EQ(file.Tell(), 0);
    }
}

}  // namespace

// The page file written from a folder of pictures and read back page by page: the bytes of
// the layout, the writer's order and failures, the reader's checks, bad-page marks and cache.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "documents/PageFileKit.h"
#include "documents/export/DocExporter.h"
#include "documents/pagefile/DocTlvStream.h"
#include "documents/pagefile/PageFileFormat.h"
#include "hearth/DataUtil.h"
#include "win/FileSim.h"
#include "zk/ImageObjSim.h"

namespace {

using folio::test::Bytes;
using folio::test::PutU32;
using folio::test::U32At;
namespace Doc = CommonShare::Tlv::Doc;

const Bytes kKindId(Doc::kDocKindId.begin(), Doc::kDocKindId.end());
const Bytes kMarker(Doc::kCompletionMarker.begin(), Doc::kCompletionMarker.end());

// A reader with one reference, released at the end of the test.
struct ReaderRef {
    CDocTlvStream* p = new CDocTlvStream;
    ~ReaderRef() { p->Release(); }
    CDocTlvStream* operator->() { return p; }
};

class PageFileTest : public folio::test::PageFileFixture {
protected:
    // Packs the folder into the file; the result code the sink heard.
    DWORD Pack(const std::string& folder, const std::string& out, IJMData* bag = nullptr) {
        auto sink = folio::test::NewRecordingSink();
        Folio::DocExport::PackCommonDoc(7, CJMStringW(std::wstring(folder.begin(), folder.end())),
                                        CJMStringW(std::wstring(out.begin(), out.end())), sink, bag);
        const auto reports = sink->Reports();
        EXPECT_EQ(reports.size(), 1u);
        return reports.empty() ? 99 : reports[0].dwValue;
    }
    std::string AddPicture(const std::string& name, const Bytes& jpeg) {
        const std::string path = m_work.File("pages/" + name);
        folio::test::WriteBytes(path, jpeg);
        return path;
    }
    std::string Pages() const { return m_work.File("pages"); }
    std::string Out() const { return m_work.File("doc.jmdoctlv"); }
    std::wstring WOut() const { return m_work.WFile("doc.jmdoctlv"); }

    void SetUp() override { std::filesystem::create_directories(Pages()); }
};

// A page file of n entries as the bytes alone (entries zero), with or without the marker.
Bytes HeaderOnly(DWORD n, bool marker) {
    Bytes bytes(Doc::FirstPageOffset(n), 0);
    bytes[0] = 6;
    PutU32(bytes, 4, 4);
    PutU32(bytes, 8, n);
    bytes[12] = 17;
    PutU32(bytes, 16, 8);
    bytes[20] = 0x48;
    const std::size_t docId = Doc::DocIdOffset(n);
    bytes[docId] = 9;
    PutU32(bytes, docId + 4, 32);
    std::copy(kKindId.begin(), kKindId.end(), bytes.begin() + docId + 8);
    if (marker) std::copy(kMarker.begin(), kMarker.end(), bytes.begin() + docId + 24);
    return bytes;
}

TEST_F(PageFileTest, OnePageFileHoldsTheLayoutByteForByte) {
    const Bytes jpeg = folio::test::MakeJpeg(64, 48, 1);
    AddPicture("Slide1.JPG", jpeg);  // the search ignores case
    auto bag = Util::Data::NewData();
    ASSERT_EQ(Pack(Pages(), Out(), bag), 0u);
    const Bytes file = folio::test::ReadBytes(Out());
    ASSERT_GT(file.size(), 100u);
    const DWORD c = static_cast<DWORD>(file.size() - 100);
    const Bytes head(file.begin(), file.begin() + 100);
    Bytes expected = {6, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0,                      // page count
                      17, 0, 0, 0, 8, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 0, 0,      // attributes
                      9, 0, 0, 0, 24, 0, 0, 0, 92, 0, 0, 0};                    // entry: position
    expected.resize(100, 0);
    PutU32(expected, 40, 8 + c);
    PutU32(expected, 44, 8 + c);
    PutU32(expected, 48, static_cast<DWORD>(jpeg.size()));
    expected[52] = 9;
    expected[56] = 32;
    std::copy(kKindId.begin(), kKindId.end(), expected.begin() + 60);
    std::copy(kMarker.begin(), kMarker.end(), expected.begin() + 76);
    expected[92] = 9;
    PutU32(expected, 96, c);
    EXPECT_EQ(head, expected);
    Bytes unzipped(jpeg.size() + 16);
    uLongf unzippedLen = unzipped.size();
    ASSERT_EQ(uncompress(unzipped.data(), &unzippedLen, file.data() + 100, c), Z_OK);
    unzipped.resize(unzippedLen);
    EXPECT_EQ(unzipped, jpeg);
    DWORD dw = 0;
    EXPECT_EQ(bag->GetDWord("dwFileSize", &dw), S_OK);
    EXPECT_EQ(dw, file.size());
    EXPECT_EQ(bag->GetDWord("dwPageCount", &dw), S_OK);
    EXPECT_EQ(dw, 1u);
}

TEST_F(PageFileTest, AnUnreadablePageGetsAnEmptyRecordAndPackingGoesOn) {
    AddPicture("p1.jpg", folio::test::MakeJpeg(32, 32, 1));
    AddPicture("p2.jpg", {});  // an empty file cannot be read as a picture
    AddPicture("p3.jpg", folio::test::MakeJpeg(32, 32, 3));
    folio::test::WriteBytes(Out(), Bytes(5000, 0xEE));  // replaced, never appended to
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    const Bytes file = folio::test::ReadBytes(Out());
    const DWORD first = U32At(file, 28 + 8);
    const DWORD firstLength = U32At(file, 28 + 12);
    EXPECT_EQ(first, Doc::FirstPageOffset(3));
    const std::size_t second = 28 + 24;
    EXPECT_EQ(U32At(file, second + 8), first + firstLength);
    EXPECT_EQ(U32At(file, second + 12), 8u);
    EXPECT_EQ(U32At(file, second + 16), 8u);
    EXPECT_EQ(U32At(file, second + 20), 0u);
    const DWORD secondPos = U32At(file, second + 8);
    EXPECT_EQ(Bytes(file.begin() + secondPos, file.begin() + secondPos + 8), (Bytes{9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(U32At(file, second + 24 + 8), secondPos + 8);
    EXPECT_EQ(file.size(), U32At(file, second + 24 + 8) + U32At(file, second + 24 + 12));

    ReaderRef reader;
    ASSERT_EQ(reader->Open(WOut().c_str(), 0, nullptr), S_OK);
    BOOL valid = FALSE;
    EXPECT_EQ(reader->IsPageValid(1, &valid), S_OK);
    EXPECT_TRUE(valid) << "present in the index";
    CJMComPtr<IUnknown> image;
    EXPECT_EQ(reader->GetPageData(1, &image, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Folio", L"CDocTlvStream::GetPageData | bb.Allocate() failed"));
    EXPECT_EQ(reader->GetPageData(2, &image, nullptr), S_OK);
}

TEST_F(PageFileTest, WriterFailuresReportThreeAndLeaveNoFile) {
    EXPECT_EQ(Pack(Pages(), Out()), 3u);
    EXPECT_TRUE(HasLog(L"Folio", L"PackCommonDoc | vectorFiles.size() == 0"));
    EXPECT_FALSE(folio::test::Exists(Out()));

    AddPicture("1.jpg", folio::test::MakeJpeg(320, 240, 1));
    AddPicture("2.jpg", folio::test::MakeJpeg(320, 240, 2));
    EXPECT_EQ(Pack(Pages(), m_work.File("no/such/folder/doc.jmdoctlv")), 3u);
    EXPECT_TRUE(HasLog(L"Folio", L"INVALID_HANDLE_VALUE == hFile"));

    win::sim::LimitWrites(WOut(), 1000);  // the disk is full after 1000 bytes
    EXPECT_EQ(Pack(Pages(), Out()), 3u);
    EXPECT_FALSE(folio::test::Exists(Out()));
    win::sim::ClearWriteLimits();
    EXPECT_EQ(Pack(Pages(), Out()), 0u);
}

TEST_F(PageFileTest, RealPicturesComeBackAsTheirOwnPixelsAndFiles) {
    std::vector<Bytes> jpegs;
    for (int i = 0; i < 3; ++i) {
        jpegs.push_back(folio::test::MakeJpeg(96 + 16 * i, 64, i + 1));
        AddPicture("slide" + std::to_string(i + 1) + ".jpg", jpegs.back());
    }
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    ReaderRef reader;
    ASSERT_EQ(reader->Open(WOut().c_str(), 0, nullptr), S_OK);
    DWORD count = 0;
    ASSERT_EQ(reader->GetTotalPageCount(&count), S_OK);
    EXPECT_EQ(count, 3u);
    for (DWORD i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CJMComPtr<IUnknown> image;
        BSTR path = nullptr;
        ASSERT_EQ(reader->GetPageData(i, &image, &path), S_OK);
        zk::sim::ImagePixels pixels;
        ASSERT_TRUE(zk::sim::PixelsOf(image, &pixels));
        const folio::test::Decoded source = folio::test::DecodeJpeg(jpegs[i]);
        EXPECT_EQ(pixels.nWidth, source.width);
        EXPECT_EQ(pixels.nHeight, source.height);
        EXPECT_TRUE(pixels.rgb == source.rgb);
        ASSERT_NE(path, nullptr);
        const std::wstring wpath = path;
        SysFreeString(path);
        const std::string file(wpath.begin(), wpath.end());
        EXPECT_EQ(file, TempDocFolder() + "/doc.jmdoctlv-" + std::to_string(i) + ".jpg");
        EXPECT_EQ(folio::test::ReadBytes(file), jpegs[i]);
    }
    CJMComPtr<IUnknown> image;
    EXPECT_EQ(reader->GetPageData(3, &image, nullptr), E_FAIL);
    EXPECT_TRUE(HasLog(L"Folio", L"CDocTlvStream::GetPageData | IsPageValid(3) failed"));
    EXPECT_EQ(reader->GetPageData(0, nullptr, nullptr), E_FAIL);
}

TEST_F(PageFileTest, APageFileThatCannotBeWrittenIsDeletedAndNoPathHandedOut) {
    AddPicture("1.jpg", folio::test::MakeJpeg(160, 120, 1));
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    ReaderRef reader;
    ASSERT_EQ(reader->Open(WOut().c_str(), 0, nullptr), S_OK);
    const std::string page = TempDocFolder() + "/doc.jmdoctlv-0.jpg";
    win::sim::LimitWrites(std::wstring(page.begin(), page.end()), 100);
    CJMComPtr<IUnknown> image;
    BSTR path = nullptr;
    EXPECT_EQ(reader->GetPageData(0, &image, &path), E_FAIL);
    EXPECT_EQ(path, nullptr);
    EXPECT_FALSE(folio::test::Exists(page));
}

TEST_F(PageFileTest, TheReaderRefusesBadHeadersAndUnfinishedFiles) {
    const struct {
        const char* name;
        Bytes bytes;
        HRESULT open;
    } cases[] = {
        {"no pages", HeaderOnly(0, true), E_FAIL},
        {"one page", HeaderOnly(1, true), S_OK},
        {"the most pages", HeaderOnly(10000, true), S_OK},
        {"one page too many", HeaderOnly(10001, true), E_FAIL},
        {"no marker", HeaderOnly(2, false), E_FAIL},
        {"the index cut short",
         [] {
             Bytes b = HeaderOnly(2, true);
             b.resize(60);
             return b;
         }(),
         E_FAIL},
        {"a kind-id byte changed",
         [] {
             Bytes b = HeaderOnly(2, true);
             b[Doc::DocIdOffset(2) + 8] ^= 0xFF;
             return b;
         }(),
         S_OK},
        {"a marker byte changed",
         [] {
             Bytes b = HeaderOnly(2, true);
             b[Doc::DocIdOffset(2) + 24 + 15] ^= 0x01;
             return b;
         }(),
         E_FAIL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folio::test::WriteBytes(Out(), c.bytes);
        ReaderRef reader;
        EXPECT_EQ(reader->Open(WOut().c_str(), 0, nullptr), c.open);
        Bytes memory = c.bytes;
        ReaderRef fromData;
        ASSERT_EQ(fromData->SetData(memory.data(), static_cast<DWORD>(memory.size())), S_OK);
        const HRESULT loaded = fromData->LoadHeader();
        DWORD count = 0;
        const HRESULT counted = fromData->GetTotalPageCount(&count);
        EXPECT_EQ(SUCCEEDED(loaded) && SUCCEEDED(counted) ? S_OK : E_FAIL, c.open);
        if (c.open == S_OK) {
            EXPECT_EQ(count, U32At(c.bytes, 8));
        }
    }
}

TEST_F(PageFileTest, IndexEntriesThatLeaveTheDataOrTheirRecordAreRefusedUnmarked) {
    AddPicture("1.jpg", folio::test::MakeJpeg(64, 64, 1));
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    const Bytes good = folio::test::ReadBytes(Out());
    const std::size_t entry = 28;
    const struct {
        const char* name;
        std::size_t at;
        DWORD value;
        bool validInIndex;
    } cases[] = {
        {"position + length wraps past 4 GiB", entry + 8, 0xFFFFFFF0u, false},
        {"length below a record header", entry + 12, 4, false},  // valid length follows below
        {"unzipped length above the limit", entry + 20, 0x4000000u, false},
        {"record longer than its entry", 92 + 4, 0x100000u, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = good;
        PutU32(bytes, c.at, c.value);
        if (c.at == entry + 12) PutU32(bytes, entry + 16, c.value);
        if (c.at == entry + 8) {
            PutU32(bytes, entry + 12, 0x20);
            PutU32(bytes, entry + 16, 0x20);
        }
        ReaderRef reader;
        ASSERT_EQ(reader->SetData(bytes.data(), static_cast<DWORD>(bytes.size())), S_OK);
        ASSERT_EQ(reader->LoadHeader(), S_OK);
        BOOL valid = TRUE;
        EXPECT_EQ(reader->IsPageValid(0, &valid), S_OK);
        EXPECT_EQ(valid != FALSE, c.validInIndex);
        CJMComPtr<IUnknown> image;
        EXPECT_EQ(reader->GetPageData(0, &image, nullptr), E_FAIL);
        EXPECT_EQ(U32At(bytes, entry + 16), U32At(bytes, entry + 12)) << "no bad mark";
    }
}

TEST_F(PageFileTest, AnOversizedOrCorruptRecordIsMarkedBadInTheMappedFile) {
    AddPicture("1.jpg", folio::test::MakeJpeg(64, 64, 1));
    AddPicture("2.jpg", folio::test::MakeJpeg(64, 64, 2));
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    Bytes bytes = folio::test::ReadBytes(Out());
    const DWORD firstPos = U32At(bytes, 28 + 8);
    const DWORD secondPos = U32At(bytes, 52 + 8);
    PutU32(bytes, firstPos + 4, 0x4000000u);  // page 0: nLength above the limit
    bytes[secondPos + 8 + 2] ^= 0xFF;   // page 1: a broken zlib stream
    folio::test::WriteBytes(Out(), bytes);
    {
        ReaderRef reader;
        ASSERT_EQ(reader->Open(WOut().c_str(), 0, nullptr), S_OK);
        for (DWORD i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            CJMComPtr<IUnknown> image;
            EXPECT_EQ(reader->GetPageData(i, &image, nullptr), E_FAIL);
            BOOL valid = TRUE;
            EXPECT_EQ(reader->IsPageValid(i, &valid), S_OK);
            EXPECT_FALSE(valid) << "a second look sees the mark";
        }
        EXPECT_TRUE(HasLog(L"Folio", L"CommonShare::Tlv::Doc::MAX_VALID_UNZIP_PAGESIZE < pPageData->nLength"));
        EXPECT_TRUE(HasLog(L"Folio", L"CDocTlvStream::GetPageData | uncompress() failed"));
    }
    const Bytes after = folio::test::ReadBytes(Out());
    EXPECT_EQ(U32At(after, 28 + 16), 0u) << "the mark stays in the file";
    EXPECT_EQ(U32At(after, 52 + 16), 0u);
    EXPECT_EQ(U32At(after, 28 + 12), U32At(bytes, 28 + 12)) << "only the valid length changes";
}

TEST_F(PageFileTest, TheCacheKeepsTwentyFivePagesDroppingTheSmallestIndex) {
    for (int i = 0; i < 26; ++i) AddPicture("page" + std::to_string(i) + ".jpg", folio::test::MakeJpeg(16, 16, i));
    ASSERT_EQ(Pack(Pages(), Out()), 0u);
    ReaderRef reader;
    ASSERT_EQ(reader->Open(WOut().c_str(), 0, nullptr), S_OK);
    std::vector<CJMComPtr<IUnknown>> images(26);
    for (DWORD i = 0; i < 26; ++i) ASSERT_EQ(reader->GetPageData(i, &images[i], nullptr), S_OK);
    std::vector<DWORD> expected;
    for (DWORD i = 1; i <= 25; ++i) expected.push_back(i);
    EXPECT_EQ(reader->CachedPages(), expected);
    CJMComPtr<IUnknown> again;
    ASSERT_EQ(reader->GetPageData(25, &again, nullptr), S_OK);
    EXPECT_EQ(again.p(), images[25].p()) << "a hit";
    CJMComPtr<IUnknown> first;
    ASSERT_EQ(reader->GetPageData(0, &first, nullptr), S_OK);
    EXPECT_NE(first.p(), images[0].p()) << "decoded anew";
    reader->Close();
    EXPECT_TRUE(reader->CachedPages().empty());
}

}  // namespace

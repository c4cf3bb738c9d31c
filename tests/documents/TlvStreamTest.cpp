// The byte buffer and the stream over it: heap and file-backed blocks, mapped files, lent
// memory, and the cursor's edges.
#include <gtest/gtest.h>

#include <cstring>

#include "documents/PageFileKit.h"
#include "documents/pagefile/TlvByteBuffer.h"
#include "documents/pagefile/TlvStream.h"
#include "hearth/DataUtil.h"
#include "win/FileSim.h"

namespace {

using folio::test::Bytes;

// Adds nothing to the base fixture. The tests read a mapped file back from disk, so what they
// compare is what reached the file and not only what the view shows.
class TlvStreamTest : public folio::test::PageFileFixture {};

// A stream with one reference, released at the end of the test.
struct StreamRef {
    // No AddRef follows the new, so the object must start with one reference, which the destructor
    // gives back. A reference gained through QueryInterface needs its own Release.
    CTlvStream* p = new CTlvStream;
    ~StreamRef() { p->Release(); }
    CTlvStream* operator->() { return p; }
};

TEST_F(TlvStreamTest, BlocksUpToTheHeapLimitAreZeroedHeapAboveItAMappedFileThatFreeDeletes) {
    CTlvByteBuffer bb;
    ASSERT_TRUE(bb.Allocate(CTlvByteBuffer::kMaxHeapSize));
    EXPECT_TRUE(bb.GetPath().IsEmpty()) << "heap memory";
    EXPECT_EQ(win::sim::MappedViewCount(), 0u);
    const Bytes zeros(CTlvByteBuffer::kMaxHeapSize, 0);
    EXPECT_EQ(std::memcmp(bb.GetData(), zeros.data(), zeros.size()), 0);

    // One byte above the limit switches the same buffer from heap to file. The reported size is
    // 0x800000, so 0x7FFFFF below is the last valid index.
    ASSERT_TRUE(bb.Allocate(CTlvByteBuffer::kMaxHeapSize + 1));
    EXPECT_EQ(bb.GetBufferSize(), 0x800000u);
    EXPECT_EQ(win::sim::MappedViewCount(), 1u);
    // Copied before Free, since the path is needed afterwards to see that the file is gone. The
    // narrowing goes character by character and suits ASCII paths only.
    const std::wstring wpath = bb.GetPath().str();
    const std::string path(wpath.begin(), wpath.end());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    ASSERT_EQ(path.rfind(TempDocFolder(), 0), 0u) << path << " lies in the plug-in's temporary folder";
    EXPECT_EQ(folio::test::ReadBytes(path).size(), 0x800000u);
    bb.GetData()[0x7FFFFF] = 0x5A;
    EXPECT_EQ(folio::test::ReadBytes(path)[0x7FFFFF], 0x5A) << "the block is the file";
    bb.Free();
    EXPECT_FALSE(folio::test::Exists(path));
    EXPECT_EQ(win::sim::MappedViewCount(), 0u);
    EXPECT_FALSE(bb.Allocate(0));
}

TEST_F(TlvStreamTest, SeekReadAndWriteStopAtTheEndOfTheData) {
    Bytes memory = {1, 2, 3, 4, 5};
    StreamRef stream;
    ASSERT_EQ(stream->SetData(memory.data(), 5), S_OK);
    BYTE out[8] = {};
    DWORD done = 0;
    // With five bytes the valid targets are 0 to 4. A read may leave the cursor at 5, but a seek
    // may not put it there.
    EXPECT_EQ(stream->Seek(5), E_FAIL);
    ASSERT_EQ(stream->Seek(4), S_OK);
    // The smallest bound wins: 8 bytes of room, 100 asked, 1 left, so 1 is read. A short read
    // still succeeds, so callers must look at the count.
    EXPECT_EQ(stream->Read(out, sizeof out, 100, &done), S_OK);
    EXPECT_EQ(done, 1u);
    EXPECT_EQ(out[0], 5);
    BOOL end = FALSE;
    EXPECT_EQ(stream->IsEnd(&end), S_OK);
    EXPECT_TRUE(end);
    EXPECT_EQ(stream->Read(out, sizeof out, 1, &done), E_FAIL) << "a read at the end is a failure";

    ASSERT_EQ(stream->Seek(0), S_OK);
    EXPECT_EQ(stream->Read(out, 2, 4, &done), S_OK) << "the destination's size bounds the read";
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(stream->Read(out, sizeof out, 0, &done), E_FAIL);
    EXPECT_EQ(stream->Read(nullptr, 4, 4, &done), E_FAIL);

    const BYTE src[] = {9, 9, 9, 9};
    ASSERT_EQ(stream->Seek(3), S_OK);
    // From position 3 only two of the four bytes fit. They are written and the call succeeds; the
    // next write starts at the end and fails.
    EXPECT_EQ(stream->Write(src, sizeof src, sizeof src, &done), S_OK);
    EXPECT_EQ(done, 2u) << "the buffer never grows";
    EXPECT_EQ(memory, (Bytes{1, 2, 3, 9, 9}));
    EXPECT_EQ(stream->Write(src, sizeof src, 1, &done), E_FAIL);
}

TEST_F(TlvStreamTest, SetDataLendsTheCallersMemoryAndCloseLeavesItAlone) {
    Bytes memory = {7, 7, 7};
    {
        // The inner scope makes the last release happen before the memory is compared.
        StreamRef stream;
        EXPECT_EQ(stream->SetData(nullptr, 3), E_FAIL);
        EXPECT_EQ(stream->SetData(memory.data(), 0), E_FAIL);
        ASSERT_EQ(stream->SetData(memory.data(), 3), S_OK);
        EXPECT_EQ(stream->Close(), S_OK);
        EXPECT_EQ(stream->Seek(0), E_FAIL) << "closed";
        ASSERT_EQ(stream->SetData(memory.data(), 3), S_OK);
    }  // the last release closes again
    EXPECT_EQ(memory, (Bytes{7, 7, 7})) << "still the caller's, unchanged (ASan tells a free)";
}

TEST_F(TlvStreamTest, OpenMapsAnExistingFileAndCreatesOneOnlyWhenAFlagAsks) {
    const std::string existing = m_work.File("existing.bin");
    folio::test::WriteBytes(existing, {1, 2, 3});
    const std::wstring wexisting = m_work.WFile("existing.bin");
    StreamRef stream;
    ASSERT_EQ(stream->Open(wexisting.c_str(), 0, nullptr), S_OK);
    EXPECT_EQ(stream->Buffer().GetBufferSize(), 3u);
    BYTE b = 0;
    ASSERT_EQ(stream->Seek(2), S_OK);
    // The literal also holds a terminating zero, so the size of 1 keeps that out of the file. The
    // count pointer may be null.
    ASSERT_EQ(stream->Write(reinterpret_cast<const BYTE*>("\x2A"), 1, 1, nullptr), S_OK);
    stream->Close();
    EXPECT_EQ(folio::test::ReadBytes(existing), (Bytes{1, 2, 0x2A})) << "mapped, kept after Close";

    const std::wstring missing = m_work.WFile("missing.bin");
    EXPECT_EQ(stream->Open(missing.c_str(), 0, nullptr), E_FAIL);
    EXPECT_FALSE(folio::test::Exists(m_work.File("missing.bin")));
    EXPECT_EQ(stream->Open(missing.c_str(), 1, nullptr), E_FAIL) << "no size: nothing to map";
    auto bag = Util::Data::NewData();
    // A file that has to be created takes its size from this entry; without the bag the same path
    // failed above.
    bag->SetDWord("dwInitializeSize", 16);
    ASSERT_EQ(stream->Open(missing.c_str(), 2, bag), S_OK);
    ASSERT_EQ(stream->Read(&b, 1, 1, nullptr), S_OK);
    EXPECT_EQ(b, 0);
    stream->Close();
    EXPECT_EQ(folio::test::ReadBytes(m_work.File("missing.bin")), Bytes(16, 0));
    EXPECT_EQ(stream->Open(L"", 1, bag), E_FAIL);
}

TEST_F(TlvStreamTest, MapFileKeepsTheOldContentWhenTheNewFileCannotBeMapped) {
    CTlvByteBuffer bb;
    ASSERT_TRUE(bb.Allocate(4));
    bb.GetData()[0] = 0x11;
    // The old block may be given up only once the new mapping exists; otherwise this failure would
    // leave the buffer empty.
    EXPECT_FALSE(bb.MapFile(CJMStringW(m_work.WFile("none.bin"))));
    ASSERT_EQ(bb.GetBufferSize(), 4u);
    EXPECT_EQ(bb.GetData()[0], 0x11);
}

TEST_F(TlvStreamTest, UnknownInterfacesGetNotImplemented) {
    StreamRef stream;
    // Starts as a non-null value, so the null seen below must have been written by the failing
    // call.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(stream->QueryInterface(com::IidOf<IClassFactory>(), &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(stream->QueryInterface(com::IidOf<CommonShare::Tlv::ITlv>(), nullptr), E_NOTIMPL);
    ASSERT_EQ(stream->QueryInterface(com::IidOf<CommonShare::Tlv::ITlv>(), &out), S_OK);
    EXPECT_EQ(out, static_cast<CommonShare::Tlv::ITlv*>(stream.p));
    // Gives back the reference that the successful query added; StreamRef releases only its own.
    static_cast<CommonShare::Tlv::ITlv*>(out)->Release();
}

}  // namespace

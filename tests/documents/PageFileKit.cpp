/*
 * Builds the inputs for page file tests and records their results. Small generated JPEGs are
 * wrapped in zlib records and joined behind a header and a page index, and other helpers read,
 * patch or decode the bytes. The fixture points the GlobalSysTemp alias at a folder of its own and
 * registers a simulated image object for as long as it lives. A sink keeps each download report,
 * so a test can ask which pages completed and whether a texture came with them.
 */
#include "documents/PageFileKit.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#define XMD_H
#include <jpeglib.h>
#include <zlib.h>

#include <cstdint>

#include "documents/pagefile/PageFileFormat.h"

#include "hearth/FileUtil.h"
#include "win/FileSim.h"
#include "zk/ImageObjSim.h"

namespace folio::test {

namespace {

// The libjpeg struct must stay the first member: OnJpegError casts the library's pointer to it
// back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};
// libjpeg requires that error_exit never returns, and its default handler ends the process.
// Jumping back lets the caller clean up and return an empty result.
void OnJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "folio-pagefile-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the folder's
    // real name is read from the result.
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Names are sorted because directory order is unspecified. Subfolders are listed but not entered,
// and a folder that cannot be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes MakeJpeg(int width, int height, int seed) {
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Created before setjmp, so the jump back does not skip its destructor.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::free(out);
        return {};
    }
    jpeg_create_compress(&cinfo);
    // The library allocates this buffer and the caller owns it, hence the free on both ways out.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    // jpeg_set_defaults reads the input colour space, so this has to be set first.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            // The colours depend only on position and seed, wrapped to a byte. For x 10, y 4 and
            // seed 2 they are 150, 54 and 44.
            row[x * 3] = static_cast<JSAMPLE>((x * 7 + seed * 40) & 0xFF);
            row[x * 3 + 1] = static_cast<JSAMPLE>((y * 5 + seed * 17) & 0xFF);
            row[x * 3 + 2] = static_cast<JSAMPLE>(((x + y) * 3 + seed) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

Decoded DecodeJpeg(const Bytes& jpeg) {
    Decoded decoded;
    jpeg_decompress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = OnJpegError;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return Decoded{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header picks a default output format, so the choice goes between that and the
    // start. The buffer size below counts on three bytes per pixel.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    decoded.width = static_cast<int>(cinfo.output_width);
    decoded.height = static_cast<int>(cinfo.output_height);
    decoded.rgb.resize(static_cast<std::size_t>(decoded.width) * decoded.height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = decoded.rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * decoded.width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return decoded;
}

// Least significant byte first: 01 02 00 00 reads as 513. Reading past the end throws, because of
// at().
DWORD U32At(const Bytes& bytes, std::size_t at) {
    return static_cast<DWORD>(bytes.at(at)) | (static_cast<DWORD>(bytes.at(at + 1)) << 8) |
           (static_cast<DWORD>(bytes.at(at + 2)) << 16) | (static_cast<DWORD>(bytes.at(at + 3)) << 24);
}

void PutU32(Bytes& bytes, std::size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<BYTE>(value >> (8 * i));
}

PageFileFixture::PageFileFixture() {
    hearth::sim::SetPathAlias(L"GlobalSysTemp", m_temp.WPath());
    Core().RegisterObjectFactory(com::IidOf<ImageObj>(), &zk::sim::CreateImageObj);
    win::sim::ClearDebugOutput();
    win::sim::ClearWriteLimits();
}

// The alias is moved back to the general temp folder here, before the member m_temp deletes its
// own. An empty TMPDIR counts as unset.
PageFileFixture::~PageFileFixture() {
    Core().UnregisterObjectFactory(com::IidOf<ImageObj>());
    win::sim::ClearWriteLimits();
    const char* tmp = std::getenv("TMPDIR");
    const std::string root = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    hearth::sim::SetPathAlias(L"GlobalSysTemp", std::wstring(root.begin(), root.end()));
}

Bytes BuildPageFile(const std::vector<Bytes>& pictures, std::vector<DWORD>* offsets) {
    namespace Doc = CommonShare::Tlv::Doc;
    const DWORD n = static_cast<DWORD>(pictures.size());
    // The whole area before the first page is zero-filled at once. Index entries are then written
    // into it as the records are appended behind.
    Bytes bytes(Doc::FirstPageOffset(n), 0);
    bytes[0] = Doc::kTagPageCount;
    PutU32(bytes, 4, 4);
    PutU32(bytes, 8, n);
    // The first value is 4 bytes long at offset 8, so the next tag falls at 12, its length at 16
    // and its 8-byte value at 20.
    bytes[12] = Doc::kTagDocAttributes;
    PutU32(bytes, 16, 8);
    bytes[20] = static_cast<BYTE>(Doc::kDocAttributes);
    const std::size_t docId = Doc::DocIdOffset(n);
    bytes[docId] = Doc::kTagPage;
    PutU32(bytes, docId + 4, Doc::kDocIdValueSize);
    std::copy(Doc::kDocKindId.begin(), Doc::kDocKindId.end(), bytes.begin() + docId + 8);
    std::copy(Doc::kCompletionMarker.begin(), Doc::kCompletionMarker.end(), bytes.begin() + docId + 24);
    for (DWORD i = 0; i < n; ++i) {
        uLongf zipped = compressBound(static_cast<uLong>(pictures[i].size()));
        Bytes record(Doc::kRecordHeaderSize + zipped, 0);
        // On entry zipped is the upper bound, on return the real size, to which the record is then
        // cut. Level 0 stores without compressing, so a record is slightly larger than its
        // picture.
        compress2(record.data() + Doc::kRecordHeaderSize, &zipped, pictures[i].data(),
                  static_cast<uLong>(pictures[i].size()), 0);
        record.resize(Doc::kRecordHeaderSize + zipped);
        Doc::WriteRecordHeader(record.data(), Doc::kTagPage, static_cast<DWORD>(zipped));
        // Taken before the append, so it is the record's own offset in the file.
        const DWORD position = static_cast<DWORD>(bytes.size());
        if (offsets != nullptr) offsets->push_back(position);
        Doc::PageIndexEntry entry{position, static_cast<DWORD>(record.size()), static_cast<DWORD>(record.size()),
                                  static_cast<DWORD>(pictures[i].size())};
        Doc::WriteIndexEntry(bytes.data() + Doc::kPageIndexOffset + Doc::kIndexEntrySize * i, entry);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// The second argument is the number of bytes added, not the total size. They follow the end of the
// image, so the picture still decodes.
Bytes PaddedJpeg(int seed, std::size_t bytes) {
    Bytes picture = MakeJpeg(32, 24, seed);
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    for (std::size_t i = 0; i < bytes; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat quickly. Seed 0
        // starts at state 1, and its first padding byte is 60.
        picture.push_back(static_cast<BYTE>(state >> 24));
    }
    return picture;
}

// A page reported complete twice counts as two, whatever the value.
std::size_t CRecordingDownloadSink::Completions(int nPage) const {
    return static_cast<std::size_t>(
        std::count_if(heard.begin(), heard.end(), [nPage](const Heard& h) { return h.complete && h.page == nPage; }));
}

bool CRecordingDownloadSink::CompletedWithTexture(int nPage) const {
    return std::any_of(heard.begin(), heard.end(),
                       [nPage](const Heard& h) { return h.complete && h.page == nPage && h.value == 0 && h.texture; });
}

HRESULT CRecordingDownloadSink::Note(bool complete, int page, DWORD value, IJMData* data) {
    bool texture = false;
    if (data != nullptr) {
        CJMComPtr<IUnknown> spTexture;
        // The call must succeed and also give a pointer that is not null. Removing the field then
        // keeps a reused bag from passing off an old texture as new.
        texture = SUCCEEDED(data->GetPtr("pTexture", &spTexture)) && spTexture;
        // Each report stands alone.
        data->RemoveField("pTexture");
    }
    heard.push_back({complete, page, value, texture});
    return S_OK;
}

}  // namespace folio::test

// The page file's hot paths beside raw zlib: packing 20 slide pictures into a page file beside
// reading and compressing the same pictures, and unpacking one page beside uncompressing its
// record; and a downloaded range of 256 KiB saved into the local data beside copying it. The
// pictures are real slides from the presentation program's stand-in.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ConfDocLogic.h"
#include "documents/annotation/WBoardVide.h"
#include "documents/export/DocExporter.h"
#include "documents/pagefile/DocTlvStream.h"
#include "documents/pagefile/HttpDocTlvStream.h"
#include "hearth/FileUtil.h"
#include "office/sim.h"
#include "win/CursorSim.h"
#include "zk/sim.h"

namespace {

constexpr int kPages = 20;

std::vector<BYTE> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder of 20 exported slides and the page file packed from it, made once.
struct Deck {
    std::filesystem::path root;
    std::filesystem::path slides;
    std::filesystem::path pageFile;
    std::vector<std::filesystem::path> pictures;

    Deck() {
        root = std::filesystem::temp_directory_path() / ("folio-bench-documents-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        hearth::sim::SetPathAlias(L"GlobalSysTemp", root.wstring());
        slides = root / "slides";
        pageFile = root / "deck.jmdoctlv";
        office::sim::SetInstalled(true);
        office::sim::AddPresentationFile(L"deck.pptx", {1024, 576, 1, kPages});
        MicrosoftOfficeLibrary::Powerpoint::Export(L"deck.pptx", slides.wstring().c_str(), L"jpg", 0, 0, nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(slides)) pictures.push_back(entry.path());
        Pack();
    }
    ~Deck() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Pack() const {
        Folio::DocExport::PackCommonDoc(1, CJMStringW(slides.wstring()), CJMStringW(pageFile.wstring()), nullptr,
                                        nullptr);
    }
};

Deck& TheDeck() {
    static Deck deck;
    return deck;
}

void BM_PackPages(benchmark::State& state) {
    const Deck& deck = TheDeck();
    for (auto _ : state) deck.Pack();
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_PackPages)->Unit(benchmark::kMillisecond);

// Each picture read whole and compressed into a buffer of compressBound bytes.
void BM_PackPages_Baseline(benchmark::State& state) {
    const Deck& deck = TheDeck();
    for (auto _ : state) {
        for (const auto& picture : deck.pictures) {
            const std::vector<BYTE> image = ReadAll(picture);
            std::vector<BYTE> out(compressBound(image.size()));
            uLongf outLen = out.size();
            compress(out.data(), &outLen, image.data(), image.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}
BENCHMARK(BM_PackPages_Baseline)->Unit(benchmark::kMillisecond);

// The reader's checks, scratch buffer and decompression of page 3 (with no host core the page
// stops before the image object, so nothing is cached and every round unpacks anew).
void BM_UnpackPage(benchmark::State& state) {
    const Deck& deck = TheDeck();
    auto* pReader = new CDocTlvStream;
    pReader->Open(deck.pageFile.wstring().c_str(), 0, nullptr);
    for (auto _ : state) {
        CJMComPtr<IUnknown> spImage;
        benchmark::DoNotOptimize(pReader->GetPageData(3, &spImage, nullptr));
    }
    pReader->Release();
}
BENCHMARK(BM_UnpackPage);

// uncompress of the same record into a buffer of the page's size.
void BM_UnpackPage_Baseline(benchmark::State& state) {
    const std::vector<BYTE> file = ReadAll(TheDeck().pageFile);
    auto u32 = [&](std::size_t at) {
        return static_cast<DWORD>(file[at]) | (static_cast<DWORD>(file[at + 1]) << 8) |
               (static_cast<DWORD>(file[at + 2]) << 16) | (static_cast<DWORD>(file[at + 3]) << 24);
    };
    const std::size_t entry = 28 + 24 * 3;
    const DWORD position = u32(entry + 8);
    const DWORD unzipped = u32(entry + 20);
    const DWORD compressed = u32(position + 4);
    for (auto _ : state) {
        std::vector<BYTE> out(unzipped);
        uLongf outLen = out.size();
        benchmark::DoNotOptimize(uncompress(out.data(), &outLen, file.data() + position + 8, compressed));
    }
}
BENCHMARK(BM_UnpackPage_Baseline);

// Recomposing one outgoing 1280 x 720 frame: a new base picture, a cached annotation stroke,
// a moved laser pointer and the copy out, beside a copy of the frame's bytes.
constexpr LONG kFrameWidth = 1280;
constexpr LONG kFrameHeight = 720;

class CNoAnnotationHost : public CGetTextureHost {
public:
    BOOL GetAnnotationTexture(BOOL, HGTEXTURE* phTexture) override {
        HGTEXTURE h = Tessel::CreateTexture(kFrameWidth, kFrameHeight, 0);
        BYTE* pBits = Tessel::LockTextureBits(h, nullptr);
        auto* px = reinterpret_cast<std::uint32_t*>(pBits);
        for (LONG y = 300; y < 306; ++y)
            for (LONG x = 100; x < 1100; ++x) px[y * kFrameWidth + x] = 0xC0ED242Bu;
        Tessel::UnlockTextureBits(h);
        *phTexture = h;
        return TRUE;
    }
};

void BM_ComposeAnnotatedFrame(benchmark::State& state) {
    hearth::sim::SetPathAlias(L"platformres", std::wstring(L"" FOLIO_SOURCE_DIR) + L"/res/platformres");
    CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"ShareWin");
    const RECT rc{0, 0, kFrameWidth, kFrameHeight};
    spWin->SetRect(&rc);
    CJMComPtr<IZKElement> spElement = zk::sim::NewElement(L"AnnotationFrame", spWin);
    spElement->SetRect(&rc);
    CNoAnnotationHost host;
    CWBoardVide vide(&host);
    vide.Attach(spWin, nullptr);
    vide.SetLaser(TRUE);
    HGTEXTURE hBase = Tessel::CreateTexture(kFrameWidth, kFrameHeight, 0);
    LONG n = 0;
    for (auto _ : state) {
        Tessel::AddRefTexture(hBase);
        vide.SetBaseTexture(hBase);
        win::sim::SetCursorPosition(200 + (n++ % 400), 200);
        const BYTE* pData = nullptr;
        DWORD dwSize = 0;
        vide.ComposeFrame(&pData, &dwSize, nullptr);
        benchmark::DoNotOptimize(pData);
    }
    vide.SetBaseTexture(nullptr);
    Tessel::DeleteTexture(hBase);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameWidth * kFrameHeight * 4);
}
BENCHMARK(BM_ComposeAnnotatedFrame);

void BM_ComposeAnnotatedFrame_Baseline(benchmark::State& state) {
    std::vector<BYTE> from(static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4, 1);
    std::vector<BYTE> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFrameWidth * kFrameHeight * 4);
}
BENCHMARK(BM_ComposeAnnotatedFrame_Baseline);

// One range of the download: the first 256 KiB of the page file saved into local data of the
// file's size, its header read and the bytes dealt out to the pages' index entries.
void BM_SaveRange(benchmark::State& state) {
    const std::vector<BYTE> file = ReadAll(TheDeck().pageFile);
    const std::vector<BYTE> range(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 0x40000));
    std::vector<BYTE> local(file.size() + 1, 0);
    auto* pStream = new CHttpDocTlvStream;
    pStream->SetData(local.data(), static_cast<DWORD>(local.size()));
    for (auto _ : state) benchmark::DoNotOptimize(pStream->SaveReceived(CHttpDocTlvStream::kPageHeader, range, 0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(range.size()));
    pStream->Release();
}
BENCHMARK(BM_SaveRange);

// The received bytes taken out of the client and copied to the same offsets.
void BM_SaveRange_Baseline(benchmark::State& state) {
    const std::vector<BYTE> file = ReadAll(TheDeck().pageFile);
    const std::vector<BYTE> range(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 0x40000));
    std::vector<BYTE> local(file.size() + 1, 0);
    for (auto _ : state) {
        const std::vector<BYTE> received = range;
        std::copy(received.begin(), received.end(), local.begin());
        benchmark::DoNotOptimize(local.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(range.size()));
}
BENCHMARK(BM_SaveRange_Baseline);

}  // namespace

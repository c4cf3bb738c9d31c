// The page file fetched in ranges from the loopback web service: the ranges asked, resuming
// from the local file's own index, a page asked ahead, stalls, and the codes of failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "WebServiceKit.h"
#include "documents/PageFileKit.h"
#include "documents/pagefile/HttpDocTlvStream.h"
#include "documents/pagefile/PageFileFormat.h"
#include "hearth/DataUtil.h"
#include "hearth/HttpSim.h"
#include "hearth/StrConv.h"
#include "keelson/sim.h"

namespace {

using folio::test::Bytes;
namespace Doc = CommonShare::Tlv::Doc;

constexpr DWORD kSelf = 123456;

struct StreamRef {
    CHttpDocTlvStream* p = new CHttpDocTlvStream;
    ~StreamRef() { p->Release(); }
    CHttpDocTlvStream* operator->() { return p; }
};

// "bytes=B-E" or "bytes=B-": B, and E (or -1).
std::pair<long long, long long> ParseRange(const std::string& range) {
    const auto eq = range.find('=');
    const auto dash = range.find('-');
    if (eq == std::string::npos || dash == std::string::npos) return {-1, -1};
    const long long begin = std::atoll(range.substr(eq + 1, dash - eq - 1).c_str());
    const std::string end = range.substr(dash + 1);
    return {begin, end.empty() ? -1 : std::atoll(end.c_str())};
}

class HttpDocTlvStreamTest : public folio::test::PageFileFixture {
protected:
    HttpDocTlvStreamTest() { keelson::sim::SetSelfUin(kSelf); }
    ~HttpDocTlvStreamTest() override {
        m_kit.Server().ReleaseStalls();
        folio::testkit::WebServiceKit::WaitForHttpWorkers();
    }

    // Ten pages of about 100 KiB each: a file of about 1 MiB.
    void ServeDeck(std::size_t pages = 10, std::size_t padding = 104000) {
        std::vector<Bytes> pictures;
        for (std::size_t i = 0; i < pages; ++i) pictures.push_back(folio::test::PaddedJpeg(static_cast<int>(i), padding));
        m_file = folio::test::BuildPageFile(pictures, &m_offsets);
        Route();
    }
    // The stored file; a request whose range starts in [stallFrom, stallTo) stalls after 1000 bytes.
    void Route(long long stallFrom = -2, long long stallTo = -1) {
        const std::string body(m_file.begin(), m_file.end());
        if (stallTo < stallFrom) stallTo = stallFrom + 1;
        m_kit.Server().SetRoute("/deck", [body, stallFrom, stallTo](const host::WebRequest& request) {
            host::WebReply reply{200, body, "application/octet-stream", ""};
            reply.ranged = true;
            const long long begin = ParseRange(request.range).first;
            if (begin >= stallFrom && begin < stallTo) reply.stallAfter = 1000;
            return reply;
        });
    }
    CJMComPtr<IJMData> Bag(DWORD dwSize, IDocDownloadSink* sink, const std::wstring& url = L"") {
        CJMComPtr<IJMData> bag;
        Util::Data::CreateJMData(&bag);
        bag->SetDWord("dwInitializeSize", dwSize);
        bag->SetString("strUrl", url.empty() ? Url().c_str() : url.c_str());
        bag->SetString("strCookie", L"KVR5K=key1; ");
        if (sink != nullptr) bag->SetPtr("pDocDownloadSink", sink);
        return bag;
    }
    std::wstring Url() { return hearth::Utf8ToWide(m_kit.Server().BaseUrl() + "/deck"); }
    std::wstring Local() const { return m_work.WFile("local.jmdoctlv"); }
    Bytes LocalBytes() const { return folio::test::ReadBytes(m_work.File("local.jmdoctlv")); }
    bool Pump(const std::function<bool()>& done) { return m_kit.PumpUntil(done); }
    std::vector<std::string> Ranges() {
        std::vector<std::string> ranges;
        for (const auto& request : m_kit.Server().Requests()) ranges.push_back(request.range);
        return ranges;
    }
    bool Complete(StreamRef& stream) {
        BOOL b = FALSE;
        return SUCCEEDED(stream->IsDownloadComplete(&b)) && b;
    }
    // The local file without its spare byte equals the served one.
    void ExpectLocalIsTheDeck() {
        Bytes local = LocalBytes();
        ASSERT_EQ(local.size(), m_file.size() + 1);
        local.pop_back();
        EXPECT_TRUE(local == m_file);
    }

    folio::testkit::WebServiceKit m_kit{*this};
    Bytes m_file;
    std::vector<DWORD> m_offsets;
};

TEST_F(HttpDocTlvStreamTest, AMegabyteFileComesInBoundedRangesFromTheHeaderOn) {
    ServeDeck();
    ASSERT_GT(m_file.size(), 1000000u);
    auto sink = folio::test::NewDownloadSink();
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), sink)), S_OK);
    ASSERT_TRUE(Pump([&] { return Complete(stream); }));

    const auto ranges = Ranges();
    ASSERT_GE(ranges.size(), 4u);
    EXPECT_EQ(ranges[0], "bytes=0-262143");
    long long expectedBegin = -1;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto [begin, end] = ParseRange(ranges[i]);
        if (end >= 0) {
            EXPECT_LE(end - begin + 1, 0x40000) << ranges[i];
        }
        if (i > 0) {
            // A range asks one byte more than it needs; that byte may be kept or asked again.
            EXPECT_TRUE(begin == expectedBegin || begin == expectedBegin + 1) << "request " << i << ": " << ranges[i];
        }
        expectedBegin = end;
    }
    ExpectLocalIsTheDeck();
    // The whole own cookie, and the stream's own text after it.
    const auto requests = m_kit.Server().Requests();
    EXPECT_EQ(requests[0].cookie, std::string("skey=") + folio::testkit::WebServiceKit::kSKey +
                                      "; uin=o0000123456; KVR5K=key1;");
    EXPECT_EQ(sink->Completions(-2), 1u) << "the header";
    // Each later request is told by the page it started at, with the picture once it is whole.
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        const long long begin = ParseRange(ranges[i]).first;
        int page = 0;
        while (page + 1 < 10 && m_offsets[page + 1] <= begin) ++page;
        EXPECT_TRUE(sink->CompletedWithTexture(page) ||
                    std::any_of(sink->heard.begin(), sink->heard.end(),
                                [page](const auto& h) { return !h.complete && h.page == page; }))
            << "page " << page;
    }
    for (DWORD page = 0; page < 10; ++page) {
        CJMComPtr<IUnknown> image;
        EXPECT_EQ(stream->GetPageData(page, &image, nullptr, nullptr, nullptr), S_OK) << page;
    }
    BOOL downloading = TRUE;
    EXPECT_EQ(stream->IsDownloading(&downloading), S_OK);
    EXPECT_FALSE(downloading);

    // A complete local file opens with nothing to fetch.
    stream->Close();
    const std::size_t before = m_kit.Server().RequestCount();
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(0, sink)), S_OK);
    EXPECT_EQ(stream->State(), 3);
    EXPECT_EQ(m_kit.Server().RequestCount(), before);
}

TEST_F(HttpDocTlvStreamTest, APartialLocalFileResumesWithoutASizeAndStartsOverWithOne) {
    ServeDeck(4, 20000);
    // What an interrupted download leaves: page 1 half there, pages 2 and 3 missing.
    Bytes partial = m_file;
    partial.push_back(0);  // the spare byte of every file the stream makes
    const DWORD page1Length = folio::test::U32At(m_file, Doc::kPageIndexOffset + Doc::kIndexEntrySize + 12);
    const DWORD half = page1Length / 2;
    for (DWORD i = 1; i < 4; ++i) {
        const std::size_t at = Doc::kPageIndexOffset + Doc::kIndexEntrySize * i + 16;
        folio::test::PutU32(partial, at, i == 1 ? half : 0);
    }
    for (std::size_t b = m_offsets[1] + half; b < m_file.size(); ++b) partial[b] = 0;
    folio::test::WriteBytes(m_work.File("local.jmdoctlv"), partial);

    {
        StreamRef stream;
        ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(0, nullptr)), S_OK);
        ASSERT_TRUE(Pump([&] { return Complete(stream); }));
        const auto ranges = Ranges();
        ASSERT_FALSE(ranges.empty());
        EXPECT_EQ(ParseRange(ranges[0]).first, static_cast<long long>(m_offsets[1] + half));
        ExpectLocalIsTheDeck();
    }

    // With the expected size, a file of another size (every one this stream made) starts over.
    folio::test::WriteBytes(m_work.File("local.jmdoctlv"), partial);
    m_kit.Server().ClearRequests();
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), nullptr)), S_OK);
    ASSERT_TRUE(Pump([&] { return Complete(stream); }));
    ASSERT_FALSE(Ranges().empty());
    EXPECT_EQ(Ranges()[0], "bytes=0-") << "a file below 256 KiB comes whole";
    ExpectLocalIsTheDeck();
}

TEST_F(HttpDocTlvStreamTest, APageAskedAheadIsFetchedAtOnceAndReportedWithItsPicture) {
    ServeDeck();
    Route(m_offsets[2], m_offsets[3]);  // the request that goes on inside page 2 hangs
    auto sink = folio::test::NewDownloadSink();
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), sink)), S_OK);
    ASSERT_TRUE(Pump([&] { return m_kit.Server().StalledCount() == 1 && stream->CurrentDownloadingPage() == 2; }));

    CJMComPtr<IUnknown> image;
    CJMComPtr<IJMData> pageBag;
    Util::Data::CreateJMData(&pageBag);
    EXPECT_EQ(stream->GetPageData(7, &image, nullptr, sink, pageBag), S_FALSE);
    EXPECT_EQ(stream->GetPageData(7, &image, nullptr, sink, pageBag), S_FALSE);
    EXPECT_FALSE(image);
    ASSERT_TRUE(Pump([&] { return sink->CompletedWithTexture(7); }));
    // Asked twice, fetched once: page 7 and the incomplete pages after it, in one bounded range.
    std::vector<std::string> page7;
    for (const auto& range : Ranges())
        if (ParseRange(range).first == m_offsets[7]) page7.push_back(range);
    ASSERT_EQ(page7.size(), 1u);
    EXPECT_EQ(ParseRange(page7[0]).second, static_cast<long long>(m_offsets[7] + 0x3FFFF));

    // Now present: at once, with no time spent.
    image.Release();
    EXPECT_EQ(stream->GetPageData(7, &image, nullptr, sink, pageBag), S_OK);
    EXPECT_TRUE(image);
    DWORD time = 99;
    pageBag->GetDWord("dwDownloadTime", &time);
    EXPECT_EQ(time, 0u);
}

TEST_F(HttpDocTlvStreamTest, APageAskedBeforeTheHeaderIsThatPageOnceTheHeaderIsIn) {
    ServeDeck(10, 2000);
    // Asked while the header's range hangs: the page told once the header is in.
    auto askEarly = [&](DWORD page, const std::string& local) {
        Route(0);
        m_kit.Server().ReleaseStalls();
        auto sink = folio::test::NewDownloadSink();
        StreamRef stream;
        EXPECT_EQ(stream->Open(m_work.WFile(local).c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), sink)), S_OK);
        CJMComPtr<IUnknown> image;
        CJMComPtr<IJMData> pageBag;
        Util::Data::CreateJMData(&pageBag);
        EXPECT_EQ(stream->GetPageData(page, &image, nullptr, sink, pageBag), S_FALSE);
        EXPECT_TRUE(Pump([&] { return m_kit.Server().StalledCount() == 1; }));
        m_kit.Server().ReleaseStalls();
        EXPECT_TRUE(Pump([&] { return !sink->heard.empty() && sink->heard.back().complete; }));
        return sink;
    };
    auto seven = askEarly(7, "seven.jmdoctlv");
    EXPECT_TRUE(seven->CompletedWithTexture(7));
    EXPECT_FALSE(seven->CompletedWithTexture(0));
    // Beyond the ten pages: page 0 once the count is known.
    auto beyond = askEarly(50, "beyond.jmdoctlv");
    EXPECT_TRUE(beyond->CompletedWithTexture(0));
}

TEST_F(HttpDocTlvStreamTest, ARequestStalledFifteenSecondsStartsAgainFromTheFirstMissingByte) {
    ServeDeck(3, 20000);
    Route(0);  // the first request hangs after 1000 bytes
    auto sink = folio::test::NewDownloadSink();
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), sink)), S_OK);
    ASSERT_TRUE(Pump([&] { return HasLog(L"Folio", L"dwProgress = 1000"); }));
    Route();
    Advance(14999);
    EXPECT_EQ(m_kit.Server().RequestCount(), 1u);
    Advance(1);
    ASSERT_TRUE(Pump([&] { return Complete(stream); }));
    const auto ranges = Ranges();
    ASSERT_GE(ranges.size(), 2u);
    EXPECT_EQ(ranges[1], ranges[0]);
    ExpectLocalIsTheDeck();
}

TEST_F(HttpDocTlvStreamTest, ACookieThatWouldBreakItsHeaderLineIsNotSent) {
    ServeDeck(2, 1000);
    CJMComPtr<IJMData> bag = Bag(static_cast<DWORD>(m_file.size()), nullptr);
    bag->SetString("strCookie", L"KVR5K=a\r\nX-Injected: 1; ");
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, bag), S_OK);
    ASSERT_TRUE(Pump([&] { return Complete(stream); }));
    const auto requests = m_kit.Server().Requests();
    ASSERT_FALSE(requests.empty());
    for (const auto& request : requests) {
        EXPECT_FALSE(request.hasCookie);
        for (const auto& [name, value] : request.headers) EXPECT_NE(name, "X-Injected");
    }
}

TEST_F(HttpDocTlvStreamTest, AnIndexBeyondTheLastPageIsServedAsPageZero) {
    ServeDeck(3, 1000);
    StreamRef stream;
    ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), nullptr)), S_OK);
    ASSERT_TRUE(Pump([&] { return Complete(stream); }));
    CJMComPtr<IUnknown> first;
    CJMComPtr<IUnknown> beyond;
    ASSERT_EQ(stream->GetPageData(0, &first, nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(stream->GetPageData(50, &beyond, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(first.p(), beyond.p());
    EXPECT_TRUE(HasLog(L"Folio", L"nPageIndex >= nPageCount, Set to 0 | nPageIndex = 50, nPageCount = 3"));
}

TEST_F(HttpDocTlvStreamTest, FailuresReachTheSinkAsCodesAndStopTheStream) {
    ServeDeck(2, 1000);
    // No address.
    auto sink = folio::test::NewDownloadSink();
    {
        StreamRef stream;
        CJMComPtr<IJMData> bag = Bag(static_cast<DWORD>(m_file.size()), sink);
        bag->SetString("strUrl", L"");
        EXPECT_EQ(stream->Open(Local().c_str(), 0, bag), E_FAIL);
        ASSERT_FALSE(sink->heard.empty());
        EXPECT_TRUE(sink->heard.back().complete);
        EXPECT_EQ(sink->heard.back().page, -2);
        EXPECT_EQ(sink->heard.back().value, kDocDownloadNoAddress);
    }
    // Neither a local file nor a size: no one-byte file that never fills.
    {
        StreamRef stream;
        EXPECT_EQ(stream->Open(m_work.WFile("none.jmdoctlv").c_str(), 0, Bag(0, nullptr)), E_FAIL);
        EXPECT_FALSE(folio::test::Exists(m_work.File("none.jmdoctlv")));
    }
    // A client that cannot start.
    {
        hearth::sim::SetHttpRefuseRequests(true);
        auto refused = folio::test::NewDownloadSink();
        StreamRef stream;
        EXPECT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), refused)), E_FAIL);
        hearth::sim::SetHttpRefuseRequests(false);
        ASSERT_FALSE(refused->heard.empty());
        EXPECT_EQ(refused->heard.back().value, kDocDownloadNotStarted);
    }
    // A failed answer is told once and not asked again.
    {
        auto missing = folio::test::NewDownloadSink();
        StreamRef stream;
        m_kit.Server().ClearRequests();
        const std::wstring url = hearth::Utf8ToWide(m_kit.Server().BaseUrl() + "/gone");
        ASSERT_EQ(stream->Open(Local().c_str(), 0, Bag(static_cast<DWORD>(m_file.size()), missing, url)), S_OK);
        ASSERT_TRUE(Pump([&] { return !missing->heard.empty(); }));
        Advance(20000);
        m_kit.PumpUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(missing->heard.back().value, 404u);
        EXPECT_EQ(missing->Completions(-2), 1u);
        EXPECT_EQ(m_kit.Server().RequestCount(), 1u);
        EXPECT_EQ(stream->State(), 2);
    }
}

TEST_F(HttpDocTlvStreamTest, SavedBytesNeverLeaveTheLocalDataWhateverTheIndexSays) {
    ServeDeck(3, 500);
    // An index whose last page claims far more than the file holds, and one that starts past it.
    Bytes bad = m_file;
    const std::size_t entry2 = Doc::kPageIndexOffset + Doc::kIndexEntrySize * 2;
    folio::test::PutU32(bad, entry2 + 12, 0x7FFFFFF0);  // length
    folio::test::PutU32(bad, entry2 + 16, 0);           // valid
    const std::size_t entry1 = Doc::kPageIndexOffset + Doc::kIndexEntrySize;
    folio::test::PutU32(bad, entry1 + 8, 0xFFFFFFF0);  // position
    // The local data lies between guard bytes that must stay as they are.
    constexpr std::size_t kGuard = 64;
    const std::size_t local = m_file.size() - 100;
    Bytes memory(local + 2 * kGuard, 0xEE);
    StreamRef stream;
    ASSERT_EQ(stream->SetData(memory.data() + kGuard, static_cast<DWORD>(local)), S_OK);
    stream->SaveReceived(CHttpDocTlvStream::kPageHeader, Bytes(bad.begin(), bad.begin() + 200), 0);
    for (int page = 0; page < 3; ++page) stream->SaveReceived(page, Bytes(bad.begin() + 100, bad.end()), 0);
    stream->SaveReceived(CHttpDocTlvStream::kPageHeader, bad, 0xFFFFFFFF);
    for (std::size_t i = 0; i < kGuard; ++i) {
        ASSERT_EQ(memory[i], 0xEE) << i;
        ASSERT_EQ(memory[kGuard + local + i], 0xEE) << i;
    }
    // The header's bytes landed at their own offsets.
    EXPECT_TRUE(std::equal(bad.begin(), bad.begin() + 28, memory.begin() + kGuard));
    stream->Close();
}

}  // namespace

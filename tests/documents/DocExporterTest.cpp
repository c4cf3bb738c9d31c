// The document exporter: jobs queued and started on the UI loop, exports on a worker thread,
// packs on the UI thread, reports coalesced into one delivery 100 ms after the last, the page
// order of a folder and the result codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "documents/PageFileKit.h"
#include "documents/export/DocExporter.h"
#include "hearth/DataUtil.h"
#include "office/sim.h"
#include "win/ThreadSim.h"

namespace {

using Folio::DocExport::CDocExporter;

// Drives the exporter against a simulated Office, simulated thread creation and a clock the test
// moves by hand. A typical test queues a job, lets the loop run so that the job starts and its
// result is reported, and then advances the clock by the 100 ms after which the recording sink is
// called. Both steps are needed in that order, because running the loop alone leaves the delivery
// waiting. The Office state and the thread switch outlive a single test, so the fixture puts them
// back on the way out.
class DocExporterTest : public folio::test::PageFileFixture {
protected:
    DocExporterTest() {
        office::sim::Reset();
        office::sim::SetInstalled(true);
    }
    // Thread creation is switched back on for the tests that follow. The wait comes before the
    // Office reset because a worker still exporting would otherwise have its simulated Office
    // cleared under it.
    ~DocExporterTest() override {
        win::sim::SetThreadCreationFails(false);
        EXPECT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        office::sim::Reset();
    }
    // Runs the loop until the worker threads are done and their reports are in.
    void Settle() {
        // The first pass starts the queued jobs, which may create workers; the second takes in
        // what those workers reported. The clock does not move here, so a delivery is still
        // pending when this returns.
        RunUntilIdle();
        ASSERT_TRUE(win::sim::WaitForThreadsToEnd(5000));
        RunUntilIdle();
    }
    std::wstring Deck() {
        // Exporting this deck gives three pictures, Slide1.JPG to Slide3.JPG. Its 1024 by 576 size
        // is the 16:9 shape that the exported sizes are checked against.
        office::sim::AddPresentationFile(L"C:\\decks\\plan.pptx", {1024, 576, 1, 3});
        return L"C:\\decks\\plan.pptx";
    }
};

TEST_F(DocExporterTest, PagesComeInTheOrderOfTheLastNumberInTheirNames) {
    const std::string folder = m_work.File("pages");
    std::filesystem::create_directories(folder);
    // The sort keys are none for cover, then 1, 2, 7 and 10. Comparing as text would put slide10
    // before slide2, and page7b shows that the number need not end the name. The text file must be
    // left out.
    for (const char* name : {"slide2.jpg", "slide10.jpg", "slide1.jpg", "page7b.jpg", "cover.jpg", "notes.txt"})
        folio::test::WriteBytes(folder + "/" + name, {1});
    std::vector<CJMStringW> files;
    Folio::DocExport::GetPageFileList(CJMStringW(m_work.WFile("pages")), &files);
    std::vector<std::wstring> names;
    for (const CJMStringW& f : files) names.push_back(f.str().substr(f.str().rfind(L'\\') + 1));
    EXPECT_EQ(names, (std::vector<std::wstring>{L"cover.jpg", L"slide1.jpg", L"slide2.jpg", L"page7b.jpg",
                                                 L"slide10.jpg"}));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files[0].str(), m_work.WFile("pages") + L"\\cover.jpg");
    // The list still holds five names from the call before, so an empty result proves that a
    // missing folder clears it and does not just leave it alone.
    Folio::DocExport::GetPageFileList(CJMStringW(m_work.WFile("none")), &files);
    EXPECT_TRUE(files.empty());
}

TEST_F(DocExporterTest, ResultCodesOfHresults) {
    // Success codes, including the non-zero 0x00000001, give 0. The values -1 and -2 have codes of
    // their own, 1 and 2, and the other failures share 3, the only code that is logged.
    const struct {
        DWORD hr;
        DWORD code;
        bool logged;
    } cases[] = {{0x00000000, 0, false}, {0x00000001, 0, false}, {0xFFFFFFFF, 1, false},
                 {0xFFFFFFFE, 2, false}, {0x80004005, 3, true},  {0x80070057, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hr);
        // Without this, the line logged for one row could satisfy the check of a later one.
        ClearLogs();
        EXPECT_EQ(Folio::PptShare::Hr2Dw(static_cast<HRESULT>(c.hr)), c.code);
        wchar_t text[64];
        swprintf(text, 64, L"Folio::PptShare::Hr2Dw | hr = %x", c.hr);
        EXPECT_EQ(HasLog(L"Folio", text), c.logged);
    }
}

TEST_F(DocExporterTest, AnExportRunsOnAWorkerAndIsDeliveredOnTheUiThreadAHundredMsLater) {
    CDocExporter exporter;
    const std::string dst = m_work.File("slides");
    std::filesystem::create_directories(dst);
    // A leftover that the export must remove: the folder listing at the end would show it beside
    // the slides.
    folio::test::WriteBytes(dst + "/stale.jpg", {1});
    auto sink = folio::test::NewRecordingSink();
    auto bag = Util::Data::NewData();
    bag->SetInt("nOutputHeight", 480);
    ASSERT_EQ(exporter.AddExportJob(1, Deck().c_str(), m_work.WFile("slides").c_str(), sink, bag), S_OK);
    EXPECT_TRUE(office::sim::Calls().empty()) << "jobs start on a later turn of the loop";
    Settle();
    EXPECT_TRUE(sink->Reports().empty());
    // One millisecond short of the delay and then the last one, so a timer that is too early or
    // too late fails.
    Advance(99);
    EXPECT_TRUE(sink->Reports().empty());
    Advance(1);
    const auto reports = sink->Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].complete);
    EXPECT_EQ(reports[0].dwJobId, 1u);
    EXPECT_EQ(reports[0].source, L"C:\\decks\\plan.pptx");
    EXPECT_EQ(reports[0].destination, m_work.WFile("slides"));
    EXPECT_EQ(reports[0].dwValue, 0u);
    // The sink gets the caller's own bag, not a copy, which is why the sizes written by the export
    // can be read from it below.
    EXPECT_EQ(reports[0].pData, bag.p());
    EXPECT_EQ(reports[0].dwThreadId, GetCurrentThreadId());
    ASSERT_FALSE(office::sim::CallThreads().empty());
    EXPECT_NE(office::sim::CallThreads()[0], GetCurrentThreadId()) << "exports run off the UI thread";
    EXPECT_EQ(folio::test::FilesIn(dst), (std::vector<std::string>{"Slide1.JPG", "Slide2.JPG", "Slide3.JPG"}))
        << "the destination was emptied first";
    // The bag asked for a height of 480, yet the sizes written back are 960 by 540, which keeps
    // the deck's proportions: 960/540 equals 1024/576.
    for (const auto& [key, value] : {std::pair{"nExportedSlideSizeType", 15}, std::pair{"nExportedOutputWidth", 960},
                                     std::pair{"nExportedOutputHeight", 540}}) {
        INT got = 0;
        EXPECT_EQ(bag->GetInt(key, &got), S_OK) << key;
        EXPECT_EQ(got, value) << key;
    }
    EXPECT_EQ(exporter.JobCount(), 0u);
}

TEST_F(DocExporterTest, WithoutAThreadTheExportRunsOnTheUiThreadAndAFailureWritesNoSizes) {
    CDocExporter exporter;
    // Set before the job is queued, since the thread is only asked for once the loop runs. Queuing
    // still succeeds, and the job falls back to the calling loop.
    win::sim::SetThreadCreationFails(true);
    auto sink = folio::test::NewRecordingSink();
    ASSERT_EQ(exporter.AddExportJob(1, Deck().c_str(), m_work.WFile("a").c_str(), sink, nullptr), S_OK);
    Settle();
    Advance(100);
    ASSERT_EQ(sink->Reports().size(), 1u);
    EXPECT_EQ(sink->Reports()[0].dwValue, 0u);
    ASSERT_FALSE(office::sim::CallThreads().empty());
    EXPECT_EQ(office::sim::CallThreads()[0], GetCurrentThreadId());

    win::sim::SetThreadCreationFails(false);
    office::sim::SetInstalled(false);
    auto bag = Util::Data::NewData();
    ASSERT_EQ(exporter.AddExportJob(1, L"C:\\other.pptx", m_work.WFile("b").c_str(), sink, bag), S_OK);
    Settle();
    Advance(100);
    ASSERT_EQ(sink->Reports().size(), 2u);
    // Both jobs were added with the same first argument, 1, so the id comes from the exporter. It
    // counts on to 2 even though job 1 is already gone.
    EXPECT_EQ(sink->Reports()[1].dwJobId, 2u);
    EXPECT_EQ(sink->Reports()[1].dwValue, 3u);
    // Starts at a value that cannot be right, so the zero checked below must have been written by
    // the call.
    DWORD fields = 99;
    ASSERT_EQ(bag->GetFieldCount(&fields), S_OK);
    EXPECT_EQ(fields, 0u) << "no sizes after a failed export";
}

TEST_F(DocExporterTest, ASecondJobForTheSameSourceAddsNothing) {
    CDocExporter exporter;
    auto first = folio::test::NewRecordingSink();
    auto second = folio::test::NewRecordingSink();
    const std::wstring deck = Deck();
    ASSERT_EQ(exporter.AddExportJob(1, deck.c_str(), m_work.WFile("a").c_str(), first, nullptr), S_OK);
    // The duplicate is answered with S_OK although its sink and destination are dropped. A caller
    // cannot tell from the result that its own sink will hear nothing.
    ASSERT_EQ(exporter.AddExportJob(1, deck.c_str(), m_work.WFile("b").c_str(), second, nullptr), S_OK);
    EXPECT_EQ(exporter.JobCount(), 1u);
    ASSERT_EQ(exporter.AddPackJob(1, deck.c_str(), m_work.WFile("c").c_str(), nullptr, nullptr), S_OK);
    EXPECT_EQ(exporter.JobCount(), 2u) << "a pack of that source is another kind";
    Settle();
    Advance(100);
    EXPECT_EQ(first->Reports().size(), 1u);
    EXPECT_TRUE(second->Reports().empty());
    EXPECT_EQ(exporter.JobCount(), 0u) << "a job without a sink goes too";
}

TEST_F(DocExporterTest, ABurstOfReportsGivesOneDeliveryAfterTheLast) {
    CDocExporter exporter;
    auto sink = folio::test::NewRecordingSink();
    ASSERT_EQ(exporter.AddPackJob(1, m_work.WFile("empty").c_str(), m_work.WFile("out").c_str(), sink, nullptr), S_OK);
    RunUntilIdle();  // the pack runs at once on the UI thread: no pictures, result 3
    Folio::DocExport::IDocExportSink* reports = exporter.ReportSink();
    // Each gap of 60 ms is shorter than the delay, but together they make 180 ms. A delay counted
    // from the first report would deliver during this loop; restarting it at each completion keeps
    // the sink silent until 100 ms after the last one.
    for (int i = 0; i < 3; ++i) {
        Advance(60);
        EXPECT_EQ(reports->OnProgress(1, nullptr, nullptr, 50, nullptr), S_OK);
        EXPECT_EQ(reports->OnComplete(1, nullptr, nullptr, static_cast<DWORD>(i), nullptr), S_OK);
    }
    RunUntilIdle();
    Advance(99);
    EXPECT_TRUE(sink->Reports().empty());
    Advance(1);
    ASSERT_EQ(sink->Reports().size(), 1u);
    EXPECT_EQ(sink->Reports()[0].dwValue, 2u) << "the last result";
    // The job is removed once it is delivered, so a late report finds no job 1 and is refused,
    // just like one for job 9, which did not exist.
    EXPECT_EQ(reports->OnComplete(1, nullptr, nullptr, 0, nullptr), E_FAIL) << "delivered and gone";
    EXPECT_EQ(reports->OnProgress(9, nullptr, nullptr, 0, nullptr), E_FAIL);
    // Refused reports must not start another delivery either.
    Advance(200);
    EXPECT_EQ(sink->Reports().size(), 1u);
}

TEST_F(DocExporterTest, APackJobWritesThePageFileAndCountsItsPages) {
    CDocExporter exporter;
    const std::string pages = m_work.File("pages");
    std::filesystem::create_directories(pages);
    for (int i = 1; i <= 4; ++i)
        folio::test::WriteBytes(pages + "/Slide" + std::to_string(i) + ".JPG", folio::test::MakeJpeg(40, 30, i));
    auto sink = folio::test::NewRecordingSink();
    auto bag = Util::Data::NewData();
    ASSERT_EQ(exporter.AddPackJob(1, m_work.WFile("pages").c_str(), m_work.WFile("doc.jmdoctlv").c_str(), sink, bag),
              S_OK);
    // No wait for threads is needed before looking for the file, unlike in the export tests.
    RunUntilIdle();
    EXPECT_TRUE(folio::test::Exists(m_work.File("doc.jmdoctlv"))) << "packed on the UI thread at the start";
    Advance(100);
    ASSERT_EQ(sink->Reports().size(), 1u);
    EXPECT_EQ(sink->Reports()[0].dwValue, 0u);
    DWORD count = 0;
    EXPECT_EQ(bag->GetDWord("dwPageCount", &count), S_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_TRUE(HasLog(L"Folio", L"PackCommonDoc | lpstrDocExportedDir = " + m_work.WFile("pages")));
}

TEST_F(DocExporterTest, AnExporterGoneBeforeItsDeliveryDeliversNothing) {
    auto sink = folio::test::NewRecordingSink();
    {
        // The inner scope destroys the exporter with 50 of the 100 ms still to go, while the sink
        // lives on. A timer left running would call into a deleted exporter or add a report.
        CDocExporter exporter;
        ASSERT_EQ(exporter.AddPackJob(1, m_work.WFile("empty").c_str(), m_work.WFile("o").c_str(), sink, nullptr),
                  S_OK);
        RunUntilIdle();
        Advance(50);
    }
    Advance(500);
    EXPECT_TRUE(sink->Reports().empty());
}

TEST_F(DocExporterTest, TheLibrarysExporterTakesJobsThroughThePlainFunctions) {
    // The free functions work on this shared instance, so its jobs use the same loop and clock as
    // those of a local exporter.
    ASSERT_NE(CDocExporter::ProcessExporter(), nullptr) << "built at load";
    auto sink = folio::test::NewRecordingSink();
    ASSERT_EQ(Folio::DocExport::AddPackJob(1, m_work.WFile("empty").c_str(), m_work.WFile("o").c_str(), sink, nullptr),
              S_OK);
    RunUntilIdle();
    Advance(100);
    ASSERT_EQ(sink->Reports().size(), 1u);
    EXPECT_EQ(sink->Reports()[0].dwValue, 3u);
}

}  // namespace

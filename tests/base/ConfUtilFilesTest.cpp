// Resource paths, shareable document files, the document picker and the presentation program's
// windows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "base/ConfUtil.h"
#include "base/ConfUtilFiles.h"
#include "documents/DocAppRegistry.h"
#include "calyx/TipSim.h"
#include "calyx/VideoSim.h"
#include "hearth/FileUtil.h"
#include "vovido/FileDialogSim.h"
#include "win/DisplaySim.h"
#include "win/FileSim.h"
#include "win/ProcessImageSim.h"
#include "win/ProcessSim.h"
#include "win/RegistrySim.h"
#include "win/sim.h"

namespace {

using folio::test::InstallDocApp;
using folio::test::kExcelKey;
using folio::test::kPdfKey;
using folio::test::kPowerPointKey;
using folio::test::kWordKey;

// A made-up handle value. The tests pass it to StartDiscConf and compare it with the parent
// recorded for the dialog; no window is created for it.
HWND ParentWindow() { return reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234)); }

// Runs each test on an emptied simulated machine. The simulators are reached through free
// functions, not held by the fixture, so what a test registers, queues or starts would otherwise
// still be there for the next one. Resetting in both constructor and destructor covers leftovers
// from before as well as the test's own.
class ConfUtilFilesTest : public folio::testkit::HostFixture {
protected:
    ConfUtilFilesTest() { ResetMachine(); }
    ~ConfUtilFilesTest() override { ResetMachine(); }
    static void ResetMachine() {
        win::sim::ClearRegistry();
        win::sim::ClearFiles();
        win::sim::ResetDisplay();
        win::sim::ResetProcesses();
        win::sim::ClearProcessExits();
        win::sim::ResetProcessImages();
        vovido::sim::ClearFileDialogs();
        calyx::sim::ClearChatTips();
        // The picker tests need a level that StartDiscConf accepts: 40 is let through, while
        // PickerRefusedOnAWeakMachine sets 14 and is turned away.
        calyx::sim::SetCPULevel(40);
    }
};

TEST_F(ConfUtilFilesTest, ResourceAndTemporaryPaths) {
    EXPECT_EQ(ConfUtil::MakeResPath(L"PSTN\\PSTNUserHead.png"), L"Foliores:PSTN\\PSTNUserHead.png");
    EXPECT_EQ(ConfUtil::GetResFolioDir(), L"Foliores:\\Folio\\");
    EXPECT_EQ(ConfUtil::GetResConferenceDir(), L"Foliores:Conference\\");
    EXPECT_EQ(ConfUtil::GetUserTempDir(), L"UserSysWinTemp:Folio\\");

    CJMStringW path = L"UserSysWinTemp:Folio\\a.txt";
    ConfUtil::ToOsRootPath(path);
    // ToOsRootPath works in place: the path is first converted to its pure file form and then gets
    // the osroot: prefix.
    EXPECT_EQ(path, CJMStringW(L"osroot:") + FS::ConvertToPureFile(L"UserSysWinTemp:Folio\\a.txt"));
    // Find gives an index, so > 0 asks both for forward slashes and for something ahead of the
    // folder name.
    EXPECT_TRUE(path.Find(L"Folio/a.txt") > 0) << path.GetString();

    const CJMStringW strPure = FS::ConvertToPureFile(L"UserSysWinTemp:Folio\\");
    // Guards the checks below: if the conversion left this path unchanged, they would also pass
    // for a function that converts nothing.
    ASSERT_NE(strPure, L"UserSysWinTemp:Folio\\");
    CJMStringW strDir = L"stale";
    // The returned reference is the argument itself, and its stale content is replaced, not
    // appended to. The flag decides whether the osroot: prefix is put in front.
    EXPECT_EQ(&ConfUtil::GetOsRootUserTempDir(strDir, FALSE), &strDir);
    EXPECT_EQ(strDir, strPure);
    ConfUtil::GetOsRootUserTempDir(strDir, TRUE);
    EXPECT_EQ(strDir, CJMStringW(L"osroot:") + strPure);

    CJMStringW strFile = L"UserSysWinTemp:Folio\\b.bin";
    ConfUtil::ToPureFilePath(strFile);
    EXPECT_EQ(strFile, FS::ConvertToPureFile(L"UserSysWinTemp:Folio\\b.bin"));
}

// A copy takes over both pointers and raises the shared count when there is one, here from 1 to 2.
TEST_F(ConfUtilFilesTest, CountedPairCopyCountsOnlyARealFlag) {
    LONG volatile nCount = 1;
    int nValue = 7;
    ConfUtil::CountedPair source{&nCount, &nValue};
    ConfUtil::CountedPair target;
    ConfUtil::CountedPairCopy(target, source);
    EXPECT_EQ(target.pnCount, &nCount);
    EXPECT_EQ(target.pValue, &nValue);
    EXPECT_EQ(nCount, 2);

    // The target still points at nCount when it is overwritten. The count staying at 2 shows that
    // a null count pointer is not followed and that the copy does not lower the count of the pair
    // it replaces.
    ConfUtil::CountedPair empty{nullptr, &nValue};
    ConfUtil::CountedPairCopy(target, empty);
    EXPECT_EQ(target.pnCount, nullptr);
    EXPECT_EQ(target.pValue, &nValue);
    EXPECT_EQ(nCount, 2);
}

// Uses a real file on disk. GetFileSize is given the path with the osroot: prefix, CheckFileExist
// the bare one.
TEST_F(ConfUtilFilesTest, FileSizeAndExistence) {
    char name[] = "/tmp/folio-files-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "0123456789", 10), 10);
    close(fd);
    const CJMStringW path = CJMStringW(L"osroot:") + CJMStringW::FromUtf8(name);
    EXPECT_EQ(ConfUtil::GetFileSize(path), 10u);
    EXPECT_TRUE(ConfUtil::CheckFileExist(CJMStringW::FromUtf8(name)));
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"CheckFileExist | path=" + CJMStringW::FromUtf8(name).str() + L", bFind=1"));
    std::remove(name);
    // Size 0 also stands for a missing file, so a caller that must tell it from an empty one needs
    // CheckFileExist.
    EXPECT_EQ(ConfUtil::GetFileSize(path), 0u) << "a file that is gone";
    EXPECT_FALSE(ConfUtil::CheckFileExist(CJMStringW::FromUtf8(name)));
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"bFind=0"));
}

TEST_F(ConfUtilFilesTest, ShareableDocumentsByExtensionAsWritten) {
    // Word and a PDF reader are the programs registered here. The .txt, .htm, .html and .xml rows
    // pass without one of their own, while slides.pptx and sheet.xls are refused although the
    // files exist.
    InstallDocApp(HKEY_CLASSES_ROOT, kWordKey, L"C:\\Office\\winword.exe");
    InstallDocApp(HKEY_CLASSES_ROOT, kPdfKey, L"C:\\Reader\\acrord32.exe");
    const struct {
        const wchar_t* path;
        bool exists;
        bool shareable;
    } cases[] = {
        {L"D:\\docs\\report.docx", true, true},  {L"D:\\docs\\report.doc", true, true},
        {L"D:\\docs\\report.pdf", true, true},   {L"D:\\docs\\report.PDF", true, false},
        {L"D:\\docs\\slides.pptx", true, false}, {L"D:\\docs\\sheet.xls", true, false},
        {L"D:\\docs\\notes.txt", true, true},    {L"D:\\docs\\page.htm", true, true},
        {L"D:\\docs\\page.html", true, true},    {L"D:\\docs\\data.xml", true, true},
        {L"D:\\docs\\notes.Txt", true, false},   {L"D:\\docs\\archive.zip", true, false},
        {L"D:\\docs\\README", true, false},      {L"D:\\docs\\gone.txt", false, false},
    };
    // A path is added to the simulated files just when its row says so, which leaves gone.txt to
    // show that an accepted extension is not enough. The PDF and Txt rows show that the extension
    // is compared with its case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.exists) win::sim::AddFile(c.path);
        EXPECT_EQ(ConfUtil::DocComm::IsShareableDocFile(c.path) != FALSE, c.shareable);
    }
    DWORD type = 0;
    EXPECT_EQ(ConfUtil::DocComm::GetPptSupportType(&type), S_OK);
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(ConfUtil::DocComm::GetPptSupportType(nullptr), E_INVALIDARG);
}

TEST_F(ConfUtilFilesTest, PickerOffersWhatTheMachineOpens) {
    // The suffixes that every row ends with, whatever Office programs are registered.
    const std::wstring kTail = L"*.pdf;*.xml;*.html;*.htm;*.txt";
    const struct {
        const char* name;
        bool powerPoint, word11, excel11;
        std::wstring suffixes;
    } cases[] = {
        {"nothing registered", false, false, false, L"*.doc;*.docx;*.xls;*.xlsx;" + kTail},
        {"powerpoint", true, false, false, L"*.ppt;*.pptx;*.doc;*.docx;*.xls;*.xlsx;" + kTail},
        {"word 2003", false, true, false, L"*.doc;*.xls;*.xlsx;" + kTail},
        {"excel 2003", false, false, true, L"*.doc;*.docx;*.xls;" + kTail},
        {"all of office 2003", true, true, true, L"*.ppt;*.pptx;*.doc;*.xls;" + kTail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Besides dropping the previous row's programs, this clears the recorded dialogs; without
        // it the size check below would fail from the second row on.
        ResetMachine();
        if (c.powerPoint) InstallDocApp(HKEY_LOCAL_MACHINE, kPowerPointKey, L"C:\\Office11\\POWERPNT.EXE");
        // Word and Excel are registered in every row, the first included; the rows vary in the
        // folder they are registered from. With Word under Office11 the filter keeps *.doc and
        // loses *.docx, and Excel likewise loses *.xlsx.
        InstallDocApp(HKEY_CLASSES_ROOT, kWordKey, c.word11 ? L"C:\\Office11\\WINWORD.EXE" : L"C:\\Office12\\WINWORD.EXE");
        InstallDocApp(HKEY_CLASSES_ROOT, kExcelKey, c.excel11 ? L"C:\\Office11\\EXCEL.EXE" : L"C:\\Office12\\EXCEL.EXE");
        CJMStringW path = L"untouched";
        // No choice is queued, so the simulated dialog ends as cancelled: the call returns FALSE
        // and must leave the caller's string alone.
        EXPECT_FALSE(ConfUtil::StartDiscConf(tagConfSessionID(30001, kSessionGroup), ParentWindow(), 0, &path));
        EXPECT_EQ(path, L"untouched") << "the dialog was cancelled";
        const auto dialogs = vovido::sim::FileDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        // The suffix list appears twice, once in the text shown to the user and once as the
        // pattern, split by a bar and closed by two.
        EXPECT_EQ(dialogs[0].filter, L"Document Files (" + c.suffixes + L")|" + c.suffixes + L"||");
        EXPECT_TRUE(HasLog(L"Calyx|ConfUtil",
                           L"StartDiscConf | before CJMFileDialog::DoModal(), strFileSuffix[" + c.suffixes + L"]"));
    }
}

TEST_F(ConfUtilFilesTest, PickerHandsOutTheChosenFile) {
    // A choice has to be queued before the call that opens the dialog, one for each call. Its
    // leading 1 is the result that the log line checked at the end reports as nRet.
    vovido::sim::QueueFileDialogChoice({1, L"D:\\docs\\plan.pptx", {}});
    CJMStringW path;
    EXPECT_TRUE(ConfUtil::StartDiscConf(tagConfSessionID(40001, kSessionDiscuss), ParentWindow(), 99, &path));
    EXPECT_EQ(path, L"D:\\docs\\plan.pptx");
    vovido::sim::QueueFileDialogChoice({1, L"D:\\docs\\plan.pptx", {}});
    // The out pointer may be null: the dialog still opens and the call still succeeds.
    EXPECT_TRUE(ConfUtil::StartDiscConf(tagConfSessionID(40001, kSessionDiscuss), ParentWindow(), 0, nullptr));

    const auto dialogs = vovido::sim::FileDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].bOpenFileDialog);
    EXPECT_EQ(dialogs[0].defExt, L"");
    EXPECT_EQ(dialogs[0].fileName, L"");
    EXPECT_EQ(dialogs[0].initialDir, L"");
    EXPECT_EQ(dialogs[0].dwFlags, 0x21800u);
    EXPECT_EQ(dialogs[0].hParent, ParentWindow());
    EXPECT_EQ(dialogs[0].nMode, 1);
    EXPECT_FALSE(dialogs[0].bHasCallback);
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"StartDiscConf | after CJMFileDialog::DoModal(), nRet=1"));
}

TEST_F(ConfUtilFilesTest, PickerRefusedOnAWeakMachine) {
    calyx::sim::SetCPULevel(14);
    // Queued so that a missing level check would show: the call would then succeed with this file.
    // The refusal has to come before a dialog is opened, and the user gets a chat tip instead.
    vovido::sim::QueueFileDialogChoice({1, L"D:\\docs\\plan.pptx", {}});
    CJMStringW path;
    EXPECT_FALSE(ConfUtil::StartDiscConf(tagConfSessionID(30001, kSessionGroup), ParentWindow(), 0, &path));
    EXPECT_TRUE(vovido::sim::FileDialogs().empty());
    ASSERT_EQ(calyx::sim::ChatTips().size(), 1u);
    EXPECT_EQ(calyx::sim::ChatTips()[0].text, L"Conference_LowQualityPC_ErrorText");
    EXPECT_EQ(calyx::sim::ChatTips()[0].nShowMs, 3000);
}

TEST_F(ConfUtilFilesTest, LingeringPresentationProgramIsEnded) {
    // KillSlideShowProcess returns 0 whether or not it ended something, so the checks below look
    // at the processes' exit codes instead.
    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u) << "no window: nothing to end";

    InstallDocApp(HKEY_LOCAL_MACHINE, kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    // Two processes, each owning a frame window of a different class. One call ends one process:
    // first the owner of the PP12FrameClass window, then, on the next call, that of the
    // PPTFrameClass window.
    const DWORD older = win::sim::StartProcess(L"POWERPNT.EXE");
    const DWORD newer = win::sim::StartProcess(L"POWERPNT.EXE");
    win::sim::AddForeignWindow(L"PPTFrameClass", older);
    win::sim::AddForeignWindow(L"PP12FrameClass", newer);
    BOOL hasWindow = FALSE;
    EXPECT_EQ(ConfUtil::DocComm::PPT::HasPowerPointWindow(&hasWindow), S_OK);
    EXPECT_TRUE(hasWindow);
    EXPECT_EQ(ConfUtil::DocComm::PPT::HasPowerPointWindow(nullptr), E_INVALIDARG);

    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u);
    EXPECT_EQ(win::sim::ProcessExitCode(newer), std::optional<DWORD>(4)) << "the newer class is looked for first";
    // An empty exit code means the process is still running.
    EXPECT_FALSE(win::sim::ProcessExitCode(older).has_value());
    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u);
    EXPECT_EQ(win::sim::ProcessExitCode(older), std::optional<DWORD>(4));
    EXPECT_EQ(win::sim::OpenProcessHandleCount(), 0) << "every process handle was closed";

    EXPECT_EQ(ConfUtil::DocComm::PPT::HasPowerPointWindow(&hasWindow), S_OK);
    EXPECT_FALSE(hasWindow) << "the windows went with their processes";
}

// A matching window class alone must not get a process ended; its image also has to be the
// registered program. Three cases follow: no program registered, a window of a different program,
// and an equal file name in another folder.
TEST_F(ConfUtilFilesTest, LookAlikeFrameWindowOfAnotherProgramSurvives) {
    const DWORD other = win::sim::StartProcess(L"viewer.exe");
    win::sim::AddForeignWindow(L"PP12FrameClass", other);
    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u);
    EXPECT_FALSE(win::sim::ProcessExitCode(other).has_value()) << "no presentation program is registered";

    InstallDocApp(HKEY_LOCAL_MACHINE, kPowerPointKey, L"C:\\Programs\\POWERPNT.EXE");
    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u);
    EXPECT_FALSE(win::sim::ProcessExitCode(other).has_value()) << "another program's window";
    // The log shows the registered path in lower case, although it was registered with capitals.
    EXPECT_TRUE(HasLog(L"Calyx|ConfUtil", L"is not c:\\programs\\powerpnt.exe, left running"));

    // Same file name in another folder: not the registered program either.
    const DWORD copy = win::sim::StartProcess(L"POWERPNT.EXE");
    win::sim::SetProcessImagePath(copy, L"\\Device\\HarddiskVolume1\\Temp\\POWERPNT.EXE");
    // The viewer's window has the same class and goes with its process. Ending it first leaves the
    // copy's window as the one to be found, so the next call really judges the copy.
    win::sim::EndProcesses(L"viewer.exe");
    win::sim::AddForeignWindow(L"PP12FrameClass", copy);
    EXPECT_EQ(ConfUtil::DocComm::PPT::KillSlideShowProcess(), 0u);
    EXPECT_FALSE(win::sim::ProcessExitCode(copy).has_value());
    // Process handles must be closed on the paths that leave the process running too.
    EXPECT_EQ(win::sim::OpenProcessHandleCount(), 0);
}

}  // namespace

// Which applications the machine has for each kind of document, the 2003-release tests and the
// presentation window check, from the registry and the windows of the emulated machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfDocLogic.h"
#include "documents/DocAppRegistry.h"
#include "win/DisplaySim.h"
#include "win/FileSim.h"
#include "win/RegistrySim.h"
#include "win/sim.h"

namespace {

using folio::test::kExcelKey;
using folio::test::kPdfKey;
using folio::test::kPowerPointKey;
using folio::test::kWordKey;

// The registry, files, windows and processes of the emulated machine are shared by the whole test
// program, so they are cleared before and after each test. Reset is static and is also called
// between the rows of a table.
class DocAbilityAppsTest : public ::testing::Test {
protected:
    DocAbilityAppsTest() { Reset(); }
    ~DocAbilityAppsTest() override { Reset(); }
    static void Reset() {
        win::sim::ClearRegistry();
        win::sim::ClearFiles();
        win::sim::ResetDisplay();
        win::sim::ResetProcesses();
    }
};

TEST_F(DocAbilityAppsTest, AnApplicationCountsWhenItsExecutableExists) {
    // A row registers one command and puts one file on the machine. The path is what remains of
    // the command without its quotes and arguments, and it is compared without regard to case:
    // OFFICE11\WINWORD.EXE finds Office11\WinWord.exe. In the last row both key and file exist,
    // but PowerPoint is looked up under the local machine and not under the classes root.
    const struct {
        const char* name;
        int docType;
        HKEY root;
        const wchar_t* key;
        std::wstring command;
        const wchar_t* file;  // the file the machine has
        bool installed;
    } cases[] = {
        {"word, quoted with arguments", kDocTypeWord, HKEY_CLASSES_ROOT, kWordKey,
         L"\"C:\\Program Files\\Microsoft Office\\OFFICE11\\WINWORD.EXE\" /n /dde",
         L"C:\\Program Files\\Microsoft Office\\Office11\\WinWord.exe", true},
        {"word, its file missing", kDocTypeWord, HKEY_CLASSES_ROOT, kWordKey,
         L"\"C:\\Program Files\\Microsoft Office\\OFFICE11\\WINWORD.EXE\" /n", L"C:\\elsewhere\\winword.exe", false},
        {"excel, unquoted with arguments", kDocTypeExcel, HKEY_CLASSES_ROOT, kExcelKey,
         L"C:\\Office\\EXCEL.EXE /e", L"c:\\office\\excel.exe", true},
        {"powerpoint under the local machine", kDocTypePowerPoint, HKEY_LOCAL_MACHINE, kPowerPointKey,
         L"C:\\Office\\POWERPNT.EXE", L"c:\\office\\powerpnt.exe", true},
        {"pdf reader", kDocTypePdf, HKEY_CLASSES_ROOT, kPdfKey, L"\"C:\\Reader\\AcroRd32.exe\" \"%1\"",
         L"c:\\reader\\acrord32.exe", true},
        {"the other suite's documents", 6, HKEY_CLASSES_ROOT, L"WPS.Document.6\\shell\\open\\command",
         L"C:\\Suite\\wps.exe", L"c:\\suite\\wps.exe", true},
        {"registered under the wrong root", kDocTypePowerPoint, HKEY_CLASSES_ROOT, kPowerPointKey,
         L"C:\\Office\\POWERPNT.EXE", L"c:\\office\\powerpnt.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second row relies on this: with the first row's file still there, the same Word
        // command would find its executable and count as installed.
        Reset();
        EXPECT_FALSE(IsDocTypeAppInstalled(c.docType)) << "nothing registered yet";
        win::sim::SetRegistryString(c.root, c.key, L"", c.command);
        win::sim::AddFile(c.file);
        // The comparison with FALSE turns the BOOL into a bool, so that any nonzero answer equals
        // true.
        EXPECT_EQ(IsDocTypeAppInstalled(c.docType) != FALSE, c.installed);
    }
    // Every recorded open must have asked for exactly this access mask, so a lookup that asks for
    // more rights fails here.
    for (const auto& open : win::sim::RegistryOpens()) EXPECT_EQ(open.samDesired, 0x20019u);
}

TEST_F(DocAbilityAppsTest, ValuesAreReadInOrderUntilOneNamesAnExecutable) {
    win::sim::AddFile(L"c:\\office\\winword.exe");
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"a", L"");
    win::sim::SetRegistryDword(HKEY_CLASSES_ROOT, kWordKey, L"b", 1);
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"c", L"no program here");
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"d", L"exe at the very start");
    // The executable was put on the machine first, so the answer can only come from the values:
    // one is empty, one is not a string, one has no program in it, and one has its "exe" at
    // position 0 with no name before it.
    EXPECT_FALSE(IsDocTypeAppInstalled(kDocTypeWord)) << "no value names an executable";

    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"e", L"\"C:\\Office\\WINWORD.EXE\"");
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"f", L"C:\\Missing\\winword.exe");
    // The values a to d are passed over, e names an existing file, and f, which names a missing
    // one, is no longer looked at.
    EXPECT_TRUE(IsDocTypeAppInstalled(kDocTypeWord)) << "the first value that names one decides";

    // Removing the key drops all six values at once, so f is now the first one to name an
    // executable.
    win::sim::RemoveRegistryKey(HKEY_CLASSES_ROOT, kWordKey);
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"f", L"C:\\Missing\\winword.exe");
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"g", L"\"C:\\Office\\WINWORD.EXE\"");
    // The search ends at the first value that names an executable, not at the first whose file
    // exists. Here f ends it with a missing file although g would have succeeded.
    EXPECT_FALSE(IsDocTypeAppInstalled(kDocTypeWord)) << "a missing executable decides too";
    // Each lookup must close the key it opened, also when it stops early or finds nothing.
    EXPECT_EQ(win::sim::OpenRegistryKeyCount(), 0);
}

TEST_F(DocAbilityAppsTest, KindsThatNeedNoApplication) {
    // These kinds are answered from the number alone. The last check of the test proves it: no
    // registry key was opened for the accepted or for the refused numbers.
    for (int type : {4, 9, 10, 11, 12}) EXPECT_TRUE(IsDocTypeAppInstalled(type)) << type;
    for (int type : {0, 13, -1}) EXPECT_FALSE(IsDocTypeAppInstalled(type)) << type;
    EXPECT_TRUE(win::sim::RegistryOpens().empty());
}

TEST_F(DocAbilityAppsTest, The2003Release) {
    // With nothing registered neither program counts as this release.
    EXPECT_FALSE(IsWordOffice11());
    EXPECT_FALSE(IsExcelOffice11());
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kWordKey, L"",
                                L"\"C:\\Program Files\\Microsoft Office\\OFFICE11\\WINWORD.EXE\" /n");
    win::sim::SetRegistryString(HKEY_CLASSES_ROOT, kExcelKey, L"",
                                L"\"C:\\Program Files\\Microsoft Office\\Office12\\EXCEL.EXE\"");
    // No file is added in this test, so the answer rests on the registered path alone: the Word
    // command has an OFFICE11 folder in it, the Excel command an Office12 folder.
    EXPECT_TRUE(IsWordOffice11()) << "whether or not the file is there";
    EXPECT_FALSE(IsExcelOffice11());
}

TEST_F(DocAbilityAppsTest, PresentationWindowOfEitherClass) {
    EXPECT_EQ(MicrosoftOfficeLibrary::Powerpoint::IsRunning(nullptr), E_INVALIDARG);
    // Starting from TRUE shows that the call writes FALSE itself when there is no window.
    BOOL running = TRUE;
    EXPECT_EQ(MicrosoftOfficeLibrary::Powerpoint::IsRunning(&running), S_OK);
    EXPECT_FALSE(running);
    for (const wchar_t* cls : {L"PPTFrameClass", L"PP12FrameClass"}) {
        SCOPED_TRACE(cls);
        // The window added for the first class would otherwise still be there, and the second
        // class would seem to be recognised even if it were not.
        win::sim::ResetDisplay();
        win::sim::AddForeignWindow(L"OpusApp", win::sim::StartProcess(L"WINWORD.EXE"));
        running = FALSE;
        MicrosoftOfficeLibrary::Powerpoint::IsRunning(&running);
        EXPECT_FALSE(running) << "another program's window";
        // The Word window stays open beside this one, so the search has to go past a window of
        // another class to find it.
        win::sim::AddForeignWindow(cls, win::sim::StartProcess(L"POWERPNT.EXE"));
        EXPECT_EQ(MicrosoftOfficeLibrary::Powerpoint::IsRunning(&running), S_OK);
        EXPECT_TRUE(running);
    }
}

}  // namespace

// The cursors shown (the system's and a host module's resources) and the mouse capture.
#include <gtest/gtest.h>

#include "win/Cursor.h"
#include "win/CursorSim.h"
#include "win/Module.h"
#include "win/ModuleSim.h"

namespace {

class CursorTest : public ::testing::Test {
protected:
    ~CursorTest() override {
        win::sim::UnloadHostModules();
        win::sim::ResetCursorAndCapture();
    }
};

TEST_F(CursorTest, SystemCursorsAreSharedAndNamed) {
    const HCURSOR hAll = LoadCursorW(nullptr, IDC_SIZEALL);
    ASSERT_NE(hAll, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, IDC_SIZEALL), hAll) << "the same cursor each time";
    EXPECT_NE(LoadCursorW(nullptr, IDC_SIZEWE), hAll);
    EXPECT_EQ(win::sim::CursorName(hAll), L"IDC_SIZEALL");
    EXPECT_EQ(LoadCursorW(nullptr, MakeIntResourceW(202)), nullptr) << "no such system cursor";
    EXPECT_EQ(LoadCursorW(nullptr, L"IDC_SIZEALL"), nullptr) << "a text is no id";

    EXPECT_EQ(SetCursor(hAll), nullptr);
    EXPECT_EQ(win::sim::CurrentCursorName(), L"IDC_SIZEALL");
    EXPECT_EQ(SetCursor(LoadCursorW(nullptr, IDC_ARROW)), hAll);
    EXPECT_EQ(win::sim::CurrentCursorName(), L"IDC_ARROW");
}

TEST_F(CursorTest, AHostModulesCursorsOnceItIsLoaded) {
    EXPECT_EQ(GetModuleHandleW(L"Optic.dll"), nullptr);
    const HMODULE hOptic = win::sim::LoadHostModule(L"Optic.dll", {202});
    ASSERT_NE(hOptic, nullptr);
    EXPECT_EQ(GetModuleHandleW(L"optic"), hOptic);
    EXPECT_NE(GetModuleHandleW(L"User32.dll"), hOptic);
    const HCURSOR hSelect = LoadCursorW(hOptic, MakeIntResourceW(202));
    ASSERT_NE(hSelect, nullptr);
    EXPECT_EQ(win::sim::CursorName(hSelect), L"optic.dll#202");
    EXPECT_EQ(LoadCursorW(hOptic, MakeIntResourceW(203)), nullptr);
    EXPECT_EQ(LoadCursorW(GetModuleHandleW(L"User32.dll"), MakeIntResourceW(202)), nullptr);
    EXPECT_EQ(win::sim::LoadHostModule(L"OPTIC.DLL", {203}), hOptic) << "loaded once";
    EXPECT_NE(LoadCursorW(hOptic, MakeIntResourceW(203)), nullptr);
    win::sim::UnloadHostModules();
    EXPECT_EQ(GetModuleHandleW(L"Optic.dll"), nullptr);
}

TEST_F(CursorTest, OneWindowCapturesTheMouse) {
    const HWND a = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x10));
    const HWND b = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x20));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace

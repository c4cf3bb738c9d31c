// The audio-state header: its layout and its four parts by index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "zk/sim.h"

namespace {

// Makes the control once the layout alias and the plug-in name are set. A failed creation does not
// stop the constructor, so the tests assert m_ctrl first.
class JMCFAudioStateCtrlTest : public folio::testkit::HostFixture {
protected:
    JMCFAudioStateCtrlTest() {
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        Core().SetPluginName(L"Folio");
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_JMCFAudioStateCtrl, com::IidOf<IJMCFAudioStateCtrl>(), m_ctrl.ppv()));
    }
    ~JMCFAudioStateCtrlTest() override {
        // As a member, m_ctrl would otherwise be released after this body, and so after the
        // elements were reset.
        m_ctrl = nullptr;
        zk::sim::ResetElements();
    }
    CJMComPtr<IJMCFAudioStateCtrl> m_ctrl;
};

TEST_F(JMCFAudioStateCtrlTest, ThePartsByIndex) {
    ASSERT_TRUE(m_ctrl);
    CJMComPtr<IZKWin> spWin = zk::sim::NewWin(L"Header");
    ASSERT_EQ(m_ctrl->Create(spWin, nullptr), S_OK);
    const wchar_t* const names[] = {L"ImageFrame", L"ClockText", L"BaseText", L"JoinedBtn"};
    for (INT i = 0; i < 4; ++i) {
        CJMComPtr<IZKFrame> spPart;
        ASSERT_EQ(m_ctrl->GetAudioStateElement(i, &spPart), S_OK) << i;
        ASSERT_TRUE(spPart) << i;
        EXPECT_EQ(zk::sim::StateOf(spPart).name, names[i]);
    }
    // The neighbours of the range 0 to 3. The call succeeds but writes nothing, so a caller has to
    // preset its pointer.
    for (INT i : {-1, 4}) {
        // A raw pointer, because a smart pointer would try to release 0x1.
        IZKFrame* const pUntouched = reinterpret_cast<IZKFrame*>(0x1);
        IZKFrame* pOut = pUntouched;
        EXPECT_EQ(m_ctrl->GetAudioStateElement(i, &pOut), S_OK) << i;
        EXPECT_EQ(pOut, pUntouched) << i;
    }
    // The null output is refused ahead of the index check: -1 and 4 answer E_INVALIDARG here, but
    // S_OK above.
    for (INT i : {-1, 0, 3, 4}) EXPECT_EQ(m_ctrl->GetAudioStateElement(i, nullptr), E_INVALIDARG) << i;
}

TEST_F(JMCFAudioStateCtrlTest, AMissingPartAnswersNullAndAMissingLayoutFails) {
    ASSERT_TRUE(m_ctrl);
    const std::string dir = ::testing::TempDir() + "audiostate";
    std::filesystem::create_directories(dir + "/Conference");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Create reads it.
    std::ofstream(dir + "/Conference/CFAudioStateCtrl.xml")
        << "<layout><control name=\"CFAudioStateCtrl\"><frame name=\"ImageFrame\"/></control></layout>";
    zk::sim::SetXtmlAlias(L"Folioxtml:", dir);
    ASSERT_EQ(m_ctrl->Create(nullptr, nullptr), S_OK);
    CJMComPtr<IZKFrame> spClock;
    // Index 1 is ClockText, which this layout lacks. The result is still S_OK, so the pointer has
    // to be tested.
    EXPECT_EQ(m_ctrl->GetAudioStateElement(1, &spClock), S_OK);
    EXPECT_FALSE(spClock);
    CJMComPtr<IZKFrame> spImage;
    EXPECT_EQ(m_ctrl->GetAudioStateElement(0, &spImage), S_OK);
    EXPECT_TRUE(spImage);

    CJMComPtr<IJMCFAudioStateCtrl> spOther;
    ASSERT_TRUE(Util::Core::CreateObject(CLSID_JMCFAudioStateCtrl, com::IidOf<IJMCFAudioStateCtrl>(), spOther.ppv()));
    zk::sim::SetXtmlAlias(L"Folioxtml:", dir + "/none");
    EXPECT_EQ(spOther->Create(nullptr, nullptr), E_FAIL);
}

}  // namespace

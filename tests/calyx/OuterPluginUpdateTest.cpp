// The host's outer plug-in check: scripted answers come later on the UI loop, after their
// delay, and every check is recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calyx/OuterPluginUpdate.h"
#include "calyx/OuterPluginUpdateSim.h"
#include "com/ComObject.h"
#include "quillon/MessageLoop.h"
#include "win/Clock.h"

namespace {

// Flattens each answer into one string, such as "-2 key 2", so a single vector comparison checks
// result, key and arrival order together. A reply object would add " bag", so the expected strings
// without it also show that the reply was null.
class CAnswerRecorder : public com::CComObjectRootEx, public IJMCallbackKey {
public:
    FOLIO_COM_MAP(CAnswerRecorder, IJMCallbackKey)
    HRESULT STDMETHODCALLTYPE OnCallback(LONG nResult, DWORD dwKey, IJMData* pReply) override {
        answers.push_back(std::to_string(nResult) + " key " + std::to_string(dwKey) + (pReply ? " bag" : ""));
        return S_OK;
    }
    std::vector<std::string> answers;
};

class OuterPluginUpdateTest : public ::testing::Test {
protected:
    OuterPluginUpdateTest() {
        // The script and the list of checks live outside the fixture, so whatever an earlier test
        // left there has to go before this one starts.
        calyx::sim::ResetOuterPluginUpdate();
        com::MakeObject(spRecorder);
    }
    // The body runs before the members are destroyed, so an answer still on its way is dropped
    // while the loop, the clock and the recorder exist.
    ~OuterPluginUpdateTest() override { calyx::sim::ResetOuterPluginUpdate(); }

    HRESULT Check(DWORD dwPluginId, BOOL bForce = FALSE) {
        return Util::OuterPluginUpdate::CheckAndUpdatePlugin(dwPluginId, bForce, spRecorder);
    }

    // AddRef followed by Release leaves the count as it was and returns it; 1 means that
    // spRecorder is the sole holder.
    ULONG References() {
        spRecorder->AddRef();
        return spRecorder->Release();
    }

    // Declared before the loop, which keeps its address: members are destroyed in reverse order,
    // so the clock outlives the loop.
    win::ManualClock clock;
    Quillon::MessageLoop loop{&clock};
    CJMComPtr<com::CComObjectNoLock<CAnswerRecorder>> spRecorder;
};

TEST_F(OuterPluginUpdateTest, AnUnscriptedPluginIsReadyAndTheAnswerComesThroughTheLoop) {
    EXPECT_EQ(Check(2), S_OK);
    EXPECT_TRUE(spRecorder->answers.empty()) << "never inside the call";
    loop.RunUntilIdle();
    EXPECT_EQ(spRecorder->answers, (std::vector<std::string>{"-2 key 2"}));
    EXPECT_EQ(calyx::sim::OuterPluginChecks(), (std::vector<std::string>{"CheckAndUpdatePlugin 2 0"}));
}

TEST_F(OuterPluginUpdateTest, ScriptedAnswersKeepTheirDelayAndAPluginWithoutAnswerStaysPending) {
    calyx::sim::SetOuterPluginAnswer(2, 0, 500);
    calyx::sim::SetOuterPluginAnswer(3, -7);
    calyx::sim::SetOuterPluginAnswer(4, -2, 0, false);
    EXPECT_EQ(Check(2), S_OK);
    EXPECT_EQ(Check(3, TRUE), S_OK);
    EXPECT_EQ(Check(4), S_OK);
    // One millisecond short of plug-in 2's 500, so only the undelayed answer for plug-in 3 has
    // come, although plug-in 2 was checked first.
    loop.AdvanceMs(499);
    EXPECT_EQ(spRecorder->answers, (std::vector<std::string>{"-7 key 3"}));
    loop.AdvanceMs(1);
    EXPECT_EQ(spRecorder->answers, (std::vector<std::string>{"-7 key 3", "0 key 2"}));
    // A full minute without a third answer shows that plug-in 4 stays pending, while its check is
    // still recorded below.
    loop.AdvanceMs(60000);
    EXPECT_EQ(spRecorder->answers.size(), 2u);
    EXPECT_EQ(calyx::sim::OuterPluginChecks(),
              (std::vector<std::string>{"CheckAndUpdatePlugin 2 0", "CheckAndUpdatePlugin 3 1", "CheckAndUpdatePlugin 4 0"}));
}

TEST_F(OuterPluginUpdateTest, NoCallbackIsRefusedAndAResetDropsAnAnswerOnItsWay) {
    EXPECT_EQ(Util::OuterPluginUpdate::CheckAndUpdatePlugin(2, FALSE, nullptr), E_POINTER);
    EXPECT_TRUE(calyx::sim::OuterPluginChecks().empty());
    calyx::sim::SetOuterPluginAnswer(2, -2, 100);
    EXPECT_EQ(Check(2), S_OK);
    EXPECT_EQ(References(), 2u) << "the answer on its way holds the callback";
    calyx::sim::ResetOuterPluginUpdate();
    EXPECT_EQ(References(), 1u) << "and lets go of it at the reset";
    loop.AdvanceMs(200);
    EXPECT_TRUE(spRecorder->answers.empty());
    EXPECT_TRUE(calyx::sim::OuterPluginChecks().empty());
}

}  // namespace

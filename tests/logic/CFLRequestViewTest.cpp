// The request-view logic over a scripted room and the video fixture's layout: the sizes asked
// for in and out of split view, the machine rules, the kinds, the 1500 ms collection, the
// shared video, and the processor name read from the registry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VideoFixture.h"
#include "logic/requestview/CFLRequestView.h"
#include "tiller/SystemInfoSim.h"
#include "win/RegistrySim.h"

namespace {

using namespace folio::test;

// The tests write the processor name under this key and ReadProcessorName finds it there, so a
// changed path here leaves the logic with an empty name.
constexpr LPCWSTR kCpuKey = L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
constexpr DWORD kA = 20002, kB = 20003;

void SetProcessor(const std::wstring& name) {
    win::sim::SetRegistryString(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", name);
}

class CFLRequestViewTest : public VideoFixture {
protected:
    // The defaults put no machine limit on the sizes: an Intel name with 8 cores, and split view
    // on. The registry is cleared first so that no value of an earlier test is read. A test for
    // another machine overrides the name and the cores before it raises its request.
    CFLRequestViewTest() {
        win::sim::ClearRegistry();
        SetProcessor(L"Intel(R) Core(TM) i7");
        tiller::sim::SetCPUCores(8);
        com::MakeObject(m_logic);
        m_world.logic = static_cast<IConfRequestViewLogic*>(m_logic.p());
        m_logic->SetOwner(m_scripted.Owner());
        MakePanel();
        m_layout->SetSplitView(TRUE);
    }
    // The core count and the registry simulation are shared by the whole test program, so they are
    // put back here and later fixtures don't inherit this machine.
    ~CFLRequestViewTest() override {
        tiller::sim::SetCPUCores(4);
        win::sim::ClearRegistry();
    }

    // Raises the event through OnEvent, which only starts the collection: a test must advance the
    // clock by kRequestDelayMs before the room sees a request. With account 0 the bag names no
    // member and nKind is not used.
    void RaiseRequest(BOOL bVideo, ULONGLONG u64Uin = 0, INT nKind = 0) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bRequestVideo", bVideo);
        if (u64Uin != 0) {
            spBag->SetUInt64("dwUin", u64Uin);
            spBag->SetInt("emVideoType", nKind);
        }
        m_logic->OnEvent(Evt_OnRequestView, spBag);
    }
    // "uin:height/width" of each record of the last main-video request.
    std::vector<std::string> LastSizes() const {
        // An empty result has two meanings: no main-video request was sent, or the last one had no
        // records. Tests that must tell them apart also check the size of viewRequests.
        std::vector<std::string> out;
        // Searches from the newest request back, passing over shared-video requests, and stops at
        // the first main-video one so that older lists are not mixed in.
        for (auto it = m_room->viewRequests.rbegin(); it != m_room->viewRequests.rend(); ++it) {
            if (it->dwKind != kAVGViewMainVideo) continue;
            for (const tagAVGRequestViewInfo& r : it->records)
                out.push_back(std::to_string(r.u64Uin) + ":" + std::to_string(r.wHeight) + "/" +
                              std::to_string(r.wWidth));
            break;
        }
        return out;
    }

    CJMComPtr<com::CComObjectNoLock<CCFLRequestView>> m_logic;
};

// Both members have a view, but only kA's, added first, gets 360/480. The own account and 20004,
// which has no video, get no record.
TEST_F(CFLRequestViewTest, OutsideSplitViewOnlyTheFirstViewsMemberIsBig) {
    m_layout->SetSplitView(FALSE);
    AddView(kA);
    AddView(kB);
    SetMembers({{kSelf, true}, {kA, true}, {kB, true}, {20004, false}});
    RaiseRequest(TRUE);
    Advance(CCFLRequestView::kRequestDelayMs);
    ASSERT_EQ(m_room->viewRequests.size(), 1u);
    EXPECT_EQ(LastSizes(), (std::vector<std::string>{"20002:360/480", "20003:192/256"}));
    // The record's other fields are zero, its source kind 3.
    const tagAVGRequestViewInfo& record = m_room->viewRequests[0].records[0];
    EXPECT_EQ(record.cSrcType, 3);
    for (BYTE b : record.acReserved) EXPECT_EQ(b, 0);
}

struct MachineCase {
    const char* name;
    std::wstring processor;
    DWORD dwCores;
    const char* size;  // the size of every member in split view with two videos
};

class CFLRequestViewMachineTest : public CFLRequestViewTest, public ::testing::WithParamInterface<MachineCase> {};

// The own video and kA's make two videos, few enough for big views in split view, so the name and
// the core count alone decide the size.
TEST_P(CFLRequestViewMachineTest, SplitViewSizeFollowsTheMachine) {
    SetProcessor(GetParam().processor);
    tiller::sim::SetCPUCores(GetParam().dwCores);
    AddView(kA);
    SetMembers({{kSelf, true}, {kA, true}});
    RaiseRequest(TRUE);
    Advance(CCFLRequestView::kRequestDelayMs);
    EXPECT_EQ(LastSizes(), (std::vector<std::string>{std::string("20002:") + GetParam().size}));
}

// The rows sit on the edges of the rule. An AMD name, in either letter case, is small with 4 cores
// and big with 5, while Intel is still big with 2. One core is small without AMD too. A count of 0
// does not count as few: AMD with 0 cores stays big.
INSTANTIATE_TEST_SUITE_P(Machines, CFLRequestViewMachineTest,
                         ::testing::Values(MachineCase{"Amd4", L"AMD Ryzen 5 3600", 4, "192/256"},
                                           MachineCase{"Amd5", L"AMD Ryzen 5 3600", 5, "360/480"},
                                           MachineCase{"LowerCaseAmd4", L"an amd chip", 4, "192/256"},
                                           MachineCase{"Intel2", L"Intel(R) Core(TM) i3", 2, "360/480"},
                                           MachineCase{"OneCore", L"Intel(R) Atom", 1, "192/256"},
                                           MachineCase{"NoCoreCount", L"AMD Athlon", 0, "360/480"},
                                           MachineCase{"NoNameTwoCores", L"", 2, "360/480"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No view is added here, so the records come from the member list. The four requests of a round
// fall into one collection and go out as one list.
TEST_F(CFLRequestViewTest, FiveVideosInSplitViewAreBigOnlyForKindTwo) {
    SetMembers({{kSelf, true}, {kA, true}, {kB, true}, {20004, true}, {20005, true}});
    for (DWORD dwUin : {kA, kB, 20004u, 20005u}) RaiseRequest(TRUE, dwUin, 1);
    Advance(CCFLRequestView::kRequestDelayMs);
    EXPECT_EQ(LastSizes(), (std::vector<std::string>{"20002:192/256", "20003:192/256", "20004:192/256", "20005:192/256"}));
    // Kind 2 differs from the kind 1 remembered for each member, so these requests are not ignored
    // as repeats.
    for (DWORD dwUin : {kA, kB, 20004u, 20005u}) RaiseRequest(TRUE, dwUin, 2);
    Advance(CCFLRequestView::kRequestDelayMs);
    EXPECT_EQ(LastSizes(), (std::vector<std::string>{"20002:360/480", "20003:360/480", "20004:360/480", "20005:360/480"}));
    // Kind 3 leaves the member out.
    RaiseRequest(TRUE, kB, 3);
    Advance(CCFLRequestView::kRequestDelayMs);
    // 20002 and 20004 were not named again, yet stay big: the kinds persist from one send to the
    // next.
    EXPECT_EQ(LastSizes(), (std::vector<std::string>{"20002:360/480", "20004:360/480", "20005:360/480"}));
}

TEST_F(CFLRequestViewTest, RequestsWithin1500msSendOneListFromTheLastBag) {
    SetMembers({{kSelf, true}, {kA, true}});
    RaiseRequest(TRUE);
    Advance(1000);
    RaiseRequest(FALSE);
    // The second request restarts the wait. It came at 1000 ms, so the list is due at 2500, not
    // 1500; this step stops at 2499.
    Advance(CCFLRequestView::kRequestDelayMs - 1);
    EXPECT_TRUE(m_room->viewRequests.empty());
    Advance(1);
    ASSERT_EQ(m_room->viewRequests.size(), 1u);
    EXPECT_EQ(m_room->viewRequests[0].dwKind, kAVGViewMainVideo);
    EXPECT_TRUE(m_room->viewRequests[0].records.empty()) << "the last bag asked for no video";
}

TEST_F(CFLRequestViewTest, ARepeatedKindSetsNoTimer) {
    SetMembers({{kSelf, true}, {kA, true}});
    RaiseRequest(TRUE, kA, 1);
    Advance(CCFLRequestView::kRequestDelayMs);
    ASSERT_EQ(m_room->viewRequests.size(), 1u);
    RaiseRequest(TRUE, kA, 1);
    // Waits two full delays so that a timer started by the repeat would have fired.
    Advance(CCFLRequestView::kRequestDelayMs * 2);
    EXPECT_EQ(m_room->viewRequests.size(), 1u);
    EXPECT_TRUE(HasLog(L"Calyx|CFLRequestView", L"Ignore ChannelControlChange"));
    // The session's end forgets the kinds.
    m_logic->OnEvent(Evt_OnSessionEnded, nullptr);
    RaiseRequest(TRUE, kA, 1);
    Advance(CCFLRequestView::kRequestDelayMs);
    EXPECT_EQ(m_room->viewRequests.size(), 2u);
}

TEST_F(CFLRequestViewTest, TheSharedVideoIsAskedWithKindSixOrTwo) {
    for (BOOL bWanted : {TRUE, FALSE}) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        spBag->SetBool("bRequestSubVideo", bWanted);
        m_logic->OnEvent(Evt_OnRequestView, spBag);
        // Each turn waits out the delay; otherwise the second bag would replace the first and only
        // one request would go out.
        Advance(CCFLRequestView::kRequestDelayMs);
    }
    ASSERT_EQ(m_room->viewRequests.size(), 2u) << "no main-video request without \"bRequestVideo\"";
    EXPECT_EQ(m_room->viewRequests[0].dwKind, kAVGViewSubVideoOn);
    EXPECT_EQ(m_room->viewRequests[1].dwKind, kAVGViewSubVideoOff);
}

TEST_F(CFLRequestViewTest, WithoutTheLayoutOrMembersTheRequestIsEmpty) {
    m_world.control = nullptr;
    SetMembers({{kSelf, true}, {kA, true}});
    // RequestView sends at once, without the timer, so the clock is not advanced here.
    EXPECT_EQ(m_logic->RequestView(TRUE), S_OK);
    // The panel is put back so that the second request is empty because of the members alone.
    m_world.control = m_panel.p();
    SetMembers({});
    EXPECT_EQ(m_logic->RequestView(TRUE), S_OK);
    ASSERT_EQ(m_room->viewRequests.size(), 2u);
    for (const auto& request : m_room->viewRequests) EXPECT_TRUE(request.records.empty());
}

// The registry's bytes fill the whole buffer and carry no terminator: the name ends with them.
TEST(ProcessorNameTest, ANameFillingTheBufferWithoutTerminatorEndsAtTheBuffer) {
    win::sim::ClearRegistry();
    // The buffer is 260 bytes, which is 130 characters where wchar_t has 2 bytes and 65 where it
    // has 4.
    constexpr std::size_t kChars = 260 / sizeof(wchar_t);
    std::wstring name = L"AMD";
    name.resize(kChars, L'x');
    std::vector<BYTE> bytes(260);
    std::memcpy(bytes.data(), name.data(), bytes.size());
    win::sim::SetRegistryBytes(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", REG_SZ, bytes);
    EXPECT_EQ(std::wstring(ReadProcessorName().GetString()), name);
    // The AMD prefix must survive the cut at the buffer's end, since with 4 cores it is what
    // forbids the big view.
    EXPECT_FALSE(IsBigViewAllowed(ReadProcessorName(), 4));

    // Too long for the buffer, the wrong type, or missing: an empty name.
    bytes.resize(264, 'y');
    // 264 bytes are 4 more than the buffer holds, and still whole characters at either width.
    win::sim::SetRegistryBytes(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", REG_SZ, bytes);
    EXPECT_TRUE(ReadProcessorName().IsEmpty());
    win::sim::SetRegistryDword(HKEY_LOCAL_MACHINE, kCpuKey, L"ProcessorNameString", 7);
    EXPECT_TRUE(ReadProcessorName().IsEmpty());
    win::sim::ClearRegistry();
    EXPECT_TRUE(ReadProcessorName().IsEmpty());
    // The reads that failed must have closed their key as well as the one that succeeded.
    EXPECT_EQ(win::sim::OpenRegistryKeyCount(), 0);
}

}  // namespace

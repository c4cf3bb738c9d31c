// The share session base: its reference count across threads, the sink kept once, the
// detached flag and the read-and-clear progress codes the usage report takes.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "documents/annotation/CFFolioSink.h"
#include "documents/share/FolioLogicBase.h"

namespace {

// Exercises the share session base through a small derived class that counts its deletions and
// exposes protected state. The tests hold the session in a smart pointer and judge ownership by
// the counts that AddRef and Release return. This empty class only serves as the owner type that
// the sink template needs.
class CSinkOwner {};

// A session that says when it is deleted and lets the test set its progress codes.
class CProbeSession : public CCFFolioLogicBase {
public:
    explicit CProbeSession(int* pDeleted) : m_pDeleted(pDeleted) {}
    ~CProbeSession() override { ++*m_pDeleted; }
    HRESULT StartAfterShareRightOK(CJMStringW) override { return S_OK; }
    HRESULT StopShare(BOOL) override { return S_OK; }
    HRESULT GetLastFrame(std::vector<BYTE>*, SIZE*) override { return S_OK; }
    HRESULT SetLastFrame(const std::vector<BYTE>*, const SIZE*) override { return S_OK; }

    // The codes are protected members that the base offers only for reading and clearing, so a
    // derived class has to plant them.
    void SetNodes(DWORD dwLogic, DWORD dwCom, DWORD dwError) {
        m_dwLogicNode = dwLogic;
        m_dwComNode = dwCom;
        m_dwComError = dwError;
    }
    ICFFolioSink* Sink() const { return m_spSink.p(); }
    BOOL Detached() const { return m_bDetached; }

private:
    int* m_pDeleted;
};

// Reads the count without changing it: the AddRef is undone at once, and Release returns what
// remains. It is only meaningful while no other thread touches the object.
ULONG RefsOf(ICFFolioSink* p) {
    p->AddRef();
    return p->Release();
}

TEST(FolioLogicBaseTest, TheLastReleaseDeletesOnceWhateverThreadsHeldIt) {
    int nDeleted = 0;
    CJMComPtr<CCFFolioLogicBase> spSession = new CProbeSession(&nDeleted);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The threads take the raw pointer and own no lasting reference. The smart pointer outside
        // keeps the count at 1 or more, and the joins come before it is cleared, so no pair can
        // bring the count to zero.
        threads.emplace_back([p = spSession.p()] {
            for (int i = 0; i < 10000; ++i) {
                p->AddRef();
                p->Release();
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(nDeleted, 0);
    // Back at exactly 1 after 40,000 pairs, so this AddRef gives 2. A lost update would show here.
    EXPECT_EQ(spSession->AddRef(), 2u);
    EXPECT_EQ(spSession->Release(), 1u);
    spSession = nullptr;
    EXPECT_EQ(nDeleted, 1);
}

TEST(FolioLogicBaseTest, TheSinkIsTakenOnceAndReplacedByAnother) {
    int nDeleted = 0;
    CJMComPtr<CProbeSession> spSession = new CProbeSession(&nDeleted);
    CSinkOwner owner;
    CCFFolioSinkPtr<CSinkOwner> spFirst{&owner}, spSecond{&owner};
    // Counts are compared with this starting value, so the test does not depend on how many
    // references the sink wrapper holds itself.
    const ULONG nBase = RefsOf(spFirst.p());

    EXPECT_EQ(spSession->SetSink(spFirst.p()), S_OK);
    // Setting the same sink again must not take a second reference, or the count below would be
    // two above the start.
    EXPECT_EQ(spSession->SetSink(spFirst.p()), S_OK);
    EXPECT_EQ(spSession->Sink(), spFirst.p());
    EXPECT_EQ(RefsOf(spFirst.p()), nBase + 1);

    spSession->SetSink(spSecond.p());
    EXPECT_EQ(spSession->Sink(), spSecond.p());
    EXPECT_EQ(RefsOf(spFirst.p()), nBase);
    spSession->SetSink(nullptr);
    EXPECT_EQ(spSession->Sink(), nullptr);
    // Both sinks are detached while the owner they point to still exists.
    spFirst.Teardown();
    spSecond.Teardown();
}

TEST(FolioLogicBaseTest, BaseOperationsAnswerOkAndKeepTheDetachedFlag) {
    int nDeleted = 0;
    CJMComPtr<CProbeSession> spSession = new CProbeSession(&nDeleted);
    CCFFolioLogicBase* pBase = spSession.p();
    EXPECT_EQ(pBase->PrepareShare(), S_OK);
    EXPECT_EQ(pBase->OnShareRightResult(FALSE), S_OK);
    EXPECT_EQ(pBase->Reserved0(), S_OK);
    EXPECT_EQ(pBase->Reserved1(7), S_OK);
    EXPECT_EQ(pBase->OnLogicEvent(59, nullptr), S_OK);
    EXPECT_FALSE(spSession->Detached());
    EXPECT_EQ(pBase->SetDetached(TRUE), S_OK);
    EXPECT_TRUE(spSession->Detached());
    pBase->SetDetached(FALSE);
    EXPECT_FALSE(spSession->Detached());
}

TEST(FolioLogicBaseTest, ProgressCodesAreReadAndClearedEachOnItsOwn) {
    int nDeleted = 0;
    CJMComPtr<CProbeSession> spSession = new CProbeSession(&nDeleted);
    spSession->SetNodes(33, 21, 0x8004E59);

    EXPECT_EQ(spSession->GetLogicNode(FALSE), 33u);
    EXPECT_EQ(spSession->GetComNode(FALSE), 21u);
    EXPECT_EQ(spSession->GetComError(FALSE), 0x8004E59u);

    // Passing TRUE returns the old value and then zeroes that one code; the other two keep theirs
    // until they are read the same way.
    EXPECT_EQ(spSession->GetLogicNode(TRUE), 33u);
    EXPECT_EQ(spSession->GetLogicNode(FALSE), 0u);
    EXPECT_EQ(spSession->GetComNode(FALSE), 21u);
    EXPECT_EQ(spSession->GetComNode(TRUE), 21u);
    EXPECT_EQ(spSession->GetComError(TRUE), 0x8004E59u);
    EXPECT_EQ(spSession->GetComNode(FALSE), 0u);
    EXPECT_EQ(spSession->GetComError(FALSE), 0u);
}

}  // namespace

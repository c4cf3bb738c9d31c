// The chooser manager against recording choosers: which chooser opens, what the caller's
// sink hears for each way a request ends, and the requests that open nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ShareScreenWin.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "screenshare/choose/ChooseWindowMgr.h"
#include "win/DisplaySim.h"
#include "zk/ZKElementForward.h"
#include "zk/sim.h"

namespace {

using folio::testkit::HostFixture;

// What a recording chooser saw the manager do.
struct ChooserRecord {
    std::vector<std::string> calls;
    CShareScreenSinkMgr* pSinkMgr = nullptr;
    // What the chooser fires when the user answers.
    void Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
        ASSERT_NE(pSinkMgr, nullptr);
        pSinkMgr->Fire_OnShareScreenEvent(nEvent, wParam, lParam);
    }
};

// A chooser of interface I that records what the manager does with it, over a plain popup
// element.
template <class I>
class TFakeChooser : public com::CComObjectRootEx,
                     public zk::TZKPopupWinForward<TFakeChooser<I>, I>,
                     public ChooserRecord {
public:
    FOLIO_COM_MAP(TFakeChooser, I, IChooseWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    TFakeChooser() : m_spElement(zk::sim::NewTypedElement(L"popupwindow", L"FakeChooser")) {}
    IZKElement* ForwardTarget() { return m_spElement.p(); }

    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* p) override {
        pSinkMgr = p;
        calls.push_back(p ? "SinkMgr" : "SinkMgr null");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG n) override {
        calls.push_back("LimitMode " + std::to_string(n));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnKeyDown(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE CreateChooser(HWND hOwner, IJMData*) override {
        calls.push_back("Create " + std::to_string(reinterpret_cast<UINT_PTR>(hOwner)));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Show(BOOL b) override {
        calls.push_back("Show " + std::to_string(b));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        calls.push_back("Close");
        return S_OK;
    }

private:
    CJMComPtr<IZKElement> m_spElement;
};

struct Answer {
    INT nFlag;
    DWORD eShareMode;
    DWORD dwTarget;  // "hChooseMonitor" in mode 3, "dwShareData" in mode 2
    std::wstring strOther;
};

class CCaller : public com::CComObjectRootEx, public IChooseWindowSink {
public:
    FOLIO_COM_MAP(CCaller, IChooseWindowSink)
    HRESULT STDMETHODCALLTYPE OnChooseEvent(INT nFlag, IJMData* pData) override {
        Answer a{nFlag, 0xFFFF, 0, L""};
        if (pData) {
            pData->GetDWord("eShareMode", &a.eShareMode);
            if (a.eShareMode == kShareModeWindow) {
                pData->GetDWord("dwShareData", &a.dwTarget);
            } else {
                pData->GetDWord("hChooseMonitor", &a.dwTarget);
            }
            BSTR bs = nullptr;
            if (SUCCEEDED(pData->GetString("strOther", &bs)) && bs) a.strOther = bs;
            SysFreeString(bs);
        }
        answers.push_back(a);
        return S_OK;
    }
    std::vector<Answer> answers;
};

DWORD Value(const void* h) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)); }

class ChooseWindowMgrTest : public HostFixture {
public:
    ChooseWindowMgrTest() {
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0},
                                 {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}, 1.0}});
        Core().RegisterObjectFactory(com::IidOf<ICFChooseFullWin>(), [this](REFIID riid, void** out) {
            return Make<ICFChooseFullWin>(riid, out, kShareModeMonitor);
        });
        Core().RegisterObjectFactory(com::IidOf<ICFChooseWindowWin>(), [this](REFIID riid, void** out) {
            return Make<ICFChooseWindowWin>(riid, out, kShareModeWindow);
        });
        com::MakeObject(m_spMgr);
        m_spMgr->Initialize();
        com::MakeObject(m_spCaller);
        com::MakeObject(m_spOther);
    }
    ~ChooseWindowMgrTest() override {
        m_spMgr->Uninitialize();
        m_spMgr = nullptr;
        made.clear();
        zk::sim::ResetElements();
        win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
        win::sim::ResetDisplay();
    }
    ChooserRecord& Last() { return *made.back().pRecord; }
    template <class I>
    HRESULT Make(REFIID riid, void** out, int nMode) {
        CJMComPtr<com::CComObjectNoLock<TFakeChooser<I>>> spChooser;
        if (FAILED(com::MakeObject(spChooser))) return E_OUTOFMEMORY;
        made.push_back({nMode, spChooser.p(), static_cast<ChooserRecord*>(spChooser.p())});
        return spChooser->QueryInterface(riid, out);
    }

    struct Made {
        int nMode;
        CJMComPtr<IChooseWin> spChooser;
        ChooserRecord* pRecord;
    };
    std::vector<Made> made;
    CJMComPtr<com::CComObjectNoLock<CCFChooseWindowMgr>> m_spMgr;
    CJMComPtr<com::CComObjectNoLock<CCaller>> m_spCaller;
    CJMComPtr<com::CComObjectNoLock<CCaller>> m_spOther;
};

CJMComPtr<IJMData> CallerBag() {
    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    spBag->SetString("strOther", L"kept");
    return spBag;
}

TEST_F(ChooseWindowMgrTest, OneMonitorIsAnsweredInsideStartWithTheMonitorAtTheWorkAreasCentre) {
    win::sim::ChangeDisplay({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 1.0}});
    const CJMComPtr<IJMData> spBag = CallerBag();
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, spBag, m_spCaller), S_OK);
    ASSERT_EQ(m_spCaller->answers.size(), 1u);
    const Answer& a = m_spCaller->answers[0];
    EXPECT_EQ(a.nFlag, kChooseEventChosen);
    EXPECT_EQ(a.eShareMode, 3u);
    EXPECT_EQ(a.dwTarget, Value(win::sim::MonitorHandle(0)));
    EXPECT_EQ(a.strOther, L"kept");
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(m_spMgr->Mode(), 0);
    // The caller is not kept: its next request is answered again.
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), S_OK);
    ASSERT_EQ(m_spCaller->answers.size(), 2u);
    EXPECT_EQ(m_spCaller->answers[1].eShareMode, 3u);
}

TEST_F(ChooseWindowMgrTest, TwoMonitorsOpenTheMonitorChooserAndItsChoiceReachesTheCallerWithItsBag) {
    const CJMComPtr<IJMData> spBag = CallerBag();
    const HWND hOwner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, hOwner, spBag, m_spCaller), S_OK);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].nMode, 3);
    EXPECT_EQ(Last().calls, (std::vector<std::string>{"SinkMgr", "LimitMode 5", "Create 4660", "Show 1"}));
    CJMComPtr<IJMData> spAttached;
    made.back().spChooser->GetPropertyBag(&spAttached);
    EXPECT_EQ(spAttached.p(), spBag.p());
    EXPECT_EQ(m_spMgr->Mode(), 3);
    EXPECT_TRUE(m_spCaller->answers.empty());

    const HMONITOR hSecond = win::sim::MonitorHandle(1);
    Last().Fire(ShareEvt_MonitorChosen, 3, static_cast<LONG_PTR>(Value(hSecond)));
    ASSERT_EQ(m_spCaller->answers.size(), 1u);
    EXPECT_EQ(m_spCaller->answers[0].nFlag, kChooseEventChosen);
    EXPECT_EQ(m_spCaller->answers[0].eShareMode, 3u);
    EXPECT_EQ(m_spCaller->answers[0].dwTarget, Value(hSecond));
    EXPECT_EQ(m_spCaller->answers[0].strOther, L"kept");
    EXPECT_EQ(Last().calls.back(), "Close");
    EXPECT_EQ(Last().pSinkMgr, nullptr);
    EXPECT_EQ(m_spMgr->Mode(), 0);
}

// The ways a served request ends without a choice, and the caller that asks again.
TEST_F(ChooseWindowMgrTest, ARequestEndsWithoutAChoiceByTheChoosersCloseOrAnotherCaller) {
    ASSERT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), S_OK);
    Last().Fire(ShareEvt_ChooserLeft, 0, 0);
    ASSERT_EQ(m_spCaller->answers.size(), 1u);
    EXPECT_EQ(m_spCaller->answers[0].nFlag, kChooseEventClosed);
    EXPECT_EQ(m_spCaller->answers[0].eShareMode, 0u);
    EXPECT_EQ(m_spMgr->Mode(), 0);

    // The same caller twice: one chooser, nothing said.
    ASSERT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), S_OK);
    EXPECT_EQ(m_spMgr->Start(kShareModeWindow, nullptr, nullptr, m_spCaller), S_OK);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(m_spCaller->answers.size(), 1u);

    // Another caller: the first hears flag 0 with the open mode, the second is served.
    ChooserRecord& first = Last();
    EXPECT_EQ(m_spMgr->Start(kShareModeWindow, nullptr, nullptr, m_spOther), S_OK);
    ASSERT_EQ(m_spCaller->answers.size(), 2u);
    EXPECT_EQ(m_spCaller->answers[1].nFlag, kChooseEventClosed);
    EXPECT_EQ(m_spCaller->answers[1].eShareMode, 3u);
    EXPECT_EQ(first.calls.back(), "Close");
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2].nMode, 2);
    EXPECT_EQ(m_spMgr->Mode(), 2);

    // Stop closes it and forgets the caller without a word.
    EXPECT_EQ(m_spMgr->Stop(), S_OK);
    EXPECT_EQ(Last().calls.back(), "Close");
    EXPECT_TRUE(m_spOther->answers.empty());
    EXPECT_EQ(m_spMgr->Mode(), 0);
}

TEST_F(ChooseWindowMgrTest, AWindowChoiceReachesTheCallerAndARegionChoiceIsNotTaken) {
    ASSERT_EQ(m_spMgr->Start(kShareModeWindow, nullptr, nullptr, m_spCaller), S_OK);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].nMode, 2);
    Last().Fire(ShareEvt_Chosen, kShareModeRegion, 0);
    EXPECT_TRUE(m_spCaller->answers.empty());
    EXPECT_EQ(m_spMgr->Mode(), 2);
    Last().Fire(ShareEvt_Chosen, kShareModeWindow, 0x5678);
    ASSERT_EQ(m_spCaller->answers.size(), 1u);
    EXPECT_EQ(m_spCaller->answers[0].nFlag, kChooseEventChosen);
    EXPECT_EQ(m_spCaller->answers[0].eShareMode, 2u);
    EXPECT_EQ(m_spCaller->answers[0].dwTarget, 0x5678u);
    EXPECT_EQ(m_spMgr->Mode(), 0);
}

TEST_F(ChooseWindowMgrTest, RequestsThatOpenNoChooser) {
    struct Case {
        INT eMode;
        HRESULT hr;
    };
    for (const Case& c : {Case{0, S_OK}, Case{-1, S_OK}, Case{4, S_OK}, Case{kShareModeRegion, E_FAIL}}) {
        SCOPED_TRACE(c.eMode);
        EXPECT_EQ(m_spMgr->Start(c.eMode, nullptr, nullptr, m_spCaller), c.hr);
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(m_spCaller->answers.empty());
    }
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, nullptr), E_INVALIDARG);
    // The caller refused a region is not kept waiting: its monitor request is served.
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), S_OK);
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(ChooseWindowMgrTest, AChooserTheCoreCannotMakeFailsAndLeavesTheCallerFree) {
    Core().UnregisterObjectFactory(com::IidOf<ICFChooseFullWin>());
    EXPECT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), E_FAIL);
    EXPECT_EQ(m_spMgr->Chooser(), nullptr);
    // Another caller's request is not preceded by a notice to this one.
    EXPECT_EQ(m_spMgr->Start(kShareModeWindow, nullptr, nullptr, m_spOther), S_OK);
    EXPECT_TRUE(m_spCaller->answers.empty());
}

TEST_F(ChooseWindowMgrTest, StoppedTheManagerClosesItsChooserAndHearsItNoMore) {
    ASSERT_EQ(m_spMgr->Start(kShareModeMonitor, nullptr, nullptr, m_spCaller), S_OK);
    CShareScreenSinkMgr* pList = Last().pSinkMgr;
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->Count(), 1u);
    m_spMgr->Uninitialize();
    EXPECT_EQ(Last().calls.back(), "Close");
    EXPECT_EQ(pList->Count(), 0u);
    EXPECT_EQ(m_spMgr->Mode(), 0);
    EXPECT_TRUE(m_spCaller->answers.empty());
}

}  // namespace

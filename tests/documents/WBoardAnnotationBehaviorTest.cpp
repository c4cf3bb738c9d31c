// The annotation layer over a shared presentation or document: the picture overwrite and its
// thread rule, the whiteboard over the share walked through its states with the video
// layout's calls and the reports, the document's scroll values, the frame and logic events.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AnnotationObject.h"
#include "CFDocViewCtrl.h"
#include "ClassAliases.h"
#include "ConfWindowCtrl.h"
#include "DataText.h"
#include "HostFixture.h"
#include "JMPptViewCtrl.h"
#include "ReportRecorder.h"
#include "TCFVideoCtrl.h"
#include "WhiteBoardCanvas.h"
#include "base/ZKCustomControl.h"
#include "documents/annotation/CFFolioSink.h"
#include "documents/annotation/WBoardAnnotationBehavior.h"
#include "hearth/DataUtil.h"
#include "hearth/FileUtil.h"
#include "hearth/JMBSTR.h"
#include "zk/PickersSim.h"
#include "zk/sim.h"

namespace {

using Calls = std::vector<std::string>;

// Makes the layout's call log readable by asking a view for its element name. An object without
// the element interface, or with an empty name, gives "?". Each wide character is cast to char, so
// names have to be ASCII. The string is freed here because GetName hands it over; SysFreeString
// accepts null, so the path without an element needs no check.
std::string NameOf(IUnknown* p) {
    CJMComPtr<IZKElement> sp = com::QueryTo<IZKElement>(p);
    BSTR bs = nullptr;
    if (sp) sp->GetName(&bs);
    std::string out;
    for (const wchar_t* q = bs; q != nullptr && *q != 0; ++q) out += static_cast<char>(*q);
    SysFreeString(bs);
    return out.empty() ? "?" : out;
}

// The video layout: its views in order and the calls it took.
class CFakeLayout : public TZKCustomControl<CFakeLayout, ICFVideoLayoutCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"FakeLayout";
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFVideoLayoutCtrl>(riid, ppv); }
    // Holds a reference to each view. Position matters: the tests treat index 0 as the view that
    // leads the layout.
    std::vector<CJMComPtr<ICFVideoCtrl>> views;
    // One line per change, made of a verb and the view names, until TakeLayoutCalls empties it.
    Calls calls;

    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override {
        *pList = views;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLayoutFlag(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddVideoCtrl(ICFVideoCtrl* p) override {
        // Appends without looking for duplicates, so a view added twice would show up twice in
        // both the log and the list.
        calls.push_back("Add " + NameOf(p));
        views.emplace_back(p);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReplaceVideoCtrl(ICFVideoCtrl* pOld, ICFVideoCtrl* pNew) override {
        // Logged before the search, so a replacement whose old view is not in the list still
        // leaves a trace. The swap keeps the position: a whiteboard replacing DocView at index 0
        // is itself at index 0.
        calls.push_back("Replace " + NameOf(pOld) + " " + NameOf(pNew));
        for (auto& sp : views)
            if (sp.p() == pOld) sp = pNew;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DelVideoCtrl(ICFVideoCtrl* p) override {
        // The name is read first, because erasing the entry may drop the last reference to the
        // view.
        calls.push_back("Del " + NameOf(p));
        // Compares interface pointers, so the caller has to pass the same ICFVideoCtrl pointer
        // that was added or swapped in.
        std::erase_if(views, [&](const auto& sp) { return sp.p() == p; });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainVideoCtrl(ICFVideoCtrl**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMainVideoCtrl(ICFVideoCtrl*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UpdateVideoSizes(const std::map<DWORD, SIZE>*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetOverlayCtrls(ICFVideoCtrl*, std::vector<CJMComPtr<ICFVideoCtrl>>*) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NotifyMainVideoCtrl(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSplitView(BOOL) override { return S_OK; }
    BOOL STDMETHODCALLTYPE IsSplitView() override { return FALSE; }
};

// The conference window control: part 7 is the layout.
class CFakeMainWin : public TZKCustomControl<CFakeMainWin, IJMCFMainWinCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"FakeMainWin";
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<IJMCFMainWinCtrl>(riid, ppv); }
    // Set by the fixture after creation. While it is null the part is refused just like an unknown
    // index.
    CJMComPtr<IUnknown> spLayout;
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    // Follows the COM rule for out parameters: on success the caller receives its own reference
    // and must release it; on failure the pointer is not written.
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** pp) override {
        if (nIndex != kPanelPartVideoLayout || !spLayout) return E_INVALIDARG;
        *pp = spLayout.p();
        (*pp)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement**, IZKElement**) override { return E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTitleText(BSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RestoreChatWindow() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR, BOOL, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetForbidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD, DWORD, DWORD, DWORD) override { return S_OK; }
};

// A document view that answers the scroll values it is given, at once or when the test says.
class CFakeDocView : public TCFVideoCtrl<TZKCustomControl<CFakeDocView, ICFDocViewCtrl>> {
public:
    static constexpr LPCWSTR kClassName = L"FakeDocView";
    // ICFVideoCtrl is answered by way of ICFDocViewCtrl, so the layout can hold this document view
    // like any other video view.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        return QueryControl<ICFDocViewCtrl, com::Via<ICFVideoCtrl, ICFDocViewCtrl>>(riid, ppv);
    }
    LONG nScrollLeft = 0, nScrollTop = 0;
    // When set, GetDocumentValue keeps the callback instead of answering, so a test can answer
    // later, even after the layer is gone.
    bool bHold = false;
    // The reference keeps the callback alive after its requester has gone. Only the latest request
    // is kept, without its value number.
    CJMComPtr<IGetDocumentValueCallback> spHeld;
    std::vector<BOOL> inputFlags;

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        // The parent comes from the caller, the content from the test's own layout, so the
        // annotation has a real element tree to attach to.
        return CreateElementByXtml(L"AnnoTest:AnnotationView.xml|TestShareView", pParent, nullptr);
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE OnViewModeChanging(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetLoadingText(DWORD, INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetViewMode(INT* p) override {
        *p = 3;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewState(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetDocWindow(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE LoadDocWithWebKit(BSTR, IDocViewSink*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RefreshBrowser() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DestroyBrowserCtrl() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AdjustDocFrame() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AlignDocFrame() override { return S_OK; }
    // Value 8 answers the left scroll position and any other number the top one. Without bHold the
    // callback runs inside this call and its result is returned, so the layer has its values
    // before GetDocumentValue comes back.
    HRESULT STDMETHODCALLTYPE GetDocumentValue(LONG nId, IGetDocumentValueCallback* pCallback, BOOL bForce) override {
        if (bHold) {
            spHeld = pCallback;
            return S_OK;
        }
        return pCallback->OnGetDocumentValue(nId, nId == 8 ? nScrollLeft : nScrollTop, bForce);
    }
    HRESULT STDMETHODCALLTYPE SetInputFlag(BOOL bInput) override {
        inputFlags.push_back(bInput);
        return S_OK;
    }
};

class CHostRecord : public CWBoardAnnotationHost {
public:
    // Keeps the notifications in order, so a test sees both how often the host was told and with
    // which value.
    std::vector<BOOL> shown;
    void OnWhiteBoardShown(BOOL bShown) override { shown.push_back(bShown); }
};

class CSinkOwner {
public:
    CJMComPtr<IZKElement> spMainWin;
    // Event number and the bag's content as text. The text is made when the event arrives, so
    // later changes to the bag do not alter the record; a null bag is written as "none".
    std::vector<std::pair<LONG, std::string>> raised;
    // Without a window the layer gets a failure; otherwise it receives a reference of its own.
    HRESULT OnGetMainWin(IZKElement** pp) {
        if (!spMainWin) return E_FAIL;
        *pp = spMainWin.p();
        (*pp)->AddRef();
        return S_OK;
    }
    HRESULT OnRaiseLogicEvent(LONG nEvent, IJMData* pData) {
        raised.emplace_back(nEvent, pData != nullptr ? host::DescribeData(pData) : "none");
        return S_OK;
    }
};

class WBoardAnnotationBehaviorTest : public folio::testkit::HostFixture {
protected:
    WBoardAnnotationBehaviorTest() {
        // Element state is global to the simulation, so leftovers of an earlier test go before
        // anything is built.
        zk::sim::ResetElements();
        hearth::sim::SetPathAlias(L"platformres", std::wstring(L"" FOLIO_TEST_SOURCE_DIR) + L"/res/platformres");
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        zk::sim::SetXtmlAlias(L"AnnoTest:", std::string(FOLIO_TEST_SOURCE_DIR) + "/tests/documents/layouts");
        folio::testkit::AddConfiguredClassAliases(Core());
        // Both offers have to be in place before Start below, as does the report recorder
        // registered next; otherwise the layer would come up without them.
        host::OfferAnnotationObject(Core());
        host::OfferWhiteBoardCanvas(Core());
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_spReports->GetUnknown());

        com::MakeObject(m_spLayout);
        com::MakeObject(m_spMainWin);
        // The cast names the interface through which the object is turned into IUnknown for the
        // window's layout part.
        m_spMainWin->spLayout = static_cast<ICFVideoLayoutCtrl*>(m_spLayout.p());
        m_sinkOwner.spMainWin = com::QueryTo<IZKElement>(static_cast<IJMCFMainWinCtrl*>(m_spMainWin.p()));
        // Only these two callbacks are bound, because the tests here look at nothing else that
        // passes through the sink.
        m_spSink->BindOnGetMainWin(&CSinkOwner::OnGetMainWin);
        m_spSink->BindOnRaiseLogicEvent(&CSinkOwner::OnRaiseLogicEvent);

        com::MakeObject(m_spDoc);
        m_spDoc->Create(nullptr, nullptr);
        m_spFrame = com::QueryTo<IZKElement>(static_cast<ICFDocViewCtrl*>(m_spDoc.p()));
        // NameOf reads this name back, which is why the expected layout calls say "DocView".
        m_spFrame->SetName(L"DocView");
        m_pLayer = new CWBoardAnnotationBehavior(&m_host, FALSE);
        // The fixture keeps this one reference of its own. The destructor gives it back, unless a
        // test has already done so and set the pointer to null.
        m_pLayer->AddRef();
        CJMBSTR bsMenu(L"AnnoTest:AnnotationView.xml|TestAnnotationMenu");
        m_pLayer->Start(m_spFrame, m_spSink.p(), bsMenu, FALSE);
        // Puts the document view at index 0, the place where the whiteboard later replaces it.
        m_spLayout->AddVideoCtrl(static_cast<ICFDocViewCtrl*>(m_spDoc.p()));
        // Drops what the setup itself caused, so a test's first comparison sees only its own
        // calls. The annotation object's calls are cleared below for the same reason.
        m_spLayout->calls.clear();
        host::ClearAnnotationObjectCalls();
    }
    ~WBoardAnnotationBehaviorTest() override {
        // The layer goes first, while the sink, the document view and the core it works with still
        // exist. After that the sink is cut off from its owner, and the core shuts down last.
        if (m_pLayer != nullptr) m_pLayer->Release();
        m_spSink.Teardown();
        m_spDoc = nullptr;
        zk::sim::ResetElements();
        zk::sim::SetXtmlAlias(L"AnnoTest:", "");
        Core().Shutdown();
    }

    // Delivers the event at once through the element behind the given interface, so its effects
    // can be checked on the next line.
    void Fire(IUnknown* pTarget, DWORD dwEvent, IJMData* pData = nullptr) {
        zk::sim::FireEvent(com::QueryTo<IZKElement>(pTarget), dwEvent, pData);
    }
    // Gives null instead of reading past the end, so a missing view fails an expectation and does
    // not crash. The pointer is borrowed from the layout and carries no reference.
    IUnknown* LayoutView(std::size_t i) { return i < m_spLayout->views.size() ? m_spLayout->views[i].p() : nullptr; }
    std::vector<std::wstring> TakeReports() {
        // A moved-from vector is valid but its content is not specified. The clear that follows
        // makes sure the next step starts with no reports.
        auto out = std::move(m_spReports->reports);
        m_spReports->reports.clear();
        return out;
    }
    Calls TakeLayoutCalls() {
        auto out = std::move(m_spLayout->calls);
        m_spLayout->calls.clear();
        return out;
    }

    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<com::CComObjectNoLock<CFakeLayout>> m_spLayout;
    CJMComPtr<com::CComObjectNoLock<CFakeMainWin>> m_spMainWin;
    CJMComPtr<com::CComObjectNoLock<CFakeDocView>> m_spDoc;
    CJMComPtr<IZKElement> m_spFrame;
    CSinkOwner m_sinkOwner;
    // Declared after m_sinkOwner and therefore destroyed before it, so the adapter never outlives
    // the object it points to.
    CCFFolioSinkPtr<CSinkOwner> m_spSink{&m_sinkOwner};
    CHostRecord m_host;
    CWBoardAnnotationBehavior* m_pLayer = nullptr;
};

TEST_F(WBoardAnnotationBehaviorTest, OverwriteWaitsForTheShareAndTheMainThread) {
    // The size of the drawing surface, so the annotation lies over it pixel for pixel.
    const SIZE size{320, 240};
    // Four bytes per pixel give 320 * 240 * 4 = 307200 bytes. One uniform value makes any changed
    // byte show up against the copy.
    std::vector<BYTE> picture(320 * 240 * 4, 0x7F);
    const std::vector<BYTE> original = picture;
    // Called twice before the share starts, to show that the refusal is logged again for the
    // second call and not just once.
    for (int i = 0; i < 2; ++i) m_pLayer->DoOverWriter(picture.data(), static_cast<DWORD>(picture.size()), size, 0);
    EXPECT_EQ(picture, original);
    EXPECT_EQ(CountLogs(L"Calyx|CWBoardAnnotationBehavior", L"DoOverWriter, bug m_bStartShare==FALSE"), 2u)
        << "one line per call";
    std::vector<BYTE> frame;
    SIZE got{};
    EXPECT_FALSE(m_pLayer->GetFrame(&frame, &got)) << "the composer took no picture";

    m_pLayer->StartShare();
    // The join comes before the comparison, so the call has surely finished and there is no race
    // on the picture. What is tested is the refusal by thread, not a delay.
    std::thread([&] {
        m_pLayer->DoOverWriter(picture.data(), static_cast<DWORD>(picture.size()), size, 0);
    }).join();
    EXPECT_EQ(picture, original);
    EXPECT_FALSE(m_pLayer->GetFrame(&frame, &got)) << "off the main thread nothing happens";

    // On the main thread the picture goes through the composer, and what is drawn over the
    // view comes back in the caller's buffer.
    m_pLayer->DoOverWriter(picture.data(), static_cast<DWORD>(picture.size()), size, 0);
    // The same call with the same arguments now succeeds, so the thread was the only thing that
    // had stopped it.
    EXPECT_TRUE(m_pLayer->GetFrame(&frame, &got));
    EXPECT_EQ(got.cx, 320);
    EXPECT_EQ(picture, original) << "nothing laid over it yet";

    m_pLayer->SetMode(4);
    // A tool and a weight are chosen through the toolbar, as a user would do it, before messages
    // are sent to the drawing surface. The controls are looked up after SetMode.
    ASSERT_TRUE(zk::sim::Click(zk::sim::FindElement(m_spFrame, L"ToolBarBtnDrawpen")));
    ASSERT_TRUE(zk::sim::PickWeight(zk::sim::FindElement(m_spFrame, L"ToolBarWeightPicker"), 3));
    CJMComPtr<IZKMessageSupporter> spSurface =
        com::QueryTo<IZKMessageSupporter>(zk::sim::FindElement(m_spFrame, L"AnnotationFrame").p());
    ASSERT_TRUE(spSurface);
    // Together the three messages make one stroke: begun at x = 0, moved to 319 and ended there.
    // dwKeyCode carries x and dwParam2 carries y, so it is a horizontal line at y = 120 across the
    // full width.
    for (auto [dwMsg, x] : {std::pair<DWORD, DWORD>{105, 0}, {101, 319}, {106, 319}}) {
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        msg.dwKeyCode = x;
        msg.dwParam2 = 120;
        spSurface->SendMessage(&msg, 0, 0, nullptr);
    }
    ASSERT_EQ(host::AnnotationObjectStrokes(), 1u);
    m_pLayer->DoOverWriter(picture.data(), static_cast<DWORD>(picture.size()), size, 0);
    EXPECT_NE(picture, original) << "the stroke is laid over the picture";
    // A row is 320 * 4 = 1280 bytes, so row 120 begins at byte 153600.
    const std::size_t row = 320 * 4 * 120;  // the stroke's row
    EXPECT_NE(std::vector<BYTE>(picture.begin() + row, picture.begin() + row + 320 * 4),
              std::vector<BYTE>(original.begin() + row, original.begin() + row + 320 * 4));
    // Row 0 is far above the stroke. If it changed, the annotation would have been laid over the
    // whole picture or in the wrong place.
    EXPECT_EQ(std::vector<BYTE>(picture.begin(), picture.begin() + 320 * 4),
              std::vector<BYTE>(original.begin(), original.begin() + 320 * 4)) << "the first row stays";

    m_pLayer->StopShare();
    m_pLayer->DoOverWriter(picture.data(), static_cast<DWORD>(picture.size()), size, 0);
    // Two calls before the share and one after it make 3. The call from the other thread and those
    // on the main thread added no such line.
    EXPECT_EQ(CountLogs(L"Calyx|CWBoardAnnotationBehavior", L"DoOverWriter, bug"), 3u);
}

TEST_F(WBoardAnnotationBehaviorTest, TheWhiteBoardOverTheShareWalksItsStates) {
    // One row of the walk: an action and all that must be seen after it. The rows depend on each
    // other, since each starts in the state its predecessor left, so they cannot be reordered or
    // run alone.
    struct Step {
        const char* what;
        std::function<void()> act;
        int state;
        Calls layout;
        std::vector<std::wstring> reports;
        std::vector<BOOL> shown;
    };
    // In these rows 3 means shown, 4 hidden but kept, and 0 nothing open. Opening from 0 reports
    // 0X8004D3F and 0X8004D44; showing again from 4 reports only the first. When the share stops,
    // DocView is put back and then deleted, which leaves the layout empty, so the next row has to
    // add it again.
    const Step steps[] = {
        {"pressed in state 0: opened and shown", [&] { Fire(m_spFrame, 65641); }, 3,
         {"Replace DocView CFWhiteBoardViewCtrl"}, {L"0X8004D3F", L"0X8004D44"}, {TRUE}},
        {"pressed while shown: the report only", [&] { Fire(m_spFrame, 65641); }, 3, {}, {L"0X8004D3F"}, {}},
        {"the view's exit hides it",
         [&] {
             CJMComPtr<IJMData> spBag = Util::Data::NewData();
             // FALSE asks for hiding only. The state becomes 4 and not 0, so the next press can
             // bring the same whiteboard back.
             spBag->SetBool("bWhiteBoardShow", FALSE);
             // Evaluated when the step runs, not when the table is built; by then the whiteboard
             // stands at index 0.
             Fire(LayoutView(0), 65637, spBag);
         },
         4, {"Replace CFWhiteBoardViewCtrl DocView"}, {L"0X8004D52"}, {FALSE}},
        {"pressed while hidden: shown again", [&] { Fire(m_spFrame, 65641); }, 3,
         {"Replace DocView CFWhiteBoardViewCtrl"}, {L"0X8004D3F"}, {TRUE}},
        {"the share stops", [&] { m_pLayer->LeaveWhiteBoard(FALSE, TRUE); }, 4,
         {"Replace CFWhiteBoardViewCtrl DocView", "Del DocView"}, {L"0X8004D44", L"0X8004D54"}, {FALSE}},
        {"the view prepared again", [&] { m_pLayer->LeaveWhiteBoard(TRUE, FALSE); }, 4, {"Add DocView"}, {}, {}},
        {"closed", [&] { m_pLayer->CloseWhiteBoard(); }, 0, {}, {}, {}},
        {"the close button of the frame, with nothing open", [&] { Fire(m_spFrame, 65643); }, 0, {}, {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The host's record has no helper that empties it, so it is cleared by hand before the
        // action. The layout calls and the reports are emptied as they are compared.
        m_host.shown.clear();
        step.act();
        EXPECT_EQ(m_pLayer->WhiteBoardState(), step.state);
        EXPECT_EQ(TakeLayoutCalls(), step.layout);
        EXPECT_EQ(TakeReports(), step.reports);
        EXPECT_EQ(m_host.shown, step.shown);
    }
    // The last two rows end in state 0, and the flag has to agree with it.
    EXPECT_FALSE(m_pLayer->IsWhiteBoardShown());
}

TEST_F(WBoardAnnotationBehaviorTest, TheWhiteBoardViewsEventsReachTheSessionAndClose) {
    // Opened directly instead of by the button, so only 0X8004D44 is reported. 0X8004D3F belongs
    // to the press.
    m_pLayer->OpenWhiteBoard();
    ASSERT_EQ(m_pLayer->WhiteBoardState(), 3);
    EXPECT_EQ(TakeReports(), std::vector<std::wstring>{L"0X8004D44"}) << "the whiteboard starts with its pen";
    // Borrowed from the layout's list, so it is good only while the whiteboard is listed. The
    // closing event below is its last use.
    IUnknown* pView = LayoutView(0);
    ASSERT_NE(pView, nullptr);
    EXPECT_TRUE(m_pLayer->IsWhiteBoardShown());

    CJMComPtr<IJMData> spSaved = Util::Data::NewData();
    spSaved->SetString("bsFileName", L"OSRoot:/tmp/board.png");
    // The view's event reaches the session as logic event 55, with the file name passed along in
    // the bag.
    Fire(pView, 65638, spSaved);
    ASSERT_EQ(m_sinkOwner.raised.size(), 1u);
    EXPECT_EQ(m_sinkOwner.raised[0].first, 55);
    EXPECT_EQ(m_sinkOwner.raised[0].second, "{bsFileName=\"OSRoot:/tmp/board.png\"}");

    // Full screen entered and left while the whiteboard leads the layout.
    CJMComPtr<IJMData> spEnter = Util::Data::NewData();
    spEnter->SetInt("nEnterType", 0);
    // While the whiteboard leads, event 59 gives 0X8004D4F. Event 60 depends on nEnterType: 0
    // gives 0X8004D50 and 1 gives 0X8004D51.
    EXPECT_EQ(m_pLayer->OnEvent(59, spEnter), S_OK);
    EXPECT_EQ(m_pLayer->OnEvent(60, spEnter), S_OK);
    spEnter->SetInt("nEnterType", 1);
    EXPECT_EQ(m_pLayer->OnEvent(60, spEnter), S_OK);
    EXPECT_EQ(TakeReports(), (std::vector<std::wstring>{L"0X8004D4F", L"0X8004D50", L"0X8004D51"}));

    // Opening already recorded a shown notice and a replacement. Both are dropped so that only the
    // effects of closing are compared.
    m_host.shown.clear();
    TakeLayoutCalls();
    // Unlike 65637 with FALSE, which leaves state 4, this event ends in state 0. The document view
    // takes its place back in the layout.
    Fire(pView, 65639);
    EXPECT_EQ(m_pLayer->WhiteBoardState(), 0);
    EXPECT_EQ(TakeLayoutCalls(), Calls{"Replace CFWhiteBoardViewCtrl DocView"});
    EXPECT_EQ(m_host.shown, std::vector<BOOL>{FALSE});
    // The event is still accepted with S_OK; only the report is left out.
    EXPECT_EQ(m_pLayer->OnEvent(59, spEnter), S_OK);
    EXPECT_TRUE(TakeReports().empty()) << "no whiteboard leads the layout";
}

TEST_F(WBoardAnnotationBehaviorTest, ScrollValuesReachTheToolbarOnlyWhenTheyChange) {
    m_pLayer->SetFrameWidth(640);
    m_pLayer->SetFrameHeight(480);
    m_pLayer->SetPageCount(1);
    // The frame and page values are already set, so the missing first frame is the only reason
    // nothing is sent.
    Fire(m_spFrame, 65741);
    EXPECT_TRUE(host::AnnotationObjectCalls().empty()) << "before the first frame nothing is asked";

    m_pLayer->OnFirstFrame();
    // The calls caused by the first frame itself are cleared, so the comparison below sees just
    // the scroll event.
    host::ClearAnnotationObjectCalls();
    m_spDoc->nScrollLeft = 10;
    m_spDoc->nScrollTop = 200;
    Fire(m_spFrame, 65741);
    // The order is part of the expectation: the scroll values go out first, then the pages. A page
    // count of 1 gives the range 1 to 1, and the current page is still 0.
    EXPECT_EQ(host::AnnotationObjectCalls(),
              (Calls{"Notify 4 {SlideWidth=640, SlideHeight=480, ScrollTop=200, ScrollLeft=10}",
                     "Notify 12 {nWBoardMinPage=1, nWBoardMaxPage=1, nWBoardCurPage=0}"}));
    EXPECT_TRUE(HasLog(L"Calyx|CWBoardAnnotationBehavior", L"ScrollTop[200], ScrollLeft[10]"));

    host::ClearAnnotationObjectCalls();
    Fire(m_spFrame, 65741);
    EXPECT_TRUE(host::AnnotationObjectCalls().empty()) << "unchanged values send no 4";
    // Only the left value moves, from 10 to 11, while the top stays at 200. A check of the top
    // value alone would miss this.
    m_spDoc->nScrollLeft = 11;
    Fire(m_spFrame, 65741);
    ASSERT_FALSE(host::AnnotationObjectCalls().empty()) << "a new scroll left alone is a change";
    // The closing brace is part of the search text, so a value that merely begins with 11, such as
    // 110, would not match.
    EXPECT_NE(host::AnnotationObjectCalls().front().find("ScrollLeft=11}"), std::string::npos);
}

TEST_F(WBoardAnnotationBehaviorTest, ALateValueAnswerAfterTheLayerIsGoneIsDropped) {
    m_pLayer->OnFirstFrame();
    // From here the view keeps the callback unanswered, so the layer can go away with a request
    // still open.
    m_spDoc->bHold = true;
    Fire(m_spFrame, 65741);
    // The callback is called through this pointer further down, so the test stops here if no
    // request was made.
    ASSERT_TRUE(m_spDoc->spHeld);
    m_pLayer->Release();
    // The reference is gone, so the pointer is set to null; otherwise the fixture's destructor
    // would release the layer a second time.
    m_pLayer = nullptr;
    host::ClearAnnotationObjectCalls();
    // The callback object still lives through spHeld, but it must not reach for the layer. It
    // answers E_UNEXPECTED and the value 99 goes nowhere.
    EXPECT_EQ(m_spDoc->spHeld->OnGetDocumentValue(8, 99, TRUE), E_UNEXPECTED);
    EXPECT_TRUE(host::AnnotationObjectCalls().empty());
}

TEST_F(WBoardAnnotationBehaviorTest, FrameAndLogicEvents) {
    CJMComPtr<IJMData> spLaser = Util::Data::NewData();
    // Pushing this tool switches the laser on without a position. It stays unplaced until a frame
    // is composed.
    spLaser->SetInt("nToolType", 2);
    spLaser->SetBool("bPushed", TRUE);
    Fire(m_spFrame, 65642, spLaser);
    EXPECT_EQ(m_pLayer->Composer().LaserPosition().x, CWBoardVide::kLaserUnplaced);
    EXPECT_EQ(m_spDoc->inputFlags, std::vector<BOOL>{FALSE}) << "the laser pointer takes the pointer from the browser";
    // 65742 hides the laser and 65743 brings it back. It returns as unplaced and not at its old
    // point, so it has to be placed anew from the cursor.
    Fire(m_spFrame, 65742);
    EXPECT_EQ(m_pLayer->Composer().LaserPosition().y, CWBoardVide::kLaserHidden);
    Fire(m_spFrame, 65743);
    EXPECT_EQ(m_pLayer->Composer().LaserPosition().y, CWBoardVide::kLaserUnplaced);
    CJMComPtr<IJMData> spPen = Util::Data::NewData();
    // Choosing another tool switches the laser off without a separate event that releases tool 2.
    spPen->SetInt("nToolType", 3);
    spPen->SetBool("bPushed", TRUE);
    Fire(m_spFrame, 65642, spPen);
    EXPECT_EQ(m_pLayer->Composer().LaserPosition().x, CWBoardVide::kLaserOff);
    EXPECT_EQ(m_spDoc->inputFlags.size(), 1u) << "other tools leave the browser's input alone";
    Fire(m_spFrame, 65642);
    EXPECT_EQ(m_pLayer->Composer().LaserPosition().x, CWBoardVide::kLaserOff) << "no bag: nothing";

    // Event 65 is a question whose answer is written into the caller's bag, so without a bag there
    // is nothing to fill and it fails.
    EXPECT_EQ(m_pLayer->OnEvent(65, nullptr), E_FAIL);
    m_pLayer->SetCurPage(4);
    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    EXPECT_EQ(m_pLayer->OnEvent(65, spQuery), S_OK);
    INT nPage = 0;
    spQuery->GetInt("nPPTCurIndex", &nPage);
    EXPECT_EQ(nPage, 4);

    host::ClearAnnotationObjectCalls();
    m_pLayer->SetMode(4);
    m_pLayer->SetPaintSize(640, 480, 600, 450);
    // Copied once, so both checks below look at the same record. The sizes must be the last call,
    // while the mode may stand anywhere before it.
    const Calls calls = host::AnnotationObjectCalls();
    EXPECT_EQ(calls.back(),
              "Notify 15 {nWBoardFrameX=0, nWBoardFrameY=0, nWBoardFrameCX=640, nWBoardFrameCY=480, "
              "nWBoardPaintCX=600, nWBoardPaintCY=450}");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Notify 1 {nMode=4}"), calls.end());
    std::vector<CJMComPtr<IZKElement>> frames;
    m_pLayer->GetAnnotationFrames(&frames);
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace

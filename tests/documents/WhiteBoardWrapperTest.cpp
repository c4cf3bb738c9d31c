// The whiteboard wrapper in a real whiteboard view over a recording canvas: the tool buttons
// with their notifications, checked buttons, pickers and reports; the pickers and the weight
// map; the tool reset on mode 4; the context menu; the drawing area's sizes and background;
// saving the picture by the chosen extension.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "IWhiteBoardCanvas.h"
#include "IWhiteBoardWrapper.h"
#include "ReportRecorder.h"
#include "WhiteBoardCtrls.h"
#include "documents/whiteboard/WhiteBoardWrapper.h"
#include "hearth/JMBSTR.h"
#include "pictor/Pictor.h"
#include "tessel/sim.h"
#include "vovido/FileDialogSim.h"
#include "window/WindowFixture.h"
#include "zk/PickersSim.h"
#include "zk/ZKElementLook.h"
#include "zk/ZKTexture.h"

namespace {

// As a decimal this is 4293731371, the dwColor the mode 4 reset test expects for the pen and for
// the text.
constexpr DWORD kRed = 0xFFED242B;

// Each wchar_t is cut down to one char, so this holds for plain ASCII text. The control names,
// field names and report texts compared through it here are ASCII.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// "17 bEnableDrawPen=1": the id and the bag's values in key order.
std::string Describe(LONG nId, IJMData* pData) {
    // The id stands alone when there is no bag or its count can't be read, so a bare "23" in an
    // expectation means a notification without data.
    std::string text = std::to_string(nId);
    DWORD dwCount = 0;
    if (pData == nullptr || FAILED(pData->GetFieldCount(&dwCount))) return text;
    // The map sorts by key, which makes the text independent of the order in which the fields were
    // set. The expectations must follow that ASCII order: nWBoardFrameCX, nWBoardFrameCY,
    // nWBoardFrameX, nWBoardFrameY, since 'C' sorts before 'X'.
    std::map<std::string, std::string> fields;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMBSTR bsName;
        pData->GetFieldName(i, &bsName);
        const std::string key = Narrow(bsName.m_str != nullptr ? bsName.m_str : L"");
        BOOL b = 0;
        INT n = 0;
        DWORD dw = 0;
        CJMComPtr<IUnknown> sp;
        // The field's type isn't known here, so the getters are tried one after another and the
        // first success decides the text. A pointer has no stable value to compare and becomes
        // "ptr"; a type none of the four can read becomes "?", so the field still shows up in the
        // text.
        if (SUCCEEDED(pData->GetBool(key.c_str(), &b)))
            fields[key] = std::to_string(b);
        else if (SUCCEEDED(pData->GetInt(key.c_str(), &n)))
            fields[key] = std::to_string(n);
        else if (SUCCEEDED(pData->GetDWord(key.c_str(), &dw)))
            fields[key] = std::to_string(dw);
        else if (SUCCEEDED(pData->GetPtr(key.c_str(), &sp)))
            fields[key] = "ptr";
        else
            fields[key] = "?";
    }
    for (const auto& [key, value] : fields) text += " " + key + "=" + value;
    return text;
}

// A canvas that records what it is told, keeps its tool as the tool notifications choose it,
// answers the mode and the operations as set, and hands out a fixed picture.
class CRecordingCanvas : public com::CComObjectRootEx, public IWhiteBoardCanvas {
public:
    // The tests reach the fields below through a pointer to the concrete class, while the wrapper
    // gets the same object as IWhiteBoardCanvas from the factory in the fixture.
    FOLIO_COM_MAP(CRecordingCanvas, IWhiteBoardCanvas)

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pParent, DWORD dwReserved, IAppWBoardInfoSink*, IUnknown*) override {
        // Kept so that a test can compare the parent with the view it handed to the wrapper.
        spParent = pParent;
        dwInitReserved = dwReserved;
        return S_OK;
    }
    // The canvas's answers go back through the caller's own bag: mode, validity of an operation
    // and texture are written into pData before the call returns S_OK.
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override {
        // Recorded before anything is answered, so the text shows the bag as it arrived. That is
        // why the mode question reads "2 nMode=0" even while nMode is 4, and why the save shows
        // "25 pBkgDraw=ptr" without a texture field.
        notified.push_back(Describe(nId, pData));
        // For each tool notification, the field that carries on or off and the tool it stands for.
        // A new tool needs a row here, or the canvas records its notification without changing
        // nTool and GetCurrentTool goes on answering the old tool.
        static const std::map<LONG, std::pair<const char*, INT>> tools = {
            {WBoardNotify_DrawPen, {kWBoardKey_EnableDrawPen, WBoardTool_Pen}},
            {WBoardNotify_ArrowPen, {kWBoardKey_EnableArrowPen, WBoardTool_Arrow}},
            {WBoardNotify_Text, {kWBoardKey_EnableText, WBoardTool_Text}},
            {WBoardNotify_RectPen, {kWBoardKey_EnableRectPen, WBoardTool_Rect}},
            {WBoardNotify_RoundPen, {kWBoardKey_EnableRoundPen, WBoardTool_Ellipse}},
            {WBoardNotify_Eraser, {kWBoardKey_EnableEraser, WBoardTool_Eraser}},
        };
        if (auto it = tools.find(nId); it != tools.end()) {
            BOOL bOn = FALSE;
            pData->GetBool(it->second.first, &bOn);
            // Switching one tool on replaces the previous one without a separate "off" for it, and
            // an "off" leaves no tool at all, whichever was chosen before.
            nTool = bOn ? it->second.second : WBoardTool_None;
        } else if (nId == WBoardNotify_GetMode) {
            // Overwrites the value in the bag; the tests choose the mode by setting nMode before
            // they send a message.
            pData->SetInt(kWBoardKey_Mode, nMode);
        } else if (nId == WBoardNotify_CanOperate) {
            INT nType = 0;
            pData->GetInt(kWBoardKey_OperationType, &nType);
            // Undo is answered by bCanUndo and any other operation type by bCanClear, so the two
            // menu items can be enabled independently of each other.
            pData->SetBool(kWBoardKey_OperationValid, nType == kWBoardOperation_Undo ? bCanUndo : bCanClear);
        } else if (nId == WBoardNotify_GetTexture && hPicture != nullptr) {
            CJMComPtr<IUnknown> spDraw;
            pData->GetPtr(kWBoardKey_BkgDraw, &spDraw);
            // Remembers which background colour the wrapper asked the picture over; the saving
            // test expects opaque white.
            if (CJMComPtr<IZKBkgDraw> spBkg = com::QueryTo<IZKBkgDraw>(spDraw.p())) spBkg->GetColor(&dwBkgColor);
            // One more reference for each answer, because the same hPicture is handed out again on
            // every save in a test and is deleted once more in the destructor.
            Tessel::AddRefTexture(hPicture);
            CJMComPtr<IZKTexture> spTexture;
            Util::ZK::CreateTextureObject(hPicture, &spTexture);
            pData->SetPtr(kWBoardKey_Texture, spTexture);
        }
        return S_OK;
    }
    // Keeps just the message number. Since messages are appended as they come, messages.back()
    // tells whether the wrapper passed the last one on to the canvas.
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) override {
        messages.push_back(pMsg->dwMsg);
        return S_OK;
    }
    // The checked button and the visible pickers are tested against this answer, so a test can
    // move them by setting nTool and running Init again.
    HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) override {
        *pnTool = nTool;
        return S_OK;
    }
    // The canvas owns the picture a test puts into hPicture; the test itself must not delete it.
    ~CRecordingCanvas() {
        if (hPicture != nullptr) Tessel::DeleteTexture(hPicture);
    }

    CJMComPtr<IZKElement> spParent;
    // Starts at a value the wrapper isn't expected to pass, so the later comparison with 0 also
    // shows that Init was really called.
    DWORD dwInitReserved = 99;
    INT nTool = WBoardTool_None;
    // Mode 4 is the one in which the wrapper shows its toolbar and opens its context menu, so
    // tests start out in it unless they set another.
    INT nMode = 4;
    BOOL bCanUndo = FALSE, bCanClear = FALSE;
    HGTEXTURE hPicture = nullptr;
    // Starts at 0, which differs from the white expected later, so a background that was not
    // delivered can't pass for the right one.
    DWORD dwBkgColor = 0;  // of the background the picture was asked over
    std::vector<std::string> notified;
    std::vector<DWORD> messages;
};

// Holds one wrapper over a real view, with the canvas and the report extension replaced by
// recorders. Both must be registered before Init runs, because the wrapper gets its canvas through
// Core's factory. A test calls Init first, acts through the view's elements, then reads the
// records with TakeNotified and TakeReports, which also empty them for the next step.
class WhiteBoardWrapperTest : public folio::test::WindowFixture {
protected:
    WhiteBoardWrapperTest() {
        com::MakeObject(m_spCanvas);
        // The factory hands out the one canvas of the fixture each time. A second Init therefore
        // meets the same object with its tool and mode kept, which the tests use to show that the
        // buttons follow the canvas.
        Core().RegisterObjectFactory(com::IidOf<IWhiteBoardCanvas>(), [this](REFIID riid, void** out) {
            return m_spCanvas->QueryInterface(riid, out);
        });
        com::MakeObject(m_spReports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr,
                                 static_cast<IReportExt*>(m_spReports.p()));
        // The dialog simulator is reached through free functions and outlives a single test, so
        // its queue and its list of shown dialogs are cleared here and again in the destructor.
        vovido::sim::ClearFileDialogs();
        m_spViewCtrl = Make<ICFWhiteBoardViewCtrl>();
        EXPECT_EQ(m_spViewCtrl->Create(nullptr, nullptr), S_OK);
        m_spView = com::QueryTo<IZKElement>(m_spViewCtrl.p());
        // Made but not yet initialised, which lets a test swap the canvas factory before it calls
        // Init.
        m_spWrapper = Make<IWhiteBoardWrapper>();
    }
    ~WhiteBoardWrapperTest() override {
        // Members are released only after this body has run. The wrapper is dropped by hand so
        // that it goes while Core is still up, not after Shutdown.
        m_spWrapper = nullptr;
        vovido::sim::ClearFileDialogs();
        Core().Shutdown();
    }
    // A failed ASSERT here leaves this helper, not the test that called it. What the set-up itself
    // sends to the canvas and to the reports is thrown away, so each test starts from empty
    // records.
    void Init(BOOL bSingle = FALSE) {
        ASSERT_EQ(m_spWrapper->Init(m_spView, nullptr, nullptr, bSingle), S_OK);
        m_spCanvas->notified.clear();
        m_spReports->reports.clear();
    }
    CJMComPtr<IZKElement> El(const std::wstring& name) { return Find(m_spView, name); }
    bool Hidden(const std::wstring& name) { return State(m_spView, name).hidden; }
    // The buttons of "ElementOptions" that are down.
    std::vector<std::string> Checked() {
        // Names come back in the order of the list below, whatever order they were pressed in. The
        // save button is included so that a stuck save button would show up as well.
        std::vector<std::string> out;
        for (LPCWSTR name : {L"ToolBarBtnText", L"ToolBarBtnDrawpen", L"ToolBarBtnArrow", L"ToolBarBtnRect",
                             L"ToolBarBtnRound", L"ToolBarBtnEraser", L"ToolBarBtnSave"}) {
            INT nFace = 0;
            // The down face is read as the check itself, so the tests see what the user would see,
            // not a flag inside the wrapper.
            El(name)->GetFace(&nFace);
            if (nFace == ZKFace_Down) out.push_back(Narrow(name));
        }
        return out;
    }
    std::vector<std::string> TakeNotified() {
        std::vector<std::string> out = std::move(m_spCanvas->notified);
        // A moved-from vector is valid but its content is unspecified; the clear makes sure the
        // next Take starts from nothing.
        m_spCanvas->notified.clear();
        return out;
    }
    // Like TakeNotified, reading empties the record. Comparing the whole vector afterwards
    // therefore also proves that no further report was sent since the last call.
    std::vector<std::string> TakeReports() {
        std::vector<std::string> out;
        for (const std::wstring& report : m_spReports->reports) out.push_back(Narrow(report));
        m_spReports->reports.clear();
        return out;
    }

public:
    // Public because the tests are classes derived from this fixture: they may not form a pointer
    // to a protected member through the base class's name, and the listener helper needs that
    // pointer.
    HRESULT OnSaved(IJMData* pData) {
        CJMBSTR bsName;
        if (pData != nullptr) pData->GetString("bsFileName", &bsName);
        // An event without a name is kept as an empty string, so the number of entries still
        // equals the number of events.
        m_saved.push_back(bsName.m_str != nullptr ? bsName.m_str : L"");
        return S_OK;
    }

protected:
    std::vector<std::wstring> m_saved;
    // Held by concrete type, so tests can set fields such as nTool and bCanUndo and read the
    // records directly.
    CJMComPtr<com::CComObjectNoLock<CRecordingCanvas>> m_spCanvas;
    CJMComPtr<com::CComObjectNoLock<folio::test::CReportRecorder>> m_spReports;
    CJMComPtr<ICFWhiteBoardViewCtrl> m_spViewCtrl;
    CJMComPtr<IZKElement> m_spView;
    CJMComPtr<IWhiteBoardWrapper> m_spWrapper;
};

TEST_F(WhiteBoardWrapperTest, InitBuildsTheCanvasTheTextSizesAndTheMenuAndSyncsTheTools) {
    ASSERT_TRUE(m_spWrapper);
    Init();
    // Compared as objects, not as raw pointers, since the two may be different interfaces of one
    // element.
    EXPECT_TRUE(CJMComPtr<IZKElement>(m_spView).IsEqualObject(m_spCanvas->spParent));
    EXPECT_EQ(m_spCanvas->dwInitReserved, 0u);
    const zk::sim::ComboListState sizes = zk::sim::ComboListStateOf(El(L"ToolBarTextFontSize"));
    // One entry for each size from 8 to 22, which makes 22 - 8 + 1 = 15. The entry at index i is
    // the size 8 + i; later tests rely on this when they pick index 10 and expect a height of 18.
    ASSERT_EQ(sizes.items.size(), 15u);
    EXPECT_EQ(sizes.items.front(), L"8");
    EXPECT_EQ(sizes.items.back(), L"22");
    // Looked up through the selection index, so it fails as well when the default is right but
    // points at another entry: 12 sits at index 4.
    EXPECT_EQ(sizes.items[sizes.nCurSel], L"12");
    EXPECT_EQ(sizes.fontFace, L"Microsoft YaHei");
    EXPECT_FLOAT_EQ(sizes.fFontSize, 9.0f);
    EXPECT_EQ(sizes.nFontWeight, 300);
    // The canvas has no tool: no button down, both pickers hidden.
    EXPECT_TRUE(Checked().empty());
    EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrl"));
    EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrlForText"));
    EXPECT_FALSE(Hidden(L"ExitShareBtn"));
    zk::sim::Click(El(L"ExitShareBtn"));
    // Leaving the share sends a single notification without a bag.
    EXPECT_EQ(TakeNotified(), std::vector<std::string>{"23"});

    // Set-up may run twice on the same view. If it appended to the list instead of refilling it,
    // 30 sizes would be found below.
    Init();
    EXPECT_EQ(zk::sim::ComboListStateOf(El(L"ToolBarTextFontSize")).items.size(), 15u) << "a second set-up refills it";

    std::vector<CJMComPtr<IZKElement>> frames;
    m_spWrapper->GetFrames(&frames);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].IsEqualObject(El(L"WhiteBoardFrame")));
}

TEST_F(WhiteBoardWrapperTest, EachToolButtonPushedAndReleased) {
    Init();
    // One row describes a full cycle of a button: the first click must switch the tool on, show
    // its pickers and report it, and the second must take all of that back with a single
    // notification.
    struct Case {
        const char* button;
        std::vector<std::string> pushed;  // what the canvas hears on the push
        bool penPickers, textPickers;
        std::string pushReport, releaseReport, releaseNotice;
    };
    // The tool goes out first and its current picker values follow, so the canvas knows which tool
    // they belong to. Before any choice these are opaque black (4278190080 is 0xFF000000), weight
    // 3 and text size 12. The eraser has neither colour nor weight and sends its switch alone.
    // Each release report is the push report plus one, as 4D42 and 4D43.
    const Case cases[] = {
        {"ToolBarBtnText", {"19 bEnableText=1", "10 dwColor=4278190080", "11 dwHeight=12"}, false, true,
         "0X8004D42", "0X8004D43", "19 bEnableText=0"},
        {"ToolBarBtnDrawpen", {"17 bEnableDrawPen=1", "8 dwColor=4278190080", "9 dwWeight=3"}, true, false,
         "0X8004D44", "0X8004D45", "17 bEnableDrawPen=0"},
        {"ToolBarBtnArrow", {"18 bEnableArrowPen=1", "8 dwColor=4278190080", "9 dwWeight=3"}, true, false,
         "0X8004D46", "0X8004D47", "18 bEnableArrowPen=0"},
        {"ToolBarBtnRect", {"20 bEnableRectPen=1", "8 dwColor=4278190080", "9 dwWeight=3"}, true, false,
         "0X8004D48", "0X8004D49", "20 bEnableRectPen=0"},
        {"ToolBarBtnRound", {"21 bEnableRoundPen=1", "8 dwColor=4278190080", "9 dwWeight=3"}, true, false,
         "0X8004D4A", "0X8004D4B", "21 bEnableRoundPen=0"},
        {"ToolBarBtnEraser", {"22 bEnableEraser=1"}, false, false, "0X8004D4C", "0X8004D4D", "22 bEnableEraser=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The names are plain ASCII, so widening them char by char is enough.
        const std::wstring name(c.button, c.button + std::strlen(c.button));
        zk::sim::Click(El(name));
        // The whole list is compared, so an extra or reordered notification fails too.
        EXPECT_EQ(TakeNotified(), c.pushed);
        EXPECT_EQ(Checked(), std::vector<std::string>{c.button});
        // The two picker groups exclude each other: pens show the first, text shows the second,
        // and the eraser shows neither.
        EXPECT_EQ(Hidden(L"ToolBarColorWeightPickerCtrl"), !c.penPickers);
        EXPECT_EQ(Hidden(L"ToolBarColorWeightPickerCtrlForText"), !c.textPickers);
        EXPECT_EQ(TakeReports(), std::vector<std::string>{c.pushReport});
        if (c.penPickers) {
            EXPECT_GT(zk::sim::PickerStateOf(El(L"ToolBarColorPicker")).nRefreshes, 0) << "drawn again as it shows";
        }

        // The second click on the same button means release because the canvas now answers with
        // this tool; its Notify then falls back to no tool.
        zk::sim::Click(El(name));
        EXPECT_EQ(TakeNotified(), std::vector<std::string>{c.releaseNotice});
        EXPECT_TRUE(Checked().empty());
        EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrl"));
        EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrlForText"));
        EXPECT_EQ(TakeReports(), std::vector<std::string>{c.releaseReport});
    }
    // The check follows the canvas's tool, whichever chose it: the laser has no button in this
    // view, so none stays down.
    zk::sim::Click(El(L"ToolBarBtnRect"));
    // Set directly, with no notification, so the wrapper has to ask the canvas in the next Init to
    // move the check from the rectangle to the eraser.
    m_spCanvas->nTool = WBoardTool_Eraser;
    Init();
    EXPECT_EQ(Checked(), std::vector<std::string>{"ToolBarBtnEraser"});
    m_spCanvas->nTool = WBoardTool_Laser;
    Init();
    EXPECT_TRUE(Checked().empty());
    EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrl"));
}

TEST_F(WhiteBoardWrapperTest, PickersSendTheirValuesAndTheWeightMap) {
    Init();
    // Pairs of picker index and sent weight. Indexes 1 to 3 have the weights 3, 8 and 16, while 0
    // and 4 lie outside that range and fall back to 3.
    const std::pair<INT, DWORD> weights[] = {{0, 3}, {1, 3}, {2, 8}, {3, 16}, {4, 3}};
    for (const auto& [nIndex, dwWeight] : weights) {
        SCOPED_TRACE(nIndex);
        ASSERT_TRUE(zk::sim::PickWeight(El(L"ToolBarWeightPicker"), nIndex));
        EXPECT_EQ(TakeNotified(), std::vector<std::string>{"9 dwWeight=" + std::to_string(dwWeight)});
    }
    // The values go out at once although no tool is down. 0xFF00FF00 is 4278255360 and 0xFF0000FF
    // is 4278190335 in the recorded decimals, and list index 10 is size 8 + 10 = 18.
    ASSERT_TRUE(zk::sim::PickColor(El(L"ToolBarColorPicker"), 0xFF00FF00));
    ASSERT_TRUE(zk::sim::PickColor(El(L"ToolBarTextColorPicker"), 0xFF0000FF));
    ASSERT_TRUE(zk::sim::SelectListItem(El(L"ToolBarTextFontSize"), 10));
    EXPECT_EQ(TakeNotified(), (std::vector<std::string>{"8 dwColor=4278255360", "10 dwColor=4278190335",
                                                        "11 dwHeight=18"}));
    // No selection sends no size.
    CJMComPtr<IZKComboList> spList = com::QueryTo<IZKComboList>(El(L"ToolBarTextFontSize").p());
    // With -1 nothing is selected. The event is then fired by hand so that the handler surely runs
    // with that state, and it must not turn the missing entry into a height.
    spList->SetCurSel(-1);
    CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(El(L"ToolBarTextFontSize").p());
    spEvents->FireEvent(ZKEvent_SelChanged, nullptr);
    EXPECT_TRUE(TakeNotified().empty());
}

TEST_F(WhiteBoardWrapperTest, DrawingModeResetsTheToolsAndShowsTheToolbarOtherModesOnlyHideIt) {
    Init();
    // Every value is moved away from what the reset will set, and the eraser is down, so each part
    // of the reset is visible: weight 16, green, size 18.
    zk::sim::PickWeight(El(L"ToolBarWeightPicker"), 3);
    zk::sim::PickColor(El(L"ToolBarColorPicker"), 0xFF00FF00);
    zk::sim::SelectListItem(El(L"ToolBarTextFontSize"), 10);
    zk::sim::Click(El(L"ToolBarBtnEraser"));
    TakeNotified();
    TakeReports();

    CJMComPtr<IJMData> spMode = Util::Data::NewData();
    spMode->SetInt("nMode", 2);
    // Mode 2 hides the toolbar and is passed on. The single notification below shows that no tool
    // or picker value is touched on the way.
    m_spWrapper->Notify(1, spMode);
    EXPECT_TRUE(Hidden(L"ToolbarPanel"));
    EXPECT_EQ(TakeNotified(), std::vector<std::string>{"1 nMode=2"});
    EXPECT_EQ(Checked(), std::vector<std::string>{"ToolBarBtnEraser"}) << "the tools stay";

    spMode->SetInt("nMode", 4);
    m_spWrapper->Notify(1, spMode);
    EXPECT_FALSE(Hidden(L"ToolbarPanel"));
    // The order shows the steps. The pen is switched on first and still sends the old green and
    // weight 16; then the pickers are reset and send weight 3, red for pen and text, and height 8.
    // The mode itself is passed on last, so the canvas already has its tool and values when it
    // changes. No "off" is sent for the eraser, since the pen replaces it.
    EXPECT_EQ(TakeNotified(), (std::vector<std::string>{"17 bEnableDrawPen=1", "8 dwColor=4278255360",
                                                        "9 dwWeight=16", "9 dwWeight=3", "8 dwColor=4293731371",
                                                        "10 dwColor=4293731371", "11 dwHeight=8", "1 nMode=4"}));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"0X8004D44"});
    EXPECT_EQ(Checked(), std::vector<std::string>{"ToolBarBtnDrawpen"});
    EXPECT_EQ(zk::sim::PickerStateOf(El(L"ToolBarColorPicker")).dwColor, kRed);
    EXPECT_EQ(zk::sim::PickerStateOf(El(L"ToolBarTextColorPicker")).dwColor, kRed);
    // Index 1 is the weight 3 sent above.
    EXPECT_EQ(zk::sim::PickerStateOf(El(L"ToolBarWeightPicker")).nIndex, 1);
    // The reset picks the first entry, size 8, and not the 12 that the set-up selects.
    EXPECT_EQ(zk::sim::ComboListStateOf(El(L"ToolBarTextFontSize")).nCurSel, 0);

    // Any other notification goes on unchanged.
    CJMComPtr<IJMData> spPages = Util::Data::NewData();
    spPages->SetInt("nWBoardCurPage", 1);
    // Ids other than 1 must neither change the bag nor need one: the null bag arrives as a bare
    // "13".
    m_spWrapper->Notify(12, spPages);
    m_spWrapper->Notify(13, nullptr);
    EXPECT_EQ(TakeNotified(), (std::vector<std::string>{"12 nWBoardCurPage=1", "13"}));
}

TEST_F(WhiteBoardWrapperTest, ContextMenuOnlyInDrawingModeWithItsItemsByTheCanvas) {
    Init();
    CJMComPtr<IZKElement> spFrame = El(L"WhiteBoardFrame");
    // In this mode the wrapper asks for the mode and stops there; it asks about no operation and
    // opens no menu.
    m_spCanvas->nMode = 2;
    zk::sim::SendPointMessage(spFrame, 110, POINT{30, 40});
    EXPECT_EQ(TakeNotified(), std::vector<std::string>{"2 nMode=0"});
    EXPECT_EQ(m_spCanvas->messages.back(), 110u) << "the canvas hears it too";

    m_spCanvas->nMode = 4;
    m_spCanvas->bCanUndo = TRUE;
    // In mode 4 the question for the mode is followed by one for each menu item. The answers
    // decide whether an item is enabled, here undo yes and clear no.
    zk::sim::SendPointMessage(spFrame, 110, POINT{30, 40});
    EXPECT_EQ(TakeNotified(), (std::vector<std::string>{"2 nMode=0", "3 nOperationType=8", "3 nOperationType=7"}));
    // The menu is reached through the concrete class, which the cast makes possible.
    const std::vector<CJMComPtr<IZKElement>> menus = {
        CJMComPtr<IZKElement>(static_cast<CWhiteBoardWrapper*>(m_spWrapper.p())->Menu())};
    ASSERT_TRUE(menus[0]);
    const zk::sim::MenuState menu = zk::sim::MenuStateOf(menus[0]);
    EXPECT_TRUE(menu.bShown);
    // The menu opens at the point carried by the message.
    EXPECT_EQ(menu.pt.x, 30);
    EXPECT_EQ(menu.pt.y, 40);
    EXPECT_EQ(menu.nOption, 0);
    EXPECT_EQ(menu.items, (std::vector<std::pair<std::wstring, bool>>{{L"RevocationItem", true}, {L"ClearItem", false}}));
    EXPECT_TRUE(zk::sim::ChooseMenuItem(menus[0], L"RevocationItem"));
    EXPECT_FALSE(zk::sim::ChooseMenuItem(menus[0], L"ClearItem")) << "disabled, and the menu closed";
    m_spCanvas->bCanClear = TRUE;
    // The items are asked for again each time the menu opens, so the changed bCanClear takes
    // effect now and the clear item can be chosen.
    zk::sim::SendPointMessage(spFrame, 110, POINT{5, 5});
    EXPECT_TRUE(zk::sim::ChooseMenuItem(menus[0], L"ClearItem"));
    // Holds everything since the last Take: the "6" of the first choice, then the three questions
    // for opening the menu again, then the "7" of the second. Just the two ends are checked.
    const std::vector<std::string> heard = TakeNotified();
    EXPECT_EQ(heard.front(), "6");
    EXPECT_EQ(heard.back(), "7");
}

TEST_F(WhiteBoardWrapperTest, DrawingAreaSizesAndItsWhiteBackground) {
    Init();
    CJMComPtr<IZKElement> spFrame = El(L"WhiteBoardFrame");
    struct Case {
        LONG cx, cy;
        RECT margins;
        std::string frameSize, paintSize;
    };
    // In the first row the margins take 4 + 4 from the width and 1 from the height, leaving 992 x
    // 600, yet the frame size sent is the full 1000 x 601. The paint size is the largest 4:3
    // picture that fits: with 600 rows it is 800 x 600, and where 640 columns are the limit it is
    // 640 x 480.
    const Case cases[] = {
        {1000, 601, {4, 1, 4, 0}, "nWBoardFrameCX=1000 nWBoardFrameCY=601", "nWBoardPaintCX=800 nWBoardPaintCY=600"},
        {992, 600, {0, 0, 0, 0}, "nWBoardFrameCX=992 nWBoardFrameCY=600", "nWBoardPaintCX=800 nWBoardPaintCY=600"},
        {640, 600, {0, 0, 0, 0}, "nWBoardFrameCX=640 nWBoardFrameCY=600", "nWBoardPaintCX=640 nWBoardPaintCY=480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        const RECT rc{0, 0, c.cx, c.cy}, none{0, 0, 0, 0};
        // The margins of the previous case would otherwise still be on the element and change the
        // area being measured.
        spFrame->SetMargins(&none);
        spFrame->SetRect(&rc);
        spFrame->SetSize(c.cx, c.cy);
        // Drops what the resizing itself may have sent, so that the records below belong to the
        // message sent next.
        TakeNotified();
        Send(spFrame, 1101);
        // Filled with -1, which no case expects, so margins that were not read can't look like
        // zero margins.
        RECT m{-1, -1, -1, -1};
        spFrame->GetMargins(&m);
        EXPECT_EQ(m.left, c.margins.left);
        EXPECT_EQ(m.top, c.margins.top);
        EXPECT_EQ(m.right, c.margins.right);
        EXPECT_EQ(m.bottom, c.margins.bottom);
        const std::vector<std::string> heard = TakeNotified();
        ASSERT_GE(heard.size(), 2u);
        // The fields are joined in key order, which puts bHighDPI before the sizes. The last two
        // notifications carry the frame, and the very last adds the paint size; earlier ones are
        // not checked.
        const std::string head = " bHighDPI=1 ";
        EXPECT_EQ(heard[heard.size() - 2], "14" + head + c.frameSize + " nWBoardFrameX=0 nWBoardFrameY=0");
        EXPECT_EQ(heard.back(), "15" + head + c.frameSize + " nWBoardFrameX=0 nWBoardFrameY=0 " + c.paintSize);
    }

    // The paint message: the 800 x 600 picture centred in the 992 x 600 area is white.
    const RECT rc{0, 0, 992, 600}, none{0, 0, 0, 0};
    spFrame->SetMargins(&none);
    spFrame->SetRect(&rc);
    spFrame->SetSize(992, 600);
    HGCANVAS hCanvas = Tessel::CreateCanvas(992, 600, 0);
    ASSERT_NE(hCanvas, nullptr);
    tagZKMessage msg;
    msg.dwMsg = ZKMsg_Paint;
    msg.hCanvas = hCanvas;
    CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spFrame.p());
    spMessages->SendMessage(&msg, 0, 0, nullptr);
    // The free width is 992 - 800 = 192, so 96 columns stay on each side and the picture covers
    // columns 96 to 895. The height fits exactly, so rows 0 and 599 belong to it. Columns 95 and
    // 896 are the first ones outside.
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 96, 0), 0xFFFFFFFFu);
    EXPECT_EQ(tessel::sim::CanvasPixel(hCanvas, 895, 599), 0xFFFFFFFFu);
    EXPECT_NE(tessel::sim::CanvasPixel(hCanvas, 95, 300), 0xFFFFFFFFu);
    EXPECT_NE(tessel::sim::CanvasPixel(hCanvas, 896, 300), 0xFFFFFFFFu);
    // The background must come before the canvas's own painting, or it would cover the drawing.
    EXPECT_EQ(m_spCanvas->messages.back(), static_cast<DWORD>(ZKMsg_Paint)) << "then the canvas paints";
    Tessel::DeleteCanvas(hCanvas);
}

TEST_F(WhiteBoardWrapperTest, SingleWhiteboardHidesExitAndSpacesTheButtons) {
    Init(TRUE);
    EXPECT_TRUE(Hidden(L"ExitShareBtn"));
    EXPECT_TRUE(Hidden(L"Splitter1"));
    for (LPCWSTR name : {L"ToolBarBtnText", L"ToolBarBtnDrawpen", L"ToolBarBtnArrow", L"ToolBarBtnRect",
                         L"ToolBarBtnRound", L"ToolBarBtnEraser", L"ToolBarBtnSave"}) {
        SCOPED_TRACE(Narrow(name));
        RECT m{-1, -1, -1, -1};
        El(name)->GetMargins(&m);
        EXPECT_EQ(m.left, 0);
        EXPECT_EQ(m.top, 0);
        // The last button has 16 behind it and the others 20.
        EXPECT_EQ(m.right, std::wstring(name) == L"ToolBarBtnSave" ? 16 : 20);
        EXPECT_EQ(m.bottom, 0);
    }
}

TEST_F(WhiteBoardWrapperTest, SavingWritesTheFormatOfTheExtensionAndTellsTheView) {
    Init();
    // A 64 x 48 picture: white with a red block.
    std::vector<DWORD> pixels(64 * 48, 0xFFFFFFFF);
    // The block covers columns 16 to 39 and rows 8 to 23. The probes further down use (20, 10)
    // inside it and (2, 40) well away from it.
    for (int y = 8; y < 24; ++y)
        for (int x = 16; x < 40; ++x) pixels[y * 64 + x] = 0xFFFF0000;
    // From here on the canvas owns the texture and deletes it.
    m_spCanvas->hPicture = tessel::sim::TextureFromPixels(64, 48, pixels);
    struct Case {
        const char* what;
        INT result;
        std::string file;
        std::string magic;  // the file's first bytes; empty: no file
        DWORD dwFormat;
    };
    const std::string dir = testing::TempDir() + "/wboard-save";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The format is taken from the extension without regard to case, and one that isn't known
    // falls back to BMP. The magic bytes are compared as well, so a file with the right name but
    // the wrong content fails. An empty magic marks the case in which nothing may be written.
    const Case cases[] = {
        {"PNG in capitals", 1, "x.PNG", "\x89PNG", CXIMAGE_FORMAT_PNG},
        {"an unknown extension is BMP", 1, "y.tif", "BM", CXIMAGE_FORMAT_BMP},
        {"JPEG", 1, "z.jpeg", "\xFF\xD8", CXIMAGE_FORMAT_JPG},
        {"GIF", 1, "w.gif", "GIF8", CXIMAGE_FORMAT_GIF},
        {"cancelled", 2, "c.png", "", CXIMAGE_FORMAT_UNKNOWN},
    };
    CZKEventListenerHelper<WhiteBoardWrapperTest> helper{this};
    helper.AddParamEventListener(m_spView, kWBoardViewEvt_Saved, &WhiteBoardWrapperTest::OnSaved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/" + c.file;
        // Also clears the list of shown dialogs, so exactly one is expected in each round.
        vovido::sim::ClearFileDialogs();
        // The choice is queued before the click because the dialog runs, and is answered, inside
        // it.
        vovido::sim::QueueFileDialogChoice({c.result, std::wstring(path.begin(), path.end()), nullptr});
        m_saved.clear();
        zk::sim::Click(El(L"ToolBarBtnSave"));

        const std::vector<vovido::sim::FileDialogShown> dialogs = vovido::sim::FileDialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_FALSE(dialogs[0].bOpenFileDialog);
        EXPECT_EQ(dialogs[0].dwFlags, 0x88002Eu);
        EXPECT_EQ(dialogs[0].filter, L"WBoard_SaveAs_FileFilter");
        EXPECT_EQ(dialogs[0].fileName, L"WBoard_SaveAs_DefaultFileName20260101000000");
        // Checked before the cancelled case leaves the loop, so the picture is asked for and the
        // button reported whether or not a file is chosen. The bag carries the background, whose
        // colour is read back two lines below.
        EXPECT_EQ(TakeNotified(), (std::vector<std::string>{"23", "25 pBkgDraw=ptr"}));
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"0X8004D4E"});
        EXPECT_EQ(m_spCanvas->dwBkgColor, 0xFFFFFFFFu);

        if (c.magic.empty()) {
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_TRUE(m_saved.empty());
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string head(c.magic.size(), '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        EXPECT_EQ(head, c.magic);
        // The view is told the path with the "OSRoot:" prefix, exactly once for each saved file.
        EXPECT_EQ(m_saved, std::vector<std::wstring>{L"OSRoot:" + std::wstring(path.begin(), path.end())});
        CxImage image;
        ASSERT_TRUE(image.Load(std::wstring(path.begin(), path.end()).c_str(), c.dwFormat));
        EXPECT_EQ(image.GetWidth(), 64u);
        EXPECT_EQ(image.GetHeight(), 48u);
        // The alpha byte is masked out, since the formats differ in whether they keep it. Red is
        // checked within bounds and not exactly because JPEG is lossy and GIF uses a palette; the
        // white probe can be exact, as no red lies near it.
        const DWORD dwRed = image.GetPixelColor(20, 10) & 0x00FFFFFF;
        EXPECT_GT((dwRed >> 16) & 0xFF, 0xE0u);
        EXPECT_LT(dwRed & 0xFF, 0x20u);
        EXPECT_EQ(image.GetPixelColor(2, 40) & 0x00FFFFFF, 0x00FFFFFFu) << "the white around it";
    }
}

TEST_F(WhiteBoardWrapperTest, WithoutACanvasNothingIsDrawnOrSaved) {
    // Must happen before Init. The fixture's recording canvas stays alive but unregistered, so its
    // empty record at the end proves that the wrapper did not reach it in some other way.
    Core().UnregisterObjectFactory(com::IidOf<IWhiteBoardCanvas>());
    Core().RegisterObjectFactory(com::IidOf<IWhiteBoardCanvas>(), [](REFIID, void** out) {
        *out = nullptr;
        return E_NOINTERFACE;
    });
    Init();
    zk::sim::Click(El(L"ToolBarBtnRect"));
    // The report belongs to the click and goes out without a canvas. The pickers depend on the
    // canvas's tool and therefore stay hidden.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"0X8004D48"});
    EXPECT_TRUE(Hidden(L"ToolBarColorWeightPickerCtrl")) << "no canvas, no tool";
    // With nobody to answer the mode question, the wrapper must not take it for drawing mode.
    zk::sim::SendPointMessage(El(L"WhiteBoardFrame"), 110, POINT{1, 1});
    EXPECT_FALSE(zk::sim::MenuStateOf(static_cast<CWhiteBoardWrapper*>(m_spWrapper.p())->Menu()).bShown);

    CZKEventListenerHelper<WhiteBoardWrapperTest> helper{this};
    helper.AddParamEventListener(m_spView, kWBoardViewEvt_Saved, &WhiteBoardWrapperTest::OnSaved);
    const std::string path = testing::TempDir() + "/wboard-none.png";
    // A file left by an earlier run would make the check for a missing file fail.
    std::filesystem::remove(path);
    // The user accepts the dialog, so the missing file and the missing event below come from the
    // missing picture and not from a cancel.
    vovido::sim::QueueFileDialogChoice({1, std::wstring(path.begin(), path.end()), nullptr});
    zk::sim::Click(El(L"ToolBarBtnSave"));
    EXPECT_EQ(vovido::sim::FileDialogs().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(m_saved.empty());
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"0X8004D4E"});
    EXPECT_TRUE(TakeNotified().empty());
}

}  // namespace

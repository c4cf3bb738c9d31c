/*
 * Connects a whiteboard view's toolbar, context menu and drawing area to a drawing canvas. Init
 * gathers the pieces and attaches listeners; from then on clicks, picker changes and frame
 * messages become Notify calls on the canvas, with their values in IJMData bags. The canvas holds
 * the current tool, and the buttons and picker panels are set from what it reports back, not from
 * the click. Teardown undoes Init, and runs at the start of each Init and on destruction. While
 * there is no canvas, Send drops what it is given.
 */
#include "documents/whiteboard/WhiteBoardWrapper.h"

#include <cwchar>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/ZKHelpers.h"
#include "documents/whiteboard/WBoardFrameSize.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "zk/DPIScale.h"
#include "zk/ZKDpi.h"
#include "zk/ZKLayoutPanel.h"
#include "zk/ZKTexture.h"

namespace {

constexpr LPCWSTR kMenuLayout = L"CFWhiteBoardViewCtrl.xml|CFWhiteBoardMenu";
constexpr LPCWSTR kWhiteBoardFrame = L"WhiteBoardFrame";
constexpr LPCWSTR kToolbarPanel = L"ToolbarPanel";
constexpr LPCWSTR kElementOptions = L"ElementOptions";
constexpr LPCWSTR kPenPickers = L"ToolBarColorWeightPickerCtrl";
constexpr LPCWSTR kWeightPicker = L"ToolBarWeightPicker";
constexpr LPCWSTR kColorPicker = L"ToolBarColorPicker";
constexpr LPCWSTR kTextPickers = L"ToolBarColorWeightPickerCtrlForText";
constexpr LPCWSTR kTextSizeList = L"ToolBarTextFontSize";
constexpr LPCWSTR kTextColorPicker = L"ToolBarTextColorPicker";
constexpr LPCWSTR kSaveBtn = L"ToolBarBtnSave";
constexpr LPCWSTR kExitShareBtn = L"ExitShareBtn";
constexpr LPCWSTR kSplitter = L"Splitter1";
constexpr LPCWSTR kLaserBtn = L"ToolBarBtnLaserpen";
constexpr LPCWSTR kUndoItem = L"RevocationItem";
constexpr LPCWSTR kClearItem = L"ClearItem";
constexpr LPCWSTR kTextSizeFont = L"Microsoft YaHei";
constexpr float kTextSizeFontSize = 9.0f;
constexpr INT kTextSizeFontWeight = 300;
constexpr INT kTextSizeFirst = 8;
constexpr INT kTextSizeLast = 22;
constexpr INT kTextSizeSelected = 12;
constexpr LONG kToolMarginSingle = 20;
constexpr LONG kSaveMarginSingle = 16;
// The framework's messages of the drawing area.
constexpr DWORD kMsgRightButton = 110;
constexpr DWORD kMsgSize = 1101;
constexpr DWORD kMsgPosition = 1102;
constexpr DWORD kMsgVisibility = 1108;
constexpr DWORD kWhite = 0xFFFFFFFF;

// Hands back an empty pointer when the lookup sets nothing, so callers test the result in an if
// before using it.
template <class I>
CJMComPtr<I> Find(IZKElement* pParent, LPCWSTR pszName) {
    CJMComPtr<I> sp;
    GetElementByName<I>(pParent, pszName, &sp);
    return sp;
}

}  // namespace

// One toolbar button: pszName finds it in the layout, nTool is compared with the tool the canvas
// reports, nNotify and pszKey carry its pushed state to the canvas, and one of the two reports
// goes out depending on that state.
struct CWhiteBoardWrapper::ToolButton {
    LPCWSTR pszName;
    INT nTool;
    LONG nNotify;
    const char* pszKey;
    LPCWSTR pszPushedReport;
    LPCWSTR pszReleasedReport;
    HRESULT (CWhiteBoardWrapper::*pfnHandler)(IJMData*);
};

// Row order matters: the button handlers pick their rows by fixed index, 0 for text up to 5 for
// the eraser, and ResetTools takes row 1 as the pen. A row moved or inserted needs those indexes
// changed too.
const CWhiteBoardWrapper::ToolButton CWhiteBoardWrapper::kToolButtons[] = {
    {L"ToolBarBtnText", WBoardTool_Text, WBoardNotify_Text, kWBoardKey_EnableText, L"0X8004D42", L"0X8004D43",
     &CWhiteBoardWrapper::OnTextBtn},
    {L"ToolBarBtnDrawpen", WBoardTool_Pen, WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen, L"0X8004D44", L"0X8004D45",
     &CWhiteBoardWrapper::OnDrawPenBtn},
    {L"ToolBarBtnArrow", WBoardTool_Arrow, WBoardNotify_ArrowPen, kWBoardKey_EnableArrowPen, L"0X8004D46",
     L"0X8004D47", &CWhiteBoardWrapper::OnArrowBtn},
    {L"ToolBarBtnRect", WBoardTool_Rect, WBoardNotify_RectPen, kWBoardKey_EnableRectPen, L"0X8004D48", L"0X8004D49",
     &CWhiteBoardWrapper::OnRectBtn},
    {L"ToolBarBtnRound", WBoardTool_Ellipse, WBoardNotify_RoundPen, kWBoardKey_EnableRoundPen, L"0X8004D4A",
     L"0X8004D4B", &CWhiteBoardWrapper::OnRoundBtn},
    {L"ToolBarBtnEraser", WBoardTool_Eraser, WBoardNotify_Eraser, kWBoardKey_EnableEraser, L"0X8004D4C",
     L"0X8004D4D", &CWhiteBoardWrapper::OnEraserBtn},
};

CWhiteBoardWrapper::CWhiteBoardWrapper() {
    // Bound once for the life of the object. Teardown only takes the listener off the frame, so a
    // later Init can add the same one again.
    if (m_spMessageListener) m_spMessageListener->BindOnMessage(&CWhiteBoardWrapper::OnMessage);
}

CWhiteBoardWrapper::~CWhiteBoardWrapper() {
    Teardown();
    // Done here and not in Teardown, because Init calls Teardown and then goes on using this
    // listener.
    m_spMessageListener.Teardown();
}

// Can run on an object that was never set up or is already cleared, since the frame and the menu
// are tested before use. The message listener has to come off while m_spFrame is still set, as the
// frame is the only way to reach its IZKMessageSupporter; the pointers are dropped after that.
void CWhiteBoardWrapper::Teardown() {
    m_listenerHelper.RemoveAllListeners();
    if (m_spFrame && m_spMessageListener)
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(m_spFrame.p()))
            spMessages->RemoveMessageListener(m_spMessageListener.p());
    if (m_spMenu) m_spMenu->Destroy();
    m_spMenu = nullptr;
    m_spFrame = nullptr;
    m_spCanvas = nullptr;
    m_spView = nullptr;
}

CJMComPtr<IZKElement> CWhiteBoardWrapper::Child(LPCWSTR pszName) const { return Find<IZKElement>(m_spView, pszName); }

// The bag travels both ways: OpenMenu sends a question through here and reads the answer from the
// same bag afterwards.
void CWhiteBoardWrapper::Send(LONG nId, IJMData* pData) {
    if (m_spCanvas) m_spCanvas->Notify(nId, pData);
}

void CWhiteBoardWrapper::SendValue(LONG nId, const char* pszKey, DWORD dwValue) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetDWord(pszKey, dwValue);
    Send(nId, spBag);
}

// Maps a picker row to a pen weight: row 2 gives 8, row 3 gives 16. A row outside 1 to 3,
// including the -1 of no selection, falls back to 3, the same as row 1.
DWORD CWhiteBoardWrapper::WeightOfIndex(INT nIndex) {
    switch (nIndex) {
        case 1: return 3;
        case 2: return 8;
        case 3: return 16;
        default: return 3;
    }
}

HRESULT STDMETHODCALLTYPE CWhiteBoardWrapper::Init(IZKElement* pView, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                                   BOOL bSingleWhiteBoard) {
    // Clears an earlier setup first, so a second Init does not leave old listeners attached beside
    // the new ones.
    Teardown();
    m_spView = pView;
    // A null view still answers S_OK; the object then stays detached, without canvas, menu or
    // listeners.
    if (!m_spView) return S_OK;
    // 1. The canvas over the drawing area.
    m_spFrame = Child(kWhiteBoardFrame);
    // A canvas that cannot be created does not stop the setup: the menu and toolbar are still
    // bound, and their notifications end in Send.
    if (Util::Core::CreateObject(com::IidOf<IWhiteBoardCanvas>(), com::IidOf<IWhiteBoardCanvas>(), m_spCanvas.ppv()) &&
        m_spCanvas)
        m_spCanvas->Init(m_spView, 0, pSink, pSDKLogic);
    // 2. The context menu.
    CJMStringW strMenu = ConfUtil::GetXtmlConferenceDir();
    // The layout name is appended as it is, with no separator put in between.
    strMenu += kMenuLayout;
    CreateZKElementByXtml(strMenu.GetString(), &m_spMenu, nullptr, nullptr, 0);
    if (CJMComPtr<IZKMenu> spMenu = com::QueryTo<IZKMenu>(m_spMenu.p())) spMenu->SetMenuOption(0);
    if (m_spMenu) m_listenerHelper.AddParamEventListener(m_spMenu, ZKEvent_Click, &CWhiteBoardWrapper::OnMenuClick);
    // 3. to 7. The toolbar.
    BindToolbar(bSingleWhiteBoard);
    // 8. The drawing area's messages, then the buttons as the canvas's tool has them.
    if (m_spFrame && m_spMessageListener)
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(m_spFrame.p()))
            spMessages->AddMessageListener(m_spMessageListener.p());
    // Without a canvas this leaves the buttons as they are but hides both picker panels, because
    // the tool stays -1.
    SyncToolButtons();
    return S_OK;
}

void CWhiteBoardWrapper::BindToolbar(BOOL bSingleWhiteBoard) {
    if (CJMComPtr<IZKElement> spPickers = Child(kPenPickers)) {
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spPickers, kWeightPicker))
            m_listenerHelper.AddParamEventListener(sp, ZKEvent_ValueChanged, &CWhiteBoardWrapper::OnWeight);
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spPickers, kColorPicker))
            m_listenerHelper.AddParamEventListener(sp, ZKEvent_ValueChanged, &CWhiteBoardWrapper::OnPenColor);
    }
    if (CJMComPtr<IZKElement> spPickers = Child(kTextPickers)) {
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spPickers, kTextSizeList)) {
            m_listenerHelper.AddParamEventListener(sp, ZKEvent_SelChanged, &CWhiteBoardWrapper::OnTextSize);
            if (CJMComPtr<IZKComboList> spList = com::QueryTo<IZKComboList>(sp.p())) {
                // Remembers the row AddItem reports for size 12 instead of computing it. Sizes 8
                // to 22 make 15 rows, so with rows numbered from 0 in the order added, 12 is row
                // 4.
                INT nSelect = -1;
                // Emptied first, so that binding the same view again does not add the sizes a
                // second time.
                spList->RemoveAllItems();
                for (INT nSize = kTextSizeFirst; nSize <= kTextSizeLast; ++nSize) {
                    CJMStringW strItem;
                    strItem.Format(L"%d", nSize);
                    INT nIndex = -1;
                    spList->AddItem(strItem.GetString(), &nIndex);
                    if (nSize == kTextSizeSelected) nSelect = nIndex;
                }
                spList->SetCurSel(nSelect);
                spList->SetItemFont(kTextSizeFont, kTextSizeFontSize, kTextSizeFontWeight);
            }
        }
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spPickers, kTextColorPicker))
            m_listenerHelper.AddParamEventListener(sp, ZKEvent_ValueChanged, &CWhiteBoardWrapper::OnTextColor);
    }
    CJMComPtr<IZKElement> spOptions = Child(kElementOptions);
    // Listens for the pushed state changing and not for a click, so that the handler can tell the
    // canvas about a release as well as a push.
    for (const ToolButton& button : kToolButtons)
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spOptions, button.pszName))
            m_listenerHelper.AddParamEventListener(sp, ZKEvent_PushChanged, button.pfnHandler);
    CJMComPtr<IZKElement> spSave = Child(kSaveBtn);
    if (spSave) m_listenerHelper.AddParamEventListener(spSave, ZKEvent_Click, &CWhiteBoardWrapper::OnSaveClick);
    CJMComPtr<IZKElement> spExit = Child(kExitShareBtn);
    if (spExit) m_listenerHelper.AddParamEventListener(spExit, ZKEvent_Click, &CWhiteBoardWrapper::OnExitClick);
    // From here on only the layout of a single whiteboard is adjusted; otherwise the margins and
    // visibility of the layout file stay.
    if (!bSingleWhiteBoard) return;
    if (spExit) spExit->SetHidden(TRUE);
    if (CJMComPtr<IZKElement> sp = Child(kSplitter)) sp->SetHidden(TRUE);
    // RECT order is left, top, right, bottom, so only the right margin is set: 20 between the
    // tools, and 16 after the save button below.
    const RECT rcTool{0, 0, kToolMarginSingle, 0};
    for (const ToolButton& button : kToolButtons)
        if (CJMComPtr<IZKElement> sp = Find<IZKElement>(spOptions, button.pszName)) sp->SetMargins(&rcTool);
    const RECT rcSave{0, 0, kSaveMarginSingle, 0};
    if (spSave) spSave->SetMargins(&rcSave);
}

// Passes a notification on to the canvas, with extra work for a mode change. The toolbar is shown
// in draw mode only, and a null bag counts as mode 0. On entering draw mode the tools are reset
// before the mode itself is sent on, so the canvas gets tool, colours, weight and text size first.
HRESULT STDMETHODCALLTYPE CWhiteBoardWrapper::Notify(LONG nId, IJMData* pData) {
    if (nId == WBoardNotify_Mode) {
        INT nMode = 0;
        if (pData != nullptr) pData->GetInt(kWBoardKey_Mode, &nMode);
        if (nMode == kWBoardMode_Draw) ResetTools();
        if (CJMComPtr<IZKElement> spPanel = Child(kToolbarPanel))
            spPanel->SetHidden(nMode == kWBoardMode_Draw ? FALSE : TRUE);
    }
    Send(nId, pData);
    return S_OK;
}

// The event is raised from the view, so whoever listens there receives it. S_OK comes back even if
// the view does not support events.
HRESULT STDMETHODCALLTYPE CWhiteBoardWrapper::FireEvent(LONG nEvent, IJMData* pData) {
    if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spView.p()))
        spEvents->FireEvent(static_cast<DWORD>(nEvent), pData);
    return S_OK;
}

// Adds to the vector without clearing it, so a caller can collect frames from several sources in
// one list.
HRESULT STDMETHODCALLTYPE CWhiteBoardWrapper::GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) {
    if (pFrames == nullptr) return S_OK;
    if (CJMComPtr<IZKElement> spFrame = Child(kWhiteBoardFrame)) pFrames->push_back(spFrame);
    return S_OK;
}

// --- tools ---

namespace {

// Starts from FALSE, so an event without data counts as a release.
BOOL PushedOf(IJMData* pParam) {
    BOOL bPushed = FALSE;
    if (pParam != nullptr) pParam->GetBool("bPushed", &bPushed);
    return bPushed;
}

}  // namespace

HRESULT CWhiteBoardWrapper::OnTextBtn(IJMData* p) { return PushTool(kToolButtons[0], PushedOf(p)); }
HRESULT CWhiteBoardWrapper::OnDrawPenBtn(IJMData* p) { return PushTool(kToolButtons[1], PushedOf(p)); }
HRESULT CWhiteBoardWrapper::OnArrowBtn(IJMData* p) { return PushTool(kToolButtons[2], PushedOf(p)); }
HRESULT CWhiteBoardWrapper::OnRectBtn(IJMData* p) { return PushTool(kToolButtons[3], PushedOf(p)); }
HRESULT CWhiteBoardWrapper::OnRoundBtn(IJMData* p) { return PushTool(kToolButtons[4], PushedOf(p)); }
HRESULT CWhiteBoardWrapper::OnEraserBtn(IJMData* p) { return PushTool(kToolButtons[5], PushedOf(p)); }

// The state goes to the canvas before the buttons are synced, because SyncToolButtons asks the
// canvas which tool is now current. In the other order the buttons would show the tool from before
// the click.
HRESULT CWhiteBoardWrapper::PushTool(const ToolButton& button, BOOL bPushed) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetBool(button.pszKey, bPushed);
    Send(button.nNotify, spBag);
    SyncToolButtons();
    Util::Core::SendReport(bPushed ? button.pszPushedReport : button.pszReleasedReport);
    return S_OK;
}

// Presses the button of the canvas's current tool and lifts the others, then lets SyncPickers show
// the matching panel. A tool outside the known range, such as the -1 kept without a canvas, leaves
// the button faces alone but still reaches SyncPickers.
void CWhiteBoardWrapper::SyncToolButtons() {
    INT nTool = -1;
    if (m_spCanvas) m_spCanvas->GetCurrentTool(&nTool);
    if (nTool >= WBoardTool_None && nTool <= WBoardTool_Arrow) {
        // The laser button has no row in kToolButtons, so its name is chosen here. A tool with
        // neither a row nor this case leaves pszChecked null, and every pressed button is lifted.
        LPCWSTR pszChecked = nTool == WBoardTool_Laser ? kLaserBtn : nullptr;
        for (const ToolButton& button : kToolButtons)
            if (button.nTool == nTool) pszChecked = button.pszName;
        CJMComPtr<IZKElement> spOptions = Child(kElementOptions);
        DWORD dwCount = 0;
        if (spOptions) spOptions->GetChildCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IZKElement> spChild;
            // The options element may hold other children than buttons; those keep their face.
            if (FAILED(spOptions->GetChild(i, &spChild)) || !com::QueryTo<IZKButton>(spChild.p())) continue;
            CJMBSTR bsName;
            spChild->GetName(&bsName);
            const bool bChecked = pszChecked != nullptr && bsName.m_str != nullptr && wcscmp(bsName.m_str, pszChecked) == 0;
            // The face is set only when the pressed state has to change. An unchecked button in
            // some face other than Down keeps it, and a button already down is not set again.
            INT nFace = 0;
            spChild->GetFace(&nFace);
            if (bChecked && nFace != ZKFace_Down)
                spChild->SetFace(ZKFace_Down);
            else if (!bChecked && nFace == ZKFace_Down)
                spChild->SetFace(0);
        }
    }
    SyncPickers(nTool);
}

// Pen, rectangle, ellipse and arrow share the colour and weight panel, and text has its own. For
// any other tool, the eraser or -1 included, both panels are hidden.
void CWhiteBoardWrapper::SyncPickers(INT nTool) {
    const bool bPen = nTool == WBoardTool_Pen || nTool == WBoardTool_Rect || nTool == WBoardTool_Ellipse ||
                      nTool == WBoardTool_Arrow;
    const bool bText = nTool == WBoardTool_Text;
    struct Panel {
        LPCWSTR pszPanel;
        bool bShow;
        LPCWSTR pszFirst, pszSecond;
        HRESULT (CWhiteBoardWrapper::*pfnFirst)(IJMData*);
        HRESULT (CWhiteBoardWrapper::*pfnSecond)(IJMData*);
    };
    const Panel panels[] = {
        {kPenPickers, bPen, kColorPicker, kWeightPicker, &CWhiteBoardWrapper::OnPenColor, &CWhiteBoardWrapper::OnWeight},
        {kTextPickers, bText, kTextColorPicker, kTextSizeList, &CWhiteBoardWrapper::OnTextColor,
         &CWhiteBoardWrapper::OnTextSize},
    };
    for (const Panel& panel : panels) {
        CJMComPtr<IZKElement> spPanel = Child(panel.pszPanel);
        if (!spPanel) continue;
        // Read before SetHidden, as the old state decides whether the panel has just appeared. A
        // panel that was already visible is not refreshed and its values are not sent again, so
        // switching from pen to arrow sends nothing here.
        BOOL bHidden = FALSE;
        spPanel->IsHidden(&bHidden);
        spPanel->SetHidden(panel.bShow ? FALSE : TRUE);
        if (!panel.bShow || bHidden == FALSE) continue;
        // Shown now: drawn again, and its values go to the canvas once more.
        for (LPCWSTR pszPicker : {panel.pszFirst, panel.pszSecond}) {
            // The loop does not know which kind of picker a name belongs to, so both interfaces
            // are tried and the one that is not supported is skipped.
            if (CJMComPtr<IZKColorPicker> sp = Find<IZKColorPicker>(spPanel, pszPicker)) sp->Refresh();
            if (CJMComPtr<IZKWeightPicker> sp = Find<IZKWeightPicker>(spPanel, pszPicker)) sp->Refresh();
        }
        if (CJMComPtr<IZKLayoutPanel> spLayout = com::QueryTo<IZKLayoutPanel>(spPanel.p())) spLayout->Update(0);
        (this->*panel.pfnFirst)(nullptr);
        (this->*panel.pfnSecond)(nullptr);
    }
}

// Puts pen, colours, weight and text size back to their starting choice when draw mode begins.
// Pushing the pen may bring its panel back, and SyncPickers then sends the old picker values; the
// four handlers called at the end send the reset ones after them, so the canvas receives those
// last.
void CWhiteBoardWrapper::ResetTools() {
    PushTool(kToolButtons[1], TRUE);
    for (LPCWSTR pszPicker : {kColorPicker, kTextColorPicker})
        if (CJMComPtr<IZKColorPicker> sp = Find<IZKColorPicker>(m_spView, pszPicker)) sp->SetColor(kDefaultColor);
    // Row 1 is weight 3 in WeightOfIndex.
    if (CJMComPtr<IZKWeightPicker> sp = Find<IZKWeightPicker>(m_spView, kWeightPicker)) sp->SetCurSel(1);
    if (CJMComPtr<IZKComboList> sp = Find<IZKComboList>(m_spView, kTextSizeList)) sp->SetCurSel(0);
    OnWeight(nullptr);
    OnPenColor(nullptr);
    OnTextColor(nullptr);
    OnTextSize(nullptr);
}

// --- pickers ---

HRESULT CWhiteBoardWrapper::OnPenColor(IJMData*) {
    // The value is read from the picker and not from the event, which is why SyncPickers and
    // ResetTools can call these handlers with nullptr.
    if (CJMComPtr<IZKColorPicker> sp = Find<IZKColorPicker>(Child(kPenPickers), kColorPicker)) {
        DWORD dwColor = 0;
        sp->GetColor(&dwColor);
        SendValue(WBoardNotify_PenColor, kWBoardKey_Color, dwColor);
    }
    return S_OK;
}

HRESULT CWhiteBoardWrapper::OnTextColor(IJMData*) {
    if (CJMComPtr<IZKColorPicker> sp = Find<IZKColorPicker>(Child(kTextPickers), kTextColorPicker)) {
        DWORD dwColor = 0;
        sp->GetColor(&dwColor);
        SendValue(WBoardNotify_TextColor, kWBoardKey_Color, dwColor);
    }
    return S_OK;
}

HRESULT CWhiteBoardWrapper::OnWeight(IJMData*) {
    if (CJMComPtr<IZKWeightPicker> sp = Find<IZKWeightPicker>(Child(kPenPickers), kWeightPicker)) {
        // If the picker reports no row, -1 goes through WeightOfIndex and weight 3 is sent.
        INT nIndex = -1;
        sp->GetCurSel(&nIndex);
        SendValue(WBoardNotify_PenWeight, kWBoardKey_Weight, WeightOfIndex(nIndex));
    }
    return S_OK;
}

HRESULT CWhiteBoardWrapper::OnTextSize(IJMData*) {
    CJMComPtr<IZKComboList> spList = Find<IZKComboList>(Child(kTextPickers), kTextSizeList);
    INT nIndex = -1;
    // Unlike the pen weight, text height has no fallback: without a list, a selected row or a
    // text, nothing is sent and the canvas keeps what it has.
    if (!spList || FAILED(spList->GetCurSel(&nIndex)) || nIndex < 0) return S_OK;
    CJMBSTR bsText;
    if (FAILED(spList->GetItemText(nIndex, &bsText)) || bsText.m_str == nullptr || *bsText.m_str == L'\0') return S_OK;
    // The height is the number shown in the row, not its index: the row with the text "12" sends
    // 12.
    SendValue(WBoardNotify_TextHeight, kWBoardKey_Height, Util::String::StrToUInt32(bsText.m_str));
    return S_OK;
}

HRESULT CWhiteBoardWrapper::OnExitClick(IJMData*) {
    // Only tells the canvas; nothing is torn down here.
    Send(WBoardNotify_Exit, nullptr);
    return S_OK;
}

HRESULT CWhiteBoardWrapper::OnSaveClick(IJMData*) {
    SavePicture();
    return S_OK;
}

// --- the context menu ---

void CWhiteBoardWrapper::OpenMenu(LONG x, LONG y) {
    CJMComPtr<IZKMenu> spMenu = com::QueryTo<IZKMenu>(m_spMenu.p());
    CJMComPtr<IJMData> spQuery = Util::Data::NewData();
    if (!spMenu || !spQuery) return;
    // Set beforehand, so that mode 0 is read back if the canvas is absent or leaves the bag alone.
    spQuery->SetInt(kWBoardKey_Mode, 0);
    // The answer is read as soon as Send returns, so the canvas has to fill the bag within the
    // Notify call itself. The same holds for the CanOperate question below.
    Send(WBoardNotify_GetMode, spQuery);
    INT nMode = 0;
    spQuery->GetInt(kWBoardKey_Mode, &nMode);
    // The menu opens in draw mode only.
    if (nMode != kWBoardMode_Draw) return;
    const std::pair<LPCWSTR, INT> items[] = {{kUndoItem, kWBoardOperation_Undo}, {kClearItem, kWBoardOperation_Clear}};
    for (const auto& [pszItem, nOperation] : items) {
        CJMComPtr<IJMData> spAsk = Util::Data::NewData();
        // Starts as FALSE, so an item the canvas gives no answer for is shown disabled.
        BOOL bValid = FALSE;
        if (spAsk) {
            spAsk->SetInt(kWBoardKey_OperationType, nOperation);
            Send(WBoardNotify_CanOperate, spAsk);
            spAsk->GetBool(kWBoardKey_OperationValid, &bValid);
        }
        // Any non-zero answer is turned into exactly TRUE.
        spMenu->EnableItem(pszItem, bValid != FALSE ? TRUE : FALSE);
    }
    spMenu->ShowMenu(x, y);
}

// The clicked item arrives as an object under "frame" and is recognised by its element name, the
// same names OpenMenu uses to enable the items. An event without an item, or an item with another
// name, is ignored.
HRESULT CWhiteBoardWrapper::OnMenuClick(IJMData* pParam) {
    CJMComPtr<IUnknown> spItem;
    if (pParam == nullptr || FAILED(pParam->GetPtr("frame", &spItem)) || !spItem) return S_OK;
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spItem.p());
    CJMBSTR bsName;
    if (!spElement || FAILED(spElement->GetName(&bsName)) || bsName.m_str == nullptr) return S_OK;
    if (wcscmp(bsName.m_str, kUndoItem) == 0)
        Send(WBoardNotify_Undo, nullptr);
    else if (wcscmp(bsName.m_str, kClearItem) == 0)
        Send(WBoardNotify_Clear, nullptr);
    return S_OK;
}

// --- the drawing area ---

HRESULT CWhiteBoardWrapper::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                      BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    // The canvas may go while the menu or the dialog is open.
    CJMComPtr<IWhiteBoardCanvas> spCanvas = m_spCanvas;
    // The wrapper does its own part first and then hands every message on to the canvas, the ones
    // it handled included. For a paint message this puts the white background down before the
    // canvas gets its turn to draw.
    switch (pMsg->dwMsg) {
        case kMsgRightButton:
            // The position comes in unsigned fields and is read as signed, so a negative
            // coordinate survives: 0xFFFFFFF6 becomes -10.
            OpenMenu(static_cast<INT>(pMsg->dwKeyCode), static_cast<INT>(pMsg->dwParam2));
            break;
        case kMsgSize:
        case kMsgPosition:
        case kMsgVisibility:
            OnFrameChanged();
            break;
        case ZKMsg_Paint:
            PaintBackground(pMsg->hCanvas);
            break;
        default:
            break;
    }
    return spCanvas ? spCanvas->OnMessage(pElement, pMsg, dwValue1, dwValue2, pbHandled) : S_OK;
}

void CWhiteBoardWrapper::OnFrameChanged() {
    // Aligning the frame can itself cause size or position messages, which come back here through
    // OnMessage. The flag drops those while AlignFrame runs, so the alignment does not call itself
    // again.
    if (!m_spFrame || m_bAligning) return;
    m_bAligning = true;
    SIZE frame{};
    {
        // The braces limit the helper to the alignment, so it is gone before the sizes are sent.
        CDPIScaleIgnoreHelper unscaled;
        frame = WBoardFrameSize::AlignFrame(m_spFrame);
    }
    m_bAligning = false;
    const SIZE paint = WBoardFrameSize::PaintSize(frame);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetBool(kWBoardKey_HighDPI, TRUE);
    spBag->SetInt(kWBoardKey_FrameX, 0);
    spBag->SetInt(kWBoardKey_FrameY, 0);
    spBag->SetInt(kWBoardKey_FrameCX, frame.cx);
    spBag->SetInt(kWBoardKey_FrameCY, frame.cy);
    Send(WBoardNotify_FrameSize, spBag);
    // The same bag is used again, so the PaintSize notification carries the frame fields along
    // with the paint size.
    spBag->SetInt(kWBoardKey_PaintCX, paint.cx);
    spBag->SetInt(kWBoardKey_PaintCY, paint.cy);
    Send(WBoardNotify_PaintSize, spBag);
}

void CWhiteBoardWrapper::PaintBackground(HGCANVAS hCanvas) {
    if (hCanvas == nullptr || !m_spFrame) return;
    SIZE frame{};
    {
        // The size is read while the helper lives and scaled by hand after it is gone; scaling
        // inside the block would mix the two modes.
        CDPIScaleIgnoreHelper unscaled;
        m_spFrame->GetSize(&frame);
    }
    const SIZE paint = WBoardFrameSize::PaintSize(frame);
    const LONG cxFrame = Util::ZK::DPI::ScaleX(frame.cx), cyFrame = Util::ZK::DPI::ScaleY(frame.cy);
    const LONG cxPaint = Util::ZK::DPI::ScaleX(paint.cx), cyPaint = Util::ZK::DPI::ScaleY(paint.cy);
    // Centres the paint area in the frame. With a scaled frame of 1000 x 700 and a paint area of
    // 800 x 600, x is 100 and y is 50, and the white rectangle runs from (100, 50) to (900, 650).
    // Whatever lies outside it is not painted here.
    const LONG x = (cxFrame - cxPaint) / 2, y = (cyFrame - cyPaint) / 2;
    const RECT rc{x, y, x + cxPaint, y + cyPaint};
    Tessel::Save(hCanvas);
    Tessel::FillSolidRect(hCanvas, &rc, kWhite);
    Tessel::Restore(hCanvas);
}

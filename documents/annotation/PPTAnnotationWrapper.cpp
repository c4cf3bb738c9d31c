/*
 * Turns what the user does on the annotation toolbar, its pickers and the context menu into
 * notifications of the annotation object and events fired on the frame. Init binds the handlers to
 * named children of the frame and Unbind undoes this, so a second Init starts from a clean slate.
 * The current tool is not stored here: it is asked of the annotation object, and button faces and
 * picker visibility are redrawn from the answer. Messages of the drawing surface arrive in
 * OnMessage, which may fire page events or open the menu before the annotation object gets the
 * message.
 */
#include "documents/annotation/PPTAnnotationWrapper.h"

#include <cwchar>

#include "CFDocViewCtrl.h"
#include "JMPptViewCtrl.h"
#include "ShareViewEvents.h"
#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "zk/ZKPickers.h"

namespace {

constexpr wchar_t kAnnotationFrame[] = L"AnnotationFrame";
constexpr wchar_t kPickerPanel[] = L"ToolBarColorWeightPickerCtrl";
constexpr wchar_t kWeightPicker[] = L"ToolBarWeightPicker";
constexpr wchar_t kColorPicker[] = L"ToolBarColorPicker";
constexpr wchar_t kOptions[] = L"ElementOptions";
constexpr wchar_t kBtnLaser[] = L"ToolBarBtnLaserpen";
constexpr wchar_t kBtnPen[] = L"ToolBarBtnDrawpen";
constexpr wchar_t kBtnEraser[] = L"ToolBarBtnEraser";
constexpr wchar_t kOpenWhiteBoard[] = L"OpenWhiteBoard";
constexpr wchar_t kRevocationItem[] = L"RevocationItem";
constexpr wchar_t kClearItem[] = L"ClearItem";

// Keys of the data bag that comes with a button's push event. PressTool reads the pushed flag from
// it and adds the tool before firing the same bag on the frame.
constexpr char kKeyToolType[] = "nToolType";
constexpr char kKeyPushed[] = "bPushed";

}  // namespace

// What differs between the tool buttons: the tool, the notification with the key of its flag, and
// one report each for pressing and releasing. PressTool does the rest the same way for all of
// them.
struct CPPTAnnotationWrapper::ToolButton {
    INT nTool;
    LONG nNotify;
    const char* pszKey;
    LPCWSTR pszPushedReport;
    LPCWSTR pszReleasedReport;
};

namespace {

// The button of each tool (tool 1 has none).
const struct {
    INT nTool;
    LPCWSTR pszButton;
} kToolButtons[] = {
    {kAnnotationTool_Laser, kBtnLaser},
    {kAnnotationTool_Pen, kBtnPen},
    {kAnnotationTool_Eraser, kBtnEraser},
};

}  // namespace

CPPTAnnotationWrapper::CPPTAnnotationWrapper() {
    // Binding only names the handler; messages start to arrive once Init adds the listener to the
    // drawing surface.
    if (m_spMessageListener) m_spMessageListener->BindOnMessage(&CPPTAnnotationWrapper::OnMessage);
}

CPPTAnnotationWrapper::~CPPTAnnotationWrapper() {
    // Unbind comes before Teardown because it still needs the listener to take it off the drawing
    // surface.
    Unbind();
    m_spMessageListener.Teardown();
}

// Also run at the start of Init, so it has to cope with a toolbar that was never bound; hence the
// tests of the surface, the listener and the menu.
void CPPTAnnotationWrapper::Unbind() {
    // The listener must come off while the surface pointer is still held, as the pointers are
    // dropped below.
    if (m_spAnnotationElement && m_spMessageListener)
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(m_spAnnotationElement.p()))
            spMessages->RemoveMessageListener(m_spMessageListener.p());
    m_eventHelper.RemoveAllListeners();
    // The menu was created by Init, so it is destroyed here; the frame was handed in and is merely
    // released.
    if (m_spMenu) m_spMenu->Destroy();
    m_spMenu = nullptr;
    m_spAnnotationElement = nullptr;
    m_spAnnotation = nullptr;
    m_spFrame = nullptr;
}

CJMComPtr<IZKElement> CPPTAnnotationWrapper::Child(LPCWSTR pszName) const {
    // Starts out null, which is what callers test for when the frame has no child of that name.
    CJMComPtr<IZKElement> spChild;
    GetElementByName<IZKElement>(m_spFrame.p(), pszName, &spChild);
    return spChild;
}

// Each part is optional: a missing child, menu layout or annotation object skips its own step, the
// others still run, and the result is S_OK all the same. The closing UpdateToolButtons brings
// faces and pickers in line with the annotation object's tool, so it has to follow that object's
// creation.
HRESULT CPPTAnnotationWrapper::Init(IZKElement* pFrame, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                    BSTR bsMenuLayout) {
    Unbind();
    // (1) The frame and its drawing surface.
    m_spFrame = pFrame;
    // Child searches m_spFrame, so the frame has to be stored before this lookup.
    m_spAnnotationElement = Child(kAnnotationFrame);
    // (2) The host's annotation object.
    if (Util::Core::CreateObject(com::IidOf<IAnnotationObj>(), com::IidOf<IAnnotationObj>(), m_spAnnotation.ppv()) &&
        m_spAnnotation)
        m_spAnnotation->Init(pFrame, 0, pSink, pSDKLogic);
    // (3) The context menu.
    if (bsMenuLayout != nullptr && *bsMenuLayout != L'\0') {
        // A reference without a folder alias names a layout of the conference folder.
        CJMStringW strMenu;
        // With "menu.xml" the conference folder is put in front; a reference such as
        // "alias:menu.xml" contains a colon and is used as it stands.
        if (std::wcschr(bsMenuLayout, L':') == nullptr) strMenu = ConfUtil::GetXtmlConferenceDir();
        strMenu += bsMenuLayout;
        CreateZKElementByXtml(strMenu.GetString(), &m_spMenu, nullptr, nullptr, 0);
        // Without a created menu no handler is bound, and ShowMenu later returns at once.
        if (m_spMenu) m_eventHelper.AddParamEventListener(m_spMenu, ZKEvent_Click, &CPPTAnnotationWrapper::OnMenuItemClick);
    }
    // (4) The pickers.
    if (CJMComPtr<IZKElement> spPanel = Child(kPickerPanel)) {
        CJMComPtr<IZKElement> spWeight, spColor;
        if (GetElementByName<IZKElement>(spPanel, kWeightPicker, &spWeight))
            m_eventHelper.AddParamEventListener(spWeight, ZKEvent_ValueChanged, &CPPTAnnotationWrapper::OnWeightChanged);
        if (GetElementByName<IZKElement>(spPanel, kColorPicker, &spColor))
            m_eventHelper.AddParamEventListener(spColor, ZKEvent_ValueChanged, &CPPTAnnotationWrapper::OnColorChanged);
    }
    // (5) The tool buttons.
    if (CJMComPtr<IZKElement> spOptions = Child(kOptions)) {
        // Pairs each button with its handler. Buttons are looked up inside the options element,
        // the same one whose children UpdateToolButtons walks.
        const struct {
            LPCWSTR pszName;
            HRESULT (CPPTAnnotationWrapper::*pfn)(IJMData*);
        } bindings[] = {{kBtnLaser, &CPPTAnnotationWrapper::OnLaserPen},
                        {kBtnPen, &CPPTAnnotationWrapper::OnDrawPen},
                        {kBtnEraser, &CPPTAnnotationWrapper::OnEraser}};
        for (const auto& binding : bindings) {
            CJMComPtr<IZKElement> spButton;
            if (GetElementByName<IZKElement>(spOptions, binding.pszName, &spButton))
                m_eventHelper.AddParamEventListener(spButton, ZKEvent_PushChanged, binding.pfn);
        }
    }
    // (6) The whiteboard button.
    if (CJMComPtr<IZKElement> spOpen = Child(kOpenWhiteBoard))
        m_eventHelper.AddParamEventListener(spOpen, ZKEvent_Click, &CPPTAnnotationWrapper::OnOpenWhiteBoard);
    // (7) The drawing surface's messages.
    if (m_spAnnotationElement && m_spMessageListener)
        if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(m_spAnnotationElement.p()))
            spMessages->AddMessageListener(m_spMessageListener.p());
    // (8)
    UpdateToolButtons();
    return S_OK;
}

// Passes every notification on to the annotation object. A switch to the shown mode first goes
// through the laser button's handler, so the laser notification, the button update, the report and
// the toggled event all happen before the object hears of the mode itself.
HRESULT CPPTAnnotationWrapper::Notify(LONG nId, IJMData* pData) {
    INT nMode = 0;
    if (nId == kAnnotationNotify_Mode && pData != nullptr && SUCCEEDED(pData->GetInt("nMode", &nMode)) &&
        nMode == kAnnotationMode_Shown) {
        // As a press of the laser pointer's button.
        CJMComPtr<IJMData> spPress = Util::Data::NewData();
        if (spPress) {
            // PressTool takes a missing flag as a release, so the pushed flag must be set for this
            // to count as a press.
            spPress->SetBool(kKeyPushed, TRUE);
            OnLaserPen(spPress);
        }
    }
    NotifyObject(nId, pData);
    return S_OK;
}

HRESULT CPPTAnnotationWrapper::FireEvent(LONG nEvent) {
    Fire(static_cast<DWORD>(nEvent), nullptr);
    return S_OK;
}

HRESULT CPPTAnnotationWrapper::GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) {
    // The surface is appended, so entries already in the caller's list stay; a null list or a
    // missing surface adds nothing.
    if (pFrames != nullptr)
        if (CJMComPtr<IZKElement> spSurface = Child(kAnnotationFrame)) pFrames->push_back(spSurface);
    return S_OK;
}

DWORD CPPTAnnotationWrapper::WeightOfIndex(INT nIndex) {
    switch (nIndex) {
        case 1: return 3;
        case 2: return 8;
        case 3: return 16;
        default: return 2;
    }
}

void CPPTAnnotationWrapper::NotifyObject(LONG nId, IJMData* pData) {
    // Without an annotation object the notification is dropped, so callers need no test of their
    // own.
    if (m_spAnnotation) m_spAnnotation->Notify(nId, pData);
}

void CPPTAnnotationWrapper::NotifyFlag(LONG nId, const char* pszKey, BOOL bValue) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // If no bag could be made, the notification still goes out, with null data.
    if (spBag) spBag->SetBool(pszKey, bValue);
    NotifyObject(nId, spBag);
}

void CPPTAnnotationWrapper::Fire(DWORD dwEvent, IJMData* pData) {
    // The events go to the frame itself, so whoever listens on the frame gets them;
    // CWBoardAnnotationBehavior does so with the frame it also passes to Init.
    if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spFrame.p()))
        spEvents->FireEvent(dwEvent, pData);
}

// --- tools ---

void CPPTAnnotationWrapper::PressTool(const ToolButton& button, IJMData* pData) {
    // Stays FALSE when there is no bag or no flag in it, so such a call counts as a release.
    BOOL bPushed = FALSE;
    if (pData != nullptr) {
        pData->GetBool(kKeyPushed, &bPushed);
        // Written into the caller's bag because that same bag goes out with the toggled event
        // below, whose listeners read both the tool and the pushed flag.
        pData->SetInt(kKeyToolType, button.nTool);
    }
    // The annotation object is told first, since UpdateToolButtons asks it for the current tool;
    // the other way round, the faces would be drawn from the tool in use before the press.
    NotifyFlag(button.nNotify, button.pszKey, bPushed);
    UpdateToolButtons();
    Util::Core::SendReport(bPushed ? button.pszPushedReport : button.pszReleasedReport);
    Fire(kShareViewEvt_ToolToggled, pData);
}

HRESULT CPPTAnnotationWrapper::OnDrawPen(IJMData* pData) {
    PressTool({kAnnotationTool_Pen, kAnnotationNotify_DrawPen, "bEnableDrawPen", L"0X8004D33", L"0X8004D34"}, pData);
    return S_OK;
}

HRESULT CPPTAnnotationWrapper::OnEraser(IJMData* pData) {
    PressTool({kAnnotationTool_Eraser, kAnnotationNotify_Eraser, "bEnableEraser", L"0X8004D35", L"0X8004D36"}, pData);
    return S_OK;
}

// Reached from the button's push event and also from Notify, which makes up a bag with the pushed
// flag set.
HRESULT CPPTAnnotationWrapper::OnLaserPen(IJMData* pData) {
    PressTool({kAnnotationTool_Laser, kAnnotationNotify_LaserPen, "bEnableLaserPen", L"0X8004D31", L"0X8004D32"},
              pData);
    return S_OK;
}

HRESULT CPPTAnnotationWrapper::OnOpenWhiteBoard(IJMData*) {
    // Opens nothing itself; the request goes to the listeners on the frame.
    Fire(kShareViewEvt_OpenWhiteBoard, nullptr);
    return S_OK;
}

INT CPPTAnnotationWrapper::CurrentTool() const {
    // A value that matches no tool, so UpdateToolButtons leaves the button faces alone if the
    // object gives no answer.
    INT nTool = -1;
    if (m_spAnnotation) m_spAnnotation->GetCurrentTool(&nTool);
    return nTool;
}

// Draws the buttons from the annotation object's tool rather than from the last click, so changes
// made through the menu or by Notify show up as well.
void CPPTAnnotationWrapper::UpdateToolButtons() {
    const INT nTool = CurrentTool();
    // Any other value leaves the faces as they are. The no-tool value counts as known, because it
    // has to release whichever button is down.
    const bool bKnown = nTool == kAnnotationTool_None || nTool == kAnnotationTool_Laser ||
                        nTool == kAnnotationTool_Pen || nTool == kAnnotationTool_Eraser;
    CJMComPtr<IZKElement> spOptions = Child(kOptions);
    if (bKnown && spOptions) {
        // Remains null for a tool without a button; then no child matches and every button that is
        // down gets released.
        LPCWSTR pszChecked = nullptr;
        for (const auto& entry : kToolButtons)
            if (entry.nTool == nTool) pszChecked = entry.pszButton;
        DWORD dwCount = 0;
        spOptions->GetChildCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IZKElement> spChild;
            // The options element may hold children that are not buttons; these are passed over.
            if (FAILED(spOptions->GetChild(i, &spChild)) || !com::QueryTo<IZKButton>(spChild.p())) continue;
            CJMComPtr<IZKButton> spButton = com::QueryTo<IZKButton>(spChild.p());
            BSTR bsName = nullptr;
            spButton->GetName(&bsName);
            // Compared before the string is freed, and with a null test on both sides, as a button
            // may have no name and the tool may have no button.
            const bool bNamed = pszChecked != nullptr && bsName != nullptr && std::wcscmp(bsName, pszChecked) == 0;
            SysFreeString(bsName);
            INT nFace = 0;
            spButton->GetFace(&nFace);
            // A face is set only where it has to change: the checked button goes down if it is not
            // down yet, and another one is reset to 0 only if it was down. Faces of other values
            // on unchecked buttons are kept.
            if (bNamed && nFace != ZKFace_Down)
                spButton->SetFace(ZKFace_Down);
            else if (!bNamed && nFace == ZKFace_Down)
                spButton->SetFace(0);
        }
    }
    // Runs for an unknown tool too; that is not the pen, so the picker panel gets hidden.
    UpdatePickers();
}

// Shows the color and weight panel while the pen is the current tool and hides it otherwise. Since
// it acts on a change of visibility alone, repeated updates with the pen in use do not send color
// and weight again.
void CPPTAnnotationWrapper::UpdatePickers() {
    CJMComPtr<IZKElement> spPanel = Child(kPickerPanel);
    if (!spPanel) return;
    const BOOL bHide = CurrentTool() != kAnnotationTool_Pen;
    BOOL bHidden = FALSE;
    spPanel->IsHidden(&bHidden);
    // Both sides are reduced to true or false before comparing, since a BOOL may be any nonzero
    // value.
    if ((bHidden != FALSE) == (bHide != FALSE)) return;
    spPanel->SetHidden(bHide);
    if (bHide) return;
    // Shown again: the pickers are drawn anew and their values reach the annotation object.
    CJMComPtr<IZKColorPicker> spColor;
    CJMComPtr<IZKWeightPicker> spWeight;
    if (GetElementByName<IZKColorPicker>(spPanel, kColorPicker, &spColor)) spColor->Refresh();
    if (GetElementByName<IZKWeightPicker>(spPanel, kWeightPicker, &spWeight)) spWeight->Refresh();
    // Called directly with null; both handlers ignore their argument and read the value from the
    // picker.
    OnColorChanged(nullptr);
    OnWeightChanged(nullptr);
}

HRESULT CPPTAnnotationWrapper::OnColorChanged(IJMData*) {
    CJMComPtr<IZKElement> spPanel = Child(kPickerPanel);
    CJMComPtr<IZKColorPicker> spColor;
    // Without the picker nothing is sent, so the annotation object keeps the color it has.
    if (!GetElementByName<IZKColorPicker>(spPanel, kColorPicker, &spColor)) return S_OK;
    DWORD dwColor = 0;
    spColor->GetColor(&dwColor);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetDWord("dwColor", dwColor);
    NotifyObject(kAnnotationNotify_PenColor, spBag);
    return S_OK;
}

HRESULT CPPTAnnotationWrapper::OnWeightChanged(IJMData*) {
    CJMComPtr<IZKElement> spPanel = Child(kPickerPanel);
    CJMComPtr<IZKWeightPicker> spWeight;
    if (!GetElementByName<IZKWeightPicker>(spPanel, kWeightPicker, &spWeight)) return S_OK;
    // If the picker reports no selection this stays -1, which WeightOfIndex maps to weight 2;
    // index 2, for example, gives weight 8.
    INT nIndex = -1;
    spWeight->GetCurSel(&nIndex);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) spBag->SetDWord("dwWeight", WeightOfIndex(nIndex));
    NotifyObject(kAnnotationNotify_PenWeight, spBag);
    return S_OK;
}

// --- the context menu ---

HRESULT CPPTAnnotationWrapper::OnMenuItemClick(IJMData* pData) {
    // The bag's "frame" entry is the clicked item, and its name decides what happens. A click
    // without a bag, an item or an element is ignored.
    if (pData == nullptr) return S_OK;
    CJMComPtr<IUnknown> spItem;
    if (FAILED(pData->GetPtr("frame", &spItem)) || !spItem) return S_OK;
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(spItem.p());
    if (!spElement) return S_OK;
    BSTR bsName = nullptr;
    spElement->GetName(&bsName);
    // Copied so that the BSTR can be freed once here, before the branches and the early return
    // below.
    const std::wstring name = bsName != nullptr ? bsName : L"";
    SysFreeString(bsName);

    const struct {
        LPCWSTR pszItem;
        LONG nNotify;
        const char* pszKey;
        LPCWSTR pszReport;
    } tools[] = {
        {L"LaserPenItem", kAnnotationNotify_LaserPen, "bEnableLaserPen", L"0X8004D37"},
        {L"DrawPenItem", kAnnotationNotify_DrawPen, "bEnableDrawPen", L"0X8004D39"},
        {L"EraseItem", kAnnotationNotify_Eraser, "bEnableEraser", L"0X8004D3B"},
    };
    for (const auto& tool : tools) {
        if (name != tool.pszItem) continue;
        // Picking a menu item turns its tool on; unlike the buttons, which pass on their pushed
        // state, it sends TRUE each time. The buttons are refreshed after the notifications so
        // that they show the object's new tool.
        NotifyFlag(tool.nNotify, tool.pszKey, TRUE);
        NotifyObject(kAnnotationNotify_MenuTool, nullptr);
        UpdateToolButtons();
        Util::Core::SendReport(tool.pszReport);
        return S_OK;
    }
    // Paging is left to the frame's listeners through events, while undo and clear go straight to
    // the annotation object. A name that fits none of the branches does nothing.
    if (name == L"PreviousItem") {
        Fire(kShareViewEvt_PageBack, nullptr);
    } else if (name == L"NextItem") {
        Fire(kShareViewEvt_PageForward, nullptr);
    } else if (name == kRevocationItem) {
        NotifyObject(kAnnotationNotify_Undo, nullptr);
        Util::Core::SendReport(L"0X8004D3D");
    } else if (name == kClearItem) {
        NotifyObject(kAnnotationNotify_Clear, nullptr);
        Util::Core::SendReport(L"0X8004D3E");
    }
    return S_OK;
}

INT CPPTAnnotationWrapper::CurrentMode() const {
    INT nMode = 0;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag || !m_spAnnotation) return nMode;
    // The bag serves as question and answer: the annotation object writes "nMode" into it during
    // the call, and it is read back right after.
    m_spAnnotation->Notify(kAnnotationNotify_GetMode, spBag);
    spBag->GetInt("nMode", &nMode);
    return nMode;
}

INT CPPTAnnotationWrapper::ViewMode() const {
    INT nMode = 0;
    // The frame may be one of two kinds of view; the presentation interface is tried first, then
    // the document one.
    if (CJMComPtr<IJMPptViewCtrl> spPpt = com::QueryTo<IJMPptViewCtrl>(m_spFrame.p()))
        spPpt->GetViewMode(&nMode);
    else if (CJMComPtr<ICFDocViewCtrl> spDoc = com::QueryTo<ICFDocViewCtrl>(m_spFrame.p()))
        spDoc->GetViewMode(&nMode);
    return nMode;
}

// All the conditions must hold at once: a tool other than none and the laser, the shown mode and
// the full view. With the pen on a full view, clicks draw; with the laser pointer they still count
// as page events.
bool CPPTAnnotationWrapper::Drawing() const {
    const INT nTool = CurrentTool();
    return nTool != kAnnotationTool_None && nTool != kAnnotationTool_Laser && CurrentMode() == kAnnotationMode_Shown &&
           ViewMode() == kVideoViewFull;
}

void CPPTAnnotationWrapper::ShowMenu(const tagZKMessage& msg) {
    CJMComPtr<IZKMenu> spMenu = com::QueryTo<IZKMenu>(m_spMenu.p());
    if (!spMenu) return;
    INT nState = 0;
    spMenu->GetMenuOption(&nState);
    // The menu opens only if its option is nonzero, annotations are shown and the view is full.
    // These tests come before the loop, so the annotation object is not queried for a menu that
    // will not appear.
    if (nState == 0 || CurrentMode() != kAnnotationMode_Shown || ViewMode() != kVideoViewFull) return;
    const struct {
        LPCWSTR pszItem;
        INT nOperation;
    } items[] = {{kRevocationItem, kWBoardOperation_Undo}, {kClearItem, kWBoardOperation_Clear}};
    for (const auto& item : items) {
        // An item stays disabled unless the annotation object confirms the operation, so a missing
        // bag or answer greys it out. This is asked anew each time the menu opens.
        BOOL bValid = FALSE;
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (spBag) {
            spBag->SetInt("nOperationType", item.nOperation);
            NotifyObject(kAnnotationNotify_CanOperate, spBag);
            spBag->GetBool("bOperationValid", &bValid);
        }
        spMenu->EnableItem(item.pszItem, bValid);
    }
    spMenu->ShowMenu(static_cast<INT>(msg.dwKeyCode), static_cast<INT>(msg.dwParam2));
}

// First turns the message into frame events or the menu, then hands it to the annotation object.
// The result is S_OK throughout, and pbHandled is left to the annotation object.
HRESULT CPPTAnnotationWrapper::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                         BOOL* pbHandled) {
    if (pMsg == nullptr) return S_OK;
    // Held: a handler of a fired event may release this toolbar.
    const CJMComPtr<IPPTAnnotationWrapper> spSelf(this);
    switch (pMsg->dwMsg) {
        case kMsgLaserShown: Fire(kShareViewEvt_LaserShown, nullptr); break;
        case kMsgLaserHidden: Fire(kShareViewEvt_LaserHidden, nullptr); break;
        case kMsgClick:
            if (!Drawing()) Fire(kShareViewEvt_Click, nullptr);
            break;
        case kMsgDoubleClick:
            if (!Drawing()) Fire(kShareViewEvt_DoubleClick, nullptr);
            break;
        case kMsgRightButton: ShowMenu(*pMsg); break;
        default: break;
    }
    // Painting reaches the annotation object in every view mode, other messages in the full view
    // alone. The object is tested here, after the events, because their handlers may have changed
    // the toolbar's state.
    if (m_spAnnotation && (pMsg->dwMsg == kMsgPaint || ViewMode() == kVideoViewFull))
        m_spAnnotation->OnMessage(pElement, pMsg, dwValue1, dwValue2, pbHandled);
    return S_OK;
}

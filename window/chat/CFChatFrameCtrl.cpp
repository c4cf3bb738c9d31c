/*
 * Wires a chat pane to its layout elements and meters the flow of messages into its display. A
 * message that finds both queues empty and the throttle time passed is shown straight away;
 * otherwise it waits in m_pending, from which the drain timer moves batches to m_scheduled, where
 * each entry has a timer of its own that shows it. The batch shares one BeginUpdate/EndUpdate pair
 * on the display, so the state of m_scheduled also tells whether an update is open. Quick bar
 * rebuilds are delayed on the same timer callback as the drain and told apart by timer id.
 * InitControl has to find the child elements before the rest can work, and Destroy stops the
 * timers before it lets those elements go.
 */
#include "window/chat/CFChatFrameCtrl.h"

#include <algorithm>
#include <ctime>

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "hearth/JMTimer.h"
#include "hearth/TimeUtil.h"
#include "signalling/SysSetting.h"
#include "tiller/MsgElems.h"
#include "tiller/MsgPack.h"
#include "vovido/ChatMisc.h"
#include "win/Keyboard.h"

namespace {

constexpr LPCWSTR kLayout = L"CFChatFrame.xml|ChatMsgCtrl";
constexpr LPCWSTR kInputEdit = L"EditMsgRichEdit";
constexpr LPCWSTR kShowEdit = L"ShowMsgListView";
constexpr LPCWSTR kQuickbarFrame = L"QuickbarExtFrame";
constexpr DWORD kMsgKeyDown = 203;
constexpr DWORD kMsgChar = 205;
constexpr DWORD kMsgClick = 0x6D;
constexpr DWORD kMsgDoubleClick = 0x71;
constexpr DWORD kKeyEnter = 13;
constexpr DWORD kKeyUpperS = 83;
constexpr DWORD kKeyLowerS = 115;
constexpr DWORD kSendKeySetting = 17;
constexpr DWORD EM_SETTEXTMODE = 0x459;
constexpr DWORD TM_PLAINTEXT = 1;
// The three colour bytes are equal, so this is the same grey whether read as RGB or BGR.
constexpr DWORD kTipColor = 0x505050;
// As nPos of ScrollToPos this is the one value the display reacts to.
constexpr INT kScrollToEnd = -2;
constexpr INT kTipPlain = 0;
constexpr INT kTipStamped = 1;
constexpr INT kNoIcon = -1;
constexpr DWORD kStyleBubble = 2;
constexpr DWORD kStylePlain = 1;
constexpr DWORD kQuickbarItemSize = 30;

// GetKeyState reports "down" in the high bit and the toggle state in the low bit. The mask keeps
// the high bit alone, so a toggled but released key does not count as down.
bool KeyDown(int nVirtKey) { return (static_cast<unsigned short>(GetKeyState(nVirtKey)) & 0x8000u) != 0; }

// Appends one text run to the pack. Null text becomes an empty string and a null pFormat leaves
// the run without extra data. AddTipMsg ignores the result, so a run that cannot be created is
// left out and the rest of the tip still appears.
HRESULT AddTextElem(IJMMsgPack* pPack, LPCWSTR pszText, IJMData* pFormat) {
    CJMComPtr<IJMMsgTextElem> spText;
    const HRESULT hr = pPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv());
    if (FAILED(hr) || !spText) return E_FAIL;
    CJMBSTR bsText(pszText != nullptr ? pszText : L"");
    spText->SetText(bsText.m_str);
    if (pFormat != nullptr) spText->SetExtData(pFormat);
    return S_OK;
}

}  // namespace

CCFChatFrameCtrl::CCFChatFrameCtrl() {
    if (m_spControlTimer) m_spControlTimer->BindOnTimer(&CCFChatFrameCtrl::OnControlTimer);
    if (m_spMsgTimer) m_spMsgTimer->BindOnTimer(&CCFChatFrameCtrl::OnMsgTimer);
    if (m_spContextMenuListener) m_spContextMenuListener->BindOnMessage(&CCFChatFrameCtrl::OnContextMenuMessage);
}

// Cancels the timers through the teardown callable, so that no timer calls back into a dead object
// even if Destroy was not called. The queues go last, after nothing can feed them any more.
CCFChatFrameCtrl::~CCFChatFrameCtrl() {
    m_spControlTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_spMsgTimer.Teardown([](auto* pCallback) { JMTimer::EraseTimerCallback(pCallback); });
    m_UIControlMsgListener.RemoveAllListeners();
    m_keyListener.RemoveAllListeners();
    m_eventListener.RemoveAllListeners();
    m_spContextMenuListener.Teardown();
    m_pending.clear();
    m_scheduled.clear();
}

// InitControl must come before the zoom setup and SetMsgStyle, because it fills both edit pointers
// and m_pShowEdit is used here without a test. The zoom results are ignored: a control without
// picture zoom still counts as created.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += kLayout;
    if (FAILED(CreateElementByXtml(strLayout.GetString(), pParent, nullptr))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"CreateByXtml Faild.");
        return E_FAIL;
    }
    if (FAILED(InitControl())) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"InitControl Faild.");
        return E_FAIL;
    }
    InitPictrueZoom(m_pShowEdit, 1);
    InitPictrueZoom(m_pInputEdit, 2);
    FOLIO_AVLOG(2, LogTag().c_str(), L"SetMaxLimitOfMsg(const DWORD dwMax=%lu).", kMaxMsg);
    m_dwMaxMsg = kMaxMsg;
    m_pShowEdit->SetMsgStyle(Util::Misc::IsBubbleMode() ? kStyleBubble : kStylePlain);
    FOLIO_AVLOG(2, LogTag().c_str(), L"Create Success.");
    return S_OK;
}

// Finds the input edit, the quick bar frame and the display, then attaches the handlers. A missing
// element or a failed AddElement on the two edits ends with E_FAIL, while a font or a single
// handler that fails is merely logged. Elements found before a failure stay in their members.
HRESULT CCFChatFrameCtrl::InitControl() {
    const std::wstring tag = LogTag();
    IZKElement* const pOwn = GetOwnElement();
    CJMComPtr<IZKElement> spInput = GetElementFromChild(kInputEdit);
    m_pInputEdit = com::QueryTo<IYKChatInputEdit>(spInput.p());
    if (!m_pInputEdit) {
        FOLIO_AVLOG(3, tag.c_str(), L"GetElementByName(EditMsgRichEdit) Failed.");
        return E_FAIL;
    }
    m_pInputEdit->SetEditOption(1, 0);
    m_pInputEdit->SetEditOption(2, 1);
    m_pInputEdit->SetEditOption(3, 0);
    // A rich edit accepts a change of text mode only while it is empty, so this belongs in the
    // setup, ahead of any input.
    if (CJMComPtr<IYKRichEditCmd> spCmd = com::QueryTo<IYKRichEditCmd>(m_pInputEdit.p()))
        spCmd->SendEditMessage(EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    m_pInputEdit->SetEditOption(4, 0);
    if (FAILED(m_pInputEdit->LoadConfigFont(0))) FOLIO_AVLOG(3, tag.c_str(), L"m_pInputEdit->LoadConfigFont Failed.");

    m_spQuickbarFrame = nullptr;
    if (!FindChildFrameElement(pOwn, kQuickbarFrame, &m_spQuickbarFrame) || !m_spQuickbarFrame) {
        FOLIO_AVLOG(3, tag.c_str(), L"GetElementByName(QuickbarExtFrame) Failed.");
        return E_FAIL;
    }
    if (CJMComPtr<IZKFrameOps> spOps = com::QueryTo<IZKFrameOps>(m_spQuickbarFrame.p()))
        spOps->SetFrameSetting(2, 0, 0, 0);

    CJMComPtr<IZKElement> spShow = GetElementFromChild(kShowEdit);
    m_pShowEdit = com::QueryTo<IYKChatRichEdit>(spShow.p());
    if (!m_pShowEdit) {
        FOLIO_AVLOG(3, tag.c_str(), L"GetElementByName(ShowMsgRichEdit) Failed.");
        return E_FAIL;
    }

    // Cleared first, so that a second run does not register the same handlers twice.
    m_UIControlMsgListener.RemoveAllListeners();
    m_keyListener.RemoveAllListeners();
    if (FAILED(m_UIControlMsgListener.AddElement(spShow)) || FAILED(m_UIControlMsgListener.AddElement(spInput))) {
        FOLIO_AVLOG(3, tag.c_str(), L"m_UIControlMsgListener.SetMessageSupporter(this) Failed.");
        return E_FAIL;
    }
    if (!m_UIControlMsgListener.AddMessageListener(spShow, kMsgDoubleClick, &CCFChatFrameCtrl::OnDbClickToShowRichEdit))
        FOLIO_AVLOG(3, tag.c_str(),
                    L"m_UIControlMsgListener.ListenMessage(m_pShowEdit,ZKM_LButtonDblClick,&this_class::OnDbClickToShowRichEdit) Failed.");
    if (!m_UIControlMsgListener.AddMessageListener(spShow, kMsgClick, &CCFChatFrameCtrl::OnLbClickToShowRichEdit))
        FOLIO_AVLOG(3, tag.c_str(),
                    L"m_UIControlMsgListener.ListenMessage(m_pShowEdit,ZKM_LButtonDblClick,&this_class::OnLbClickToShowRichEdit) Failed.");
    if (!m_UIControlMsgListener.AddMessageListener(spInput, kMsgClick, &CCFChatFrameCtrl::OnLbClickToInputRichEdit))
        FOLIO_AVLOG(3, tag.c_str(),
                    L"m_UIControlMsgListener.ListenMessage(m_pInputEdit,ZKM_LButtonDblClick,&this_class::OnLbClickToInputRichEdit) Failed.");
    if (!m_UIControlMsgListener.AddMessageListener(spInput, kMsgDoubleClick, &CCFChatFrameCtrl::OnDbClickToInputRichEdit))
        FOLIO_AVLOG(3, tag.c_str(),
                    L"m_UIControlMsgListener.ListenMessage(m_pInputEdit,ZKM_LButtonDblClick,&this_class::OnDbClickToShowRichEdit) Failed.");

    // The control's own key handler: on the control and on the input edit, where keys land.
    for (IZKElement* pElement : {pOwn, spInput.p()}) {
        // An element that is absent or refuses the helper is skipped, and the send keys then work
        // through the other one.
        if (pElement == nullptr || FAILED(m_keyListener.AddElement(pElement))) continue;
        m_keyListener.AddMessageListener(pElement, kMsgKeyDown, &CCFChatFrameCtrl::OnKeyMessage);
        m_keyListener.AddMessageListener(pElement, kMsgChar, &CCFChatFrameCtrl::OnKeyMessage);
    }

    // This listener is attached to the edits directly and not through a helper, so
    // RemoveAllListeners does not reach it. Destroy has to detach it from each edit by hand.
    for (IUnknown* pEdit : {static_cast<IUnknown*>(m_pInputEdit.p()), static_cast<IUnknown*>(m_pShowEdit.p())}) {
        CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(pEdit);
        if (spSupporter && m_spContextMenuListener) spSupporter->AddMessageListener(m_spContextMenuListener.p());
    }
    FOLIO_AVLOG(2, tag.c_str(), L"InitControl Success.");
    return S_OK;
}

// The order matters: timers are erased while their callbacks still exist, then the open update is
// ended and the context menu listener detached while the edit pointers are still set. The pointers
// are released after that, and the base class destroys the element last.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::Destroy() {
    JMTimer::EraseTimerCallback(m_spControlTimer.p());
    JMTimer::EraseTimerCallback(m_spMsgTimer.p());
    m_spControlTimer.Teardown();
    m_spMsgTimer.Teardown();
    m_UIControlMsgListener.RemoveAllListeners();
    m_keyListener.RemoveAllListeners();
    m_eventListener.RemoveAllListeners();
    // A pass still showing ends its update; the queued messages are not shown.
    if (!m_scheduled.empty() && m_pShowEdit) m_pShowEdit->EndUpdate();
    for (IUnknown* pEdit : {static_cast<IUnknown*>(m_pInputEdit.p()), static_cast<IUnknown*>(m_pShowEdit.p())}) {
        CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(pEdit);
        if (spSupporter && m_spContextMenuListener) spSupporter->RemoveMessageListener(m_spContextMenuListener.p());
    }
    m_pInputEdit = nullptr;
    m_pShowEdit = nullptr;
    m_spQuickbarFrame = nullptr;
    m_spPendingQuickbarConfig = nullptr;
    FOLIO_AVLOG(2, LogTag().c_str(), L"FinalDestroy OK.");
    return TZKCustomControl::Destroy();
}

// --- messages at a steady pace ---

void CCFChatFrameCtrl::EndUpdateIfBegun(bool bBegun) {
    if (bBegun && m_pShowEdit) m_pShowEdit->EndUpdate();
}

// Shows the message now or queues it. Both queues have to be empty for the direct way, otherwise a
// new message would overtake the waiting ones. S_OK for a queued message means accepted, not
// shown: a later failure in AddMsgNow is logged and does not reach the caller.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::AddMsg(IJMData* pMsgData, DWORD dwShowType) {
    if (!m_pShowEdit || pMsgData == nullptr) return E_FAIL;
    const bool bQueuesEmpty = m_pending.empty() && m_scheduled.empty();
    bool bBegun = false;
    if (bQueuesEmpty) {
        m_pShowEdit->BeginUpdate();
        bBegun = true;
    }
    // Unsigned, so that the tick counter's wrap is harmless.
    const DWORD dwSinceLast = static_cast<DWORD>(GetTickCount() - m_dwLastAddTick);
    // With a last tick of 0xFFFFFFF0 and a current one of 0x10 the difference is 32, below
    // kThrottleMs, so the message is queued. A difference of exactly 100 already shows it at once.
    if (bQueuesEmpty && dwSinceLast >= kThrottleMs) {
        const HRESULT hr = AddMsgNow(pMsgData, dwShowType);
        EndUpdateIfBegun(bBegun);
        return hr;
    }
    // A non-empty m_pending means that a drain timer is already set, here or by OnControlTimer.
    // Setting one just for the first entry keeps a single drain running however many messages
    // arrive.
    const bool bWasEmpty = m_pending.empty();
    // The queue holds a reference to the caller's object and not a copy, so a change made to it
    // before its turn shows up in the display too.
    m_pending.emplace_back(CJMComPtr<IJMData>(pMsgData), dwShowType);
    if (bWasEmpty) JMTimer::SetTimeout(kThrottleMs, m_spControlTimer.p(), kDrainTimer);
    EndUpdateIfBegun(bBegun);
    return S_OK;
}

// Adds one message to the display and then trims the display. Both ways in, AddMsg and OnMsgTimer,
// end here, so the limit and the time stamp are handled in one place.
HRESULT CCFChatFrameCtrl::AddMsgNow(IJMData* pMsgData, DWORD dwShowType) {
    // The local reference keeps the display alive until the end, even if a call below leads to
    // m_pShowEdit being reset.
    CJMComPtr<IYKChatRichEdit> spShowEdit = m_pShowEdit;
    HRESULT hr = S_OK;
    CJMComPtr<IJMData> spPos;
    if (!spShowEdit || pMsgData == nullptr) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Parameter pMsgPack=%u,m_pShowEdit=%u,lpShowEdit=%u Faild",
                    pMsgData != nullptr ? 1u : 0u, m_pShowEdit ? 1u : 0u, spShowEdit ? 1u : 0u);
        hr = E_FAIL;
    } else if (!CreateCoreData(spPos) || !spPos) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Util::Core::CreateObject(lpMsgPosData) Faild");
        hr = E_FAIL;
    } else {
        // Written into the caller's own data object, so the flag remains there after the call.
        pMsgData->SetBool("bHeadLink", FALSE);
        if (FAILED(spShowEdit->AddMsg(pMsgData, dwShowType, spPos))) {
            FOLIO_AVLOG(3, LogTag().c_str(), L"AddMsg Failed.");
            hr = E_FAIL;
        } else {
            DWORD dwCount = 0;
            spShowEdit->GetMsgCount(&dwCount);
            DWORD dwStart = 0, dwEnd = 0;
            // The new message is counted already: when it brings the count to 100, the message at
            // index 0 is removed and 99 remain. At most one is removed per call, and a count that
            // could not be read stays 0 and removes nothing.
            if (dwCount >= m_dwMaxMsg && SUCCEEDED(spShowEdit->GetMsgExtent(0, &dwStart, &dwEnd)))
                spShowEdit->RemoveExtent(dwStart, dwEnd);
        }
    }
    // Set after a failed attempt as well, so a failure also starts a new throttle interval.
    m_dwLastAddTick = GetTickCount();
    return hr;
}

// Serves two timers by id: the delayed quick bar rebuild and the drain of m_pending. With eight
// messages waiting, a pass takes six and gives each timer 100 / 6 = 16 ms; the next pass takes the
// other two with 100 / 2 = 50 ms.
HRESULT CCFChatFrameCtrl::OnControlTimer(DWORD dwTimerId) {
    if (dwTimerId == kQuickbarTimer) {
        RebuildQuickbar();
        return S_OK;
    }
    if (dwTimerId != kDrainTimer || m_pending.empty()) return S_OK;
    // At least 1, because an empty m_pending has already returned, so the division below cannot be
    // by zero.
    const DWORD dwTake = static_cast<DWORD>(std::min<std::size_t>(m_pending.size(), kPassSize));
    const DWORD dwDelay = kThrottleMs / dwTake;
    // The pass shows its messages inside one update of the display, ended by the last of them.
    if (m_scheduled.empty() && m_pShowEdit) m_pShowEdit->BeginUpdate();
    for (DWORD i = 0; i < dwTake; ++i) {
        // The sequence number is both the map key and the timer id, which is how OnMsgTimer finds
        // its message. The numbers start at 1 and run on m_spMsgTimer, so they do not clash with
        // kQuickbarTimer and kDrainTimer on the other callback.
        ++m_dwSequence;
        m_scheduled[m_dwSequence] = std::move(m_pending.front());
        m_pending.pop_front();
        JMTimer::SetTimeout(dwDelay, m_spMsgTimer.p(), m_dwSequence);
    }
    // Re-armed only while messages remain. Once m_pending is empty, the next AddMsg that queues
    // something sets the timer again.
    if (!m_pending.empty()) JMTimer::SetTimeout(kThrottleMs, m_spControlTimer.p(), kDrainTimer);
    return S_OK;
}

// Shows the one message whose sequence number is the timer id; an unknown id does nothing. The
// entry leaves the map before it is shown, so an empty map afterwards means the batch is done. If
// another pass has added entries meanwhile, the update stays open until those are shown too.
HRESULT CCFChatFrameCtrl::OnMsgTimer(DWORD dwTimerId) {
    auto it = m_scheduled.find(dwTimerId);
    if (it != m_scheduled.end()) {
        QueuedMsg msg = std::move(it->second);
        m_scheduled.erase(it);
        AddMsgNow(msg.first, msg.second);
        if (m_scheduled.empty() && m_pShowEdit) m_pShowEdit->EndUpdate();
    }
    return S_OK;
}

// --- tips ---

void CCFChatFrameCtrl::ShowEditMoveToEnd() {
    if (m_pShowEdit) m_pShowEdit->MoveToEnd();
}

// Builds a tip as a pack of optional icon, optional time stamp and text, in that order. It uses
// neither the queues nor m_dwLastAddTick, so a tip can appear ahead of messages still waiting and
// does not delay the next one. It returns S_OK on every path, even when nothing was added.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::AddTipMsg(INT nIcon, BSTR bsText, INT nType) {
    if (!m_pShowEdit) return S_OK;
    ShowEditMoveToEnd();
    // An unknown type adds no tip, but the display has scrolled to its end by now.
    if (nType != kTipPlain && nType != kTipStamped) return S_OK;
    CJMComPtr<IJMMsgPack> spPack;
    if (FAILED(Util::Msg::CreateMsgPack(&spPack)) || !spPack) return S_OK;
    // A failure to add the icon is not fatal; the tip goes on with its text.
    if (nIcon != kNoIcon) {
        CJMComPtr<IJMMsgDataElem> spImage;
        CJMComPtr<IJMData> spImageBag = Util::Data::NewData();
        if (SUCCEEDED(spPack->AddNewElem(kMsgElemPicture, com::IidOf<IJMMsgDataElem>(), spImage.ppv())) && spImage &&
            spImageBag) {
            spImageBag->SetString("strPicPath", Util::Misc::GetTipIconFile(nIcon).GetString());
            spImage->SetDataBag(spImageBag);
        }
    }
    if (nType == kTipStamped) {
        const std::time_t now = static_cast<std::time_t>(Util::Time::GetRegulatedTime());
        std::tm local{};
        localtime_r(&now, &local);
        wchar_t szStamp[32];
        // The hour is not padded: five minutes and seven seconds past nine in the morning gives
        // "9:05:07". The longest result has eight characters, well within the buffer.
        swprintf(szStamp, 32, L"%d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
        AddTextElem(spPack, szStamp, nullptr);
        // The line break puts the tip's text on the line below the stamp.
        AddTextElem(spPack, L" \r\n", nullptr);
    }
    if (CJMComPtr<IJMData> spFont = Util::Data::NewData()) {
        spFont->SetDWord("dwColor", kTipColor);
        spPack->SetFontData(spFont);
    }
    CJMComPtr<IJMData> spFormat;
    // Plain tips leave spFormat null, and AddTextElem then sets no extra data, so just the text
    // under a stamp is indented.
    if (nType == kTipStamped && (spFormat = Util::Data::NewData())) spFormat->SetBool("bTextNeedIndent", TRUE);
    AddTextElem(spPack, bsText, spFormat);
    if (CJMComPtr<IJMData> spMsg = Util::Data::NewData()) {
        spMsg->SetPtr("iMsgPack", spPack.p());
        spMsg->SetDWord("dwShowType", kTipShowType);
        m_pShowEdit->AddMsg(spMsg, kTipShowType, nullptr);
    }
    ShowEditMoveToEnd();
    return S_OK;
}

// --- the send keys ---

BOOL CCFChatFrameCtrl::SendKeyPressed(DWORD dwKey) const {
    const bool bCtrl = KeyDown(VK_CONTROL);
    const bool bAlt = KeyDown(VK_MENU);
    if (dwKey == kKeyEnter) {
        DWORD dwEnterSends = 0;  // a missing service reads as 0
        GetSysSettingValue(kSendKeySetting, 0, &dwEnterSends);
        // A non-zero setting makes Enter send and Ctrl+Enter not; zero swaps the two. Alt is not
        // looked at for Enter.
        return (dwEnterSends != 0 ? !bCtrl : bCtrl) ? TRUE : FALSE;
    }
    return (dwKey == kKeyUpperS || dwKey == kKeyLowerS) && bAlt ? TRUE : FALSE;
}

// S_FALSE leaves a key to other handlers. For a send key the event is raised first, without data,
// and the message is then marked as handled.
HRESULT CCFChatFrameCtrl::OnKeyMessage(IZKElement*, tagZKMessage* pMsg, DWORD, DWORD, BOOL* pbHandled) {
    if (pMsg == nullptr || (pMsg->dwMsg != kMsgKeyDown && pMsg->dwMsg != kMsgChar)) return S_FALSE;
    if (!SendKeyPressed(pMsg->dwKeyCode)) return S_FALSE;
    RaiseEvent(kSendEvent, nullptr);
    // With the code at 0, SendKeyPressed no longer matches, so the same message handed to this
    // handler again cannot send twice.
    pMsg->dwKeyCode = 0;
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

// --- the input ---

HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::AddSysFace(INT nFaceIndex) {
    // S_FALSE is a success code to FAILED(), so a caller who wants to notice a missing edit or a
    // refused face must compare with S_OK. ClearInput and SetInputFocus report in the same way.
    if (!m_pInputEdit) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"m_pInputEdit=%u Failed.", 0u);
        return S_FALSE;
    }
    if (FAILED(m_pInputEdit->InsertSysFace(nFaceIndex))) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"AddSysFace(%d) Failed.", nFaceIndex);
        return S_FALSE;
    }
    return S_OK;
}

// Hands the content to the caller, who owns the reference and must release it. If the edit yields
// no object, its own result is passed on, which may be a success, and *ppMsg stays untouched;
// callers should start with a null pointer and test it.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::GetInputMsg(IUnknown** ppMsg) {
    if (!m_pInputEdit) return E_FAIL;
    CJMComPtr<IUnknown> spMsg;
    const HRESULT hr = m_pInputEdit->GetContent(&spMsg, 0);
    if (!spMsg) return hr;
    if (ppMsg == nullptr) return E_POINTER;
    *ppMsg = spMsg.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::ClearInput() {
    if (!m_pInputEdit) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"m_pInputEdit=%u Failed.", 0u);
        return S_FALSE;
    }
    if (FAILED(m_pInputEdit->Clear())) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Clear() Failed.");
        return S_FALSE;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::SetInputFocus() {
    if (!m_pInputEdit) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"m_pInputEdit=%u Failed.", 0u);
        return S_FALSE;
    }
    CJMComPtr<IZKFrameOps> spOps = com::QueryTo<IZKFrameOps>(m_pInputEdit.p());
    if (!spOps || FAILED(spOps->SetFocus())) {
        FOLIO_AVLOG(3, LogTag().c_str(), L"Clear() Failed.");
        return S_FALSE;
    }
    return S_OK;
}

// nPos means different things: for the display anything but kScrollToEnd is ignored, for the input
// edit it is the caret position and is passed on unchecked. The result is S_OK either way.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::ScrollToPos(BOOL bShowEdit, INT nPos) {
    if (bShowEdit) {
        if (nPos == kScrollToEnd) ShowEditMoveToEnd();
    } else if (m_pInputEdit) {
        m_pInputEdit->SetCaretPos(nPos);
    }
    return S_OK;
}

// The caller receives a counted reference and must release it. On E_FAIL *ppEdit is not written.
HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::GetInputEdit(IUnknown** ppEdit) {
    if (ppEdit == nullptr || !m_pInputEdit) return E_FAIL;
    *ppEdit = m_pInputEdit.p();
    (*ppEdit)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::UpdateInputFont(LONG nValue) {
    if (m_pInputEdit) {
        m_pInputEdit->SetFontValue(nValue);
        m_pInputEdit->LoadConfigFont(0);
    }
    return S_OK;
}

// --- the quick bar ---

HRESULT STDMETHODCALLTYPE CCFChatFrameCtrl::SetQuickbarConfig(IJMData* pConfig) {
    // Restarts the delay, so quick successive calls lead to one rebuild: calls at 0 and 30 ms
    // build once at about 80 ms, with the second configuration. Erasing by id leaves the drain
    // timer on the same callback running.
    JMTimer::EraseTimerCallback(m_spControlTimer.p(), kQuickbarTimer);
    m_spPendingQuickbarConfig = pConfig;
    JMTimer::SetTimeout(kQuickbarDelayMs, m_spControlTimer.p(), kQuickbarTimer);
    return S_OK;
}

// Runs from the quick bar timer and replaces the frame's content with a bar built from the pending
// configuration. Without a frame or a configuration it returns early and the present bar stays,
// which is also what a null passed to SetQuickbarConfig leads to.
void CCFChatFrameCtrl::RebuildQuickbar() {
    CJMComPtr<IZKElement> spFrame = com::QueryTo<IZKElement>(m_spQuickbarFrame.p());
    if (!spFrame || !m_spPendingQuickbarConfig) return;
    DWORD dwChildren = 0;
    spFrame->GetChildCount(&dwChildren);
    for (DWORD i = 0; i < dwChildren; ++i) {
        CJMComPtr<IZKElement> spChild;
        // Index 0 each time, because a removal moves the remaining children down. Using i would
        // skip every second child.
        if (SUCCEEDED(spFrame->GetChild(0, &spChild)) && spChild) spFrame->RemoveChild(spChild);
    }
    CJMComPtr<IYKExtBar> spBar;
    Util::Core::CreateObject(com::IidOf<IYKExtBar>(), com::IidOf<IYKExtBar>(), spBar.ppv());
    CJMComPtr<IUnknown> spSourceUnk;
    CreateExtSourceObject(&spSourceUnk);
    CJMComPtr<IZKExtSourceObject> spSource = com::QueryTo<IZKExtSourceObject>(spSourceUnk.p());
    CJMComPtr<IZKExtSourceHost> spTab = com::QueryTo<IZKExtSourceHost>(QueryExtTabCtrl(spFrame).p());
    // Any of the three missing: the configuration waits for the next one.
    if (!spBar || !spSource || !spTab) return;
    CJMComPtr<IJMData> spButtonBag = Util::Data::NewData();
    if (!spButtonBag) return;
    DWORD dwFields = 0;
    m_spPendingQuickbarConfig->GetFieldCount(&dwFields);
    // The fields go into a new bag, so the pointer added below does not end up in the caller's
    // configuration. Names are converted to UTF-8 because the copy helper takes narrow keys.
    for (DWORD i = 0; i < dwFields; ++i) {
        CJMBSTR bsKey;
        if (SUCCEEDED(m_spPendingQuickbarConfig->GetFieldName(i, &bsKey)) && bsKey.m_str != nullptr)
            Util::Data::CopyJMDataField(m_spPendingQuickbarConfig, spButtonBag,
                                        hearth::WideToUtf8(bsKey.m_str).c_str(), nullptr);
    }
    GUID guidPoint = GUID_NULL;
    spButtonBag->GetGUID("guidExtPointId", &guidPoint);
    FOLIO_AVLOG(2, LogTag().c_str(), L"CFShare::ChatFrame::Quickbar::guidExtPointId = %s", com::FormatGuid(guidPoint).c_str());
    CJMComPtr<IZKFrameOps> spOps = com::QueryTo<IZKFrameOps>(spFrame.p());
    // No return may be added between here and EndUpdate, or the frame's update would stay open.
    if (spOps) spOps->BeginUpdate();
    spSource->SetExtId(guidPoint);
    spTab->SetExtSource(spSource);
    // Must be in the bag before SetData and Create, which both receive it. The cast fixes which
    // interface pointer is stored.
    spButtonBag->SetPtr("pChatFrameCtrl", static_cast<ICFChatFrameCtrl*>(this));
    spBar->SetExtPointId(guidPoint);
    spBar->SetFirstFlag(TRUE);
    spBar->SetData(spButtonBag);
    spBar->SetSecondFlag(TRUE);
    spBar->SetItemSize(kQuickbarItemSize);
    spBar->Create(spFrame, spButtonBag);
    if (spOps) {
        spOps->SetFrameSetting(0, 0, 0, 0);
        spOps->Relayout();
        spOps->EndUpdate();
    }
    // Dropped once the bar is built, so a further timer call without a new configuration changes
    // nothing.
    m_spPendingQuickbarConfig = nullptr;
}

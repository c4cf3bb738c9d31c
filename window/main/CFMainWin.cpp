/*
 * Wraps the conference's framework window and decides what happens when the user wants to close
 * it. Create builds the window from its layout and attaches the listeners. A click on the close
 * button only sets s_nCloseStatus; the close request that OnWindowClose gets then reads it to
 * decide whether to ask the user. The window's own closing is cancelled there, and an event is
 * fired instead when closing is allowed. The remaining code sets the titles and reports window
 * commands.
 */
#include "window/main/CFMainWin.h"

#include "ReportExt.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "keelson/ContactUtil.h"
#include "keelson/Presence.h"
#include "keelson/UserSettings.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFMainWin";
constexpr DWORD kEvtClick = 4099;
constexpr DWORD kEvtCloseRequest = 256;
constexpr DWORD kMsgWinCommand = 930;
// These three are the standard Windows system command values for maximise, minimise and close.
constexpr DWORD kCmdMaximise = 0xF030;
constexpr DWORD kCmdMinimise = 0xF020;
constexpr DWORD kCmdClose = 0xF060;
constexpr LPCWSTR kKeyCloseDirectly = L"c_Registry_bCloseCFIndepentWndDirectly";
constexpr LPCWSTR kPresentation = L"\u8FDC\u7A0B\u6F14\u793A";
constexpr INT kIdOk = 1;

}  // namespace

// Static, so all windows of this class share it. OnWindowClose asks the user only when it is 1.
INT CCFMainWin::s_nCloseStatus = 0;

// Before Create has succeeded there is no window to forward to, and interfaces not listed here
// give E_NOINTERFACE.
HRESULT CCFMainWin::InternalQueryInterface(REFIID riid, void** ppv) {
    // The window stands for its framework window: the rest of its interfaces are that window's.
    const HRESULT hr = com::detail::QueryEntries<CCFMainWin, ICFMainWin, IDispatch>(this, riid, ppv);
    if (SUCCEEDED(hr) || ppv == nullptr) return hr;
    return m_spWin ? m_spWin->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CCFMainWin::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    strLayout += L"CFShare.xml|CFMainWin";
    // Cleared first, because success is judged by the pointer and not by a returned result.
    m_spWin = nullptr;
    ::CreateZKElementByXtml(strLayout.GetString(), &m_spWin, pParent, nullptr, 0);
    if (!m_spWin || !com::QueryTo<IZKWin>(m_spWin.p())) {
        FOLIO_AVLOG(3, kTag, L"CreateByXtml FAILED");
        m_spWin = nullptr;
        return E_FAIL;
    }
    CJMComPtr<IZKElement> spClose;
    // The close button is optional, like the container and the two title texts below; a layout
    // without them still gives S_OK.
    if (::GetElementByName<IZKElement>(m_spWin, L"closebutton", &spClose) && spClose)
        m_listenerHelper.AddParamEventListener(spClose, kEvtClick, &CCFMainWin::OnCloseButtonClick);
    m_listenerHelper.AddEventListener(m_spWin, kEvtCloseRequest, &CCFMainWin::OnWindowClose);
    if (SUCCEEDED(m_messageHelper.AddElement(m_spWin)))
        m_messageHelper.AddParamMessageListener(m_spWin, kMsgWinCommand, &CCFMainWin::OnWindowMessage);
    ::GetElementByName<IZKElement>(m_spWin, L"MainPanelContainer", &m_spMainPanelContainer);
    ::GetElementByName<IZKElement>(m_spWin, L"TitleTextSessionName", &m_spTitleSessionName);
    ::GetElementByName<IZKElement>(m_spWin, L"TitleTextBizName", &m_spTitleBizName);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFMainWin::Destroy() {
    // Listeners go first, so that destroying the window does not call back into the handlers. An
    // open question box is closed before its parent window goes.
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
    ClosePendingBox();
    return m_spWin ? m_spWin->Destroy() : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CCFMainWin::GetMainPanelContainer(IZKElement** ppContainer) {
    // A missing container gives the same error as a null argument.
    if (ppContainer == nullptr || !m_spMainPanelContainer) return E_INVALIDARG;
    return m_spMainPanelContainer.CopyTo(ppContainer);
}

// The session text shows the bare name, the window text the prefix as well: "Call" and "Team" give
// "Call - Team". A null name counts as empty and gives "Call - ".
void CCFMainWin::SetTitle(LPCWSTR pszPrefix, BSTR bsName) {
    const CJMStringW strName(bsName != nullptr ? bsName : L"");
    if (m_spTitleSessionName) m_spTitleSessionName->SetText(strName.GetString());
    CJMStringW strTitle(pszPrefix);
    strTitle += L" - ";
    strTitle += strName;
    if (m_spWin) m_spWin->SetText(strTitle.GetString());
}

HRESULT STDMETHODCALLTYPE CCFMainWin::SetConferenceTitle(BSTR bsName) {
    SetTitle(LoadPluginString(L"Conference_ConferenceName").GetString(), bsName);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCFMainWin::SetPresentationTitle(BSTR bsName) {
    if (m_spTitleBizName) m_spTitleBizName->SetText(kPresentation);
    SetTitle(kPresentation, bsName);
    return S_OK;
}

HRESULT CCFMainWin::OnCloseButtonClick(IJMData*) {
    FOLIO_AVLOG(2, kTag, L"OnCloseButtonClick");
    // Nothing is closed here; the mark takes effect when the close request arrives.
    s_nCloseStatus = 1;
    return S_OK;
}

// Settles a close request. The user is asked only if the close button was used, the program is not
// exiting and the user is online; in all other cases the close event goes out without a question.
HRESULT CCFMainWin::OnWindowClose(DWORD, IZKElement*, IJMData* pParam) {
    FOLIO_AVLOG(2, kTag, L"OnWindowClose s_nCloseStatus[%d]", s_nCloseStatus);
    const BOOL bOnline = Util::Contact::IsOnline(Util::Contact::GetSelfUin());
    if (!bOnline) {
        s_nCloseStatus = 1;
        FOLIO_AVLOG(2, kTag, L"OnWindowClose Self Is Not Online");
    }
    // Without the bag there is no way to answer the request, so no event is fired either.
    if (pParam == nullptr) return S_OK;
    BOOL bExitProgram = FALSE;
    // The flag may be stored as a number instead of a boolean, so a failed read is tried again as
    // an integer, where any value but 0 means exit.
    if (FAILED(pParam->GetBool("bExitProgram", &bExitProgram))) {
        INT nExit = 0;
        pParam->GetInt("bExitProgram", &nExit);
        bExitProgram = nExit != 0;
    }
    BOOL bCancel = FALSE;
    if (s_nCloseStatus == 1 && !bExitProgram && bOnline) bCancel = !QueryCanCloseWindow();
    // The window never closes by itself: the main-panel logic closes it on 66137.
    pParam->SetBool("bCancelClose", TRUE);
    // Only the user's refusal holds the event back.
    if (!bCancel) {
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p()))
            spEvents->FireEvent(kMainWinEvt_Close, nullptr);
    }
    return S_OK;
}

// Returns TRUE if the window may close. A missing settings service or message box also gives TRUE,
// so the user is never stuck with a window that cannot ask.
BOOL CCFMainWin::QueryCanCloseWindow() {
    FOLIO_AVLOG(2, kTag, L"QueryCanCloseWindow");
    // A box left from an earlier close request is closed first, so that only one is pending.
    ClosePendingBox();
    CJMComPtr<IRegistryService> spSettings;
    if (!GetRegistryService(spSettings) || !spSettings) return TRUE;
    DWORD dwDirect = 0;
    spSettings->GetDWord(kKeyCloseDirectly, &dwDirect, 0);
    if (dwDirect == 1) return TRUE;
    if (!CreateMsgBoxEx(m_spPendingBox) || !m_spPendingBox) return TRUE;
    // The local reference keeps the box alive through DoModal, during which ClosePendingBox may
    // clear the member.
    CJMComPtr<IJMMsgBoxEx> spBox = m_spPendingBox;
    spBox->Create(m_spWin, 0);
    spBox->SetCheckBoxVisible(TRUE);
    spBox->SetCheckBoxChecked(TRUE);
    spBox->SetCheckText(LoadPluginString(L"GVL_CloseGvlWindow_CheckBoxText").GetString());
    spBox->SetName(L"MsgBoxEx");
    spBox->SetPromptText(LoadPluginString(L"GVL_CloseGvlWindow_PromptText").GetString());
    spBox->SetTitle(LoadPluginString(L"GroupBeSureCloseGVideoTitle").GetString());
    spBox->SetStyle(0x41);
    INT nButton = 0;
    CJMComPtr<IJMData> spResult;
    spBox->DoModal(m_spWin, &nButton, &spResult);
    m_spPendingBox = nullptr;
    BOOL bChecked = FALSE;
    if (spResult) spResult->GetBool("bCheckButtonRetVal", &bChecked);
    // The choice not to be asked again is kept only with OK; cancelling with the box ticked stores
    // nothing.
    if (bChecked && nButton == kIdOk) spSettings->SetDWord(kKeyCloseDirectly, 1, 0);
    return nButton == kIdOk;
}

// Does nothing without a pending box, so Destroy and QueryCanCloseWindow can call it at any time.
void CCFMainWin::ClosePendingBox() {
    if (!m_spPendingBox) return;
    m_spPendingBox->Close();
    m_spPendingBox = nullptr;
}

// Only reports the three commands.
HRESULT CCFMainWin::OnWindowMessage(tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg == nullptr) return S_OK;
    switch (pMsg->dwWParam) {
        case kCmdMaximise: FOLIO_BROADCAST(IReportExt, OnReport(L"0X80064B9")); break;
        case kCmdMinimise: FOLIO_BROADCAST(IReportExt, OnReport(L"0X80064BA")); break;
        case kCmdClose: FOLIO_BROADCAST(IReportExt, OnReport(L"0X80064BB")); break;
        default: break;
    }
    // Not consumed: the window carries the command out.
    return S_OK;
}

/*
 * Runs one sharing request at a time, from the caller's Start to a single closed or chosen answer.
 * Start creates the chooser, gives it m_sinkMgr to fire into, and shows it; the chooser's events
 * come back through m_spShareSink to OnShareScreenEvent, which answers the caller and then stops.
 * Initialize has to run before Start, or the chooser's events reach nobody here. The mode, the
 * chooser and the caller's sink belong to the running request, and Stop ends it without telling
 * the caller.
 */
#include "screenshare/choose/ChooseWindowMgr.h"

#include <vector>

#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/VirtualWorkArea.h"
#include "hearth/DataUtil.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|CFChooseWindowMgr";

CJMComPtr<IJMData> ModeBag(INT eShareMode) {
    CJMComPtr<IJMData> spBag;
    Util::Data::CreateJMData(&spBag);
    if (spBag) spBag->SetDWord("eShareMode", static_cast<DWORD>(eShareMode));
    return spBag;
}

// Keeps the low 32 bits, the width of the bag's DWORD values.
DWORD HandleValue(const void* h) { return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)); }

}  // namespace

CCFChooseWindowMgr::~CCFChooseWindowMgr() {
    CloseChooser();
    m_sinkMgr.UnadviseAll();
    m_spShareSink.Teardown();
}

HRESULT CCFChooseWindowMgr::Initialize() {
    if (m_spShareSink) {
        m_spShareSink->BindOnShareScreenEvent(&CCFChooseWindowMgr::OnShareScreenEvent);
        m_sinkMgr.Advise(m_spShareSink);
    }
    return S_OK;
}

// The adapter is taken off the list and its slots emptied before the chooser closes, so nothing
// fired from then on arrives here.
HRESULT CCFChooseWindowMgr::Uninitialize() {
    m_sinkMgr.UnadviseAll();
    if (m_spShareSink) m_spShareSink->EmptySlots();
    CloseChooser();
    m_nMode = 0;
    m_spCallerSink = nullptr;
    return S_OK;
}

HRESULT CCFChooseWindowMgr::Start(INT eShareMode, HWND hOwner, IJMData* pData, IChooseWindowSink* pSink) {
    FOLIO_AVLOG(2, kTag, L"[%p]Start, eShareMode[%d], hOwner[%p], pSink[%p]", this, eShareMode, hOwner, pSink);
    if (pSink == nullptr) return E_INVALIDARG;
    // A repeated request from the sink already being served changes nothing, even with another
    // mode.
    if (m_spCallerSink.p() == pSink) return S_OK;
    // A new caller displaces the old one, which is told that its request closed before Stop
    // forgets it.
    if (m_spCallerSink) {
        AnswerClosed(m_nMode);
        Stop();
    }
    // Modes outside the range end with S_OK and no answer to the sink. Mode 1 passes this test but
    // has no chooser, so it ends with E_FAIL below.
    if (eShareMode <= 0 || eShareMode > kShareModeMonitor) return S_OK;

    if (eShareMode == kShareModeMonitor) {
        std::vector<RECT> vrcWorkArea;
        GetVirtualWorkArea().GetWorkAreaList(vrcWorkArea, kMaxMonitors);
        // With a single monitor there is nothing to choose. The monitor is found by the centre of
        // its work area: 0,0 to 1920,1040 gives 960,520. The sink is answered directly and never
        // stored.
        if (vrcWorkArea.size() == 1) {
            const RECT& rc = vrcWorkArea.front();
            const HMONITOR hMonitor =
                MonitorFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, MONITOR_DEFAULTTONULL);
            AnswerChosen(pSink, pData, kShareModeMonitor, HandleValue(hMonitor));
            return S_OK;
        }
    }

    if (!CreateChooser(eShareMode)) {
        // The caller hears E_FAIL and is not kept: a later request of its own is served.
        FOLIO_AVLOG(2, kTag, L"[%p]Start, no chooser for eShareMode[%d]", this, eShareMode);
        return E_FAIL;
    }
    m_spCallerSink = pSink;
    m_spChooser->SetShareScreenSinkMgr(&m_sinkMgr);
    m_spChooser->SetLimitMode(kChooserLimitMode);
    m_spChooser->CreateChooser(hOwner, pData);
    // The chooser keeps the caller's bag, so OnShareScreenEvent can fetch it again and return it
    // with the choice.
    m_spChooser->SetPropertyBag(pData);
    CJMComPtr<TopWindow> spTop = com::QueryTo<TopWindow>(m_spChooser.p());
    if (spTop) {
        spTop->ShowWindow(kChooserShowCommand);
    } else {
        m_spChooser->Show(TRUE);
    }
    return S_OK;
}

HRESULT CCFChooseWindowMgr::Stop() {
    CloseChooser();
    m_nMode = 0;
    m_spCallerSink = nullptr;
    return S_OK;
}

BOOL CCFChooseWindowMgr::CreateChooser(INT eShareMode) {
    GUID id{};
    if (eShareMode == kShareModeWindow) {
        id = com::IidOf<ICFChooseWindowWin>();
    } else if (eShareMode == kShareModeMonitor) {
        id = com::IidOf<ICFChooseFullWin>();
    } else {
        return FALSE;
    }
    CJMComPtr<IUnknown> spObject;
    if (!Util::Core::CreateObject(id, id, spObject.ppv()) || !spObject) return FALSE;
    CJMComPtr<IChooseWin> spChooser = com::QueryTo<IChooseWin>(spObject.p());
    if (!spChooser) return FALSE;
    // The previous chooser is closed only once the new one exists, so a failed creation leaves
    // chooser and mode as they were.
    CloseChooser();
    m_spChooser = spChooser;
    m_nMode = eShareMode;
    return TRUE;
}

void CCFChooseWindowMgr::CloseChooser() {
    if (!m_spChooser) return;
    // Detached before Close, so that events fired while closing are dropped and not taken for the
    // user leaving. TChooseWin keeps the list as a bare pointer, which must not outlast this
    // object.
    m_spChooser->SetShareScreenSinkMgr(nullptr);
    m_spChooser->Close();
}

void CCFChooseWindowMgr::AnswerClosed(INT eShareMode) {
    // The local reference keeps the sink alive through the call, even if the callback makes this
    // object drop its own.
    const CJMComPtr<IChooseWindowSink> spSink = m_spCallerSink;
    if (!spSink) return;
    spSink->OnChooseEvent(kChooseEventClosed, ModeBag(eShareMode));
}

void CCFChooseWindowMgr::AnswerChosen(CJMComPtr<IChooseWindowSink> spSink, IJMData* pData, INT eShareMode,
                                      DWORD dwTarget) {
    if (!spSink) return;
    // A bag passed in is written to directly, so the caller's other values come back with the
    // answer.
    CJMComPtr<IJMData> spBag = pData;
    if (!spBag) Util::Data::CreateJMData(&spBag);
    if (spBag) {
        spBag->SetDWord("eShareMode", static_cast<DWORD>(eShareMode));
        spBag->SetDWord(eShareMode == kShareModeMonitor ? "hChooseMonitor" : "dwShareData", dwTarget);
    }
    spSink->OnChooseEvent(kChooseEventChosen, spBag);
}

HRESULT CCFChooseWindowMgr::OnShareScreenEvent(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) {
    FOLIO_AVLOG(2, kTag, L"[%p]OnShareScreenEvent, nEvent[%ld], wParam[%lu]", this, nEvent,
                static_cast<unsigned long>(wParam));
    if (nEvent == ShareEvt_ChooserLeft) {
        // The answer goes first, since Stop clears the sink it is sent to.
        AnswerClosed(static_cast<INT>(wParam));
        Stop();
    } else if (nEvent == ShareEvt_MonitorChosen || (nEvent == ShareEvt_Chosen && wParam == kShareModeWindow)) {
        // A window is answered as a monitor is; a region (event 2 with another mode) is not ours.
        const INT eShareMode = nEvent == ShareEvt_MonitorChosen ? static_cast<INT>(wParam) : kShareModeWindow;
        if (eShareMode == kShareModeMonitor || eShareMode == kShareModeWindow) {
            CJMComPtr<IJMData> spBag;
            if (m_spChooser) m_spChooser->GetPropertyBag(&spBag);
            AnswerChosen(m_spCallerSink, spBag, eShareMode, static_cast<DWORD>(lParam));
        }
        // Reached for an unexpected mode as well: the request then ends without an answer.
        Stop();
    }
    return S_OK;
}

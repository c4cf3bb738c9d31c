/*
 * Gives the plug-in four stand-alone popup windows for a screen share and writes what is asked of
 * them to the timeline. THostShareWin holds the name, the element and the sink manager;
 * THostShareFrame adds the start and stop of a share on top of it, and the region and window
 * frames supply only ReadShare, which finds the rectangle. A share runs from StartShare through
 * ReadShare to a series of events fired into the sink, and ends with StopShare, which reports the
 * seconds. The sink manager has to be set before StartShare, since events fired without one are
 * dropped.
 */
#include "ShareWindows.h"

#include <string>

#include "HostCore.h"
#include "HostObjectKit.h"
#include "ShareWin.h"
#include "com/ComObject.h"
#include "hearth/JMTimer.h"
#include "hearth/StrConv.h"
#include "win/DisplaySim.h"
#include "win/WinTypes.h"
#include "win/WinUser.h"
#include "zk/ZKElementForward.h"
#include "zk/sim.h"

namespace host {

namespace {

// The id under which the window frame sets and erases its timer; SetInterval and both
// EraseTimerCallback calls must use the same one, or the timer would go on after the stop.
constexpr DWORD kFollowTimer = 1;
constexpr DWORD kFollowMs = 200;
// Goes out as the wParam of each ShareEvt_RectChanged, at the start and when the window moves, so
// that both look alike to the receiver.
constexpr UINT_PTR kRectOfShare = 3;

void Note(const std::string& who, const std::string& what) { hostobj::Record(who + " " + what, "share window"); }

// The popup window and the share-screen window's own part of every kind.
template <class T, class I>
class THostShareWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<T, I> {
public:
    // The one name serves twice: as UTF-8 text it opens the timeline lines of this window, and
    // converted to wide text it names the popup element.
    explicit THostShareWin(const char* pszName)
        : m_name(pszName), m_spElement(zk::sim::NewTypedElement(L"popupwindow", hearth::Utf8ToWide(pszName).c_str())) {}
    IZKElement* ForwardTarget() { return m_spElement.p(); }

    // Keeps the bare pointer without a reference, so the manager must outlive this window or be
    // replaced by null here before it goes.
    HRESULT STDMETHODCALLTYPE SetShareScreenSinkMgr(CShareScreenSinkMgr* pSinkMgr) override {
        m_pSinkMgr = pSinkMgr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLimitMode(LONG nLimitMode) override {
        m_nLimitMode = nLimitMode;
        return S_OK;
    }
    // Neither the parent window nor the data is used, so both may be null; the element exists
    // since the constructor.
    HRESULT STDMETHODCALLTYPE Create(HWND, IJMData*) override {
        Note(m_name, "created");
        return S_OK;
    }

protected:
    // Does nothing while no sink manager is set. The event is lost then, not queued for a manager
    // set later.
    void Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam) const {
        if (m_pSinkMgr != nullptr) m_pSinkMgr->Fire_OnShareScreenEvent(nEvent, wParam, lParam);
    }

    std::string m_name;
    CJMComPtr<IZKElement> m_spElement;
    CShareScreenSinkMgr* m_pSinkMgr = nullptr;  // not owned
    LONG m_nLimitMode = 0;
};

// A frame around a region or a window: it reports its start, its rectangle and its stop.
template <class T>
class THostShareFrame : public THostShareWin<T, IShareWin> {
public:
    using THostShareWin<T, IShareWin>::THostShareWin;

    // ReadShare is reached through the derived type T, without a virtual call, and must fill
    // m_rcShare. It runs before any state changes here: when it fails, m_bSharing and the start
    // tick stay as they were, no event is fired and the caller gets E_FAIL.
    HRESULT STDMETHODCALLTYPE StartShare(IJMData* pData) override {
        if (pData == nullptr || !static_cast<T*>(this)->ReadShare(pData)) return E_FAIL;
        m_dwStartTick = GetTickCount();
        // Set before the events go out, so a receiver that calls StopShare from inside one of them
        // finds a running share to stop.
        m_bSharing = true;
        Note(this->m_name, "shares " + win::sim::RectText(m_rcShare));
        this->Fire(ShareEvt_Started, 3, static_cast<LONG_PTR>(m_dwStartTick));
        this->Fire(ShareEvt_EncodeMode, 1, 0);
        // Passes the address of the member and not a copy. The receiver may read it only while
        // this window lives, and a receiver that keeps the pointer sees later changes of the
        // rectangle.
        this->Fire(ShareEvt_RectChanged, kRectOfShare, reinterpret_cast<LONG_PTR>(&m_rcShare));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopShare() override {
        // A second stop, or one without a start, succeeds without a line or an event, so
        // ShareEvt_Stopped comes at most once for a start.
        if (!m_bSharing) return S_OK;
        // Cleared before the event is fired, so a StopShare called from the receiver returns at
        // once and does not report the stop again.
        m_bSharing = false;
        // Unsigned subtraction gives the right span even when the tick count wraps past zero in
        // between. Whole seconds are cut, not rounded: a start at 1000 and a stop at 3900 give
        // 2900 ms and so 2 s.
        const DWORD dwSeconds = (GetTickCount() - m_dwStartTick) / 1000;
        Note(this->m_name, "stops after " + std::to_string(dwSeconds) + " s");
        this->Fire(ShareEvt_Stopped, dwSeconds, 0);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateToolbar(LONG nType, IJMData*) override {
        Note(this->m_name, "toolbar update " + std::to_string(nType));
        return S_OK;
    }

protected:
    RECT m_rcShare{};
    DWORD m_dwStartTick = 0;
    bool m_bSharing = false;
};

class CHostRegionShareWin : public THostShareFrame<CHostRegionShareWin> {
public:
    FOLIO_COM_MAP(CHostRegionShareWin, IShareWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    CHostRegionShareWin() : THostShareFrame("region frame") {}
    // The bag carries the address of a RECT as a 64-bit number, which must point to a valid RECT
    // during the call. The rectangle is copied, so the caller's need not live longer. A missing
    // value or 0 refuses the share.
    bool ReadShare(IJMData* pData) {
        ULONGLONG u64Rect = 0;
        if (FAILED(pData->GetUInt64("dwShareRect", &u64Rect)) || u64Rect == 0) return false;
        m_rcShare = *reinterpret_cast<const RECT*>(static_cast<UINT_PTR>(u64Rect));
        return true;
    }
};

// Follows the shared window while it shares.
class CHostWindowShareWin : public THostShareFrame<CHostWindowShareWin>, public IJMTimerCallback {
public:
    FOLIO_COM_MAP(CHostWindowShareWin, IShareWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement,
                  IJMTimerCallback)
    CHostWindowShareWin() : THostShareFrame("window frame") {}
    // Here the bag carries a window handle as a number. A missing value, 0 or a window whose
    // rectangle can't be read refuses the share.
    bool ReadShare(IJMData* pData) {
        ULONGLONG u64Window = 0;
        if (FAILED(pData->GetUInt64("dwShareData", &u64Window)) || u64Window == 0) return false;
        m_hShared = reinterpret_cast<HWND>(static_cast<UINT_PTR>(u64Window));
        if (!GetWindowRect(m_hShared, &m_rcShare)) return false;
        // Started last, after every check has passed, so a refused share leaves no new timer
        // behind. A tick that came before StartShare sets m_bSharing would be ignored by OnTimer.
        JMTimer::SetInterval(kFollowMs, this, kFollowTimer);
        return true;
    }
    // The timer is erased before the base is asked, because the base returns early when nothing is
    // shared and the timer must end in that case too.
    HRESULT STDMETHODCALLTYPE StopShare() override {
        JMTimer::EraseTimerCallback(this, kFollowTimer);
        return THostShareFrame::StopShare();
    }
    // A window may be closed without a StopShare before it, so the timer is ended here as well;
    // otherwise it would still call a closed window.
    HRESULT STDMETHODCALLTYPE Close() override {
        JMTimer::EraseTimerCallback(this, kFollowTimer);
        return THostShareFrame::Close();
    }
    HRESULT STDMETHODCALLTYPE OnTimer(DWORD) override {
        RECT rc{};
        // Compares the two rectangles by their texts. An unchanged rectangle is passed over, and
        // so is a shared window that no longer answers: the last known rectangle then stays.
        if (!m_bSharing || !GetWindowRect(m_hShared, &rc) || win::sim::RectText(rc) == win::sim::RectText(m_rcShare))
            return S_OK;
        // Stored before the event, since the event hands out the address of m_rcShare and the
        // receiver would otherwise read the old place.
        m_rcShare = rc;
        Note(m_name, "follows its window to " + win::sim::RectText(rc));
        Fire(ShareEvt_RectChanged, kRectOfShare, reinterpret_cast<LONG_PTR>(&m_rcShare));
        return S_OK;
    }

private:
    HWND m_hShared = nullptr;
};

class CHostAuxiliaryWin : public THostShareWin<CHostAuxiliaryWin, IShareAuxiliaryWin> {
public:
    FOLIO_COM_MAP(CHostAuxiliaryWin, IShareAuxiliaryWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    CHostAuxiliaryWin() : THostShareWin("auxiliary window") {}
    HRESULT STDMETHODCALLTYPE GetAuxiliaryInfo(DWORD* pdwValue) override {
        if (pdwValue == nullptr) return E_POINTER;
        *pdwValue = 0;
        return S_OK;
    }
    // The monitor rectangle the share logic hands it.
    HRESULT STDMETHODCALLTYPE SetAuxiliaryValue(UINT_PTR uValue) override {
        // The number is the address of a RECT, read only during this call; 0 would be a null
        // pointer and is refused.
        if (uValue == 0) return E_INVALIDARG;
        Note(m_name, "placed on " + win::sim::RectText(*reinterpret_cast<const RECT*>(uValue)));
        return S_OK;
    }
};

class CHostSecondWin : public THostShareWin<CHostSecondWin, IShareSecondWin> {
public:
    FOLIO_COM_MAP(CHostSecondWin, IShareSecondWin, IShareScreenBaseWin, IZKPopupWin, IZKWin, IZKElement)
    CHostSecondWin() : THostShareWin("second window") {}
    HRESULT STDMETHODCALLTYPE SetSharing(DWORD dwValue) override {
        Note(m_name, "sharing " + std::to_string(dwValue));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMonitorRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, DWORD) override {
        Note(m_name, "on the monitor " + win::sim::RectText(RECT{nLeft, nTop, nRight, nBottom}));
        return S_OK;
    }
};

}  // namespace

// The two frames are offered under class ids of their own, the other two windows under the id of
// the interface they implement, which then serves as their class id.
void OfferShareWindows(CHostCore& core) {
    hostobj::SetCore(&core);
    hostobj::OfferHostObjectAs<CHostRegionShareWin>(core, CLSID_ShareRegionWin, "region share frame",
                                                    "the frame around a shared region");
    hostobj::OfferHostObjectAs<CHostWindowShareWin>(core, CLSID_ShareWindowWin, "window share frame",
                                                    "the frame around a shared window");
    hostobj::OfferHostObjectAs<CHostAuxiliaryWin>(core, com::IidOf<IShareAuxiliaryWin>(), "auxiliary share window",
                                                  "beside the share frame");
    hostobj::OfferHostObjectAs<CHostSecondWin>(core, com::IidOf<IShareSecondWin>(), "second share window",
                                               "beside the monitor frame");
}

}  // namespace host

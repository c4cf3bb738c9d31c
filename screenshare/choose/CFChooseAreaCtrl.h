// CCFChooseAreaCtrl: a transparent popup over the whole virtual screen in which the user
// chooses what to share by pointing. Hovering shows the top-level window under the cursor (a
// window that fills its monitor, or the desktop, stands for the monitor); a click locks it; a
// press dragged more than 6 pixels draws a free rectangle instead, which can then be moved and
// resized by its edges. Four mask pieces cover everything outside the choice, a toolbar with
// "Finish" and "Exit" follows it, tips show the size and warnings. The answer goes into the
// creator's sink list: event 2 (1, the rectangle; 2, the window; 3, the monitor's rectangle) on
// Finish, event 1 (0, 0) on Exit.
#pragma once

#include <array>

#include "JMDump.h"
#include "ShareScreenWin.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComObject.h"
#include "hearth/JMString.h"
#include "screenshare/choose/ChooserParts.h"
#include "zk/ZKElementForward.h"

FOLIO_DEFINE_GUID(CLSID_CFChooseAreaCtrl, "{262D4470-5A45-4AFE-B4BF-230F1E1A51A5}");

class CCFChooseAreaCtrl : public com::CComObjectRootEx,
                          public ChooserParts::TChooseWin<CCFChooseAreaCtrl,
                                                         zk::TZKPopupWinForward<CCFChooseAreaCtrl, ICFChooseAreaCtrl>>,
                          public IJMDump {
public:
    // Messages of the overlay: pointer messages carry a point of the overlay, the visibility
    // change its state in the first parameter (0: shown).
    enum : DWORD {
        Msg_MouseMove = 101,
        Msg_LButtonDown = 105,
        Msg_LButtonUp = 106,
        Msg_RButton = 110,
        Msg_LButtonDblClk = 113,
        Msg_KeyDown = 203,
        Msg_VisibilityChange = 1108,
    };
    // A press dragged farther than this starts a rectangle.
    static constexpr double kDragStart = 6.0;
    // The toolbar's distance inside a drawn rectangle and a locked window.
    static constexpr LONG kAreaMargin = 2;
    static constexpr LONG kWindowMargin = 8;
    // With this limit mode the size tip warns above kMaxWidth x kMaxHeight.
    static constexpr LONG kLimitMaxSize = 3;
    static constexpr LONG kMaxWidth = 960;
    static constexpr LONG kMaxHeight = 720;

    CCFChooseAreaCtrl() = default;
    ~CCFChooseAreaCtrl();
    CCFChooseAreaCtrl(const CCFChooseAreaCtrl&) = delete;
    CCFChooseAreaCtrl& operator=(const CCFChooseAreaCtrl&) = delete;

    // Its own interfaces; the framework's supporter interfaces are its window's.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv);
    IZKElement* ForwardTarget() const { return m_spWin.p(); }

    // Builds the overlay from its layout; E_FAIL when that fails. The owner and the bag are not
    // read.
    HRESULT STDMETHODCALLTYPE CreateChooser(HWND hOwner, IJMData* pData) override;
    // Removes every listener, then closes the window.
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE Dump(BSTR* pbsText) override;

    // What the chooser holds now.
    BOOL IsWindowMode() const { return m_bWindowMode; }
    bool IsLocked() const { return m_bLocked; }
    bool IsAreaDone() const { return m_bAreaDone; }
    bool IsDragging() const { return m_bDragging; }
    HWND PickedWindow() const { return m_hPicked; }
    const RECT& PickedRect() const { return m_rcPicked; }
    const RECT& Selection() const { return m_rcSelection; }
    DWORD HitCode() const { return m_dwHit; }

private:
    template <class, class>
    friend class ChooserParts::TChooseWin;

    void Teardown();
    void Reset();
    void ApplyLook(bool bRectangle);
    void StartRectangle();
    bool StandsForMonitor(HWND hWnd) const;
    HWND WindowUnder(POINT pt) const;
    void Layout();
    RECT ShownRect() const;
    void MoveMouseTip(POINT pt);
    void PlaceToolbar(const RECT& rc, LONG nMargin);
    void PlaceInfoTip();
    void UpdateSizeTip();
    void RunHitTest(POINT pt);
    void Finish();
    void Exit();
    void Hide();
    void Fire(LONG nEvent, UINT_PTR wParam, LONG_PTR lParam);
    // Places an element at a screen point (relative to the overlay's corner), its size kept.
    void PlaceAt(IZKElement* pElement, POINT pt);
    bool OnSelectionFrame(IZKElement* pElement, POINT pt) const;
    static void ShowElement(IZKElement* pElement, bool bShow);
    CJMStringW ResFile(LPCWSTR pszRelative) const;

    HRESULT OnFinishClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    void OnMouseMove(POINT pt);
    void OnLButtonDown(POINT pt, BOOL* pbHandled);
    void OnLButtonUp();

    BOOL m_bWindowMode = TRUE;
    bool m_bDragging = false;
    bool m_bAreaDone = false;
    bool m_bLocked = false;
    BOOL m_bArmed = FALSE;
    RECT m_rcVirtualScreen{0, 0, 0, 0};
    RECT m_rcSelection{0, 0, 0, 0};
    HWND m_hPicked = nullptr;
    RECT m_rcPicked{0, 0, 0, 0};
    HWND m_hDesktop = nullptr;
    HWND m_hOverlay = nullptr;
    POINT m_ptLast{0, 0};
    DWORD m_dwHit = 0;
    std::array<RECT, 5> m_rcBands{};
    CJMStringW m_strCursor;
    std::array<CJMComPtr<IZKElement>, 4> m_masks;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spToolbar;
    CJMComPtr<IZKElement> m_spInfoTip;
    CJMComPtr<IZKElement> m_spMouseTip;
    CJMComPtr<IZKPopupWin> m_spWin;
    CZKEventListenerHelper<CCFChooseAreaCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFChooseAreaCtrl> m_msgHelper{this};
};

// CCFChooseFullWin: the popup in which the user picks the monitor to share when there are
// several: a row of live monitor thumbnails (at most three), "FinishBtn" once one is selected.
// The answer goes out as share-screen events into the list its creator gave it: 14 (3, the
// monitor) on Finish, 1 (0, 0) on Exit. While it is open a low-level keyboard hook, one for
// the process, hands it every key and swallows Escape, which cancels the chooser. It answers
// at the host core which monitor is chosen (IMonitorChoseSink).
#pragma once

#include <vector>

#include "ShareScreenWin.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"
#include "base/adapters/ChooseWindowSinks.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "screenshare/choose/ChooserParts.h"
#include "win/Hook.h"
#include "zk/ZKElementForward.h"

FOLIO_DEFINE_GUID(CLSID_CFChooseFullWin, "{BD2CE404-D917-48E0-A124-FC1277C258E5}");

class CCFChooseFullWin : public com::CComObjectRootEx,
                         public ChooserParts::TChooseWin<CCFChooseFullWin,
                                                        zk::TZKPopupWinForward<CCFChooseFullWin, ICFChooseFullWin>>,
                         public com::IProvideClassInfoImpl<> {
public:
    static constexpr std::size_t kMaxMonitors = 3;
    // The row's spacing and the window around it.
    static constexpr LONG kGap = 15;
    static constexpr LONG kRowTop = 20;
    static constexpr LONG kFrameExtraX = 54;
    static constexpr LONG kFrameExtraY = 104;
    // Messages of the window: the close request, the display change, the visibility change
    // (first parameter 0: shown).
    static constexpr DWORD kMsgCloseRequest = 906;
    static constexpr DWORD kMsgDisplayChange = 916;
    static constexpr DWORD kMsgVisibilityChange = 1108;
    // Events of the thumbnails.
    static constexpr DWORD kThumbSelected = 1;
    static constexpr DWORD kThumbUnselected = 2;
    static constexpr DWORD kThumbActivated = 3;

    CCFChooseFullWin();
    ~CCFChooseFullWin();
    CCFChooseFullWin(const CCFChooseFullWin&) = delete;
    CCFChooseFullWin& operator=(const CCFChooseFullWin&) = delete;

    FOLIO_COM_MAP(CCFChooseFullWin, ICFChooseFullWin, IChooseWin, IShareScreenBaseWin, IZKPopupWin, IZKWin,
                  IZKControl, IZKFrame, IZKElement, com::Via<IDispatch, ICFChooseFullWin>, IProvideClassInfo)

    IZKElement* ForwardTarget() const { return m_spWin.p(); }

    // E_FAIL when the layout cannot be built or lacks "WindowListFrame"; the bag is not read.
    HRESULT STDMETHODCALLTYPE CreateChooser(HWND hOwner, IJMData* pData) override;
    // Tears the chooser down (the hook goes, every listener), then closes the window.
    HRESULT STDMETHODCALLTYPE Close() override;

    HRESULT OnMonitorChose(HMONITOR* phMonitor);

    HMONITOR ChosenMonitor() const { return m_hChosenMonitor; }
    const std::vector<CJMComPtr<ICFWindowThumbnail>>& Thumbnails() const { return m_thumbnails; }
    // Whether this chooser is the one the keyboard hook serves.
    BOOL IsHookTarget() const;

private:
    template <class, class>
    friend class ChooserParts::TChooseWin;

    void BuildMonitorRow(BOOL bRebuild);
    void Finish();
    void Exit();
    void Teardown();
    HRESULT OnFinishClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnThumbnailEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWindowMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                            BOOL* pbHandled);
    static LRESULT HookProc(int nCode, WPARAM wParam, LPARAM lParam);

    BOOL m_bClosing = FALSE;
    BOOL m_bBuilt = FALSE;
    HMONITOR m_hChosenMonitor = nullptr;
    CJMComPtr<ICFWindowThumbnail> m_spSelected;
    std::vector<CJMComPtr<ICFWindowThumbnail>> m_thumbnails;
    CJMComPtr<IZKPopupWin> m_spWin;
    CJMComPtr<IZKElement> m_spListFrame;
    CZKEventListenerHelper<CCFChooseFullWin> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFChooseFullWin> m_msgHelper{this};
    CMonitorChoseSinkPtr<CCFChooseFullWin> m_spMonitorChose{this};
};

// CCFChooseWindowWin: the window in which the user picks one top-level window to share. It
// lists the visible application windows grouped by application (named by the description of
// the program's version resource, else its file name), each as a live thumbnail, in a list of
// rows of five under the application's title; four rows show at once and the list scrolls by
// rows, the 25 thumbnails and 5 titles recycled as rows leave and enter the view. A mark window
// covers the whole desktop under it. The answer goes out as share-screen events into the list
// its creator gave it: 2 (2, the window) on Finish, 1 (0, 0) on Exit.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ShareScreenWin.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKHelpers.h"
#include "base/ZKMessageListenerHelper.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "screenshare/choose/ChooserParts.h"
#include "zk/ZKElementForward.h"

FOLIO_DEFINE_GUID(CLSID_CFChooseWindowWin, "{CF799D32-CF6C-4B4C-8BC9-E4DF84BE4093}");

class CCFChooseWindowWin : public com::CComObjectRootEx,
                           public ChooserParts::TChooseWin<CCFChooseWindowWin,
                                                          zk::TZKElementForward<CCFChooseWindowWin, ICFChooseWindowWin>>,
                           public TZKCustomStandardWin<CCFChooseWindowWin>,
                           public com::IProvideClassInfoImpl<> {
public:
    static constexpr std::size_t kThumbnailCount = 25;
    static constexpr std::size_t kTitleCount = 5;
    static constexpr std::size_t kRowLength = 5;
    static constexpr std::size_t kVisibleRows = 4;
    // The list's spacing and the window around it.
    static constexpr LONG kGap = 15;
    static constexpr LONG kTitleTop = 12;
    static constexpr LONG kThumbTop = 35;
    static constexpr LONG kTitleHeight = 20;
    static constexpr LONG kFrameExtraX = 44;
    static constexpr LONG kFrameExtraY = 84;
    // Messages of the window (close request, visibility change: first field 0 shown) and of
    // the list's view (scrolled).
    static constexpr DWORD kMsgCloseRequest = 906;
    static constexpr DWORD kMsgVisibilityChange = 1108;
    static constexpr DWORD kMsgScrolled = 1102;
    // Events of the thumbnails and the states they are given.
    static constexpr DWORD kThumbSelected = 1;
    static constexpr DWORD kThumbUnselected = 2;
    static constexpr DWORD kThumbActivated = 3;
    static constexpr DWORD kStateSelected = 1;
    static constexpr DWORD kStateNormal = 2;

    // A row of the list: the application (its place in the order first met) and its first
    // window there.
    struct Row {
        std::size_t nApplication = 0;
        std::size_t nFirstWindow = 0;
        friend bool operator==(const Row&, const Row&) = default;
    };

    CCFChooseWindowWin() = default;
    ~CCFChooseWindowWin();
    CCFChooseWindowWin(const CCFChooseWindowWin&) = delete;
    CCFChooseWindowWin& operator=(const CCFChooseWindowWin&) = delete;

    FOLIO_COM_MAP(CCFChooseWindowWin, ICFChooseWindowWin, IChooseWin, IShareScreenBaseWin, IZKPopupWin, IZKWin,
                  IZKControl, IZKFrame, IZKElement, com::Via<IDispatch, ICFChooseWindowWin>, IProvideClassInfo)

    IZKElement* ForwardTarget() const { return m_spStandardWin.p(); }

    // E_FAIL when a layout or a required element is missing; otherwise S_OK with the list
    // filled. The bag is not read.
    HRESULT STDMETHODCALLTYPE CreateChooser(HWND hOwner, IJMData* pData) override;

    // The window operations go to the wrapped standard window; it is built already.
    HRESULT STDMETHODCALLTYPE GetHWND(HWND* phWnd) override;
    HRESULT STDMETHODCALLTYPE Show(BOOL bShow) override;
    // Removes every listener, then closes the chooser and the mark window.
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE CreatePopup(IZKElement*) override { return m_spStandardWin ? S_OK : E_FAIL; }
    HRESULT STDMETHODCALLTYPE BeginUpdate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndUpdate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE SetBkImage(LPCWSTR) override { return E_NOTIMPL; }

    // What the list holds: the applications in the order first met, each one's windows, and
    // the rows.
    const std::vector<std::wstring>& Applications() const { return m_applicationOrder; }
    std::vector<HWND> WindowsOf(const std::wstring& application) const;
    const std::vector<Row>& Rows() const { return m_rows; }
    std::size_t FirstVisibleRow() const { return m_nFirstVisibleRow; }
    // The thumbnails placed now and the titles shown, in the order they were placed.
    const std::vector<CJMComPtr<ICFWindowThumbnail>>& UsedThumbnails() const { return m_usedThumbnails; }
    std::vector<CJMComPtr<IZKElement>> UsedTitles() const;
    HWND ChosenWindow() const { return m_hChosenWindow; }
    IZKElement* MarkWindow() const { return m_spMarkWin.p(); }
    IZKElement* ListView() const { return m_spListView.p(); }

private:
    template <class, class>
    friend class ChooserParts::TChooseWin;

    // Fills the volume map from the drive letters' devices.
    void FillVolumeMap();
    void FillList();
    void ListWindows();
    // The application's name of a process: cached; FALSE when it cannot be found.
    BOOL ApplicationName(DWORD dwProcessId, std::wstring* pName);
    std::wstring ImagePath(DWORD dwProcessId) const;
    void PlaceRow(std::size_t nRow);
    void RecycleRow(std::size_t nRow);
    void UpdateUsedThumbnails();
    void Finish();
    void Exit();
    void HideAll();
    HRESULT OnFinishClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnExitClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnCloseClick(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnThumbnailEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWindowMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                            BOOL* pbHandled);
    HRESULT OnViewMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                          BOOL* pbHandled);
    void Teardown();

    BOOL m_bClosePressed = FALSE;
    BOOL m_bBuilt = FALSE;
    HWND m_hChosenWindow = nullptr;
    std::map<std::wstring, std::vector<HWND>> m_groups;
    std::map<DWORD, std::wstring> m_nameCache;
    std::vector<std::wstring> m_applicationOrder;
    std::size_t m_nFirstVisibleRow = 0;
    std::vector<Row> m_rows;
    SIZE m_szThumbnail{};
    LONG m_cxRow = 0;
    LONG m_cyRow = 0;
    LONG m_cyView = 0;
    CJMComPtr<ICFWindowThumbnail> m_spSelected;
    std::vector<CJMComPtr<ICFWindowThumbnail>> m_usedThumbnails;
    std::vector<CJMComPtr<ICFWindowThumbnail>> m_freeThumbnails;
    // A title shown is held with the row it was placed for.
    std::vector<std::pair<CJMComPtr<IZKElement>, std::size_t>> m_usedTitles;
    std::vector<CJMComPtr<IZKElement>> m_freeTitles;
    std::map<std::wstring, std::wstring> m_volumeMap;
    CJMComPtr<IZKElement> m_spMarkWin;
    CJMComPtr<IZKElement> m_spListFrame;
    CJMComPtr<IZKElement> m_spListView;
    CZKEventListenerHelper<CCFChooseWindowWin> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFChooseWindowWin> m_msgHelper{this};
};

// CCFVideoLayoutCtrl: the video area of the conference main control, built from
// "CFVideoWin.xml|CFVideoWinLayOut". It holds the video controls in order (position 0 the
// main place) and shows them either in the main-and-list view (one large video over a strip
// of thumbnails) or in the split view (a grid of up to 16 tiles); the arithmetic of both is
// VideoLayoutArith's, this class applies it to the elements. It raises 0x10066 when the main
// place changes hands, 0x10067 when the list changes and 0x10069 for a view change; clicks
// and double-clicks of the videos swap the main video or ask for the other view. While it is
// empty the main control's "CFSubVideoStateCtrl" shows in its place. UI thread only.
#pragma once

#include <map>
#include <vector>

#include "ConfWindowCtrl.h"
#include "base/ZKCustomControl.h"
#include "base/ZKEventListenerHelper.h"
#include "base/ZKMessageListenerHelper.h"

class CCFVideoLayoutCtrl : public TZKCustomControl<CCFVideoLayoutCtrl, ICFVideoLayoutCtrl> {
public:
    static constexpr LPCWSTR kClassName = L"CFVideo";
    // The video controls' events the layout listens to: 0x100C9 to 0x100D1, of which it acts
    // on the double-click and the click.
    static constexpr DWORD kVideoEvtFirst = 0x100C9;
    static constexpr DWORD kVideoEvtLast = 0x100D1;

    CCFVideoLayoutCtrl() = default;
    ~CCFVideoLayoutCtrl();

    HRESULT InternalQueryInterface(REFIID riid, void** ppv) { return QueryControl<ICFVideoLayoutCtrl>(riid, ppv); }

    // IZKElement: UnInit, then the element's own destroy.
    HRESULT STDMETHODCALLTYPE Destroy() override;

    // ICFVideoLayoutCtrl
    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override;
    HRESULT STDMETHODCALLTYPE SetLayoutFlag(BOOL bFlag) override;
    HRESULT STDMETHODCALLTYPE AddVideoCtrl(ICFVideoCtrl* pCtrl) override;
    HRESULT STDMETHODCALLTYPE ReplaceVideoCtrl(ICFVideoCtrl* pOld, ICFVideoCtrl* pNew) override;
    HRESULT STDMETHODCALLTYPE DelVideoCtrl(ICFVideoCtrl* pCtrl) override;
    HRESULT STDMETHODCALLTYPE GetMainVideoCtrl(ICFVideoCtrl** ppCtrl) override;
    HRESULT STDMETHODCALLTYPE SetMainVideoCtrl(ICFVideoCtrl* pCtrl) override;
    HRESULT STDMETHODCALLTYPE UpdateVideoSizes(const std::map<DWORD, SIZE>* pSizes) override;
    HRESULT STDMETHODCALLTYPE GetOverlayCtrls(ICFVideoCtrl* pCtrl, std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override;
    HRESULT STDMETHODCALLTYPE NotifyMainVideoCtrl(DWORD dwValueA, DWORD dwValueB) override;
    HRESULT STDMETHODCALLTYPE SetSplitView(BOOL bSplit) override;
    BOOL STDMETHODCALLTYPE IsSplitView() override { return m_bSplitView; }

    // Once: finds "HideAndShow", binds its click and saves the parent's padding.
    void Init();
    void UnInit();
    HRESULT DoLayout(BOOL bForce);

    BOOL LayoutFlag() const { return m_bLayoutFlag; }
    BOOL ListCollapsed() const { return m_bListCollapsed; }

    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnVideoCtrlEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnHideAndShowClick(IJMData* pParam);

private:
    using VideoList = std::vector<CJMComPtr<ICFVideoCtrl>>;

    HRESULT InternalLayout(BOOL bForce);
    HRESULT InternalLayoutSplitView(BOOL bForce);
    VideoList::iterator Find(ICFVideoCtrl* pCtrl);
    // The held control that stands for the element.
    CJMComPtr<ICFVideoCtrl> ControlOf(IZKElement* pElement);
    void BindVideoCtrl(ICFVideoCtrl* pCtrl);
    void UnbindVideoCtrl(ICFVideoCtrl* pCtrl);
    void FireVideoCtrlEvent(ICFVideoCtrl* pCtrl, DWORD dwArg);
    void FireViewChange(const BOOL* pbSplitView);
    BOOL IsTwoMemberVideos();
    void SetEmptyState(BOOL bEmpty);

    BOOL m_bInit = FALSE;
    BOOL m_bListCollapsed = FALSE;
    VideoList m_videos;
    CJMComPtr<IZKElement> m_spHideAndShow;
    BOOL m_bLayoutFlag = FALSE;
    BOOL m_bSplitView = TRUE;
    RECT m_savedParentPadding{0, 0, 0, 0};
    CZKEventListenerHelper<CCFVideoLayoutCtrl> m_listenerHelper{this};
    CZKMessageListenerHelper<CCFVideoLayoutCtrl> m_messageHelper{this};
};

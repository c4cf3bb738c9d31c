// CCFLSubVideoRender: on a watching member's side, shows what another member shares. The
// sharer's sub video is drawn by the host's renderer into a watch control in the conference
// window's video layout, with the annotation toolbar over it; when the sharer opens a
// whiteboard, a whiteboard view with its toolbar takes the watch control's place.
//
// Threads: the engine hands frames in through IAVGVideoRender on its own threads; that path
// only passes them on to the renderer, which lives as long as this object. Everything else
// runs on the UI thread.
#pragma once

#include <vector>

#include "ConfShareLogic.h"
#include "ConfWindowCtrl.h"
#include "IPPTAnnotationWrapper.h"
#include "IWhiteBoardWrapper.h"
#include "TConfBaseLogic.h"
#include "WhiteBoardCtrls.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/AVSDKVideoRenderSink.h"
#include "calyx/AVGVideoLogic.h"
#include "calyx/AVSDKVideoRender.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

FOLIO_DEFINE_GUID(CLSID_CFLSubVideoRender, "{535DE593-0A8E-4730-9D4F-F59C2D6CD4A7}");

class CCFLSubVideoRender : public com::CComObjectRootEx,
                           public TConfBaseLogic<IConfSubVideoRenderLogic>,
                           public IAVGVideoRender,
                           public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CCFLSubVideoRender, IConfSubVideoRenderLogic,
                  com::Via<IConfBaseLogic, IConfSubVideoRenderLogic>,
                  com::Via<IDispatch, IConfSubVideoRenderLogic>, IAVGVideoRender, IProvideClassInfo)

    CCFLSubVideoRender();
    virtual ~CCFLSubVideoRender();

    HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) override;

    // --- IAVGVideoRender (engine threads) ---
    HRESULT STDMETHODCALLTYPE OnVideoFrame(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame, DWORD dwFlags,
                                           DWORD dwValue1, DWORD dwValue2) override;
    HRESULT STDMETHODCALLTYPE OnVideoFrameEx(ULONGLONG u64Uin, const tagAVGVideoFrame* pFrame,
                                             DWORD dwValue) override;

    // What the tests read.
    BOOL IsWhiteBoardShown() const { return m_bWhiteBoardShown; }
    BOOL IsStartPending() const { return m_bStartPending; }
    DWORD ShareType() const { return m_dwShareType; }

    // The sharer's name as the watch control shows it: seven characters at most, a longer
    // name cut to its first six and the ellipsis text.
    static CJMStringW ShortUserName(const CJMStringW& strName);

private:
    HRESULT HandleEvt_MainPanelBeCreated();
    HRESULT HandleEvt_MainPanelDestroy();
    HRESULT HandleEvt_ShareUinChanged(IJMData* pData);
    HRESULT HandleEvt_SubVideoRightRequested();
    HRESULT HandleEvt_FullScreen(LONG nEvent, IJMData* pData);

    HRESULT CreateWatchCtrl(BOOL bStartIfPending);
    void CloseWatchCtrl();
    HRESULT StartRender();
    HRESULT StopRender(ULONGLONG u64Uin);

    HRESULT CreateWhiteBoard();
    HRESULT ShowWhiteBoard(BOOL bShow);
    void CloseWhiteBoard();

    // The member who shares now (user-list logic), 0 when nobody does.
    ULONGLONG CurrentSharer() const;
    static BOOL IsKnownSharer(ULONGLONG u64Uin);
    CJMComPtr<ICFVideoLayoutCtrl> SubVideoArea() const;
    CJMComPtr<ICFSubVideoStateCtrl> SubVideoStateCtrl() const;
    CJMComPtr<IUnknown> RoomEngineLogic() const;
    BOOL AreaShowsWhiteBoard() const;
    void NotifyWrappers(LONG nId, IJMData* pData);

    HRESULT OnSubVideoCtrlEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnWhiteBoardViewEvent(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnFirstFrame(ULONGLONG u64Uin);
    HRESULT OnFrameSizeChange(LONG x, LONG y, LONG right, LONG bottom);
    HRESULT OnPaintSizeChange(ULONGLONG u64Uin, LONG left, LONG top, LONG right, LONG bottom);

    CJMComPtr<ICFWatchSubVideoCtrl> m_spWatchCtrl;
    // Made at construction and released in the destructor only, so the engine's threads may
    // read it while this object lives.
    CJMComPtr<IAVSDKVideoRender> m_spVideoRender;
    CJMComPtr<IPPTAnnotationWrapper> m_spAnnotationWrapper;
    CJMComPtr<IWhiteBoardWrapper> m_spWhiteBoardWrapper;
    CJMComPtr<ICFWhiteBoardViewCtrl> m_spWhiteBoardView;
    BOOL m_bWhiteBoardShown = FALSE;
    DWORD m_dwShareType = 0;
    BOOL m_bStartPending = FALSE;
    // The member whose sub video is bound to the renderer and registered with the room; 0 none.
    ULONGLONG m_u64Rendering = 0;

    CAVSDKVideoRenderSinkPtr<CCFLSubVideoRender> m_spRenderSink{this};
    CZKEventListenerHelper<CCFLSubVideoRender> m_listenerHelper{this};
};

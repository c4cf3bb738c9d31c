// CPPTAnnotationWrapper: the annotation toolbar and context menu inside a shared document or
// presentation view. Its tool buttons, pickers and menu items become notifications of the
// host's annotation object and share-view events fired on the frame; the drawing surface's
// clicks become page events unless the user is drawing on the full view.
#pragma once

#include <vector>

#include "IAnnotationObj.h"
#include "IPPTAnnotationWrapper.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"

class CPPTAnnotationWrapper : public com::CComObjectRootEx,
                              public com::IDispatchImpl<IPPTAnnotationWrapper>,
                              public com::IProvideClassInfoImpl<> {
public:
    FOLIO_COM_MAP(CPPTAnnotationWrapper, IPPTAnnotationWrapper, com::Via<IDispatch, IPPTAnnotationWrapper>,
                  IProvideClassInfo)

    // Framework messages of the drawing surface.
    static constexpr DWORD kMsgLaserShown = 102;
    static constexpr DWORD kMsgLaserHidden = 103;
    static constexpr DWORD kMsgClick = 109;
    static constexpr DWORD kMsgRightButton = 110;
    static constexpr DWORD kMsgDoubleClick = 113;
    static constexpr DWORD kMsgPaint = 901;

    CPPTAnnotationWrapper();
    ~CPPTAnnotationWrapper();
    CPPTAnnotationWrapper(const CPPTAnnotationWrapper&) = delete;
    CPPTAnnotationWrapper& operator=(const CPPTAnnotationWrapper&) = delete;

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                   BSTR bsMenuLayout) override;
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent) override;
    HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) override;

    // The context menu (null without one).
    IZKElement* Menu() const { return m_spMenu.p(); }

    // Line weight of a weight-picker index: 1 -> 3, 2 -> 8, 3 -> 16, any other 2.
    static DWORD WeightOfIndex(INT nIndex);

    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    HRESULT OnMenuItemClick(IJMData* pData);
    HRESULT OnColorChanged(IJMData* pData);
    HRESULT OnWeightChanged(IJMData* pData);
    HRESULT OnLaserPen(IJMData* pData);
    HRESULT OnDrawPen(IJMData* pData);
    HRESULT OnEraser(IJMData* pData);
    HRESULT OnOpenWhiteBoard(IJMData* pData);

private:
    struct ToolButton;
    void PressTool(const ToolButton& button, IJMData* pData);
    void UpdateToolButtons();
    void UpdatePickers();
    void ShowMenu(const tagZKMessage& msg);
    // -1 without an annotation object.
    INT CurrentTool() const;
    // Notification 2's "nMode" (0 when unanswered).
    INT CurrentMode() const;
    // The frame's view mode as a presentation or document view; 0 for another frame.
    INT ViewMode() const;
    // The user is drawing on the full view: clicks on the surface are not page events.
    bool Drawing() const;
    void NotifyObject(LONG nId, IJMData* pData);
    void NotifyFlag(LONG nId, const char* pszKey, BOOL bValue);
    void Fire(DWORD dwEvent, IJMData* pData);
    CJMComPtr<IZKElement> Child(LPCWSTR pszName) const;
    // Drops the frame, the annotation object and the menu, and every listener.
    void Unbind();

    CZKMessageListenerPtr<CPPTAnnotationWrapper> m_spMessageListener{this};
    CZKEventListenerHelper<CPPTAnnotationWrapper> m_eventHelper{this};
    CJMComPtr<IAnnotationObj> m_spAnnotation;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spAnnotationElement;
    CJMComPtr<IZKElement> m_spMenu;
};

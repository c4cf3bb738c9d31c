// CWhiteBoardWrapper: a working whiteboard inside a whiteboard view. It makes the host's
// whiteboard canvas in the view's "WhiteBoardFrame", turns the toolbar (six tools, colour,
// weight, text colour and size, save, exit) and the context menu (undo, clear) into the
// canvas's notifications, keeps the drawing area 16 wide and even high with a white 4:3
// picture in it, and saves the picture to a file the user chooses. UI thread only.
#pragma once

#include "IWhiteBoardCanvas.h"
#include "IWhiteBoardWrapper.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/ZKListeners.h"
#include "com/ComObject.h"
#include "zk/ZKPickers.h"

class CWhiteBoardWrapper : public com::CComObjectRootEx, public com::IDispatchImpl<IWhiteBoardWrapper> {
public:
    FOLIO_COM_MAP(CWhiteBoardWrapper, IWhiteBoardWrapper, com::Via<IDispatch, IWhiteBoardWrapper>)

    static constexpr DWORD kDefaultColor = 0xFFED242B;

    CWhiteBoardWrapper();
    ~CWhiteBoardWrapper();

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pView, IUnknown* pSDKLogic, IAppWBoardInfoSink* pSink,
                                   BOOL bSingleWhiteBoard) override;
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE GetFrames(std::vector<CJMComPtr<IZKElement>>* pFrames) override;

    // The line weight of the weight picker's entry.
    static DWORD WeightOfIndex(INT nIndex);
    // The context menu (it has no parent in the tree).
    IZKElement* Menu() const { return m_spMenu.p(); }

private:
    struct ToolButton;
    static const ToolButton kToolButtons[];

    void Teardown();
    void BindToolbar(BOOL bSingleWhiteBoard);
    CJMComPtr<IZKElement> Child(LPCWSTR pszName) const;
    void Send(LONG nId, IJMData* pData);
    void SendValue(LONG nId, const char* pszKey, DWORD dwValue);

    // The tool buttons, one handler each over the table.
    HRESULT OnTextBtn(IJMData* pParam);
    HRESULT OnDrawPenBtn(IJMData* pParam);
    HRESULT OnArrowBtn(IJMData* pParam);
    HRESULT OnRectBtn(IJMData* pParam);
    HRESULT OnRoundBtn(IJMData* pParam);
    HRESULT OnEraserBtn(IJMData* pParam);
    HRESULT PushTool(const ToolButton& button, BOOL bPushed);
    void SyncToolButtons();
    void SyncPickers(INT nTool);
    void ResetTools();

    HRESULT OnPenColor(IJMData* pParam);
    HRESULT OnTextColor(IJMData* pParam);
    HRESULT OnWeight(IJMData* pParam);
    HRESULT OnTextSize(IJMData* pParam);
    HRESULT OnExitClick(IJMData* pParam);
    HRESULT OnSaveClick(IJMData* pParam);
    HRESULT OnMenuClick(IJMData* pParam);

    HRESULT OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2, BOOL* pbHandled);
    void OnFrameChanged();
    void PaintBackground(HGCANVAS hCanvas);
    void OpenMenu(LONG x, LONG y);

    // Saving (WhiteBoardWrapperSave.cpp): the canvas's picture into a file of the user's.
    void SavePicture();

    CZKMessageListenerPtr<CWhiteBoardWrapper> m_spMessageListener{this};
    CZKEventListenerHelper<CWhiteBoardWrapper> m_listenerHelper{this};
    CJMComPtr<IWhiteBoardCanvas> m_spCanvas;
    CJMComPtr<IZKElement> m_spView;
    CJMComPtr<IZKElement> m_spFrame;
    CJMComPtr<IZKElement> m_spMenu;
    // The area's margins change its size: the change that follows is not taken again.
    bool m_bAligning = false;
};

// The host's whiteboard canvas {2DAD721F-...} (IWhiteBoardCanvas): it keeps the strokes that
// the mouse draws on the whiteboard area (pen, arrow, text, rectangle, ellipse, eraser, each
// with the colour and weight of the moment), undoes and clears them, answers the mode, the
// operations' validity and the current tool, and renders the strokes with cairo into the
// texture it hands out ("pTexture") and paints over the area.
//
// Strokes lie in the painted content's coordinates: the framework's points are the area's,
// the content (paint size) centred in it (frame size). While the mode is 4 the left button
// draws with the current tool (the text tool places a text that the typed characters, message
// 205, fill); every change tells the sink. The eraser clears the pixels under it, so what it
// crosses shows the background again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HostCore.h"
#include "IWhiteBoardCanvas.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "tessel/Tessel.h"

namespace host {

struct WBoardStroke {
    INT nTool = WBoardTool_Pen;
    DWORD dwColor = 0;   // 0xAARRGGBB
    DWORD dwWeight = 0;  // line width, or the text's height
    std::vector<POINT> points;  // a pen's or an eraser's path; the corners of a shape or an arrow
    std::wstring text;
};

class CHostWhiteBoardCanvas : public com::CComObjectRootEx, public IWhiteBoardCanvas {
public:
    FOLIO_COM_MAP(CHostWhiteBoardCanvas, IWhiteBoardCanvas)

    // The picture's size while neither the paint nor the frame size is known.
    static constexpr LONG kDefaultWidth = 472;
    static constexpr LONG kDefaultHeight = 354;
    static constexpr DWORD kDefaultColor = 0xFFED242B;
    static constexpr DWORD kDefaultWeight = 3;
    static constexpr DWORD kDefaultTextHeight = 12;

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pParent, DWORD dwReserved, IAppWBoardInfoSink* pSink,
                                   IUnknown* pSDKLogic) override;
    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override;
    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                        BOOL* pbHandled) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) override;

    // What tests and the host read.
    INT Mode() const { return m_nMode; }
    DWORD PenColor() const { return m_dwPenColor; }
    DWORD PenWeight() const { return m_dwPenWeight; }
    DWORD TextColor() const { return m_dwTextColor; }
    DWORD TextHeight() const { return m_dwTextHeight; }
    const std::vector<WBoardStroke>& Strokes() const { return m_strokes; }
    // Every notification taken, in order.
    const std::vector<LONG>& Notifications() const { return m_notifications; }
    // The picture's size and where it lies in the area.
    SIZE PictureSize() const;
    POINT ContentOffset() const;
    // A new texture of the strokes (transparent around them), over the colour when given
    // (0xAARRGGBB); the caller deletes it.
    HGTEXTURE Render(std::optional<DWORD> background) const;

private:
    void Changed();
    void StartStroke(POINT pt);
    void ExtendStroke(POINT pt);
    void FinishStroke();
    void TypeChar(DWORD dwChar);
    HRESULT AnswerTexture(IJMData* pData);

    CJMComPtr<IZKElement> m_spParent;
    CJMComPtr<IAppWBoardInfoSink> m_spSink;
    INT m_nMode = kWBoardMode_Draw;
    INT m_nTool = WBoardTool_None;
    DWORD m_dwPenColor = kDefaultColor;
    DWORD m_dwPenWeight = kDefaultWeight;
    DWORD m_dwTextColor = kDefaultColor;
    DWORD m_dwTextHeight = kDefaultTextHeight;
    SIZE m_frame{};
    SIZE m_paint{};
    std::vector<WBoardStroke> m_strokes;
    std::optional<WBoardStroke> m_drawing;  // under the button
    bool m_bTyping = false;                 // the last stroke is a text that takes characters
    std::vector<LONG> m_notifications;
};

// The canvas as the host's framework object, made through the core by its id.
HRESULT CreateWhiteBoardCanvas(REFIID riid, void** ppv);
void OfferWhiteBoardCanvas(CHostCore& core);

}  // namespace host

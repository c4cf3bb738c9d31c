// CWBoardVide: the outgoing pictures of an annotation layer. It lays the annotation texture
// and the laser pointer over the shared picture, composes a plain whiteboard picture while a
// whiteboard is shown, keeps a frozen frame for the compact view, and pushes frames to the
// share stream's video logic on its own 200 ms timers (1 the whiteboard, 2 the push frame).
//
// Composition is redone only when the laser moved, the annotation changed or no frame is
// composed; the annotation is blended only over the rows (and columns) it paints.
#pragma once

#include <utility>
#include <vector>

#include "IAppWBoardInfoSink.h"
#include "ICFFolioSink.h"
#include "base/JMTimerCallback.h"
#include "base/ListenerAdapter.h"
#include "tessel/Tessel.h"
#include "zk/ZKElement.h"

// The owner's side: the annotation texture (bWhiteBoard: the whiteboard's picture) with a
// reference the caller takes over; FALSE when none came.
class CGetTextureHost {
public:
    virtual BOOL GetAnnotationTexture(BOOL bWhiteBoard, HGTEXTURE* phTexture) = 0;
    virtual ~CGetTextureHost() = default;
};

FOLIO_ADAPTER_KIND(CAppWBoardInfoSink, IAppWBoardInfoSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnTextureChanged, (), ())
};
FOLIO_ADAPTER_PTR(CAppWBoardInfoSink);

class CWBoardVide {
public:
    // Laser x: off; laser y: hidden; either: on but not placed yet.
    static constexpr LONG kLaserOff = -1000;
    static constexpr LONG kLaserHidden = -1000;
    static constexpr LONG kLaserUnplaced = -1;
    static constexpr DWORD kTimerWhiteBoard = 1;
    static constexpr DWORD kTimerPush = 2;
    static constexpr DWORD kPushIntervalMs = 200;
    static constexpr int kFrameFormat = 8;
    static constexpr LONG kDefaultWidth = 472;
    static constexpr LONG kDefaultHeight = 354;

    explicit CWBoardVide(CGetTextureHost* pOwner);
    virtual ~CWBoardVide();
    CWBoardVide(const CWBoardVide&) = delete;
    CWBoardVide& operator=(const CWBoardVide&) = delete;

    // Keeps the frame's "AnnotationFrame" child and the sink.
    void Attach(IZKElement* pFrame, ICFFolioSink* pSink);
    void SetSink(ICFFolioSink* pSink);

    // One picture of size's width and height in the texture format nFormat.
    void SetSource(const BYTE* pData, DWORD dwSize, SIZE size, int nFormat);
    // The composed frame (held by this object until the next composition); FALSE without a
    // base picture.
    BOOL ComposeFrame(const BYTE** ppData, DWORD* pdwSize, SIZE* pSize);
    // The push frame, else the base picture's pixels; FALSE when there is neither.
    BOOL GetFrame(std::vector<BYTE>* pBuffer, SIZE* pSize);
    // Takes the caller's reference on the texture (null: no base picture).
    void SetBaseTexture(HGTEXTURE hTexture);
    void SetPushFrame(const BYTE* pData, DWORD dwSize, const SIZE* pSize);
    BOOL StartPush(BOOL bStart);
    void SnapshotFrame();
    void SetPaintSize(LONG cx, LONG cy);
    void SetFrameWidth(LONG cx) { m_lFrameWidth = cx; }
    void SetFrameHeight(LONG cy) { m_lFrameHeight = cy; }
    void SetWhiteBoard(SIZE size, BOOL bShown);
    void SetLaser(BOOL bOn);
    void SetLaserHidden(BOOL bHidden);
    void SetLive(BOOL bLive) { m_bLive = bLive; }
    IAppWBoardInfoSink* GetTextureSink();

    HRESULT OnTextureChanged();
    HRESULT OnTimer(DWORD dwTimerId);

    POINT LaserPosition() const { return POINT{m_lLaserX, m_lLaserY}; }

private:
    bool LaserShown() const { return m_lLaserX != kLaserOff && m_lLaserY != kLaserHidden; }
    void ForgetLaserPlace();
    bool TrackLaser(SIZE output);
    bool EnsureCanvas(SIZE size);
    void CacheAnnotation(HGTEXTURE hTexture);
    void BlendAnnotation(BYTE* pBits, int nPitch, SIZE size);
    bool CopyCanvasOut(SIZE size);
    // The whiteboard's picture; FALSE when nothing could be composed.
    BOOL ComposeWhiteBoard(SIZE* pSize);
    HRESULT SendFrame(IAVGVideoLogic* pVideo, const std::vector<BYTE>& frame, SIZE size);

    LONG m_lLaserX = kLaserOff;
    LONG m_lLaserY = 0;
    LONG m_lPaintWidth = 0;
    LONG m_lPaintHeight = 0;
    LONG m_lFrameWidth = 0;
    LONG m_lFrameHeight = 0;
    BOOL m_bWhiteBoard = FALSE;
    SIZE m_whiteBoardSize{};
    CJMTimerCallbackPtr<CWBoardVide> m_spTimer{this};
    CAppWBoardInfoSinkPtr<CWBoardVide> m_spTextureSink{this};
    CJMComPtr<ICFFolioSink> m_spSink;
    CGetTextureHost* m_pOwner = nullptr;
    CJMComPtr<IZKElement> m_spAnnotationElement;
    HGTEXTURE m_hBase = nullptr;
    HGTEXTURE m_hAnnotation = nullptr;
    HGTEXTURE m_hLaser = nullptr;
    HGCANVAS m_hCanvas = nullptr;
    std::vector<BYTE> m_lastSource;
    std::vector<BYTE> m_composed;
    SIZE m_composedSize{};
    BOOL m_bLive = TRUE;
    std::vector<BYTE> m_pushFrame;
    SIZE m_pushSize{};

    // Where the laser is drawn in the output (valid only while placed inside the content).
    RECT m_rcLaser{};
    bool m_bLaserPlaced = false;
    // The last mouse point seen (inside the content or not), so a still pointer outside it
    // does not recompose every tick.
    POINT m_ptTracked{};
    bool m_bTracked = false;
    // The annotation's painted span of each row ({first, last + 1}; empty rows {0, 0}).
    std::vector<std::pair<int, int>> m_annotationRows;
};

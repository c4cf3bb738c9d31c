/*
 * Wraps a whiteboard canvas as an annotation object, translating notification numbers on the way
 * in and keeping the laser pointer's state itself. Mouse messages go to the canvas unchanged, and
 * after each one the stroke count is copied out for the query functions. What the object hears is
 * also written to a call list shared by all its instances. The list is guarded by a mutex, while
 * the two counters are atomics read without it.
 */
#include "AnnotationObject.h"

#include <atomic>
#include <mutex>

#include "DataText.h"
#include "HostCore.h"
#include "HostObjectKit.h"
#include "IAnnotationObj.h"
#include "WhiteBoardCanvas.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"

namespace host {

namespace {

std::mutex g_lock;
std::vector<std::string> g_calls;
std::atomic<int> g_live{0};
std::atomic<std::size_t> g_lastStrokes{0};

// The lock is released before the text goes on to the host's own record, so that call never runs
// while g_lock is held.
void Note(std::string text) {
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_calls.push_back(text);
    }
    hostobj::Record(text);
}

// The annotation's notifications that the whiteboard canvas takes under its own numbers.
struct Renumbered {
    LONG nAnnotation;
    LONG nCanvas;
};
// An id with no row here does not reach the canvas; Notify still records it and returns S_OK.
constexpr Renumbered kRenumbered[] = {
    {kAnnotationNotify_Mode, WBoardNotify_Mode},
    {kAnnotationNotify_GetMode, WBoardNotify_GetMode},
    {kAnnotationNotify_CanOperate, WBoardNotify_CanOperate},
    {kAnnotationNotify_Texture, WBoardNotify_GetTexture},
    {kAnnotationNotify_Undo, WBoardNotify_Undo},
    {kAnnotationNotify_Clear, WBoardNotify_Clear},
    {kAnnotationNotify_PenColor, WBoardNotify_PenColor},
    {kAnnotationNotify_PenWeight, WBoardNotify_PenWeight},
    {kAnnotationNotify_FrameSize, WBoardNotify_FrameSize},
    {kAnnotationNotify_PaintSize, WBoardNotify_PaintSize},
    {kAnnotationNotify_DrawPen, WBoardNotify_DrawPen},
    {kAnnotationNotify_Eraser, WBoardNotify_Eraser},
};

// The strokes are the whiteboard canvas's (drawn by the same mouse messages, rendered the
// same way); this object gives them the annotation's numbers and adds the laser pointer,
// which draws nothing.
class CHostAnnotationObject : public com::CComObjectRootEx, public IAnnotationObj {
public:
    FOLIO_COM_MAP(CHostAnnotationObject, IAnnotationObj)
    CHostAnnotationObject() {
        ++g_live;
        com::MakeObject(m_spCanvas);
    }
    // The stroke count lives outside the object, so it is reset here or it would outlast the
    // canvas it was read from.
    ~CHostAnnotationObject() {
        --g_live;
        g_lastStrokes = 0;
    }

    HRESULT STDMETHODCALLTYPE Init(IZKElement* pFrame, DWORD dwReserved, IAppWBoardInfoSink* pSink,
                                   IUnknown* pSDKLogic) override {
        if (!m_spCanvas) return E_OUTOFMEMORY;
        // The canvas is initialised before it gets its first notification below.
        m_spCanvas->Init(pFrame, dwReserved, pSink, pSDKLogic);
        // Until the owner tells the sizes, the picture covers the drawing surface.
        CJMComPtr<IZKElement> spSurface;
        SIZE size{};
        // A missing frame, a missing surface or an empty size just skips the default; Init still
        // succeeds.
        if (pFrame != nullptr && SUCCEEDED(pFrame->GetElementByName(L"AnnotationFrame", &spSurface)) && spSurface &&
            SUCCEEDED(spSurface->GetSize(&size)) && size.cx > 0 && size.cy > 0) {
            CJMComPtr<IJMData> spBag = Util::Data::NewData();
            if (spBag) {
                spBag->SetInt(kWBoardKey_FrameCX, size.cx);
                spBag->SetInt(kWBoardKey_FrameCY, size.cy);
                m_spCanvas->Notify(WBoardNotify_FrameSize, spBag);
            }
        }
        Note("Init");
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Notify(LONG nId, IJMData* pData) override {
        if (nId == kAnnotationNotify_LaserPen) {
            BOOL bOn = FALSE;
            // With no bag, bOn stays FALSE, so such a notification switches the laser off.
            if (pData != nullptr) pData->GetBool("bEnableLaserPen", &bOn);
            if (bOn) {
                // The laser pointer puts the drawing tool away.
                NotifyCanvas(WBoardNotify_DrawPen, kWBoardKey_EnableDrawPen);
                NotifyCanvas(WBoardNotify_Eraser, kWBoardKey_EnableEraser);
            }
            m_bLaser = bOn != FALSE;
        } else if (m_spCanvas) {
            for (const Renumbered& r : kRenumbered) {
                if (r.nAnnotation != nId) continue;
                if (nId == kAnnotationNotify_DrawPen || nId == kAnnotationNotify_Eraser) {
                    BOOL bOn = FALSE;
                    if (pData != nullptr) pData->GetBool(nId == kAnnotationNotify_DrawPen ? kWBoardKey_EnableDrawPen
                                                                                           : kWBoardKey_EnableEraser,
                                                         &bOn);
                    // Switching the pen or eraser on ends the laser; switching one off leaves it
                    // as it is. After laser on and then pen on, GetCurrentTool asks the canvas
                    // again.
                    if (bOn) m_bLaser = false;
                }
                // The canvas gets the caller's own bag, so what it writes there is seen by the
                // caller and by the record made below.
                m_spCanvas->Notify(r.nCanvas, pData);
                break;
            }
            g_lastStrokes = m_spCanvas->Strokes().size();
        }
        // With the answers the bag took.
        Note("Notify " + std::to_string(nId) + (pData != nullptr ? " " + DescribeData(pData) : std::string()));
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD dwValue1, DWORD dwValue2,
                                        BOOL* pbHandled) override {
        if (pMsg == nullptr) return E_POINTER;
        // Recorded before the canvas is asked, so a message counts as heard even when there is no
        // canvas or it fails. A null message is refused earlier and leaves no record.
        Note("Message " + std::to_string(pMsg->dwMsg));
        if (!m_spCanvas) return S_OK;
        const HRESULT hr = m_spCanvas->OnMessage(pElement, pMsg, dwValue1, dwValue2, pbHandled);
        g_lastStrokes = m_spCanvas->Strokes().size();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE GetCurrentTool(INT* pnTool) override {
        if (pnTool == nullptr) return E_POINTER;
        // The laser is unknown to the canvas, so it has to be checked first.
        if (m_bLaser) {
            *pnTool = kAnnotationTool_Laser;
            return S_OK;
        }
        return m_spCanvas ? m_spCanvas->GetCurrentTool(pnTool) : (*pnTool = kAnnotationTool_None, S_OK);
    }

private:
    // Sends the canvas a bag with just this key set to FALSE. It bypasses Notify, so the call list
    // shows the laser notification alone and not the two it causes.
    void NotifyCanvas(LONG nId, const char* pszKey) {
        CJMComPtr<IJMData> spOff = Util::Data::NewData();
        if (!spOff || !m_spCanvas) return;
        spOff->SetBool(pszKey, FALSE);
        m_spCanvas->Notify(nId, spOff);
    }

    CJMComPtr<com::CComObjectNoLock<CHostWhiteBoardCanvas>> m_spCanvas;
    bool m_bLaser = false;
};

}  // namespace

void OfferAnnotationObject(CHostCore& core) {
    hostobj::OfferHostObjectAs<CHostAnnotationObject>(core, com::IidOf<IAnnotationObj>(), "annotation object",
                                                       "drawn over a shared document or presentation");
}

std::vector<std::string> AnnotationObjectCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_calls;
}

void ClearAnnotationObjectCalls() {
    std::lock_guard<std::mutex> guard(g_lock);
    g_calls.clear();
}

// One number for all objects: the latest notification or message handled by a canvas sets it.
std::size_t AnnotationObjectStrokes() { return g_lastStrokes; }

int LiveAnnotationObjects() { return g_live; }

}  // namespace host

// Control surface of the GUI framework for the host and the tests: element trees and the
// text metric.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// New elements, optionally appended to `pParent`. A plain element answers IZKElement only,
// a frame IZKFrame too, a window every element interface.
FOLIO_EXPORT CJMComPtr<IZKElement> NewElement(LPCWSTR pszName, IZKElement* pParent = nullptr);
FOLIO_EXPORT CJMComPtr<IZKFrame> NewFrame(LPCWSTR pszName, IZKElement* pParent = nullptr);
FOLIO_EXPORT CJMComPtr<IZKWin> NewWin(LPCWSTR pszName, HWND hWnd);
// A frame's window is the nearest window among the frame and its ancestors.

// The text metric: every character advances by the width of its class; the height is fixed.
// Classes: narrow (ASCII space and punctuation), normal (other characters below U+2E80),
// wide (U+2E80 and above). One character may be given its own width.
struct TextMetric {
    LONG narrow = 4;
    LONG normal = 7;
    LONG wide = 14;
    LONG height = 16;
};
FOLIO_EXPORT void SetTextMetric(const TextMetric& metric);
FOLIO_EXPORT void SetCharWidth(wchar_t ch, LONG width);
// Back to the default metric, every text object available.
FOLIO_EXPORT void ResetText();
// The width the metric gives `pszText`.
FOLIO_EXPORT LONG MeasureWidth(LPCWSTR pszText);

// Makes text-object creation fail, or the object lack its size calculation.
FOLIO_EXPORT void SetTextObjectAvailable(bool available);
FOLIO_EXPORT void SetTextSizeAvailable(bool available);
// How many text objects were created since the last ResetText.
FOLIO_EXPORT int TextObjectsCreated();

}  // namespace zk::sim

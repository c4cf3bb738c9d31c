// The simulated member-list node (zk/MemListNode.h) for the host's member list and the tests:
// a node of a given rectangle, screen origin, parts and key, recording what its row logic
// asks of it.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/MemListNode.h"

namespace zk::sim {

// A part of a node: absent unless `present`. A picture has its size, image file and grey
// flag; the name measures its text by the text metric (sim.h) unless a size is given.
struct NodePartSpec {
    bool present = false;
    SIZE size{};
    std::wstring text;
    std::wstring path;
    bool gray = false;
};

struct MemListNodeShape {
    RECT rect{0, 0, 200, 32};
    POINT origin{};  // where the node's (0, 0) lies on the screen
    NodePartSpec head, badge, name, lead;
    ULONGLONG u64Uin = 0;
    BYTE cKind = 1;
};

struct MemListNodeState {
    int repaints = 0;
    DWORD tipArea = 0;
    std::wstring tipText;
    int uiLogicCleared = 0;
};

// What the node's parts and the text objects drew: each fills its rectangle with its colour
// and records itself here ("head", "badge", "name 20002", "lead", "text Noisy"), per canvas.
struct CanvasDraw {
    HGCANVAS hCanvas = nullptr;
    std::wstring what;
    RECT rc{};
};
FOLIO_EXPORT std::vector<CanvasDraw> CanvasDrawsOf(HGCANVAS hCanvas);
FOLIO_EXPORT void ClearCanvasDraws();
// Forgets what was recorded for one canvas (a new canvas may get an old handle).
FOLIO_EXPORT void ClearCanvasDraws(HGCANVAS hCanvas);
// The colours they fill with; circle pictures are the head's colour (grey: kColorGray).
constexpr DWORD kColorHead = 0xFF5B8DEFu;
constexpr DWORD kColorBadge = 0xFFE84393u;
constexpr DWORD kColorName = 0xFF2D3436u;
constexpr DWORD kColorLead = 0xFFA29BFEu;
constexpr DWORD kColorText = 0xFF636E72u;
constexpr DWORD kColorGray = 0xFF9E9E9Eu;
// Records a draw (for the framework's own drawers).
FOLIO_EXPORT void RecordCanvasDraw(HGCANVAS hCanvas, const std::wstring& what, const RECT& rc, DWORD dwColor);

FOLIO_EXPORT CJMComPtr<IZKMemListNodeElement> NewMemListNode(const MemListNodeShape& shape);
// Replaces the node's rectangle, origin, parts and key (what it recorded stays).
FOLIO_EXPORT void SetMemListNodeSpec(IZKMemListNodeElement* pNode, const MemListNodeShape& shape);
// What the node recorded; empty for another object.
FOLIO_EXPORT MemListNodeState MemListNodeStateOf(IZKMemListNodeElement* pNode);

}  // namespace zk::sim

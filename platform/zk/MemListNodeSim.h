// The simulated member-list node (zk/MemListNode.h) for the host's member list and the tests:
// a node of a given rectangle, screen origin, parts and key, recording what its row logic
// asks of it.
#pragma once

#include <string>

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

struct MemListNodeSpec {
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

FOLIO_EXPORT CJMComPtr<IZKMemListNodeElement> NewMemListNode(const MemListNodeSpec& spec);
// Replaces the node's rectangle, origin, parts and key (what it recorded stays).
FOLIO_EXPORT void SetMemListNodeSpec(IZKMemListNodeElement* pNode, const MemListNodeSpec& spec);
// What the node recorded; empty for another object.
FOLIO_EXPORT MemListNodeState MemListNodeStateOf(IZKMemListNodeElement* pNode);

}  // namespace zk::sim

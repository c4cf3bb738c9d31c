// Files and data dropped on an element: the framework's drop message (704) names its drag data,
// which ExtractOleDDData reads. The receiver writes its drop effect and result into the record.
#pragma once

#include <string>
#include <vector>

#include "com/Export.h"
#include "win/WinTypes.h"
#include "zk/ZKElement.h"

constexpr DWORD ZKMsg_DropFile = 704;
constexpr DWORD ZKDropFormat_FileList = 32;
constexpr DWORD ZKDropKind_FileList = 2;

struct tagOleDDData {
    DWORD dwFormat = 0;              // 32 for the shell's file list
    DWORD dwKind = 0;                // record kind of the block: 2 a file list
    bool bHasBlock = false;          // the drag carried a data block
    std::vector<std::wstring> files;
    POINT ptDrop{0, 0};              // in the element's window
    DWORD dwEffect = 1;              // the drop effect the receiver answers
    LONG lResult = 1;                // the message's result
};

namespace Util::ZK {

// The drag data of a drop message (the record stays the framework's, valid while the message
// is handled); FALSE for another message or when it carries none.
FOLIO_EXPORT BOOL ExtractOleDDData(const tagZKMessage* pMsg, tagOleDDData** ppData);

}  // namespace Util::ZK

namespace zk::sim {

// A drop message for the drag data, as the framework sends it (its dwLParam names the record).
FOLIO_EXPORT tagZKMessage NewDropMessage(const tagOleDDData& data);
// The record of the last drop message after it was handled.
FOLIO_EXPORT tagOleDDData LastDrop();

}  // namespace zk::sim

// The host's and the tests' side of the head-image control and its service (zk/HeadCtrl.h).
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/HeadCtrl.h"

namespace zk::sim {

// New host objects, as the host core hands them out.
FOLIO_EXPORT HRESULT CreateHeadCtrl(REFIID riid, void** ppv);
FOLIO_EXPORT CJMComPtr<IJMHeadService> NewHeadService();

// What a head control was told, found through its element (or the control itself): its calls
// in order ("frame 1", "gray 0", "size 40", "tips 1", "overlay <first>|<second>", "update 0")
// and the account the service bound it to (0: none).
struct HeadState {
    bool found = false;
    std::vector<std::string> calls;
    DWORD dwBoundUin = 0;
};
FOLIO_EXPORT HeadState HeadStateOf(IUnknown* pHeadOrElement);

}  // namespace zk::sim

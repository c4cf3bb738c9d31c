// Control surface of the rich-media message controls and the message-bubble service.
#pragma once

#include <string>
#include <vector>

#include "calyx/RichMediaMsgCtrl.h"
#include "com/ComPtr.h"
#include "com/Export.h"

namespace calyx::sim {

// Makes a control, for the host core to offer under IRichMediaMsgCtrl's id.
FOLIO_EXPORT HRESULT CreateRichMediaMsgCtrl(REFIID riid, void** out);
// The controls alive, in creation order.
FOLIO_EXPORT std::vector<CJMComPtr<IRichMediaMsgCtrl>> RichMediaCtrls();

// What a control was told.
struct RichMediaCtrlState {
    // Each call by its name, in order ("Init", "SetTitle", ..., "SetCustomData").
    std::vector<std::string> calls;
    CJMComPtr<IZKElement> spOwner;  // the owner of Init
    bool bCreateData = false;       // Init had a creation bag
    std::wstring title, image, content, abstractText, response;
    DWORD dwShowMode = 0;
    CJMComPtr<IJMData> spCustomData;
    CJMComPtr<IZKElement> spElement;  // its own element
};
// Empty for a control of another library.
FOLIO_EXPORT RichMediaCtrlState RichMediaCtrlStateOf(IRichMediaMsgCtrl* pCtrl);
// The user clicks the card: its element raises ZKEvent_RichMediaMsgCtrlClick with
// {"extData": its custom data bag} (without custom data the bag is empty). False for a control
// of another library.
FOLIO_EXPORT bool ClickRichMediaCtrl(IRichMediaMsgCtrl* pCtrl);

// The message-bubble service: a ready service object for the host core, the bubble style of
// an account (accounts without one answer 0), and whether it answers at all.
FOLIO_EXPORT CJMComPtr<IUnknown> NewMsgBubbleService();
FOLIO_EXPORT void SetMsgBubbleId(DWORD dwUin, DWORD dwBubbleId);
FOLIO_EXPORT void SetMsgBubbleAnswers(bool answers);
// Every bubble style forgotten, the service answering again.
FOLIO_EXPORT void ResetMsgBubbles();

}  // namespace calyx::sim

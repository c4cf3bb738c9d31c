// Control surface of the chat rich edits, the frame operations, the extension source and the
// picture viewer: what the plug-in did to an edit, how an edit answers, its pictures, and the
// viewer's openings.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"
#include "zk/ChatQuickbar.h"
#include "zk/ZKElement.h"

namespace zk::sim {

// A message in the display: its show type, its texts (of the pack under "iMsgPack", in
// order; an image element reads "[image <path>]") and its font colour (-1 none).
struct RichEditMsg {
    DWORD dwShowType = 0;
    std::vector<std::wstring> texts;
    long long nColor = -1;
    bool bHeadLink = true;  // "bHeadLink" of the bag, TRUE when missing
    bool bIndent = false;   // a text element asked for an indent
    bool bPosBag = false;   // a position bag came with it
};

// What was done to an edit (or a frame).
struct RichEditState {
    std::vector<RichEditMsg> messages;  // shown now, oldest first
    DWORD dwAdded = 0;                  // messages ever added
    DWORD dwRemoved = 0;
    int nBeginUpdates = 0;
    int nEndUpdates = 0;
    int nUpdateDepth = 0;
    int nMoveToEnd = 0;
    DWORD dwMsgStyle = 0;
    CJMComPtr<IJMData> spZoomInfo;  // through either interface
    bool bZoomThroughEx = false;
    DWORD dwOptions[5]{};  // slots 1 to 4
    std::vector<std::string> optionCalls;
    LONG nFontValue = 0;
    int nLoadConfigFont = 0;
    int nClears = 0;
    INT nCaret = -1;
    std::vector<INT> faces;
    std::vector<std::string> editMessages;  // "0x459 1 0"
    LONG nSelStart = 0, nSelEnd = 0;
    int nFocus = 0;
    std::vector<std::string> frameCalls;  // "setting 2 0 0 0", "relayout", "update 0", ...
    std::wstring faceImages[3];           // the file path of each face's image object
    CJMComPtr<IUnknown> spExtSource;
    std::vector<YKPicInfo> inserted;  // picture records the input edit took, in order
    int nPrepareCapture = 0;
    std::vector<std::string> calls;  // every call, in order
};

// How an edit answers.
struct RichEditScript {
    bool bAddFails = false;
    bool bLoadFontFails = false;
    bool bClearFails = false;
    bool bFaceFails = false;
    bool bFocusFails = false;
    bool bInsertFails = false;
    bool bZoomFails = false;
    bool bNoExtended = false;    // answers no extended interface
    bool bNoCollection = false;  // the extended interface has no object collection
    CJMComPtr<IUnknown> spContent;  // what GetContent hands out
    HRESULT hrContent = static_cast<HRESULT>(0xE0632711u);
};

// A picture to put into an edit.
struct RichEditPicture {
    std::wstring path;
    DWORD dwKind = 0;
    GUID guid{};
    RECT rect{};
    bool bHit = false;  // its click test answers TRUE
    bool bNotPicture = false;  // an embedded object that is no picture
    CJMComPtr<IJMData> spExtData;
};

// A picture's state as the plug-in left it.
struct RichEditPictureState {
    std::wstring path;
    GUID guid{};
    RECT rect{};
    int nUploadUpdates = 0;
    DWORD dwPercent = 0;
    BOOL bShowBar = FALSE;
    BOOL bComplete = FALSE;
    std::vector<std::wstring> pictureUpdates;  // UpdatePic calls naming it: "<path|null> <status> ..."
};

// False for an element that is not a rich edit (or frame, for the frame calls).
FOLIO_EXPORT bool RichEditOf(IZKElement* pElement, RichEditState& out);
FOLIO_EXPORT RichEditScript* RichEditScriptOf(IZKElement* pElement);
// Adds a picture to the edit; pictures added with a message pack's image elements stack
// 20 units high from the top. The object, or null for an element that is no edit.
FOLIO_EXPORT CJMComPtr<IUnknown> AddRichEditPicture(IZKElement* pEdit, const RichEditPicture& picture);
FOLIO_EXPORT std::vector<RichEditPictureState> RichEditPictures(IZKElement* pEdit);
// UpdatePic calls of the display, in order: "<guid> <path|null> <status> <failed> <orig>".
FOLIO_EXPORT std::vector<std::wstring> RichEditPicUpdates(IZKElement* pEdit);

// The user works an edit: a click (0x6D), a double click (0x71) or the context menu (0x6E)
// at (x, y); a key message (203 down, 205 the character) with the key code. Answers whether
// a listener handled it.
FOLIO_EXPORT bool SendPointMessage(IZKElement* pElement, DWORD dwMsg, LONG x, LONG y);

// The picture viewer: each opening with its path, the two numbers and the paths the list at
// "g_strArray" held during the call.
struct PicViewerOpening {
    std::wstring path;
    INT nValue1 = 0, nValue2 = 0;
    std::vector<std::wstring> list;
    bool bListRead = false;
    std::wstring id, tip, ext, openPic;
    BOOL bStoreFace = FALSE;
};
// The host's viewer service object (register it under IPicViewerService's id).
FOLIO_EXPORT CJMComPtr<IUnknown> NewPicViewerService();
FOLIO_EXPORT std::vector<PicViewerOpening> PicViewerOpenings();
FOLIO_EXPORT void SetPicViewerFails(bool bFails);
FOLIO_EXPORT void ClearPicViewer();

}  // namespace zk::sim

// The application framework's chat rich edits, as elements of the framework: the message
// display ("msgview" in layouts) and the input edit ("inputedit"). Both answer the command
// interface and the extended interface; their embedded objects are pictures (a picture
// object and the edit's embedded-object interface on one object). Beside them, the frame
// operations every frame answers and the extension source of a frame.
#pragma once

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "zk/ToolbarObjects.h"
#include "zk/ZKElement.h"

// Picture kinds of the picture-information record.
constexpr DWORD kPicKindStoredFace = 6;

// What a picture object tells about itself. The caller sets the mask of the fields it wants
// (the edits fill all of them whatever the mask).
struct YKPicObjInfo {
    DWORD dwMask = 0;
    CJMStringW strFilePath;
    DWORD dwPicKind = 0;
    GUID guidPic{};
    CJMComPtr<IJMData> spExtData;  // "bsID", "bufExt", "strTip"; may be null
};

// An object embedded in an edit.
struct IRichEditOleObj : IUnknown {};
FOLIO_DECLARE_IID(IRichEditOleObj, "{51032F96-C58C-4E41-B8DE-967D2680ADEB}");

// A picture inside an edit.
struct IYKRichPicObj : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE UpdateUploadState(DWORD dwPercent, BOOL bShowProgressBar,
                                                        BOOL bUploadComplete) = 0;
    virtual HRESULT STDMETHODCALLTYPE FillPicInfo(YKPicObjInfo* pInfo) = 0;
    // TRUE when the point falls on a part of the picture that handles the click itself.
    virtual HRESULT STDMETHODCALLTYPE HitTest(POINT pt, BOOL* pbHit) = 0;
};
FOLIO_DECLARE_IID(IYKRichPicObj, "{EF26B03E-38ED-4536-92D8-0331A6A6FC6D}");

// The message display's operations (a chat box's message view answers them too).
struct IYKChatRichEdit : IUnknown {
    // Adds a message bag shown as dwShowType; the position bag may be null.
    virtual HRESULT STDMETHODCALLTYPE AddMsg(IJMData* pMsg, DWORD dwShowType, IJMData* pPos) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMsgCount(DWORD* pdwCount) = 0;
    // The character range of message dwIndex (0 the oldest).
    virtual HRESULT STDMETHODCALLTYPE GetMsgExtent(DWORD dwIndex, DWORD* pdwStart, DWORD* pdwEnd) = 0;
    // Removes the messages that lie inside the range.
    virtual HRESULT STDMETHODCALLTYPE RemoveExtent(DWORD dwStart, DWORD dwEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveToEnd() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMsgStyle(DWORD dwStyle) = 0;
    // The embedded object at the point, AddRef'd; S_FALSE and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetOleObjFromPoint(POINT pt, IUnknown** ppObj) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPicZoomInfo(IJMData* pInfo) = 0;
    // Redraws the picture of that id from a download result; the path may be null.
    virtual HRESULT STDMETHODCALLTYPE UpdatePic(GUID guidPic, LPCWSTR pszPath, BYTE cStatus, LPCWSTR pszFailedPath,
                                                BOOL bIsOriginal, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKChatRichEdit, "{EBE8C774-C814-49BF-B16A-BB8EA79204A0}");
// The chat box logic knows the display under this name.
using MsgShowEdit = IYKChatRichEdit;

// The input edit's operations.
struct IYKChatInputEdit : IUnknown {
    // Option slots 1 to 4 of the edit's configuration.
    virtual HRESULT STDMETHODCALLTYPE SetEditOption(DWORD dwSlot, DWORD dwValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFontValue(LONG nValue) = 0;
    virtual HRESULT STDMETHODCALLTYPE LoadConfigFont(DWORD dwFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetCaretPos(INT nPos) = 0;
    virtual HRESULT STDMETHODCALLTYPE InsertSysFace(INT nFaceIndex) = 0;
    // The typed message as a message pack, or one of the failure codes: 0xE0632711 nothing to
    // send, 0xE0632712 too large, 0xE0632713 a deleted image.
    virtual HRESULT STDMETHODCALLTYPE GetContent(IUnknown** ppMsg, DWORD dwFlag) = 0;
};
FOLIO_DECLARE_IID(IYKChatInputEdit, "{6FB7B772-D64D-4E44-944F-9A7D2A6A4B21}");

// Commands of either edit.
struct IYKRichEditCmd : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ClearAll() = 0;
    // -1 as the end selects to the end.
    virtual HRESULT STDMETHODCALLTYPE SetSel(LONG nStart, LONG nEnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE SendEditMessage(DWORD dwMsg, DWORD dwWParam, DWORD dwLParam) = 0;
};
FOLIO_DECLARE_IID(IYKRichEditCmd, "{51A12AC0-46F0-4CB9-A6CC-BB88A0153DBF}");

// The extended interface of either edit.
struct IYKChatRichEditEx : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetPicZoomInfo(IJMData* pInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOleObjFromPoint(POINT pt, IUnknown** ppObj) = 0;
    // The embedded objects, in order; E_FAIL when the edit has no object collection.
    virtual HRESULT STDMETHODCALLTYPE GetOleObjCount(DWORD* pdwCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOleObj(DWORD dwIndex, IUnknown** ppObj) = 0;
};
FOLIO_DECLARE_IID(IYKChatRichEditEx, "{30490C91-938A-4F93-9148-BD9EC597082C}");

// Operations of every frame beyond the element's: updates, settings, a relayout and the
// keyboard focus.
struct IZKFrameOps : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE BeginUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndUpdate() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFrameSetting(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3,
                                                      DWORD dwValue4) = 0;
    virtual HRESULT STDMETHODCALLTYPE Relayout() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
};
FOLIO_DECLARE_IID(IZKFrameOps, "{C7F0B52E-6A1D-4F38-9E24-3D5B8A71C0F6}");

// The picture a frame shows in each face (0 normal, 1 hover, 2 down): a host image object
// (ImageObj of zk/HostObjects.h), held while the frame lives. E_INVALIDARG for another face.
struct IZKFaceImages : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFaceImage(INT nFace, IUnknown* pImage) = 0;
    // The picture of the face with a new reference; S_FALSE, null, when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetFaceImage(INT nFace, IUnknown** ppImage) = 0;
};
FOLIO_DECLARE_IID(IZKFaceImages, "{6E2B9D14-3C7A-4F05-B8E1-92D4A0C5F713}");

// A frame takes its extension source through IZKExtSourceHost, the source object is
// IZKExtSourceObject (both zk/ToolbarObjects.h).

// The host's extension bar: made through the plug-in core with this id as class and
// interface id; its create makes the elements of the items registered at the point.
struct IYKExtBar : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetExtPointId(REFGUID guidPoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetFirstFlag(BOOL bFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSecondFlag(BOOL bFlag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetItemSize(INT nSize) = 0;
    virtual HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IYKExtBar, "{9B6C475B-96A1-4C9C-9294-F8B1F3E5609F}");

// The host's picture viewer service.
struct IPicViewerService : IUnknown {
    // Opens the viewer on the picture; the bag's "g_strArray" is the address of the list of
    // the edit's picture paths (a std::vector<CJMStringW>), valid during the call.
    virtual HRESULT STDMETHODCALLTYPE OpenPicViewer(BSTR bsPath, INT nValue1, INT nValue2, IJMData* pData) = 0;
};
FOLIO_DECLARE_IID(IPicViewerService, "{33208C85-6552-4770-8486-6DA3D16A9AE6}");

namespace Util::ChatRichEdit {

// The picture object of that id among the edit's embedded objects, AddRef'd; null when none.
FOLIO_EXPORT CJMComPtr<IYKRichPicObj> GetGuidPicObj(IUnknown* pEdit, REFGUID guidPic);

}  // namespace Util::ChatRichEdit

namespace Util::Misc {

// TRUE for a path whose extension is one of the picture formats the viewer reads.
FOLIO_EXPORT BOOL IsPicFormat(LPCWSTR pszPath);

}  // namespace Util::Misc

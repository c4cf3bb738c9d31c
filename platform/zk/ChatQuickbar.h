// The host parts the chat quick bar's buttons use: the picture-information record the input
// edit inserts, the input edit's insertion operations, and the host's face panel, face-record,
// screen-capture and hot-key services (each reached by its interface id).
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMCallback.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"
#include "zk/ZKElement.h"

// A picture for the input edit. Every field starts at its default; the quick-bar buttons set
// the mask, the path, the value after it, the kind and the two bags.
struct YKPicInfo {
    DWORD dwMask = 0;
    CJMStringW strPath;
    DWORD dwPathValue = 0;
    DWORD dwPicKind = 0;
    GUID guidFirst{};
    GUID guidSecond{};
    CJMStringW strFirst;
    CJMComPtr<IJMData> spShortcut;  // "bsShortcut"
    DWORD dwReserved = 0;
    CJMStringW strSecond;
    DWORD dwOne = 1;
    DWORD dwZero = 0;
    DWORD dwSix = 6;
    CJMComPtr<IJMData> spExtData;  // "bsID" / "EmojiFaceID", "YKRichEdit_ImageType"
    CJMComPtr<IUnknown> spFirstObj;
    CJMStringW strThird;
    DWORD dwZeroSecond = 0;
    CJMComPtr<IUnknown> spSecondObj;
    DWORD dwZeroThird = 0;
    CJMStringW strLast;
};

// Picture kinds and masks of the record.
constexpr DWORD kPicMaskFile = 0x807;

// What the input edit offers beyond the chat edits' operations.
struct IYKChatInputEditInsert : IUnknown {
    // Inserts the picture at the caret; the two values are the host's (the buttons pass 0, 0).
    virtual HRESULT STDMETHODCALLTYPE InsertPicInfo(const YKPicInfo* pInfo, DWORD dwValue1, DWORD dwValue2) = 0;
    // Readies the edit for what a screen capture will paste.
    virtual HRESULT STDMETHODCALLTYPE PrepareCapture() = 0;
};
FOLIO_DECLARE_IID(IYKChatInputEditInsert, "{B3F0C6A2-5E19-4C7D-A8B4-2D61E9F07C35}");

// The face panel: ShowFacePanel opens it at the bag's rectangle ("nLeft", "nTop", "nRight",
// "nBottom") when "bShow" is TRUE and closes it otherwise ("bShowCustomFace",
// "bShowEnableShortCutMenu" tell what it offers). The chosen face, or the closing, comes back
// through the callback: -3 when closed without a choice; the reply {"strFileorg",
// "nFaceType", "strId", "strShortcut"}.
struct IYKFacePanelService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ShowFacePanel(IZKElement* pOwner, IJMData* pBag, IJMCallback* pCallback) = 0;
};
FOLIO_DECLARE_IID(IYKFacePanelService, "{1A1CDEC5-3EB5-4996-87FE-3AE07A192F03}");

// Keeps the faces the user used last.
struct IYKFaceRecordService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddFaceRecord(IJMData* pFace) = 0;
};
FOLIO_DECLARE_IID(IYKFaceRecordService, "{548DD381-C5A6-4F92-BF9F-18CC87B3FB8C}");

// The host's screen capture.
struct IYKScreenCaptureService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE StartCapture(DWORD dwValue1, DWORD dwValue2) = 0;
};
FOLIO_DECLARE_IID(IYKScreenCaptureService, "{222C9E7D-6D3D-4BAF-BD7A-F907CFA866A1}");

// The host's hot keys by name ("Camera", ...).
struct IYKHotKeyService : IUnknown {
    // A new BSTR of the key's shortcut text (empty when none is set).
    virtual HRESULT STDMETHODCALLTYPE GetHotKeyText(LPCWSTR pszName, BSTR* pbsText) = 0;
};
FOLIO_DECLARE_IID(IYKHotKeyService, "{7E5A11AC-6E04-4457-9AAA-EE3A81B31EB6}");

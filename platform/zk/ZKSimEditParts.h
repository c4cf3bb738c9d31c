// The parts of a simulated element beyond its own table: the frame operations and extension
// source of every frame, and the operations of the two chat rich edits (message display and
// input edit). A part answers its interfaces with the element's identity and count.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "zk/ChatRichEdit.h"
#include "zk/ChatRichEditSim.h"
#include "zk/ZKLayoutPanel.h"

namespace zk {

class CZKSimPicObj;

// Owned and deleted by its element through this type, never used as a base.
class CZKSimEditParts final : public IYKChatRichEdit,
                              public IYKChatInputEdit,
                              public IYKChatInputEditInsert,
                              public IYKRichEditCmd,
                              public IYKChatRichEditEx,
                              public IZKFrameOps,
                              public IZKFaceImages,
                              public IZKLayoutPanel {
public:
    // pOuter: the element (not held); bEdit: it is a rich edit.
    CZKSimEditParts(IZKElement* pOuter, bool bEdit, bool bInput);
    ~CZKSimEditParts();

    // The part's interface of that id, or null (not AddRef'd).
    IUnknown* Find(REFIID riid);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return m_pOuter->QueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_pOuter->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_pOuter->Release(); }

    // IYKChatRichEdit
    HRESULT STDMETHODCALLTYPE AddMsg(IJMData* pMsg, DWORD dwShowType, IJMData* pPos) override;
    HRESULT STDMETHODCALLTYPE GetMsgCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetMsgExtent(DWORD dwIndex, DWORD* pdwStart, DWORD* pdwEnd) override;
    HRESULT STDMETHODCALLTYPE RemoveExtent(DWORD dwStart, DWORD dwEnd) override;
    HRESULT STDMETHODCALLTYPE BeginUpdate() override;
    HRESULT STDMETHODCALLTYPE EndUpdate() override;
    HRESULT STDMETHODCALLTYPE MoveToEnd() override;
    HRESULT STDMETHODCALLTYPE SetMsgStyle(DWORD dwStyle) override;
    HRESULT STDMETHODCALLTYPE GetOleObjFromPoint(POINT pt, IUnknown** ppObj) override;
    HRESULT STDMETHODCALLTYPE SetPicZoomInfo(IJMData* pInfo) override;
    HRESULT STDMETHODCALLTYPE UpdatePic(GUID guidPic, LPCWSTR pszPath, BYTE cStatus, LPCWSTR pszFailedPath,
                                        BOOL bIsOriginal, IJMData* pData) override;
    // IYKChatInputEdit
    HRESULT STDMETHODCALLTYPE SetEditOption(DWORD dwSlot, DWORD dwValue) override;
    HRESULT STDMETHODCALLTYPE SetFontValue(LONG nValue) override;
    HRESULT STDMETHODCALLTYPE LoadConfigFont(DWORD dwFlag) override;
    HRESULT STDMETHODCALLTYPE Clear() override;
    HRESULT STDMETHODCALLTYPE SetCaretPos(INT nPos) override;
    HRESULT STDMETHODCALLTYPE InsertSysFace(INT nFaceIndex) override;
    HRESULT STDMETHODCALLTYPE GetContent(IUnknown** ppMsg, DWORD dwFlag) override;
    // IYKChatInputEditInsert
    HRESULT STDMETHODCALLTYPE InsertPicInfo(const YKPicInfo* pInfo, DWORD dwValue1, DWORD dwValue2) override;
    HRESULT STDMETHODCALLTYPE PrepareCapture() override;
    // IYKRichEditCmd
    HRESULT STDMETHODCALLTYPE ClearAll() override;
    HRESULT STDMETHODCALLTYPE SetSel(LONG nStart, LONG nEnd) override;
    HRESULT STDMETHODCALLTYPE SendEditMessage(DWORD dwMsg, DWORD dwWParam, DWORD dwLParam) override;
    // IYKChatRichEditEx (SetPicZoomInfo and GetOleObjFromPoint: the display's serve)
    HRESULT STDMETHODCALLTYPE GetOleObjCount(DWORD* pdwCount) override;
    HRESULT STDMETHODCALLTYPE GetOleObj(DWORD dwIndex, IUnknown** ppObj) override;
    // IZKFrameOps (BeginUpdate and EndUpdate: the display's serve, counted once for both)
    HRESULT STDMETHODCALLTYPE SetFrameSetting(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4) override;
    HRESULT STDMETHODCALLTYPE Relayout() override;
    HRESULT STDMETHODCALLTYPE SetFocus() override;
    // IZKLayoutPanel (BeginUpdate, EndUpdate and Relayout: the frame operations' serve);
    // recorded as "update N"
    HRESULT STDMETHODCALLTYPE Update(DWORD dwFlag) override;
    // IZKFaceImages
    HRESULT STDMETHODCALLTYPE SetFaceImage(INT nFace, IUnknown* pImage) override;
    HRESULT STDMETHODCALLTYPE GetFaceImage(INT nFace, IUnknown** ppImage) override;
    // The extension source the element was given (IZKExtSourceHost of the element).
    void NoteExtSource(IUnknown* pSource);

    sim::RichEditState& State() { return m_state; }
    sim::RichEditScript& Script() { return m_script; }
    // Adds a picture at the rectangle; its object with a new reference.
    CJMComPtr<IUnknown> AddPicture(const sim::RichEditPicture& picture);
    std::vector<CJMComPtr<CZKSimPicObj>>& Pictures() { return m_pictures; }

private:
    void Record(std::string call);
    void ClearContent();

    struct Message {
        CJMComPtr<IJMData> spMsg;
        DWORD dwShowType = 0;
        DWORD dwStart = 0;
        DWORD dwEnd = 0;
    };

    IZKElement* m_pOuter;
    bool m_bEdit;
    bool m_bInput;
    DWORD m_dwNextPos = 0;
    std::vector<Message> m_messages;
    std::vector<CJMComPtr<CZKSimPicObj>> m_pictures;
    CJMComPtr<IUnknown> m_spFaceImages[3];
    sim::RichEditState m_state;
    sim::RichEditScript m_script;
};

}  // namespace zk

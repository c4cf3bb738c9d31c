// The frame operations and the chat rich edits of the simulated framework, and the picture
// viewer service.
#include "zk/ZKSimEditParts.h"

#include <mutex>

#include "com/ComObject.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "tiller/MsgElems.h"
#include "tiller/MsgPack.h"
#include "zk/HostObjects.h"
#include "zk/ZKSimElement.h"

namespace zk {

namespace {

// The side of the square each picture takes. Pictures stack downwards without gaps, so picture n
// covers the rows from 20n up to, but not including, 20n + 20.
constexpr LONG kPictureHeight = 20;

// Gives 0x40A for 1034. The longest result is "0x", eight digits and the terminator, 11
// characters, so the buffer has room to spare.
std::wstring Hex(DWORD dw) {
    wchar_t buf[16];
    swprintf(buf, 16, L"0x%X", dw);
    return buf;
}

// A null bag and a string that was not delivered both give empty text, so callers need no check of
// their own.
std::wstring BagText(IJMData* pBag, const char* key) {
    CJMBSTR bs;
    if (pBag != nullptr) pBag->GetString(key, &bs);
    return bs.m_str != nullptr ? std::wstring(bs.m_str) : std::wstring();
}

}  // namespace

// One picture inside an edit. The edit hands it out as an IRichEditOleObj, and the receiver
// queries that for IYKRichPicObj to reach the picture calls. What it answers comes from the
// picture field; what is done to it is noted in the state field.
class CZKSimPicObj : public com::CComObjectRootEx, public IYKRichPicObj, public IRichEditOleObj {
public:
    // Both bases bring their own IUnknown, so the conversion has to name one of them; without the
    // cast it would be ambiguous.
    IUnknown* GetUnknown() { return static_cast<IYKRichPicObj*>(this); }
    // One name for the IUnknown slots of both bases; the object wrapper fills them.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override = 0;
    ULONG STDMETHODCALLTYPE AddRef() override = 0;
    ULONG STDMETHODCALLTYPE Release() override = 0;
    // IUnknown and IRichEditOleObj are answered with the same pointer, in keeping with the COM
    // rule that asking one object for IUnknown gives one fixed address. IYKRichPicObj is refused
    // when bNotPicture is set, which makes the object pass for embedded content that is no
    // picture.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        IUnknown* found = nullptr;
        if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IRichEditOleObj>())
            found = static_cast<IRichEditOleObj*>(this);
        else if (riid == com::IidOf<IYKRichPicObj>() && !picture.bNotPicture)
            found = static_cast<IYKRichPicObj*>(this);
        if (found == nullptr) return E_NOINTERFACE;
        // The reference belongs to the caller, who must release it.
        found->AddRef();
        *ppv = found;
        return S_OK;
    }
    // Keeps only the last values, but counts each call, so repeated updates with equal values can
    // still be told apart.
    HRESULT STDMETHODCALLTYPE UpdateUploadState(DWORD dwPercent, BOOL bShowProgressBar, BOOL bUploadComplete) override {
        ++state.nUploadUpdates;
        state.dwPercent = dwPercent;
        state.bShowBar = bShowProgressBar;
        state.bComplete = bUploadComplete;
        return S_OK;
    }
    // GetGuidPicObj finds a picture by the guidPic filled in here.
    HRESULT STDMETHODCALLTYPE FillPicInfo(YKPicObjInfo* pInfo) override {
        if (pInfo == nullptr) return E_POINTER;
        pInfo->strFilePath = picture.path.c_str();
        pInfo->dwPicKind = picture.dwKind;
        pInfo->guidPic = picture.guid;
        pInfo->spExtData = picture.spExtData;
        return S_OK;
    }
    // The point is ignored: bHit decides the answer for the whole picture. Finding a picture by
    // its rectangle is the work of GetOleObjFromPoint.
    HRESULT STDMETHODCALLTYPE HitTest(POINT, BOOL* pbHit) override {
        if (pbHit == nullptr) return E_POINTER;
        *pbHit = picture.bHit ? TRUE : FALSE;
        return S_OK;
    }

    // Set by AddPicture after the object is made, so it holds default values until then.
    sim::RichEditPicture picture;
    sim::RichEditPictureState state;
};

// The two flags decide which interfaces Find offers. bInput has an effect only together with
// bEdit, because Find leaves before the input interfaces when bEdit is false.
CZKSimEditParts::CZKSimEditParts(IZKElement* pOuter, bool bEdit, bool bInput)
    : m_pOuter(pOuter), m_bEdit(bEdit), m_bInput(bInput) {}

// Defined in this file because destroying m_pictures releases CZKSimPicObj objects, and that type
// is complete only here.
CZKSimEditParts::~CZKSimEditParts() = default;

// Adds no reference to the pointer it returns. The frame, face image and layout interfaces are
// there for any element with these parts; the rest are for edits only, and null means not
// supported.
IUnknown* CZKSimEditParts::Find(REFIID riid) {
    if (riid == com::IidOf<IZKFrameOps>()) return static_cast<IZKFrameOps*>(this);
    if (riid == com::IidOf<IZKFaceImages>()) return static_cast<IZKFaceImages*>(this);
    if (riid == com::IidOf<IZKLayoutPanel>()) return static_cast<IZKLayoutPanel*>(this);
    if (!m_bEdit) return nullptr;
    if (riid == com::IidOf<IYKChatRichEdit>()) return static_cast<IYKChatRichEdit*>(this);
    if (riid == com::IidOf<IYKRichEditCmd>()) return static_cast<IYKRichEditCmd*>(this);
    // With bNoExtended set the edit lacks this interface, and GetGuidPicObj then finds no picture
    // in it.
    if (riid == com::IidOf<IYKChatRichEditEx>() && !m_script.bNoExtended) return static_cast<IYKChatRichEditEx*>(this);
    if (riid == com::IidOf<IYKChatInputEdit>() && m_bInput) return static_cast<IYKChatInputEdit*>(this);
    if (riid == com::IidOf<IYKChatInputEditInsert>() && m_bInput) return static_cast<IYKChatInputEditInsert*>(this);
    return nullptr;
}

// Keeps the edit calls in the order they came. Option calls and frame calls go to lists of their
// own, so they do not appear in this sequence.
void CZKSimEditParts::Record(std::string call) { m_state.calls.push_back(std::move(call)); }

// Turns the message bag into a readable RichEditMsg and gives the message a range of positions
// after the previous one. The call is recorded before the checks, so a refused message shows in
// the calls but leaves no message, picture or position behind.
HRESULT CZKSimEditParts::AddMsg(IJMData* pMsg, DWORD dwShowType, IJMData* pPos) {
    Record("AddMsg " + std::to_string(dwShowType));
    if (pMsg == nullptr) return E_INVALIDARG;
    if (m_script.bAddFails) return E_FAIL;
    sim::RichEditMsg shown;
    shown.dwShowType = dwShowType;
    shown.bPosBag = pPos != nullptr;
    // Stays TRUE when the bag has no such field, so only an explicit FALSE turns the head link
    // off.
    BOOL bHeadLink = TRUE;
    pMsg->GetBool("bHeadLink", &bHeadLink);
    shown.bHeadLink = bHeadLink != FALSE;
    CJMComPtr<IUnknown> spPackUnk;
    pMsg->GetPtr("iMsgPack", &spPackUnk);
    CJMComPtr<IJMMsgPack> spPack = com::QueryTo<IJMMsgPack>(spPackUnk.p());
    // A message takes one position of its own, so even one without a pack has a range that is not
    // empty. Text adds its length and a picture adds 1: "abc" with one picture takes 1 + 3 + 1 =
    // 5, and if it starts at 10 it covers 10 to 15 and the next message starts at 15.
    DWORD dwLength = 1;
    if (spPack) {
        CJMComPtr<IJMData> spFont;
        DWORD dwColor = 0;
        if (spPack->GetFontData(&spFont) == S_OK && spFont && SUCCEEDED(spFont->GetDWord("dwColor", &dwColor)))
            shown.nColor = dwColor;
        DWORD dwCount = 0;
        spPack->GetElemCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            BYTE kind = 0;
            CJMComPtr<IUnknown> spElem;
            // An element that cannot be read is passed over; it adds neither text nor length.
            if (FAILED(spPack->GetElem(i, &kind, &spElem)) || !spElem) continue;
            if (CJMComPtr<IJMMsgTextElem> spText = com::QueryTo<IJMMsgTextElem>(spElem.p())) {
                CJMBSTR bs;
                spText->GetText(&bs);
                shown.texts.push_back(bs.m_str != nullptr ? bs.m_str : L"");
                CJMComPtr<IJMData> spExt;
                BOOL bIndent = FALSE;
                // One text element that asks for the indent marks the whole message; later
                // elements cannot take the mark back.
                if (spText->GetExtData(&spExt) == S_OK && spExt && SUCCEEDED(spExt->GetBool("bTextNeedIndent", &bIndent)))
                    shown.bIndent = shown.bIndent || bIndent != FALSE;
                dwLength += static_cast<DWORD>(shown.texts.back().size());
            } else if (CJMComPtr<IJMMsgDataElem> spData = com::QueryTo<IJMMsgDataElem>(spElem.p())) {
                CJMComPtr<IJMData> spBag;
                spData->GetDataBag(&spBag);
                sim::RichEditPicture picture;
                picture.path = BagText(spBag, "strPicPath");
                if (spBag) spBag->GetGUID("guidPic", &picture.guid);
                // The kind the pack reports for the element, not the bag, tells a stored face from
                // other pictures.
                picture.dwKind = kind == kMsgElemFace ? kPicKindStoredFace : 0;
                // Taken before AddPicture makes the list longer. The third picture finds two in
                // the list, so its top is 40 and its rectangle runs from 40 to 60.
                const LONG top = static_cast<LONG>(m_pictures.size()) * kPictureHeight;
                picture.rect = RECT{0, top, kPictureHeight, top + kPictureHeight};
                AddPicture(picture);
                shown.texts.push_back(L"[image " + picture.path + L"]");
                dwLength += 1;
            }
        }
    }
    // m_state.messages and m_messages grow together, so one index means the same message in both.
    // RemoveExtent and ClearContent rely on this and shorten both.
    m_state.messages.push_back(shown);
    m_messages.push_back(Message{pMsg, dwShowType, m_dwNextPos, m_dwNextPos + dwLength});
    m_dwNextPos += dwLength;
    ++m_state.dwAdded;
    return S_OK;
}

HRESULT CZKSimEditParts::GetMsgCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    *pdwCount = static_cast<DWORD>(m_messages.size());
    return S_OK;
}

// The end is exclusive: it equals the start of the message added next.
HRESULT CZKSimEditParts::GetMsgExtent(DWORD dwIndex, DWORD* pdwStart, DWORD* pdwEnd) {
    if (pdwStart == nullptr || pdwEnd == nullptr) return E_POINTER;
    if (dwIndex >= m_messages.size()) return E_INVALIDARG;
    *pdwStart = m_messages[dwIndex].dwStart;
    *pdwEnd = m_messages[dwIndex].dwEnd;
    return S_OK;
}

// Removes only messages that lie wholly inside the range. With messages at 0-5, 5-9 and 9-12, the
// range 0 to 9 removes two, while 0 to 8 removes only the first. The remaining messages keep their
// positions, so ranges a caller has noted for them stay valid. S_OK also when nothing matched.
HRESULT CZKSimEditParts::RemoveExtent(DWORD dwStart, DWORD dwEnd) {
    Record("RemoveExtent " + std::to_string(dwStart) + " " + std::to_string(dwEnd));
    // The index moves on only when nothing was erased, because erasing brings the next message to
    // the same index.
    for (std::size_t i = 0; i < m_messages.size();) {
        if (m_messages[i].dwStart >= dwStart && m_messages[i].dwEnd <= dwEnd) {
            m_messages.erase(m_messages.begin() + static_cast<std::ptrdiff_t>(i));
            m_state.messages.erase(m_state.messages.begin() + static_cast<std::ptrdiff_t>(i));
            ++m_state.dwRemoved;
        } else {
            ++i;
        }
    }
    return S_OK;
}

// The total and the depth are kept apart: the depth is back at its starting value once each
// BeginUpdate has its EndUpdate, while the totals go on growing.
HRESULT CZKSimEditParts::BeginUpdate() {
    Record("BeginUpdate");
    ++m_state.nBeginUpdates;
    ++m_state.nUpdateDepth;
    return S_OK;
}

HRESULT CZKSimEditParts::EndUpdate() {
    Record("EndUpdate");
    ++m_state.nEndUpdates;
    --m_state.nUpdateDepth;
    return S_OK;
}

HRESULT CZKSimEditParts::MoveToEnd() {
    Record("MoveToEnd");
    ++m_state.nMoveToEnd;
    return S_OK;
}

HRESULT CZKSimEditParts::SetMsgStyle(DWORD dwStyle) {
    Record("SetMsgStyle " + std::to_string(dwStyle));
    m_state.dwMsgStyle = dwStyle;
    return S_OK;
}

// The right and bottom edges are outside, so with stacked pictures y = 19 hits the first and y =
// 20 the second, never both. A miss gives S_FALSE and a null pointer, so a test with SUCCEEDED
// alone does not tell a hit from a miss.
HRESULT CZKSimEditParts::GetOleObjFromPoint(POINT pt, IUnknown** ppObj) {
    if (ppObj == nullptr) return E_POINTER;
    *ppObj = nullptr;
    for (const CJMComPtr<CZKSimPicObj>& spObj : m_pictures) {
        const RECT& rc = spObj->picture.rect;
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) {
            *ppObj = static_cast<IRichEditOleObj*>(spObj.p());
            (*ppObj)->AddRef();
            return S_OK;
        }
    }
    return S_FALSE;
}

// When the script makes this fail, the zoom info set earlier stays in place.
HRESULT CZKSimEditParts::SetPicZoomInfo(IJMData* pInfo) {
    Record("SetPicZoomInfo");
    if (m_script.bZoomFails) return E_FAIL;
    m_state.spZoomInfo = pInfo;
    return S_OK;
}

HRESULT CZKSimEditParts::UpdatePic(GUID guidPic, LPCWSTR pszPath, BYTE cStatus, LPCWSTR pszFailedPath,
                                   BOOL bIsOriginal, IJMData*) {
    // Null paths are written as "null", which keeps them apart from empty ones. cStatus is a BYTE
    // that is promoted to int here, so status 3 reads as "3" and not as a character.
    std::wstring text = com::FormatGuid(guidPic) + L" " + (pszPath != nullptr ? pszPath : L"null") + L" " +
                        std::to_wstring(cStatus) + L" " + (pszFailedPath != nullptr ? pszFailedPath : L"null") +
                        L" " + std::to_wstring(bIsOriginal);
    Record("UpdatePic " + hearth::WideToUtf8(text.c_str()));
    // One GUID may belong to several pictures, and each of them notes the update. The result is
    // S_OK even if none has it.
    for (const CJMComPtr<CZKSimPicObj>& spObj : m_pictures)
        if (spObj->picture.guid == guidPic) spObj->state.pictureUpdates.push_back(text);
    return S_OK;
}

HRESULT CZKSimEditParts::SetEditOption(DWORD dwSlot, DWORD dwValue) {
    m_state.optionCalls.push_back(std::to_string(dwSlot) + "=" + std::to_string(dwValue));
    // Only slots 0 to 4 have a stored value. A call for slot 5 or above is listed in optionCalls
    // and still returns S_OK.
    if (dwSlot < 5) m_state.dwOptions[dwSlot] = dwValue;
    return S_OK;
}

HRESULT CZKSimEditParts::SetFontValue(LONG nValue) {
    Record("SetFontValue " + std::to_string(nValue));
    m_state.nFontValue = nValue;
    return S_OK;
}

HRESULT CZKSimEditParts::LoadConfigFont(DWORD dwFlag) {
    Record("LoadConfigFont " + std::to_string(dwFlag));
    if (m_script.bLoadFontFails) return E_FAIL;
    ++m_state.nLoadConfigFont;
    return S_OK;
}

// The common part of Clear and ClearAll. m_dwNextPos is not reset, so messages added afterwards
// get positions above those used before.
void CZKSimEditParts::ClearContent() {
    ++m_state.nClears;
    m_script.spContent = nullptr;
    // The top bit is set, so this is a failing HRESULT. GetContent returns it, with a null
    // message, until the script is given new content and a new result.
    m_script.hrContent = static_cast<HRESULT>(0xE0632711u);
    m_state.faces.clear();
    m_messages.clear();
    m_state.messages.clear();
    m_pictures.clear();
}

// The script can make this fail, and then the content stays; ClearAll has no such switch.
HRESULT CZKSimEditParts::Clear() {
    Record("Clear");
    if (m_script.bClearFails) return E_FAIL;
    ClearContent();
    return S_OK;
}

HRESULT CZKSimEditParts::SetCaretPos(INT nPos) {
    Record("SetCaretPos " + std::to_string(nPos));
    m_state.nCaret = nPos;
    return S_OK;
}

// A failed insertion shows in the calls but not in faces, which lists only the faces that went in.
HRESULT CZKSimEditParts::InsertSysFace(INT nFaceIndex) {
    Record("InsertSysFace " + std::to_string(nFaceIndex));
    if (m_script.bFaceFails) return E_FAIL;
    m_state.faces.push_back(nFaceIndex);
    return S_OK;
}

HRESULT CZKSimEditParts::InsertPicInfo(const YKPicInfo* pInfo, DWORD dwValue1, DWORD dwValue2) {
    // Tested before the call is recorded, because the recorded text reads the kind from pInfo.
    if (pInfo == nullptr) return E_POINTER;
    Record("InsertPicInfo " + std::to_string(pInfo->dwPicKind) + " " + std::to_string(dwValue1) + " " +
           std::to_string(dwValue2));
    if (m_script.bInsertFails) return E_FAIL;
    m_state.inserted.push_back(*pInfo);
    return S_OK;
}

HRESULT CZKSimEditParts::PrepareCapture() {
    Record("PrepareCapture");
    ++m_state.nPrepareCapture;
    return S_OK;
}

// The content comes from the script and is not put together from the messages or inserted items.
// Without scripted content the caller gets a null message along with hrContent, whatever that
// holds.
HRESULT CZKSimEditParts::GetContent(IUnknown** ppMsg, DWORD dwFlag) {
    Record("GetContent " + std::to_string(dwFlag));
    if (ppMsg == nullptr) return E_POINTER;
    *ppMsg = nullptr;
    if (FAILED(m_script.hrContent) || !m_script.spContent) return m_script.hrContent;
    *ppMsg = m_script.spContent.p();
    (*ppMsg)->AddRef();
    return S_OK;
}

HRESULT CZKSimEditParts::ClearAll() {
    Record("ClearAll");
    ClearContent();
    return S_OK;
}

HRESULT CZKSimEditParts::SetSel(LONG nStart, LONG nEnd) {
    Record("SetSel " + std::to_string(nStart) + " " + std::to_string(nEnd));
    m_state.nSelStart = nStart;
    m_state.nSelEnd = nEnd;
    return S_OK;
}

// The message number is written in hex and both parameters in decimal, so 0x40A with 1 and 0 is
// noted as "0x40A 1 0".
HRESULT CZKSimEditParts::SendEditMessage(DWORD dwMsg, DWORD dwWParam, DWORD dwLParam) {
    const std::string text = hearth::WideToUtf8(Hex(dwMsg).c_str()) + " " + std::to_string(dwWParam) + " " +
                             std::to_string(dwLParam);
    Record("SendEditMessage " + text);
    m_state.editMessages.push_back(text);
    return S_OK;
}

// bNoCollection makes the edit act as if it could not list its objects: the count fails here and
// GetOleObj refuses every index.
HRESULT CZKSimEditParts::GetOleObjCount(DWORD* pdwCount) {
    if (pdwCount == nullptr) return E_POINTER;
    if (m_script.bNoCollection) return E_FAIL;
    *pdwCount = static_cast<DWORD>(m_pictures.size());
    return S_OK;
}

HRESULT CZKSimEditParts::GetOleObj(DWORD dwIndex, IUnknown** ppObj) {
    if (ppObj == nullptr) return E_POINTER;
    *ppObj = nullptr;
    if (m_script.bNoCollection || dwIndex >= m_pictures.size()) return E_INVALIDARG;
    *ppObj = static_cast<IRichEditOleObj*>(m_pictures[dwIndex].p());
    (*ppObj)->AddRef();
    return S_OK;
}

// Noted in frameCalls together with Relayout, Update and NoteExtSource, which keeps the order
// among those four.
HRESULT CZKSimEditParts::SetFrameSetting(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4) {
    m_state.frameCalls.push_back("setting " + std::to_string(dwValue1) + " " + std::to_string(dwValue2) + " " +
                                 std::to_string(dwValue3) + " " + std::to_string(dwValue4));
    return S_OK;
}

HRESULT CZKSimEditParts::Relayout() {
    m_state.frameCalls.push_back("relayout");
    return S_OK;
}


HRESULT CZKSimEditParts::SetFocus() {
    Record("SetFocus");
    if (m_script.bFocusFails) return E_FAIL;
    ++m_state.nFocus;
    return S_OK;
}

HRESULT CZKSimEditParts::Update(DWORD dwFlag) {
    m_state.frameCalls.push_back("update " + std::to_string(dwFlag));
    return S_OK;
}

// Accepts faces 0 to 2. A null image empties the face.
HRESULT CZKSimEditParts::SetFaceImage(INT nFace, IUnknown* pImage) {
    if (nFace < 0 || nFace > 2) return E_INVALIDARG;
    // Kept before the image is asked for its path, so GetFaceImage can return even an object that
    // is no ImageObj.
    m_spFaceImages[nFace] = pImage;
    std::wstring path;
    CJMComPtr<ImageObj> spImage;
    if (pImage != nullptr && SUCCEEDED(pImage->QueryInterface(com::IidOf<ImageObj>(), spImage.ppv())) && spImage) {
        CJMBSTR bsPath;
        spImage->GetFilePath(&bsPath);
        if (bsPath.m_str != nullptr) path = bsPath.m_str;
    }
    // Three cases: no image gives empty text, an ImageObj gives its path (empty if it has none),
    // and any other object gives the marker text.
    m_state.faceImages[nFace] = pImage == nullptr ? L"" : spImage ? path : L"<no image object>";
    return S_OK;
}

HRESULT CZKSimEditParts::GetFaceImage(INT nFace, IUnknown** ppImage) {
    if (ppImage == nullptr) return E_POINTER;
    *ppImage = nullptr;
    if (nFace < 0 || nFace > 2) return E_INVALIDARG;
    // A valid face without an image is no error, so S_FALSE with a null pointer tells it from a
    // face number out of range.
    if (!m_spFaceImages[nFace]) return S_FALSE;
    return m_spFaceImages[nFace].CopyTo(ppImage);
}

void CZKSimEditParts::NoteExtSource(IUnknown* pSource) {
    m_state.frameCalls.push_back(pSource != nullptr ? "source" : "no source");
    m_state.spExtSource = pSource;
}

// Used for pictures that arrive in messages and for those added through AddRichEditPicture. The
// rectangle is taken as given; only AddMsg works out a stacked one. When the object cannot be
// made, the list stays as it was.
CJMComPtr<IUnknown> CZKSimEditParts::AddPicture(const sim::RichEditPicture& picture) {
    CJMComPtr<com::CComObjectNoLock<CZKSimPicObj>> spObj;
    if (FAILED(com::MakeObject(spObj))) return nullptr;
    spObj->picture = picture;
    // The state starts with the picture's identity, so the copies RichEditPictures returns can be
    // told apart without the object.
    spObj->state.path = picture.path;
    spObj->state.guid = picture.guid;
    spObj->state.rect = picture.rect;
    m_pictures.push_back(CJMComPtr<CZKSimPicObj>(spObj.p()));
    return CJMComPtr<IUnknown>(static_cast<IRichEditOleObj*>(spObj.p()));
}

}  // namespace zk

namespace Util::ChatRichEdit {

// Asks each object in turn and returns the first picture with this GUID. Objects that cannot be
// fetched, are no pictures or do not give their info are passed over and do not end the search.
CJMComPtr<IYKRichPicObj> GetGuidPicObj(IUnknown* pEdit, REFGUID guidPic) {
    CJMComPtr<IYKChatRichEditEx> spEx = com::QueryTo<IYKChatRichEditEx>(pEdit);
    DWORD dwCount = 0;
    if (!spEx || FAILED(spEx->GetOleObjCount(&dwCount))) return nullptr;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IUnknown> spObj;
        if (FAILED(spEx->GetOleObj(i, &spObj))) continue;
        CJMComPtr<IYKRichPicObj> spPic = com::QueryTo<IYKRichPicObj>(spObj.p());
        YKPicObjInfo info;
        if (spPic && SUCCEEDED(spPic->FillPicInfo(&info)) && info.guidPic == guidPic) return spPic;
    }
    return nullptr;
}

}  // namespace Util::ChatRichEdit

namespace Util::Misc {

// Judges by the name alone and never opens the file. "a.JPG" gives "jpg" and TRUE, "a.png.txt"
// gives "txt" and FALSE; a name without a dot or with nothing after its last dot is FALSE.
BOOL IsPicFormat(LPCWSTR pszPath) {
    if (pszPath == nullptr) return FALSE;
    std::wstring path(pszPath);
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos) return FALSE;
    std::wstring ext = path.substr(dot + 1);
    for (wchar_t& ch : ext) ch = static_cast<wchar_t>(towlower(ch));
    for (LPCWSTR known : {L"png", L"jpg", L"jpeg", L"gif", L"bmp"})
        if (ext == known) return TRUE;
    return FALSE;
}

}  // namespace Util::Misc

namespace zk::sim {

namespace {

// Null for a null element as well as for one without parts, so callers need a single check.
CZKSimEditParts* PartsOf(IZKElement* pElement) {
    CZKSimElement* element = CZKSimElement::From(pElement);
    return element != nullptr ? element->Parts() : nullptr;
}

// Shared by all viewer service objects, so openings stay readable after the service that noted
// them is gone. Code that touches openings holds mu.
struct ViewerWorld {
    std::mutex mu;
    std::vector<PicViewerOpening> openings;
    bool bFails = false;
};
ViewerWorld& Viewer() {
    // Allocated once and never deleted, so a call that comes late in process exit still finds a
    // live mutex and list.
    static auto* world = new ViewerWorld;
    return *world;
}

// Opens nothing: it notes the arguments and then answers as the failure switch says. A failing
// call is noted as well.
class CPicViewerService : public com::CComObjectRootEx, public IPicViewerService {
public:
    FOLIO_COM_MAP(CPicViewerService, IPicViewerService)
    HRESULT STDMETHODCALLTYPE OpenPicViewer(BSTR bsPath, INT nValue1, INT nValue2, IJMData* pData) override {
        PicViewerOpening opening;
        opening.path = bsPath != nullptr ? bsPath : L"";
        opening.nValue1 = nValue1;
        opening.nValue2 = nValue2;
        // The list travels as its address, pointer-wide.
        ULONGLONG u64List = 0;
        // The bag carries the address of the caller's vector, which must stay alive during the
        // call; its strings are copied here, so it may go afterwards. bListRead separates a list
        // that was read but empty from one that was not passed.
        if (pData != nullptr && SUCCEEDED(pData->GetUInt64("g_strArray", &u64List)) && u64List != 0) {
            const auto* pList = reinterpret_cast<const std::vector<CJMStringW>*>(static_cast<UINT_PTR>(u64List));
            for (const CJMStringW& str : *pList) opening.list.push_back(str.GetString());
            opening.bListRead = true;
        }
        opening.id = BagText(pData, "bsID");
        opening.tip = BagText(pData, "strTip");
        opening.ext = BagText(pData, "Ext");
        opening.openPic = BagText(pData, "g_strOpenpic");
        if (pData != nullptr) pData->GetBool("isstoreface", &opening.bStoreFace);
        // Taken only after the bag has been read, so no call into the caller's bag runs under the
        // lock.
        std::lock_guard<std::mutex> guard(Viewer().mu);
        Viewer().openings.push_back(opening);
        return Viewer().bFails ? E_FAIL : S_OK;
    }
};

}  // namespace

// Copies the whole state; out is left as it was when the result is false.
bool RichEditOf(IZKElement* pElement, RichEditState& out) {
    CZKSimEditParts* parts = PartsOf(pElement);
    if (parts == nullptr) return false;
    out = parts->State();
    return true;
}

// Points into the live parts, not at a copy: what the caller changes there steers the next calls
// on the edit. The pointer must not be used after the element is gone.
RichEditScript* RichEditScriptOf(IZKElement* pElement) {
    CZKSimEditParts* parts = PartsOf(pElement);
    return parts != nullptr ? &parts->Script() : nullptr;
}

CJMComPtr<IUnknown> AddRichEditPicture(IZKElement* pEdit, const RichEditPicture& picture) {
    CZKSimEditParts* parts = PartsOf(pEdit);
    // Having parts is not enough, since frames that are no edits have them too; the query succeeds
    // only where Find offers the edit interface.
    if (parts == nullptr || !com::QueryTo<IYKChatRichEdit>(pEdit)) return nullptr;
    return parts->AddPicture(picture);
}

std::vector<RichEditPictureState> RichEditPictures(IZKElement* pEdit) {
    std::vector<RichEditPictureState> out;
    if (CZKSimEditParts* parts = PartsOf(pEdit))
        for (const CJMComPtr<CZKSimPicObj>& spObj : parts->Pictures()) out.push_back(spObj->state);
    return out;
}

// Filters the recorded calls by their prefix. "UpdatePic " is 10 characters with its space, so
// substr(10) leaves just the text that UpdatePic put together.
std::vector<std::wstring> RichEditPicUpdates(IZKElement* pEdit) {
    std::vector<std::wstring> out;
    if (CZKSimEditParts* parts = PartsOf(pEdit))
        for (const std::string& call : parts->State().calls)
            if (call.rfind("UpdatePic ", 0) == 0) out.push_back(hearth::Utf8ToWide(call.substr(10)));
    return out;
}

// Returns whether the message was handled, whereas SendMessage in the sim returns whether it was
// sent. False therefore also covers a missing element.
bool SendPointMessage(IZKElement* pElement, DWORD dwMsg, LONG x, LONG y) {
    CJMComPtr<CZKSimElement> element(CZKSimElement::From(pElement));
    if (!element) return false;
    tagZKMessage msg;
    msg.dwMsg = dwMsg;
    // The coordinates travel in the two DWORD fields: x here and y in dwParam2. A negative one
    // wraps, -1 to 0xFFFFFFFF, and gives its old value when cast back to LONG.
    msg.dwKeyCode = static_cast<DWORD>(x);
    msg.dwParam2 = static_cast<DWORD>(y);
    BOOL bHandled = FALSE;
    element->SendMessage(&msg, 0, 0, &bHandled);
    return bHandled != FALSE;
}

CJMComPtr<IUnknown> NewPicViewerService() {
    CJMComPtr<com::CComObjectNoLock<CPicViewerService>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return CJMComPtr<IUnknown>(static_cast<IPicViewerService*>(sp.p()));
}

std::vector<PicViewerOpening> PicViewerOpenings() {
    std::lock_guard<std::mutex> guard(Viewer().mu);
    return Viewer().openings;
}

void SetPicViewerFails(bool bFails) { Viewer().bFails = bFails; }

// Openings and the failure switch outlast the service objects, so both are put back here for the
// next use.
void ClearPicViewer() {
    std::lock_guard<std::mutex> guard(Viewer().mu);
    Viewer().openings.clear();
    Viewer().bFails = false;
}

}  // namespace zk::sim

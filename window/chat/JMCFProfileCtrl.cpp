/*
 * Builds the profile strip of one discussion and keeps it in step with the discussion numbered
 * m_dwUin. Create stores that number, builds the elements and hands over to InitProfileCtrl, which
 * sets up listeners before it fills in the title, the creator and the verify code. A finished edit
 * goes through ModifyLongName, which renames at once or first has the discussion prepared and
 * renames from the callback. Failed renames and discussion events lead back to RefreshTitle, so
 * the host's name replaces what the editor shows. ClearProfileCtrl undoes the bindings; Destroy
 * and the destructor both run it, so it has to cope with members that are already empty.
 */
#include "window/chat/JMCFProfileCtrl.h"

#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/DeadQueue.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussProfile.h"
#include "keelson/GroupInfo.h"
#include "keelson/GroupUtil.h"
#include "tiller/ChatFrameEvent.h"
#include "tiller/ChatSession.h"
#include "vovido/ChatBoxExt.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/MessageBox.h"
#include "win/Window.h"
#include "zk/ToolbarObjects.h"

namespace {

constexpr LPCWSTR kLayout = L"CFProfileFrame.xml|ConfProfileFrame";
constexpr LPCWSTR kTitleEditId = L"Conference_Profile_TitleEdit";
constexpr LPCWSTR kLongNameBtn = L"DiscussChat_LongNameBtn";
constexpr DWORD kMsgLayout = 1101;
constexpr DWORD kMsgEndEdit = 804;
constexpr DWORD kMsgHeadDrag = 601;
constexpr DWORD kEvtCreatorClick = 1;
constexpr DWORD kDiscussEvtRenamed = 102;
constexpr DWORD kDiscussEvtInfo = 25;
// The three callbacks take this value as the good answer. With another value the verify code and
// prepare callbacks do nothing, while the rename callback restores the title.
constexpr LONG kResultReply = -2;
constexpr LONG kNameMargin = 225;
constexpr LONG kNameMinWidth = 240;
constexpr INT kLongNameMode = 2;
constexpr INT kLongNameLimit = 48;
constexpr UINT kBoxWarning = 0x30;
constexpr LPCSTR kKeyNewLongNick = "bsNewLongNick";
constexpr LPCWSTR kDragHeadCall = L"OnEvent(0, ChatFrame::CF_DragHeadCtrl, pData)";

// The parts GetProfileElement hands out by index (1 is the root itself).
constexpr LPCWSTR kParts[] = {nullptr, nullptr, L"ProfileHead", L"ConfProfileFirst", L"DiscussLongName",
                              L"ConfProfileSecond", L"CreatorName", L"ProfileOther"};

// The fallback faces of the shared font.
struct FontFallback {
    // Goes into the bag under "facename"; the entries below differ in face, code page, size and
    // system.
    LPCWSTR pszFace;
    DWORD dwCodePage;
    INT nFontSize;  // 0: not given
    LPCWSTR pszOs;  // null: not given
};
// The entries reach the font's list in this order. The fourth has neither size nor system, so its
// bag holds just "facename" and "codePage"; the first fills all four keys.
constexpr FontFallback kFallbacks[] = {
    {L"\u5FAE\u8F6F\u96C5\u9ED1", 936, 9, L"vista"},
    {L"\u534E\u6587\u7EC6\u9ED1", 936, 9, nullptr},
    {L"\u5FAE\u8F6F\u96C5\u9ED1", 1252, 8, L"vista"},
    {L"Tahoma", 0xFFFFFFFF, 0, nullptr},
    {L"\u534E\u6587\u7EC6\u9ED1", 1252, 8, nullptr},
};

}  // namespace

// One reference for the whole process. The first constructor that manages to create the font fills
// it; while it is null, each further constructor tries again.
CJMComPtr<IUnknown> CJMCFProfileCtrl::s_spSharedFont;

// The verify code callback is bound here and not in InitProfileCtrl, so it is in place before
// RequestVerifyCode hands it to the service.
CJMCFProfileCtrl::CJMCFProfileCtrl() {
    if (m_spVerifyCodeCallback) m_spVerifyCodeCallback->BindOnCallback(&CJMCFProfileCtrl::OnVerifyCodeCallback);
    if (!s_spSharedFont) CreateSharedFont();
}

// ClearProfileCtrl leaves the verify code callback, its text element and the parked rename data
// alone, so the destructor lets go of these itself, after the common teardown.
CJMCFProfileCtrl::~CJMCFProfileCtrl() {
    ClearProfileCtrl();
    m_spVerifyCodeCallback.Teardown();
    m_pVerifyCode = nullptr;
    m_pRenameData = nullptr;
}

// Each early return leaves s_spSharedFont null, which lets the next control repeat the attempt.
void CJMCFProfileCtrl::CreateSharedFont() {
    CJMComPtr<IUnknown> spFontUnk;
    if (!CreateFontObject(&spFontUnk) || !spFontUnk) return;
    CJMComPtr<IZKFontDesc> spFont = com::QueryTo<IZKFontDesc>(spFontUnk.p());
    if (!spFont) return;
    CJMComPtr<IJMArray> spList;
    // The fallback list is optional: without it the font still gets its size, weight and face
    // below.
    if (Util::Data::CreateJMArray(&spList) && spList) {
        for (const FontFallback& f : kFallbacks) {
            CJMComPtr<IJMData> spFace = Util::Data::NewData();
            if (!spFace) continue;
            spFace->SetString("facename", f.pszFace);
            spFace->SetDWord("codePage", f.dwCodePage);
            // Left out rather than written as 0, so the bag says nothing about size for an entry
            // that gives none.
            if (f.nFontSize != 0) spFace->SetInt("fontSize", f.nFontSize);
            if (f.pszOs != nullptr) spFace->SetString("os", f.pszOs);
            spList->AddData(spFace);
        }
        spFont->SetFallbackList(spList);
    }
    spFont->SetFontSize(14.0);
    spFont->SetWeight(400);
    spFont->SetFaceName(L"Tahoma");
    spFont->SetQuality(3);
    // Stored last, so other code sees the font only once it is fully set up.
    s_spSharedFont = spFontUnk;
    // Queued once per stored font, because the constructor no longer comes here while
    // s_spSharedFont is set. The release function is static, so it needs no living control.
    Util::Misc::AddToDeadQueue(kDeadQueueOrder, &CJMCFProfileCtrl::ReleaseSharedFont);
}

void CJMCFProfileCtrl::ReleaseSharedFont() { s_spSharedFont = nullptr; }

// Fails on a null bag, but a bag without the two keys is accepted, since the results of both reads
// are ignored. The number and chat type must be in the members before InitProfileCtrl runs,
// because the head, the title and the verify code are all looked up by m_dwUin.
HRESULT STDMETHODCALLTYPE CJMCFProfileCtrl::Create(IZKElement* pParent, IJMData* pData) {
    if (pData == nullptr) return E_FAIL;
    DWORD dwUin = 0;
    INT nChatType = -1;
    pData->GetDWord("dwUin", &dwUin);
    pData->GetInt("nChatType", &nChatType);
    m_dwUin = dwUin;
    m_nChatType = nChatType;
    FOLIO_AVLOG(3, LogTag().c_str(), L"CJMCFProfileCtrl::Create | dwUin=%lu, nChatType=%ld", m_dwUin, m_nChatType);

    CJMStringW strLayout = ConfUtil::GetXtmlConferenceDir();
    // The text before the bar names the layout file, the text after it the element to build. No
    // separator is added, so the directory has to bring its own.
    strLayout += kLayout;
    const HRESULT hr = CreateElementByXtml(strLayout.GetString(), pParent, nullptr);
    if (FAILED(hr)) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"*** CreateByXtml (%s) FAILED!", strLayout.GetString());
        return hr;
    }
    IZKElement* const pRoot = GetOwnElement();
    // Logs the name and yields E_FAIL, so that each lookup below can end Create in one statement.
    auto missing = [](LPCWSTR pszName) {
        FOLIO_AVLOG(2, LogTag().c_str(), L"*** GetElementByName (%s) FAILED!", pszName);
        return E_FAIL;
    };
    // All five parts are required, and the first one missing ends Create. The set-up steps use the
    // head frame, the name editor and the creator text without testing them, so these lookups have
    // to stay ahead of InitProfileCtrl.
    if (!::GetElementByName<IZKFrame>(pRoot, L"ProfileHead", &m_pProfileHead) || !m_pProfileHead)
        return missing(L"ProfileHead");
    if (!::GetElementByName<IZKInlineEdit>(pRoot, L"DiscussLongName", &m_pLongName) || !m_pLongName)
        return missing(L"DiscussLongName");
    if (!::GetElementByName<StaticElement>(pRoot, L"CreatorName", &m_pCreatorName) || !m_pCreatorName)
        return missing(L"CreatorName");
    if (!::GetElementByName<StaticElement>(pRoot, L"ProfileOther", &m_pProfileOther) || !m_pProfileOther)
        return missing(L"ProfileOther");
    if (!::GetElementByName<IZKSelectableText>(pRoot, L"VerifyCode", &m_pVerifyCode) || !m_pVerifyCode)
        return missing(L"VerifyCode");
    return InitProfileCtrl();
}

// Runs once the parts are found. The order is listeners first, then the four set-up steps, then
// the texts. A failed step returns at once, and what was bound by then stays bound until
// ClearProfileCtrl.
HRESULT CJMCFProfileCtrl::InitProfileCtrl() {
    IZKElement* const pRoot = GetOwnElement();
    // The root is added to the helper once, here; InternalInitLongName later attaches a second
    // message to the same root and relies on this.
    if (SUCCEEDED(m_messageHelper.AddElement(pRoot)))
        m_messageHelper.AddParamMessageListener(pRoot, kMsgLayout, &CJMCFProfileCtrl::OnRootLayoutMessage);
    if (m_spDiscussEventExt) {
        // Bound before it is registered, so the first event that comes in already finds its
        // handler.
        m_spDiscussEventExt->BindOnDiscussEvent(&CJMCFProfileCtrl::OnDiscussEvent);
        CoreRegisterExtension(com::IidOf<IJMDiscussEventExt>(), nullptr, m_spDiscussEventExt->GetUnknown());
    }
    struct Step {
        HRESULT (CJMCFProfileCtrl::*pfn)();
        LPCWSTR pszFailure;
    };
    // The steps run in this order and stop at the first failure, whose text is logged. A new step
    // belongs here with its own message.
    static constexpr Step kSteps[] = {
        {&CJMCFProfileCtrl::InternalInitProfileHeadFrame, L"InitProfileCtrl | *** InternalInitProfileHeadFrame FAILED!"},
        {&CJMCFProfileCtrl::InternalInitProfileHead, L"InitProfileCtrl | *** InternalInitProfileHead FAILED!"},
        {&CJMCFProfileCtrl::InternalInitLongName, L"InitProfileCtrl | *** InternalInitLongName FAILED!"},
        {&CJMCFProfileCtrl::InternalInitCreatorName, L"InitProfileCtrl | *** InternalInitCreatorName FAILED!"},
    };
    for (const Step& step : kSteps) {
        if (FAILED((this->*step.pfn)())) {
            FOLIO_AVLOG(2, LogTag().c_str(), L"%s", step.pszFailure);
            return E_FAIL;
        }
    }
    // Fills the editor and m_bsLongName together, so an edit that ends without a change is not
    // taken for a rename.
    SetTitle(CurrentTitle().GetString());
    RefreshCreateInfo();
    RequestVerifyCode();
    FOLIO_AVLOG(3, LogTag().c_str(), L"InitProfileCtrl() OK!");
    return S_OK;
}

// Without the head frame's message support there would be no dragging from the head, so a missing
// interface or listener fails the whole set-up.
HRESULT CJMCFProfileCtrl::InternalInitProfileHeadFrame() {
    CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(m_pProfileHead.p());
    if (!spSupporter || !m_spHeadMsgListener) return E_FAIL;
    m_spHeadMsgListener->BindOnMessage(&CJMCFProfileCtrl::OnHeadFrameMessage);
    return spSupporter->AddMessageListener(m_spHeadMsgListener.p());
}

// Creates the head control inside the head frame and ties it to the discussion through the head
// service. ClearProfileCtrl undoes the tie with UnbindHead.
HRESULT CJMCFProfileCtrl::InternalInitProfileHead() {
    CJMComPtr<IJMHeadCtrl> spHead;
    if (!Util::Core::CreateObject(com::IidOf<IJMHeadCtrl>(), com::IidOf<IJMHeadCtrl>(), spHead.ppv()) || !spHead)
        return E_FAIL;
    // Kept in the member before the service is asked for, so ClearProfileCtrl also finds the head
    // when a later line fails.
    m_pHead = spHead;
    m_pHead->CreateHead(m_pProfileHead);
    m_pHead->SetName(L"DiscussHead");
    m_pHead->SetShowFrame(TRUE);
    m_pHead->SetGrayOffline(FALSE);
    m_pHead->SetHeadSize(40);
    m_pHead->SetShowTips(TRUE);
    CJMComPtr<IJMHeadService> spService;
    if (!Util::Core::GetService(com::IidOf<IJMHeadService>(), spService.ppv()) || !spService) return E_FAIL;
    spService->BindHead(m_pHead, m_dwUin);
    RefreshHeadPreventTag();
    return S_OK;
}

// Puts the tag images on the head for message types 2 and 3. For other types both names stay empty
// and are still passed on, so a tag set earlier is replaced when the type changes, say from 2 to
// 1.
void CJMCFProfileCtrl::RefreshHeadPreventTag() {
    if (!m_pHead) return;
    CJMStringW strFirst, strSecond;
    const DWORD dwMsgType = Util::Group::GetDiscussMsgType(m_dwUin);
    if (dwMsgType == 2 || dwMsgType == 3) Util::Group::CHead::GetPreventTagFile(0, strFirst, strSecond);
    m_pHead->SetOverlayImages(strFirst.GetString(), strSecond.GetString());
    m_pHead->Update(0);
}

HRESULT CJMCFProfileCtrl::InternalInitLongName() {
    m_pLongName->SetHidden(FALSE);
    // The same string serves CurrentTitle as the title of a discussion without a name.
    m_pLongName->SetCueText(LoadPluginString(kTitleEditId).GetString());
    m_pLongName->SetEditMode(kLongNameMode);
    m_pLongName->SetTextLimit(kLongNameLimit);
    m_pLongName->SetButtonName(kLongNameBtn);
    m_pLongName->SetMaxWidth(GetLongNameMaxWidth());
    DWORD dwChildren = 0;
    m_pLongName->GetChildCount(&dwChildren);
    // The editor's children are searched for buttons, and those that carry text get the shared
    // font. Other children, and those that cannot be fetched, are passed over.
    for (DWORD i = 0; i < dwChildren; ++i) {
        CJMComPtr<IZKElement> spChild;
        if (FAILED(m_pLongName->GetChild(i, &spChild)) || !com::QueryTo<IZKButton>(spChild.p())) continue;
        if (CJMComPtr<IZKTextLook> spLook = com::QueryTo<IZKTextLook>(spChild.p())) {
            spLook->SetTextFont(s_spSharedFont);
            spLook->SetTextFlag(ZKTextFlag_SkinFont, FALSE);
        }
    }
    // Leads to OnLongNameEditEnd, where a changed text starts the rename.
    m_listenerHelper.AddParamEventListener(m_pLongName, ZKEvent_InlineEditEnd, &CJMCFProfileCtrl::OnLongNameEditEnd);
    // The root frame's messages are heard already (InitProfileCtrl).
    m_messageHelper.AddParamMessageListener(GetOwnElement(), kMsgEndEdit, &CJMCFProfileCtrl::EndLongNameEdit);
    // Both are bound before the user can finish an edit, since ModifyLongName hands them out.
    // ClearProfileCtrl empties them again.
    if (m_spPrepareCallback) m_spPrepareCallback->BindOnCallback(&CJMCFProfileCtrl::OnPrepareRenameCallback);
    if (m_spRenameSink) m_spRenameSink->BindOnCallback(&CJMCFProfileCtrl::OnModifyNameCallback);
    return S_OK;
}

// A listener that cannot be added fails the set-up here, unlike those of the name editor, whose
// results are not looked at.
HRESULT CJMCFProfileCtrl::InternalInitCreatorName() {
    return m_listenerHelper.AddParamEventListener(m_pCreatorName, kEvtCreatorClick, &CJMCFProfileCtrl::OnCreatorNameClick)
               ? S_OK
               : E_FAIL;
}

LONG CJMCFProfileCtrl::GetLongNameMaxWidth() {
    LONG nWidth = 0;
    CJMComPtr<IZKWin> spWin;
    HWND hWnd = nullptr;
    if (CJMComPtr<IZKFrame> spRoot = com::QueryTo<IZKFrame>(GetOwnElement()))
        if (SUCCEEDED(spRoot->GetOwnerWin(&spWin)) && spWin) spWin->GetHWND(&hWnd);
    WINDOWPLACEMENT placement;
    if (hWnd != nullptr && GetWindowPlacement(hWnd, &placement))
        nWidth = placement.rcNormalPosition.right - placement.rcNormalPosition.left - kNameMargin;
    // nWidth is still 0 when no window was found, which then gives 240. A result of 400 - 225 =
    // 175 is raised to 240 too, while 600 - 225 = 375 passes unchanged.
    return nWidth < kNameMinWidth ? kNameMinWidth : nWidth;
}

// The editor's limit depends on the window's width, so it is worked out again at each layout
// message. The null test covers messages after ClearProfileCtrl.
HRESULT CJMCFProfileCtrl::OnRootLayoutMessage(tagZKMessage*, DWORD, DWORD, BOOL* pbHandled) {
    if (m_pLongName) {
        m_pLongName->SetMaxWidth(GetLongNameMaxWidth());
        m_pLongName->Update(0);
    }
    if (pbHandled != nullptr) *pbHandled = TRUE;
    return S_OK;
}

// Falls back on the editor's cue text for a discussion without a name, so the title is blank only
// if that string is blank too.
CJMStringW CJMCFProfileCtrl::CurrentTitle() const {
    CJMStringW strName = Util::Group::GetDiscussName(m_dwUin);
    if (strName.IsEmpty()) strName = LoadPluginString(kTitleEditId);
    return strName;
}

HRESULT CJMCFProfileCtrl::SetTitle(LPCWSTR pszTitle) {
    if (!m_pLongName) return E_FAIL;
    m_pLongName->SetText(pszTitle);
    // Read back from the editor instead of copied from pszTitle: OnLongNameEditEnd then compares
    // two texts that both came from GetText, and a change made by the editor itself does not look
    // like an edit by the user.
    m_pLongName->GetText(&m_bsLongName);
    return S_OK;
}

// Updates the editor first and then tells the chat window. If no bag can be made, the editor has
// the new title but the event is not sent.
void CJMCFProfileCtrl::RefreshTitle() {
    const CJMStringW strTitle = CurrentTitle();
    SetTitle(strTitle.GetString());
    CJMComPtr<IUnknown> spType;
    Util::ChatSession::CreateChatFrameType(m_dwUin, m_nChatType, &spType);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!spBag) return;
    spBag->SetString("bsTitle", strTitle.GetString());
    Util::ChatSession::ChatFrameEvent(m_dwUin, m_nChatType, kChatFrameEvt_Title, spBag);
}

// Rereads the creator and the creation time. If the discussion cannot be had, both texts keep what
// they showed before.
void CJMCFProfileCtrl::RefreshCreateInfo() {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_dwUin, &spDiscuss)) || !spDiscuss) return;
    DWORD dwCreator = 0;
    spDiscuss->GetCreator(&dwCreator);
    CJMStringW strCreator = Util::Group::GetDiscussMemShowName(m_dwUin, dwCreator);
    // A creator without a show name appears as a number: 12345 becomes "12345".
    if (strCreator.IsEmpty()) strCreator.Format(L"%lu", dwCreator);
    if (m_pCreatorName) {
        m_pCreatorName->SetText(strCreator.GetString());
        m_pCreatorName->SetTooltip(strCreator.GetString());
    }
    CJMStringW strWhen;
    strWhen.Format(L"%s %s", LoadPluginString(L"Conference_Profile_CreateWhen").GetString(),
                   Util::Group::GetDiscussCreateTime(m_dwUin).GetString());
    if (m_pProfileOther) {
        m_pProfileOther->SetText(strWhen.GetString());
        m_pProfileOther->SetTooltip(strWhen.GetString());
    }
}

// Only starts the request; the code arrives in OnVerifyCodeCallback. Without the service or the
// callback nothing is asked for and the text stays as it is.
void CJMCFProfileCtrl::RequestVerifyCode() {
    CJMComPtr<IJMDiscussVerifyCodeService> spService;
    if (!Util::Core::GetService(com::IidOf<IJMDiscussVerifyCodeService>(), spService.ppv()) || !spService ||
        !m_spVerifyCodeCallback)
        return;
    spService->GetVerifyCode(m_dwUin, m_spVerifyCodeCallback.p());
}

// A result other than kResultReply leaves the shown code untouched and still counts as handled;
// only a null reply is an error.
HRESULT CJMCFProfileCtrl::OnVerifyCodeCallback(LONG nResult, IJMData* pReply) {
    if (pReply == nullptr) return E_FAIL;
    if (nResult != kResultReply) return S_OK;
    CJMStringW strCode;
    Util::Data::GetJMDataStr(pReply, "szVerifyCode", strCode);
    strCode.MakeUpper();
    if (m_pVerifyCode) m_pVerifyCode->SetText(strCode.GetString());
    return S_OK;
}

HRESULT CJMCFProfileCtrl::OnLongNameEditEnd(IJMData*) {
    if (!m_pLongName) return S_OK;
    CJMBSTR bsText;
    m_pLongName->GetText(&bsText);
    // A null BSTR stands for an empty string, so null and "" compare as equal and do not start a
    // rename.
    const CJMStringW strText(bsText.m_str != nullptr ? bsText.m_str : L"");
    const CJMStringW strHeld(m_bsLongName.m_str != nullptr ? m_bsLongName.m_str : L"");
    // m_bsLongName is not changed here. It keeps the last text set by SetTitle until the host's
    // event or a failed rename brings a refresh.
    if (strText != strHeld) ModifyLongName(strText);
    return S_OK;
}

// Sorts a new name into one of four outcomes: a default title is undone, an unchanged name is
// dropped, an available discussion is renamed at once, and an unavailable one is prepared first.
// If the manager or the discussion cannot be had, the method gives up silently.
void CJMCFProfileCtrl::ModifyLongName(const CJMStringW& strNewName) {
    const CJMStringW strCurrent = Util::Group::GetDiscussName(m_dwUin);
    if (Util::Group::IsDefaultTitleInternal(strNewName.GetString())) {
        // A host default title is never stored as a name.
        SetTitle(strCurrent.GetString());
        return;
    }
    // Compares with the host's name, where OnLongNameEditEnd compared with the shown text. The two
    // differ, for instance, when the editor shows the cue text for a discussion without a name.
    if (strNewName == strCurrent) return;
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_dwUin, &spDiscuss)) || !spDiscuss) return;
    DWORD dwUnavailable = 0;
    spDiscuss->GetUnavailableFlag(&dwUnavailable);
    CJMBSTR bsName(strNewName.GetString());
    // Flag 0 means the rename can go out directly; its result comes to OnModifyNameCallback
    // through the sink.
    if (dwUnavailable == 0) {
        spDiscuss->Rename(bsName, m_spRenameSink.p(), 1);
        return;
    }
    // The name has to outlast this call, so it is parked in a member until the prepare callback.
    // The bag is reused: if "A" and then "B" are entered before the reply, "B" is the name that is
    // read back.
    if (!m_pRenameData) m_pRenameData = Util::Data::NewData();
    if (!m_pRenameData) return;
    m_pRenameData->SetString(kKeyNewLongNick, strNewName.GetString());
    // Comes after the name is parked, because OnPrepareRenameCallback does nothing without it.
    spMgr->PrepareDiscuss(m_dwUin, 0, m_spPrepareCallback.p());
}

// Second half of the rename of an unavailable discussion. A failed preparation or a lost name ends
// the rename quietly with S_OK.
HRESULT CJMCFProfileCtrl::OnPrepareRenameCallback(LONG nResult, IJMData* pReply) {
    if (nResult != kResultReply || pReply == nullptr || !m_pRenameData) return S_OK;
    CJMStringW strName;
    if (!Util::Data::GetJMDataStr(m_pRenameData, kKeyNewLongNick, strName)) return S_OK;
    DWORD dwDisUin = 0;
    // The rename goes to the number in the reply and not to m_dwUin, so it reaches the discussion
    // that the preparation names.
    pReply->GetDWord("dwDisUin", &dwDisUin);
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(dwDisUin, &spDiscuss)) || !spDiscuss) return S_OK;
    CJMBSTR bsName(strName.GetString());
    // Uses the same sink as the direct rename, so a failure is handled in the same place either
    // way.
    spDiscuss->Rename(bsName, m_spRenameSink.p(), 1);
    return S_OK;
}

// Success changes nothing here; the title is refreshed by OnDiscussEvent. On failure RefreshTitle
// puts the host's name back in place of the typed one, in the editor and in the chat window.
HRESULT CJMCFProfileCtrl::OnModifyNameCallback(LONG nResult, DWORD dwDiscUin, IJMData* pReply) {
    if (nResult == kResultReply) return S_OK;
    RefreshTitle();
    CJMStringW strPrompt;
    if (pReply != nullptr) Util::Data::GetJMDataStr(pReply, "strFailPrompt", strPrompt);
    FOLIO_AVLOG(2, LogTag().c_str(), L"OnModifyNameCallback | *** nResult=%ld, dwDiscUin=%lu, bsFailPrompt=%s", nResult,
                dwDiscUin, strPrompt.GetString());
    // A failure without a prompt is only logged, with no message box for the user.
    if (!strPrompt.IsEmpty())
        Util::Misc::MessageBoxW(GetOwnElement(), strPrompt.GetString(),
                                LoadPluginString(L"Conference_MsgBox_InfoTitle").GetString(), kBoxWarning);
    return S_OK;
}

// Ends an open edit when the root frame gets kMsgEndEdit. With no edit open there is nothing to
// do.
HRESULT CJMCFProfileCtrl::EndLongNameEdit(tagZKMessage*, DWORD, DWORD, BOOL*) {
    if (!m_pLongName) return E_FAIL;
    BOOL bEditing = FALSE;
    m_pLongName->IsEditing(&bEditing);
    if (!bEditing) return S_OK;
    CJMComPtr<IUnknown> spCommitUnk;
    // The commit object is activated while the edit is still open. If there is none, or it cannot
    // be activated, the edit is just closed below.
    if (SUCCEEDED(m_pLongName->GetCommitObject(&spCommitUnk)))
        if (CJMComPtr<IZKActivatable> spCommit = com::QueryTo<IZKActivatable>(spCommitUnk.p())) spCommit->Activate(1);
    m_pLongName->SetEditing(FALSE);
    return S_OK;
}

// The extension is registered without naming a discussion, so events of others are filtered out by
// number. Both accepted events refresh everything, since the code does not look at what exactly
// changed.
HRESULT CJMCFProfileCtrl::OnDiscussEvent(DWORD dwEvent, DWORD, DWORD dwDiscussUin, DWORD, DWORD) {
    if (dwDiscussUin != m_dwUin || (dwEvent != kDiscussEvtRenamed && dwEvent != kDiscussEvtInfo)) return S_OK;
    RefreshTitle();
    RefreshHeadPreventTag();
    RefreshCreateInfo();
    return S_OK;
}

// Asks for the creator afresh at each click instead of keeping the number from RefreshCreateInfo.
// The card also opens when no bag could be made, just without the source fields.
HRESULT CJMCFProfileCtrl::OnCreatorNameClick(IJMData*) {
    CJMComPtr<IDiscussMgr> spMgr;
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (!GetDiscussMgr(spMgr) || !spMgr || FAILED(spMgr->GetDiscuss(m_dwUin, &spDiscuss)) || !spDiscuss) return S_OK;
    DWORD dwCreator = 0;
    spDiscuss->GetCreator(&dwCreator);
    CJMComPtr<IJMUserInfoService> spService;
    if (!Util::Core::GetService(com::IidOf<IJMUserInfoService>(), spService.ppv()) || !spService) return S_OK;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        // Where an add-buddy request made from the card comes from.
        spBag->SetWord("wAddBuddySourceID", 5);
        spBag->SetWord("wAddBuddySourceSubID", 1);
    }
    spService->ShowUserInfo(dwCreator, 0, spBag, 0, 0);
    return S_OK;
}

// Passes a drag that starts on the head to the chat-frame extensions. Other messages are left
// alone with S_OK.
HRESULT CJMCFProfileCtrl::OnHeadFrameMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pElement == nullptr || pMsg == nullptr) return E_INVALIDARG;
    if (pMsg->dwMsg != kMsgHeadDrag) return S_OK;
    CJMComPtr<IUnknown> spTypeUnk;
    Util::ChatSession::CreateChatFrameType(m_dwUin, m_nChatType, &spTypeUnk);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (spBag) {
        spBag->SetPtr("pDragFrame", com::QueryTo<IZKFrame>(pElement).p());
        spBag->SetPtr("pType", com::QueryTo<IYKChatFrameType>(spTypeUnk.p()).p());
        // For this message dwKeyCode holds the x and dwParam2 the y of the point where the button
        // went down, whatever the field names suggest.
        spBag->SetInt("nXLButtonDownPt", static_cast<INT>(pMsg->dwKeyCode));
        spBag->SetInt("nYLButtonDownPt", static_cast<INT>(pMsg->dwParam2));
    }
    wchar_t szMethod[Util::Core::kMethodNameChars];
    // The extensions are looked up by interface and method name, and the name is taken from the
    // text of the call.
    Util::Core::MethodNameOfCall(kDragHeadCall, szMethod);
    for (const CJMComPtr<IYKChatFrameExt>& spExt : Util::Core::GetExtensions<IYKChatFrameExt>(nullptr, szMethod))
        spExt->OnEvent(0, kChatFrameEvt_DragHead, spBag);
    pMsg->dwParam3 = 0;
    return S_OK;
}

// Hands out a part as a frame: index 4, for example, gives kParts[4], "DiscussLongName". A part
// that is not found, or is no frame, leaves *ppFrame untouched and still returns S_OK, so a caller
// should start with a null pointer and test that.
HRESULT STDMETHODCALLTYPE CJMCFProfileCtrl::GetProfileElement(INT nIndex, IZKFrame** ppFrame) {
    if (ppFrame == nullptr) return E_INVALIDARG;
    // Keeps the index inside kParts, whose entries run from 0 to 7; the first two are null and
    // never reach the lookup.
    if (nIndex < 1 || nIndex > 7) return E_FAIL;
    if (nIndex == 1) {
        CJMComPtr<IZKFrame> spRoot = com::QueryTo<IZKFrame>(GetOwnElement());
        // Detach passes the reference to the caller, who has to release it.
        if (spRoot) *ppFrame = spRoot.Detach();
        return S_OK;
    }
    CJMComPtr<IZKFrame> spPart;
    if (::GetElementByName<IZKFrame>(GetOwnElement(), kParts[nIndex], &spPart) && spPart) *ppFrame = spPart.Detach();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CJMCFProfileCtrl::Destroy() {
    // Has to come before the element is destroyed, because the listeners are taken off elements
    // that must still exist.
    ClearProfileCtrl();
    return m_spOwnElement ? m_spOwnElement->Destroy() : E_FAIL;
}

// Undoes what InitProfileCtrl and its steps set up. It can run twice, from Destroy and then from
// the destructor, or after a Create that failed halfway, hence the tests before each use.
void CJMCFProfileCtrl::ClearProfileCtrl() {
    if (m_pHead) {
        CJMComPtr<IJMHeadService> spService;
        if (Util::Core::GetService(com::IidOf<IJMHeadService>(), spService.ppv()) && spService)
            spService->UnbindHead(m_pHead);
        m_pHead = nullptr;
    }
    // The frame may have gone before this control, so its validity is checked before the listener
    // is removed from it.
    if (m_pProfileHead && Util::ZK::IsValidZKElement(m_pProfileHead) && m_spHeadMsgListener)
        if (CJMComPtr<IZKMessageSupporter> spSupporter = com::QueryTo<IZKMessageSupporter>(m_pProfileHead.p()))
            spSupporter->RemoveMessageListener(m_spHeadMsgListener.p());
    // Emptied even when the removal above was skipped, so the listener keeps no binding to this
    // control.
    if (m_spHeadMsgListener) m_spHeadMsgListener->EmptySlots();
    m_pProfileHead = nullptr;
    if (m_spDiscussEventExt) {
        CoreUnregisterExtension(com::IidOf<IJMDiscussEventExt>(), m_spDiscussEventExt->GetUnknown());
        m_spDiscussEventExt->EmptySlots();
    }
    if (m_spRenameSink) m_spRenameSink->EmptySlots();
    if (m_spPrepareCallback) m_spPrepareCallback->EmptySlots();
    m_listenerHelper.RemoveAllListeners();
    m_messageHelper.RemoveAllListeners();
    // The handlers test these pointers, so a late message or callback finds null and leaves the
    // elements alone.
    m_pLongName = nullptr;
    m_pCreatorName = nullptr;
    m_pProfileOther = nullptr;
    m_nChatType = -1;
    // Back to the value before Create, so OnDiscussEvent no longer matches the old discussion.
    m_dwUin = 0;
    FOLIO_AVLOG(3, LogTag().c_str(), L"ClearProfileCtrl() OK!");
}

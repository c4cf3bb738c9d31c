// The conference utilities that reach sessions, chat windows and discussions.
#include "base/ConfUtil.h"

#include "base/FolioLog.h"
#include "IConfAdapterLogic.h"
#include "IConfRoomInfo.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "DiscFlagMgrLink.h"
#include "ZKElementHelper.h"
#include "calyx/ConfAVGLogic.h"
#include "base/CoreUtil.h"
#include "keelson/DiscussMgr.h"
#include "keelson/GroupUtil.h"
#include "tiller/ChatSession.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfUtil";

// The conference state of an interview discussion.
constexpr int kHrDiscussState = 2;

// Walks from the session to its AV logic and on to that logic's context. A step must both succeed
// and yield an object before the next one runs, so TRUE guarantees a usable spContext. The user
// manager and room control look-ups below both start here.
BOOL GetSessionAVContext(DWORD dwUin, DWORD dwSessionType, CJMComPtr<IAVGContext>& spContext) {
    CJMComPtr<IConfSession> spSession;
    if (!ConfUtil::GetSession(dwUin, dwSessionType, &spSession) || !spSession) return FALSE;
    CJMComPtr<IUnknown> spLogic;
    if (FAILED(spSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spLogic)) || !spLogic) return FALSE;
    // GetLogic hands back a plain IUnknown, so the logic's own interface has to be queried before
    // GetAVContext can be called.
    CJMComPtr<IConfAVGLogic> spAVLogic = com::QueryTo<IConfAVGLogic>(spLogic.p());
    if (!spAVLogic) return FALSE;
    return SUCCEEDED(spAVLogic->GetAVContext(&spContext)) && spContext ? TRUE : FALSE;
}

// The query's own result is dropped; an empty pointer is the sign of failure, so callers test the
// returned object.
CJMComPtr<IJMChatSession> ChatSessionOf(DWORD dwUin, int nChatType) {
    CJMComPtr<IJMChatSession> spSession;
    Util::ChatSession::QueryJMChatSession(dwUin, nChatType, &spSession);
    return spSession;
}

// Goes through GetChatSessionFrame, which opens a closed chat window. Looking up a child by name
// can therefore bring up the chat.
HRESULT FindChatFrameChild(DWORD dwUin, int nChatType, LPCWSTR pszName, IZKElement** ppElement) {
    CJMComPtr<IZKFrame> spFrame;
    if (FAILED(ConfUtil::GetChatSessionFrame(dwUin, nChatType, &spFrame)) || !spFrame) return E_FAIL;
    return spFrame->GetElementByName(pszName, ppElement);
}

// Empty when the manager or the discussion is missing. The callers read that differently:
// IsDiscussAvailable takes it as available, DiscussConfAttr as the value -1.
CJMComPtr<IJMDiscuss> DiscussOf(DWORD dwDiscussUin) {
    CJMComPtr<IJMDiscuss> spDiscuss;
    CJMComPtr<IDiscussMgr> spMgr;
    if (GetDiscussMgr(spMgr) && spMgr) spMgr->GetDiscuss(dwDiscussUin, &spDiscuss);
    return spDiscuss;
}

// The discussion's second conference attribute; -1 when it reports none.
int DiscussConfAttr(DWORD dwDiscussUin) {
    INT nAttr = -1;
    if (CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscussUin)) spDiscuss->GetConfAttr(&nAttr);
    return nAttr;
}

}  // namespace

namespace ConfUtil {

int ConfSessionTypeToChatType(DWORD dwSessionType) { return ConfSessionKindToChatType(dwSessionType); }

// --- Session look-ups ---------------------------------------------------------------------

BOOL GetSession(DWORD dwUin, DWORD dwSessionType, IConfSession** ppSession) {
    // Account number 0 is refused before the service is asked for.
    if (dwUin == 0 || ppSession == nullptr) return FALSE;
    CJMComPtr<IConfService> spService;
    if (!GetConfService(spService) || !spService) return FALSE;
    // TRUE reports that the service call succeeded; it does not test the pointer, which is why
    // callers check both the result and the session.
    return SUCCEEDED(spService->GetSession(dwUin, static_cast<LONG>(dwSessionType), ppSession)) ? TRUE : FALSE;
}

BOOL GetSessionAdapterLogic(DWORD dwUin, DWORD dwSessionType, IConfAdapterLogic** ppLogic) {
    if (ppLogic == nullptr) return FALSE;
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return FALSE;
    CJMComPtr<IConfSession> spSession;
    if (FAILED(spService->GetSession(dwUin, static_cast<LONG>(dwSessionType), &spSession)) || !spSession)
        return FALSE;
    return SUCCEEDED(spSession->GetAdapterLogic(ppLogic)) ? TRUE : FALSE;
}

BOOL GetSessionAVUserMgr(DWORD dwUin, DWORD dwSessionType, IAVGUserMgr** ppUserMgr) {
    if (ppUserMgr == nullptr) return FALSE;
    CJMComPtr<IAVGContext> spContext;
    if (!GetSessionAVContext(dwUin, dwSessionType, spContext)) return FALSE;
    // The object is fetched into a local pointer so that *ppUserMgr is written on success alone.
    // Detach then passes the reference on, and the caller has to release it.
    CJMComPtr<IAVGUserMgr> spUserMgr;
    if (FAILED(spContext->GetUserMgr(&spUserMgr)) || !spUserMgr) return FALSE;
    *ppUserMgr = spUserMgr.Detach();
    return TRUE;
}

BOOL GetSessionAVRoomCtrl(DWORD dwUin, DWORD dwSessionType, IAVGRoomCtrl** ppRoomCtrl) {
    if (ppRoomCtrl == nullptr) return FALSE;
    CJMComPtr<IAVGContext> spContext;
    if (!GetSessionAVContext(dwUin, dwSessionType, spContext)) return FALSE;
    // Same handover as for the user manager: the output stays untouched on failure, and on success
    // the caller owns the reference.
    CJMComPtr<IAVGRoomCtrl> spRoomCtrl;
    if (FAILED(spContext->GetRoomCtrl(&spRoomCtrl)) || !spRoomCtrl) return FALSE;
    *ppRoomCtrl = spRoomCtrl.Detach();
    return TRUE;
}

// S_OK means that the room information was found; the results of the two reads are not passed on.
// Callers should preset both outputs.
HRESULT GetRoomAppAndShareType(DWORD dwUin, DWORD dwSessionType, DWORD* pdwAppType, DWORD* pdwShareType) {
    CJMComPtr<IConfService> spService;
    if (!QueryConfService(spService) || !spService) return E_FAIL;
    CJMComPtr<IConfRoomInfo> spRoomInfo;
    if (FAILED(spService->FindRoomInfo(dwUin, static_cast<LONG>(dwSessionType), &spRoomInfo)) || !spRoomInfo)
        return E_FAIL;
    spRoomInfo->get_AppType(pdwAppType);
    // The share type is read for application type 3 alone, and the test needs pdwAppType because
    // it reads the value back through it. With type 2, *pdwShareType keeps what the caller put
    // there.
    if (pdwAppType != nullptr && *pdwAppType == 3) spRoomInfo->get_ShareType(pdwShareType);
    return S_OK;
}

// --- Chat windows ---------------------------------------------------------------------------

HRESULT CloseChatSessionIfOpen(DWORD dwUin, int nChatType, BOOL bFlag) {
    // A chat that is not open gives E_FAIL, so a caller that merely wants it gone has to accept
    // that code as well as S_OK.
    if (!Util::ChatSession::IsChatSessionOpen(dwUin, nChatType)) return E_FAIL;
    CJMComPtr<IJMChatSession> spSession = ChatSessionOf(dwUin, nChatType);
    if (!spSession) return E_FAIL;
    spSession->Close(bFlag);
    return S_OK;
}

// Opens the chat when it is closed, so this is more than a look-up: the callers in this namespace
// that need a frame or window share that side effect.
HRESULT GetChatSessionFrame(DWORD dwUin, int nChatType, IZKFrame** ppFrame) {
    if (ppFrame == nullptr) return E_POINTER;
    if (!Util::ChatSession::IsChatSessionOpen(dwUin, nChatType))
        Util::ChatSession::OpenChatSession(dwUin, nChatType, nullptr);
    // The result of opening is not examined. If the chat could not be opened, it shows here as a
    // missing session and ends in E_FAIL.
    CJMComPtr<IJMChatSession> spSession = ChatSessionOf(dwUin, nChatType);
    if (!spSession) return E_FAIL;
    CJMComPtr<IZKFrame> spFrame;
    if (FAILED(spSession->GetFrame(&spFrame)) || !spFrame) return E_FAIL;
    *ppFrame = spFrame.Detach();
    return S_OK;
}

HRESULT GetChatFrameWin(DWORD dwUin, int nChatType, IZKWin** ppWin) {
    if (ppWin == nullptr) return E_POINTER;
    // Tested before GetChatSessionFrame, which would otherwise try to open a chat for account 0.
    if (dwUin == 0) return E_FAIL;
    CJMComPtr<IZKFrame> spFrame;
    if (FAILED(GetChatSessionFrame(dwUin, nChatType, &spFrame)) || !spFrame) return E_FAIL;
    CJMComPtr<IZKWin> spWin;
    if (FAILED(spFrame->GetOwnerWin(&spWin)) || !spWin) return E_FAIL;
    *ppWin = spWin.Detach();
    return S_OK;
}

HRESULT FindChatFrameDockPanel(DWORD dwUin, int nChatType, IZKElement** ppElement) {
    return FindChatFrameChild(dwUin, nChatType, L"ChatFrameDockPanel", ppElement);
}

HRESULT FindChatAreaFrame(DWORD dwUin, int nChatType, IZKElement** ppElement) {
    // Checked first because the search may open the chat window, which a call without an output
    // must not do.
    if (ppElement == nullptr) return E_INVALIDARG;
    return FindChatFrameChild(dwUin, nChatType, L"ChatAreaFrame", ppElement);
}

HRESULT FindClientAreaDockPanel(DWORD dwUin, int nChatType, IZKElement** ppElement) {
    if (ppElement == nullptr) return E_INVALIDARG;
    return FindChatFrameChild(dwUin, nChatType, L"ClientAreaDockPanel", ppElement);
}

// A name that yields no frame is passed over silently, so callers can run through a list of names
// without checking which of them the current layout has.
void SetElementHidden(IZKElement* pParent, LPCWSTR pszName, BOOL bHidden) {
    CJMComPtr<IZKFrame> spFrame;
    if (GetElementByName<IZKFrame>(pParent, pszName, &spFrame) && spFrame) spFrame->SetHidden(bHidden);
}

namespace Misc {

void ReparentElement(IZKElement* pNewParent, IZKElement* pElement) {
    if (pNewParent == nullptr || pElement == nullptr) return;
    CJMComPtr<IZKElement> spParent;
    pElement->GetParent(&spParent);
    // An element already under the right parent is left alone; removing and adding it again would
    // be needless and could change its place among its siblings.
    if (spParent && spParent.IsEqualObject(pNewParent)) return;
    // The element leaves its old parent before it joins the new one. No reference is taken on it
    // here, so the caller's must last through the gap between the two calls.
    if (spParent) spParent->RemoveChild(pElement);
    pNewParent->AddChild(pElement, 0);
}

}  // namespace Misc

// --- Chats and discussions -------------------------------------------------------------------

BOOL IsChatTargetExist(DWORD dwUin, int nChatType) {
    // A buddy counts as existing without a look-up, groups and discussions are asked for, and an
    // unknown chat type does not exist.
    switch (nChatType) {
        case kChatBuddy: return TRUE;
        case kChatGroup: return Util::Group::IsGroupExist(dwUin);
        case kChatDiscuss: return Discuss::IsDiscussAvailable(dwUin);
        default: return FALSE;
    }
}

namespace Discuss {

BOOL IsDiscussAvailable(DWORD dwDiscussUin) {
    if (!Util::Group::IsDiscussExist(dwDiscussUin)) return FALSE;
    CJMComPtr<IJMDiscuss> spDiscuss = DiscussOf(dwDiscussUin);
    // The discussion is known to exist at this point, so a missing object counts as available
    // rather than as gone.
    if (!spDiscuss) return TRUE;
    // Preset to 0, so a flag that cannot be read also means available; a nonzero flag of whatever
    // value means unavailable.
    DWORD dwUnavailable = 0;
    spDiscuss->GetUnavailableFlag(&dwUnavailable);
    return dwUnavailable == 0 ? TRUE : FALSE;
}

HRESULT GetPstnConfDiscConfState(DWORD dwDiscussUin, int* pnDiscConfState) {
    constexpr LPCWSTR kFunc = L"ConfUtil::Discuss::GetPstnConfDiscConfState";
    CJMComPtr<IDiscussMgr> spMgr;
    if (!GetDiscussMgr(spMgr) || !spMgr) {
        FOLIO_AVLOG(3, kTag, L"[%s]|pDiscussMgr is null.", kFunc);
        return E_FAIL;
    }
    CJMComPtr<IJMDiscuss> spDiscuss;
    if (FAILED(spMgr->GetDiscuss(dwDiscussUin, &spDiscuss)) || !spDiscuss) {
        FOLIO_AVLOG(3, kTag, L"[%s]|pDiscuss is null.", kFunc);
        return E_FAIL;
    }
    // -2 stays in place when no state is written. The function still returns S_OK then, so callers
    // have to look at the value as well as the result.
    INT nState = -2;
    spDiscuss->GetConfState(&nState);
    FOLIO_AVLOG(2, kTag, L"[%s]|nDiscConfState[%d]", kFunc, nState);
    if (pnDiscConfState != nullptr)
        *pnDiscConfState = nState;
    else
        FOLIO_AVLOG(2, kTag, L"[%s]|Prmpt:pnDiscConfState is null.", kFunc);
    return S_OK;
}

BOOL IsHrDiscuss(DWORD dwDiscussUin) {
    int nState = -2;
    // The preset -2 differs from the wanted state 2, so a failed query can never pass for an
    // interview discussion.
    return SUCCEEDED(GetPstnConfDiscConfState(dwDiscussUin, &nState)) && nState == kHrDiscussState ? TRUE : FALSE;
}

BOOL IsHrDiscussAttrZero(DWORD dwDiscussUin) {
    // The attribute is read after the state has matched. A discussion without one reports -1,
    // which is not 0, so the answer is FALSE.
    return IsHrDiscuss(dwDiscussUin) && DiscussConfAttr(dwDiscussUin) == 0 ? TRUE : FALSE;
}

BOOL IsHrDiscussAttrOne(DWORD dwDiscussUin) {
    // Just the two lowest bits count: 5 (binary 101) gives 1 and passes, while 3 does not. The
    // missing value -1 has both bits set, gives 3 and fails too.
    return IsHrDiscuss(dwDiscussUin) && (DiscussConfAttr(dwDiscussUin) & 3) == 1 ? TRUE : FALSE;
}

void HideHrDiscussFrameButtons(DWORD dwDiscussUin) {
    // Leaves the window untouched unless the flag manager link exists and the discussion is an
    // interview; the pointer test comes first because it is the cheaper one.
    if (Folio::GetDiscFlagMgrLink() == nullptr || !IsHrDiscuss(dwDiscussUin)) return;
    CJMComPtr<IZKFrame> spView;
    if (FAILED(Util::ChatSession::GetChatSessionViewFrame(dwDiscussUin, kChatDiscuss, &spView)) || !spView) return;
    static constexpr LPCWSTR kViewButtons[] = {L"ComplaintBtn", L"{25EAD0F7-2FF2-4D47-9C95-CBBE9A3B4F02}",
                                               L"AddMemberBtn", L"DiscussAdd", L"DiscussSetting"};
    for (LPCWSTR pszName : kViewButtons) SetElementHidden(spView, pszName, TRUE);
    CJMComPtr<IZKFrame> spMemTop;
    // The last two buttons are looked up below the member list's top frame. Without that frame
    // they stay as they are, but the view's buttons are already hidden by then.
    if (!GetElementByName<IZKFrame>(spView, L"MemTopFrame", &spMemTop) || !spMemTop) return;
    SetElementHidden(spMemTop, L"DiscAddMem", TRUE);
    SetElementHidden(spMemTop, L"DiscShare", TRUE);
}

}  // namespace Discuss

}  // namespace ConfUtil

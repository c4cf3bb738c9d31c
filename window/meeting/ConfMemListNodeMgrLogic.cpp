/*
 * Feeds the member list of a discussion or a group with what the conference knows of its members,
 * and turns clicks on the rows into microphone commands. A shared core creates the meeting control
 * and the menu, ties them to the session and registers a node sink with the engine. The sink's
 * events then drive the managers: registering opens the list extension and starts the control,
 * updates are pushed to the list, and unregistering takes it all down. In between the list asks
 * back through GetProperties, which answers with state or with rows wired to the click sink.
 * InitNodeMgr comes first, as it sets the number and the session the rest works with.
 */
#include "window/meeting/ConfMemListNodeMgrLogic.h"

#include "IConfPSTNUserMgr.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/FolioLog.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "keelson/ContactUtil.h"
#include "keelson/GroupMgr.h"
#include "vovido/MessageBox.h"
#include "win/Guid.h"
#include "window/meeting/ChangkongListPopMenuExt.h"
#include "window/meeting/ConfGroupAndDiscussChangKongLogic.h"
#include "window/meeting/MemListNodeData.h"
#include "window/meeting/MemListNodeUILogic.h"

namespace node = ConfDiscMemListNode;

namespace {

constexpr int kLogLevel = 2;
// These two are the click codes that Click acts on; other codes are ignored.
constexpr DWORD kClickEnable = 1;
constexpr DWORD kClickDisable = 2;

template <class T, class I>
CJMComPtr<I> MakeOwn() {
    CJMComPtr<com::CComObjectNoLock<T>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    CJMComPtr<I> spOut;
    sp->QueryInterface(com::IidOf<I>(), spOut.ppv());
    return spOut;
}

// May return null, so callers test the bag before filling it.
CJMComPtr<IJMData> NewBag() {
    CJMComPtr<IJMData> sp;
    if (!Util::Data::CreateJMData(&sp)) sp = nullptr;
    return sp;
}

// Gives 0 for a null bag, and also when the key yields nothing, because the value starts at 0.
ULONGLONG UInt64Of(IJMData* pData, LPCSTR pszKey) {
    ULONGLONG u64 = 0;
    if (pData != nullptr) pData->GetUInt64(pszKey, &u64);
    return u64;
}

// The comparison is exact, including case. A null BSTR matches no method instead of reaching
// wcscmp.
BOOL IsMethod(BSTR bsMethod, LPCWSTR pszName) {
    return bsMethod != nullptr && wcscmp(bsMethod, pszName) == 0 ? TRUE : FALSE;
}

// A new row of the list's kind with its shared resources; null without them.
template <class Row>
CJMComPtr<IGroupDiscussItemEvent> NewRow() {
    CJMComPtr<IGroupDiscussItemEvent> spRow;
    // The cast is valid only because the pointer comes from a Row created in this very statement.
    // ReusedRow gets its pointer from the list and has to query the type. A row whose resources
    // fail to load is released again.
    if (FAILED(com::CComCreator<Row>::CreateInstance(nullptr, com::IidOf<IGroupDiscussItemEvent>(), spRow.ppv())) ||
        !spRow || !LoadRowResources(*static_cast<Row*>(spRow.p())))
        spRow = nullptr;
    return spRow;
}

// The row a list hands back for reuse, as its setters.
template <class IRow>
CJMComPtr<IGroupDiscussItemEvent> ReusedRow(IJMData* pIn) {
    CJMComPtr<IUnknown> spUnknown;
    if (pIn == nullptr || FAILED(pIn->GetPtr(ConfDiscMemListNode::kUiLogicReuse, &spUnknown)) || !spUnknown) return nullptr;
    // Used as a test of the row's kind: a row without IRow belongs to another sort of list and is
    // turned away, although it may offer the common setters.
    if (!com::QueryTo<IRow>(spUnknown.p())) return nullptr;
    return com::QueryTo<IGroupDiscussItemEvent>(spUnknown.p());
}

CJMComPtr<IConfPSTNUserMgr> PstnMgr() {
    CJMComPtr<IConfPSTNUserMgr> sp;
    if (!Util::Core::GetService(com::IidOf<IConfPSTNUserMgr>(), sp.ppv())) sp = nullptr;
    return sp;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What both managers share.

CMemListNodeMgrCore::CMemListNodeMgrCore() {
    // Identifies this manager to the host. It goes along with the registration and each pushed
    // item, and GetProperties refuses requests that carry another id.
    CoCreateGuid(&m_guidItem);
    // Either object can come out null, which is why later uses test the pointer first.
    m_spLogic = MakeOwn<ConfGroupAndDiscussChangKongLogic, IConfGroupAndDiscussChangKongLogic>();
    m_spMenu = MakeOwn<CChangkongListPopMenuExt, IChangkongListPopMenuExt>();
}

CMemListNodeMgrCore::~CMemListNodeMgrCore() {
    // The menu goes before the logic, which it was given in BindSession.
    m_spMenu = nullptr;
    m_spLogic = nullptr;
    m_spSession = nullptr;
}

// The callers must pass a session that is not null; both InitNodeMgr methods see to that. Without
// the engine's logic it returns E_FAIL before the sink, the control or the menu is set up.
HRESULT CMemListNodeMgrCore::BindSession(DWORD dwUin, IConfSession* pSession, BOOL bGroup,
                                         IConfMemListNodeEvtSink* pSink) {
    m_spSession = pSession;
    CJMComPtr<IUnknown> spUnknown;
    CJMComPtr<IConfAVGLogic> spEngine;
    if (FAILED(pSession->GetLogic(com::IidOf<IConfAVGLogic>(), &spUnknown)) || !spUnknown ||
        FAILED(spUnknown->QueryInterface(com::IidOf<IConfAVGLogic>(), spEngine.ppv())) || !spEngine) {
        return E_FAIL;
    }
    // With a conference already running, the register event can come during this call. The
    // handlers must therefore be bound to the sink before BindSession is called.
    spEngine->RegisterMemListNodeSink(pSink);
    if (m_spLogic) {
        m_spLogic->InitNodeMgr(dwUin, pSession);
        m_spLogic->SetIsGroup(bGroup);
    }
    // The menu gets the logic only after the logic knows its number, its session and the kind of
    // list.
    if (CJMComPtr<IChangkongListPopMenuSetup> spSetup = MenuSetup()) spSetup->SetChangkongLogic(m_spLogic);
    return S_OK;
}

BOOL CMemListNodeMgrCore::GetContext(IAVGContext** ppContext) const {
    return MemListNode::GetEngineContext(m_spSession, ppContext);
}

void CMemListNodeMgrCore::Push(REFGUID point, LPCWSTR pszTarget, IJMData* pData) const {
    // Lets callers pass the result of NewNumberBag directly: when no bag could be made, nothing is
    // pushed.
    if (pData == nullptr) return;
    CJMBSTR bsTarget(pszTarget);
    CoreUpdateExtensionItem(point, m_guidItem, bsTarget, pData);
}

// A bag holding just the discussion's or group's number. It serves as the match for a registration
// and as the data of pushes that concern the whole list.
CJMComPtr<IJMData> CMemListNodeMgrCore::NewNumberBag(LPCSTR pszKey, DWORD dwUin) {
    CJMComPtr<IJMData> sp = NewBag();
    if (sp) sp->SetDWord(pszKey, dwUin);
    return sp;
}

HRESULT CMemListNodeMgrCore::Click(ULONGLONG u64Uin, DWORD nEvent) {
    // Only the holder of the right switches members, and only members with an account.
    if (!m_bHaveRight || u64Uin == 0 || !m_spLogic) return S_OK;
    // The row is not changed here and S_OK comes back even when the command could not be sent, so
    // the click alone is no proof of a new state.
    if (nEvent == kClickEnable) m_spLogic->NotifyServerDiscussOwnerChangeSomeoneMic(u64Uin, TRUE);
    if (nEvent == kClickDisable) m_spLogic->NotifyServerDiscussOwnerChangeSomeoneMic(u64Uin, FALSE);
    return S_OK;
}

BOOL CMemListNodeMgrCore::IsSelf(ULONGLONG u64Uin) {
    // The upper half must be zero before the number is cut to 32 bits. Otherwise 4294979641, which
    // is 0x100003039, would be cut to 0x3039 and taken for account 12345.
    return (u64Uin >> 32) == 0 && static_cast<DWORD>(u64Uin) == Util::Contact::GetSelfUin() ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// The discussion manager.

CConfDiscMemListNodeMgrLogic::CConfDiscMemListNodeMgrLogic() {
    // Bound in the constructor, so the handlers are in place before InitNodeMgr registers the sink
    // with the engine.
    m_spNodeSink->BindRaiseUpdate(&CConfDiscMemListNodeMgrLogic::OnEvt_RaiseUpdate);
    m_spNodeSink->BindRaiseUpdateSelfMicNoisy(&CConfDiscMemListNodeMgrLogic::OnEvt_RaiseUpdateSelfMicNoisy);
    m_spNodeSink->BindRaiseResort(&CConfDiscMemListNodeMgrLogic::OnEvt_RaiseResort);
    m_spNodeSink->BindRegisterExt(&CConfDiscMemListNodeMgrLogic::OnEvt_RegisterExt);
    m_spNodeSink->BindUnregisterExt(&CConfDiscMemListNodeMgrLogic::OnEvt_UnregisterExt);
    m_spElementExt->BindGetProperties(&CConfDiscMemListNodeMgrLogic::DiscMemNode_GetProperties);
    m_spClickSink->BindOnMouseClickElem(&CConfDiscMemListNodeMgrLogic::OnMouseClickElem);
    m_spSidebarExt->BindOnExtMemberNodeCtrlEvt(&CConfDiscMemListNodeMgrLogic::OnExtMemberNodeCtrlEvt);
}

// Runs before the core's destructor, so the sinks and extensions are torn down while the logic and
// the menu still exist.
CConfDiscMemListNodeMgrLogic::~CConfDiscMemListNodeMgrLogic() {
    m_spSession = nullptr;
    m_spNodeSink.Teardown();
    m_spElementExt.Teardown();
    m_spSidebarExt.Teardown();
    m_spClickSink.Teardown();
}

// May be called without a session: the number is kept and the list extension can already be
// started for it. A later call with a session then binds it, and once one is bound further calls
// do not bind again.
HRESULT CConfDiscMemListNodeMgrLogic::InitNodeMgr(DWORD dwUin, IConfSession* pSession) {
    if (dwUin == 0) return E_FAIL;
    m_dwUin = dwUin;
    if (pSession == nullptr || m_spSession) return S_OK;
    return BindSession(dwUin, pSession, FALSE, m_spNodeSink.p());
}

HRESULT CConfDiscMemListNodeMgrLogic::StartNodeExt() {
    // OnEvt_RegisterExt calls this each time, also when the extension has been running since
    // before the conference, so a second start must not register it twice.
    if (m_bStarted) return S_OK;
    // The number in the bag ties the extension to this one discussion.
    if (CJMComPtr<IJMData> spMatch = NewNumberBag(node::kDiscUin, m_dwUin)) {
        CoreRegisterExtension(kDiscMemListExtPoint, m_guidItem, spMatch, m_spElementExt->GetUnknown());
    }
    m_bStarted = TRUE;
    return S_OK;
}

// Without bForce the extension of an HR discussion stays registered and m_bStarted stays TRUE, so
// its rows keep working after the conference. Only a forced stop removes it.
HRESULT CConfDiscMemListNodeMgrLogic::StopNodeExt(BOOL bForce) {
    if (!m_bStarted || (!bForce && IsHrDiscuss())) return S_OK;
    CoreUnregisterExtension(kDiscMemListExtPoint, m_spElementExt->GetUnknown());
    m_bStarted = FALSE;
    return S_OK;
}

BOOL CConfDiscMemListNodeMgrLogic::IsHrDiscuss() const { return ConfUtil::Discuss::IsHrDiscuss(m_dwUin); }

// Outside a registered conference each member is inactive, and without a context the flags are 0.
// In both cases pMicOff is not written, so the caller has to set a start value, as BuildNodeData
// does.
DWORD CConfDiscMemListNodeMgrLogic::ComputeUIFlags(ULONGLONG u64Uin, tagAVGUserInfo* pInfo, BYTE* pMicOff) const {
    if (!m_bRegistered) return node::kFlagInactive;
    CJMComPtr<IAVGContext> spContext;
    if (!GetContext(&spContext)) return 0;
    return MemListNode::ComputeFlags(spContext, u64Uin, pInfo, pMicOff);
}

BOOL CConfDiscMemListNodeMgrLogic::BuildNodeData(ULONGLONG u64Uin, ULONGLONG u64Kind, BYTE cUpdateType,
                                                 IJMData** ppOut) {
    if (ppOut == nullptr) return FALSE;
    CJMComPtr<IJMData> spData;
    // Only the lowest byte tells the kind, so 0x0102 is compared as 0x02. The full value still
    // goes into the bag below as the node flag.
    if (static_cast<BYTE>(u64Kind) == node::kKindPhone) {
        if (CJMComPtr<IConfPSTNUserMgr> spPstn = PstnMgr()) {
            // A phone member's bag comes from the phone user manager with its own fields, and the
            // common ones are added below. If that manager or its data is missing, the member gets
            // no node data at all.
            if (FAILED(spPstn->GetPSTNUserNodeData(m_dwUin, u64Uin, static_cast<BYTE>(u64Kind), 0, &spData)))
                spData = nullptr;
        }
        if (spData) spData->SetPtr(node::kSidebarExt, m_spSidebarExt->GetUnknown());
    } else {
        spData = NewBag();
        // The sidebar extension brings list events to OnExtMemberNodeCtrlEvt. Ordinary members get
        // it in an HR discussion or during a conference, phone members in any case.
        if (spData && (IsHrDiscuss() || m_bRegistered)) spData->SetPtr(node::kSidebarExt, m_spSidebarExt->GetUnknown());
    }
    if (!spData) return FALSE;
    BYTE cMicOff = 0;
    const DWORD dwFlags = ComputeUIFlags(u64Uin, nullptr, &cMicOff);
    spData->SetDWord(node::kDiscUin, m_dwUin);
    spData->SetDWord(node::kUIFlags, dwFlags);
    spData->SetByte(node::kMicOff, cMicOff);
    spData->SetUInt64(node::kNodeUin, u64Uin);
    spData->SetUInt64(node::kNodeFlag, u64Kind);
    spData->SetByte(node::kUpdateType, cUpdateType);
    *ppOut = spData.Detach();
    return TRUE;
}

// Only a null ppOut or a foreign item id is an error. S_OK with ppOut left untouched means there
// is no answer, which also covers unknown methods.
HRESULT CConfDiscMemListNodeMgrLogic::DiscMemNode_GetProperties(REFGUID guidItem, BSTR bsMethod, IJMData* pIn,
                                                                IJMData** ppOut) {
    if (ppOut == nullptr || guidItem != m_guidItem) return E_INVALIDARG;
    if (IsMethod(bsMethod, node::kMethodGetWeight)) {
        CJMComPtr<IAVGContext> spContext;
        if (pIn == nullptr || !GetContext(&spContext)) return S_OK;
        const CJMComPtr<tagAVGUserInfo> spInfo = MemListNode::FindRecord(spContext, UInt64Of(pIn, node::kNodeUin), nullptr);
        INT nWeight = 0;
        // A member without a record or weight gets no bag instead of a bag with weight 0.
        if (!MemListNode::WeightOf(spInfo, &nWeight)) return S_OK;
        if (CJMComPtr<IJMData> spOut = NewBag()) {
            spOut->SetInt(node::kWeight, nWeight);
            *ppOut = spOut.Detach();
        }
        return S_OK;
    }
    if (IsMethod(bsMethod, node::kMethodDefault)) {
        // Marked as an answer to a question of the list, in contrast to kUpdatePushed, which
        // OnEvt_RaiseUpdate sets on data sent unasked.
        BuildNodeData(UInt64Of(pIn, node::kNodeUin), UInt64Of(pIn, node::kNodeFlag), node::kUpdateAnswered, ppOut);
        return S_OK;
    }
    if (IsMethod(bsMethod, node::kMethodGetExtMemberList)) {
        CJMComPtr<IJMArray> spList;
        CJMComPtr<IConfPSTNUserMgr> spPstn = PstnMgr();
        if (!spPstn || FAILED(spPstn->GetPSTNUserNodeList(m_dwUin, &spList)) || !spList) return S_OK;
        if (CJMComPtr<IJMData> spOut = NewBag()) {
            spOut->SetArray(node::kExtMemberList, spList);
            *ppOut = spOut.Detach();
        }
        return S_OK;
    }
    if (IsMethod(bsMethod, node::kMethodGetUILogic)) {
        CJMComPtr<IGroupDiscussItemEvent> spRow = NewRow<CDiscMemListNodeUILogic>();
        if (spRow) {
            spRow->SetMouseClickSink(m_spClickSink->GetInterface());
            if (CJMComPtr<IJMData> spOut = NewBag()) {
                spOut->SetPtr(node::kUILogic, com::QueryTo<IDiscMemListNodeUILogic>(spRow.p()).p());
                *ppOut = spOut.Detach();
                FOLIO_LOG(kLogLevel,
                          L"ChangkongLog CConfDiscMemListNodeMgrLogic::DiscMemNode_GetProperties CreateUINode bHaveRight=",
                          L"%d", m_bHaveRight);
            }
        }
        // Asked before the right is handed to the row, so a row created just after the owner
        // became known starts with the correct value. The row set up below is the same object that
        // is already in the bag.
        UpdateOwnerRight();
        if (spRow) {
            spRow->AttachChangkongLogic(m_spLogic);
            spRow->SetCangkongRight(m_bHaveRight);
        }
        return S_OK;
    }
    if (IsMethod(bsMethod, node::kMethodRefreshUILogic)) {
        if (CJMComPtr<IGroupDiscussItemEvent> spRow = ReusedRow<IDiscMemListNodeUILogic>(pIn)) {
            UpdateOwnerRight();
            // The reused row may have belonged to another member, whose noise mark must not stay
            // on it. The click sink, the logic and the right are set anew for the same reason.
            spRow->ResetMicNoisy();
            spRow->SetMouseClickSink(m_spClickSink->GetInterface());
            spRow->AttachChangkongLogic(m_spLogic);
            spRow->SetCangkongRight(m_bHaveRight);
        }
        return S_OK;
    }
    return S_OK;
}

void CConfDiscMemListNodeMgrLogic::UpdateOwnerRight() {
    // The right is only gained here, never withdrawn: once held it stays until
    // OnEvt_UnregisterExt. While the owner cannot be read it remains FALSE, and the next row tries
    // again.
    if (m_bHaveRight || !m_spSession) return;
    CJMComPtr<IAVGContext> spContext;
    CJMComPtr<IAVGUserMgr> spUsers;
    ULONGLONG u64Owner = 0;
    if (!GetContext(&spContext) || FAILED(spContext->GetUserMgr(&spUsers)) || !spUsers ||
        FAILED(spUsers->GetRoomOwner(&u64Owner))) {
        return;
    }
    m_bHaveRight = IsSelf(u64Owner);
}

void CConfDiscMemListNodeMgrLogic::RefreshAllUILogic() const {
    Push(kDiscMemListExtPoint, node::kTargetRefreshUILogic, NewNumberBag(node::kDiscUin, m_dwUin));
}

HRESULT CConfDiscMemListNodeMgrLogic::OnEvt_RaiseUpdate(ULONGLONG u64Uin, tagAVGUserInfo* pInfo) {
    // Only the own record can bring the right, and only while it is missing. If the record is
    // absent or does not name this member as owner, the engine's context is asked as well.
    if (IsSelf(u64Uin) && !m_bHaveRight) {
        CJMComPtr<IAVGContext> spContext;
        const BOOL bRight = (pInfo != nullptr && pInfo->IsRoomOwner() != 0) ||
                                    (GetContext(&spContext) && spContext->IsSelfRoomOwner())
                                ? TRUE
                                : FALSE;
        if (m_spLogic) m_spLogic->SetChangkongAdminState(bRight);
        if (bRight != m_bHaveRight) {
            m_bHaveRight = bRight;
            FOLIO_LOG(kLogLevel, L"ChangkongLog CConfDiscMemListNodeMgrLogic::OnEvt_RaiseUpdate", L"Owner have Right=%d",
                      m_bHaveRight);
        }
    }
    if (m_spMenu) {
        // Done on updates of other members too, so the menu also follows a right that was gained
        // through UpdateOwnerRight.
        if (m_bHaveRight) {
            m_spMenu->EnableAdminMenu();
        } else {
            m_spMenu->DisableAdminMenu();
        }
        CJMComPtr<IChangkongListPopMenuSetup> spSetup = MenuSetup();
        // Without a record the microphone state is unknown, so the menu keeps what it was last
        // told about this member.
        if (pInfo != nullptr && spSetup)
            spSetup->SetMemberMicState(static_cast<DWORD>(u64Uin), pInfo->IsMicOff() == 0 ? TRUE : FALSE);
    }
    CJMComPtr<IJMData> spData;
    if (BuildNodeData(u64Uin, MemListNode::KindOf(pInfo), node::kUpdatePushed, &spData))
        Push(kDiscMemListExtPoint, node::kTargetDefault, spData);
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnEvt_RaiseUpdateSelfMicNoisy(BOOL bNoisy) {
    if (m_spLogic) m_spLogic->NotifySelfMicNoisy(bNoisy);
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnEvt_RaiseResort() {
    Push(kDiscMemListExtPoint, node::kTargetResort, NewNumberBag(node::kDiscUin, m_dwUin));
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnEvt_RegisterExt() {
    StartNodeExt();
    // Must be set before the refresh. The list may ask for the members' flags in response, and
    // ComputeUIFlags answers inactive while this is FALSE.
    m_bRegistered = TRUE;
    RefreshAllUILogic();
    // Comes before SetChangkongAdminState below, which passes the result on to the logic before
    // the control is started.
    UpdateOwnerRight();
    if (m_spLogic) {
        m_spLogic->SetChangkongAdminState(m_bHaveRight);
        m_spLogic->RefreshRoomMicState();
        m_spLogic->StartChangkong();
    }
    if (m_spMenu) {
        m_spMenu->RegisterMenuExt();
        if (CJMComPtr<IChangkongListPopMenuSetup> spSetup = MenuSetup()) spSetup->SetGroupInfo(m_dwUin, 0, FALSE);
    }
    FOLIO_LOG(kLogLevel, L"ChangkongLog CConfDiscMemListNodeMgrLogic::OnEvt_RegisterExt ", L"m_dwDiscUin=%d", m_dwUin);
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnEvt_UnregisterExt() {
    // Cleared before the refresh, so that rows which ask again are shown as inactive.
    m_bRegistered = FALSE;
    StopNodeExt(FALSE);
    RefreshAllUILogic();
    if (m_spLogic) m_spLogic->StopChangkong();
    if (m_spMenu) m_spMenu->UnregisterMenuExt();
    // Without this reset the right would carry over into the next conference, because
    // UpdateOwnerRight and OnEvt_RaiseUpdate do not look again while it is TRUE.
    m_bHaveRight = FALSE;
    if (m_spLogic) m_spLogic->SetChangkongAdminState(FALSE);
    FOLIO_LOG(kLogLevel, L"ChangkongLog CConfDiscMemListNodeMgrLogic::OnEvt_UnregisterExt ", L"m_dwDiscUin=%d", m_dwUin);
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnExtMemberNodeCtrlEvt(tagExtMemberNodeCtrlEvt* pEvt, BOOL* pbHandled) {
    // The list's node events count only while the extension is registered.
    if (!m_bStarted) return E_NOTIMPL;
    // An event that another handler has already dealt with is left alone.
    if (pEvt == nullptr || pbHandled == nullptr || *pbHandled) return S_OK;
    // Events on phone members are all marked as handled, which keeps the list from acting on them.
    // Only an attempt to open a chat tells the user why, and only if the chat window is found.
    if (pEvt->cNodeKind == node::kKindPhone) {
        *pbHandled = TRUE;
        if (pEvt->dwEventCode == node::kEventOpenChat) {
            CJMComPtr<IZKWin> spWin;
            ConfUtil::GetChatFrameWin(m_dwUin, kChatDiscuss, &spWin);
            if (spWin) {
                Util::Misc::MessageBoxW(spWin, LoadPluginString(L"Conference_PSTN_CanNotChatWithPhoneUser").GetString(),
                                        LoadPluginString(L"AV_Frame_Tip").GetString(), MB_ICONINFORMATION);
            }
        }
    }
    // In an HR discussion the list's own handling is suppressed for each kind of member. The row
    // still receives its mouse events below, since these do not depend on the mark.
    if (IsHrDiscuss()) *pbHandled = TRUE;
    if (IMemListNodeUILogic* pRow = pEvt->pUILogic) {
        if (pEvt->dwEventCode == node::kEventMouseEnter) pRow->SetMouseEnterEvent(nullptr);
        if (pEvt->dwEventCode == node::kEventMouseLeave) pRow->SetMouseLeaveEvent(nullptr);
        // Only the move event gets pbHandled, so the row itself can decide whether the list goes
        // on with it.
        if (pEvt->dwEventCode == node::kEventMouseMove) pRow->SetMouseMoveEvent(pbHandled);
    }
    return S_OK;
}

HRESULT CConfDiscMemListNodeMgrLogic::OnMouseClickElem(ULONGLONG u64Uin, DWORD, DWORD nEvent) {
    return Click(u64Uin, nEvent);
}

// ---------------------------------------------------------------------------------------------
// The group manager.

CConfGroupMemListNodeMgrLogic::CConfGroupMemListNodeMgrLogic() = default;

CConfGroupMemListNodeMgrLogic::~CConfGroupMemListNodeMgrLogic() {
    // Has to run while the session, the logic and the menu are still there. It also works when the
    // extension was never registered or is already gone.
    OnEvt_UnregisterExt();
    m_spSession = nullptr;
    m_spNodeSink.Teardown();
    m_spElementExt.Teardown();
    m_spClickSink.Teardown();
}

// Unlike the discussion's, this needs number and session together. The handlers are bound here
// first because BindSession may already raise the register event.
HRESULT CConfGroupMemListNodeMgrLogic::InitNodeMgr(DWORD dwGroupUin, IConfSession* pSession) {
    if (dwGroupUin == 0 || pSession == nullptr) return E_FAIL;
    m_dwUin = dwGroupUin;
    m_spNodeSink->BindRaiseUpdate(&CConfGroupMemListNodeMgrLogic::OnEvt_RaiseUpdate);
    m_spNodeSink->BindRaiseUpdateSelfMicNoisy(&CConfGroupMemListNodeMgrLogic::OnEvt_RaiseUpdateSelfMicNoisy);
    m_spNodeSink->BindRaiseResort(&CConfGroupMemListNodeMgrLogic::OnEvt_RaiseResort);
    m_spNodeSink->BindRegisterExt(&CConfGroupMemListNodeMgrLogic::OnEvt_RegisterExt);
    m_spNodeSink->BindUnregisterExt(&CConfGroupMemListNodeMgrLogic::OnEvt_UnregisterExt);
    m_spElementExt->BindGetProperties(&CConfGroupMemListNodeMgrLogic::GroupMemNode_GetProperties);
    m_spClickSink->BindOnMouseClickElem(&CConfGroupMemListNodeMgrLogic::OnMouseClickElem);
    return BindSession(dwGroupUin, pSession, TRUE, m_spNodeSink.p());
}

HRESULT CConfGroupMemListNodeMgrLogic::SetExtPointId(GUID guidPoint) {
    if (guidPoint == m_guidPoint) return S_OK;
    // A running session registers the rows already inside InitNodeMgr: they move to the new point.
    if (IsRegistered()) {
        // Takes the old point, so m_guidPoint may only be overwritten after this. When nothing is
        // registered yet, the new point is just stored for OnEvt_RegisterExt.
        CoreUnregisterExtension(m_guidPoint, m_spElementExt->GetUnknown());
        if (CJMComPtr<IJMData> spMatch = NewNumberBag(node::kGroupId, m_dwUin))
            CoreRegisterExtension(guidPoint, m_guidItem, spMatch, m_spElementExt->GetUnknown());
    }
    m_guidPoint = guidPoint;
    return S_OK;
}

DWORD CConfGroupMemListNodeMgrLogic::ComputeUIFlags(ULONGLONG u64Uin, tagAVGUserInfo* pInfo, BYTE* pMicOff) const {
    CJMComPtr<IAVGContext> spContext;
    if (!GetContext(&spContext)) return 0;
    return MemListNode::ComputeFlags(spContext, u64Uin, pInfo, pMicOff);
}

HRESULT CConfGroupMemListNodeMgrLogic::GroupMemNode_GetProperties(REFGUID guidItem, BSTR bsMethod, IJMData* pIn,
                                                                  IJMData** ppOut) {
    if (ppOut == nullptr || guidItem != m_guidItem) return E_INVALIDARG;
    CJMComPtr<IAVGContext> spContext;
    // Each method needs a running engine here, even the creation of a row, whereas the discussion
    // decides this method by method.
    if (!GetContext(&spContext)) return E_FAIL;
    if (IsMethod(bsMethod, node::kMethodGetUILogic)) {
        CJMComPtr<IGroupDiscussItemEvent> spRow = NewRow<CGroupMemListNodeUILogic>();
        if (spRow) {
            spRow->SetMouseClickSink(m_spClickSink->GetInterface());
            if (CJMComPtr<IJMData> spOut = NewBag()) {
                spOut->SetPtr(node::kUILogic, com::QueryTo<IGroupMemListNodeUILogic>(spRow.p()).p());
                *ppOut = spOut.Detach();
            }
        }
        // The right is learnt here, from the host's group data.
        UpdateGroupRight();
        if (spRow) {
            spRow->SetCangkongRight(m_bHaveRight);
            spRow->AttachChangkongLogic(m_spLogic);
        }
        return S_OK;
    }
    if (IsMethod(bsMethod, node::kMethodRefreshUILogic)) {
        if (CJMComPtr<IGroupDiscussItemEvent> spRow = ReusedRow<IGroupMemListNodeUILogic>(pIn)) {
            spRow->ResetMicNoisy();
            spRow->SetMouseClickSink(m_spClickSink->GetInterface());
            spRow->AttachChangkongLogic(m_spLogic);
        }
        return S_OK;
    }
    // Creating a row needs no input, but the requests from here on concern one member and need the
    // bag that names it.
    if (pIn == nullptr) return E_INVALIDARG;
    const ULONGLONG u64Uin = UInt64Of(pIn, node::kUin);
    if (IsMethod(bsMethod, node::kMethodGetWeight)) {
        const CJMComPtr<tagAVGUserInfo> spInfo = MemListNode::FindRecord(spContext, u64Uin, nullptr);
        INT nWeight = 0;
        if (!MemListNode::WeightOf(spInfo, &nWeight)) return S_OK;
        if (CJMComPtr<IJMData> spOut = NewBag()) {
            spOut->SetInt(node::kWeight, nWeight);
            *ppOut = spOut.Detach();
        }
        return S_OK;
    }
    // Reached by the default method and by any name not matched above: they all get the member's
    // flags and microphone state.
    BYTE cMicOff = 0;
    const DWORD dwFlags = ComputeUIFlags(u64Uin, nullptr, &cMicOff);
    if (CJMComPtr<IJMData> spOut = NewBag()) {
        spOut->SetDWord(node::kUIFlags, dwFlags);
        spOut->SetByte(node::kMicOff, cMicOff);
        spOut->SetByte(node::kUpdateType, node::kUpdateAnswered);
        *ppOut = spOut.Detach();
    }
    return S_OK;
}

// Works the right out afresh each time, so it can be lost as well as gained, unlike in the
// discussion. If the group's data cannot be had, both roles stay FALSE and the right is withdrawn.
void CConfGroupMemListNodeMgrLogic::UpdateGroupRight() {
    CJMComPtr<GroupMgr> spGroups;
    CJMComPtr<IJMGroup> spGroup;
    BOOL bCreator = FALSE, bAdmin = FALSE;
    const DWORD dwSelf = Util::Contact::GetSelfUin();
    if (Util::Core::GetService(com::IidOf<GroupMgr>(), spGroups.ppv()) && spGroups &&
        SUCCEEDED(spGroups->GetGroup(m_dwUin, &spGroup)) && spGroup) {
        spGroup->IsCreator(dwSelf, &bCreator);
        spGroup->IsAdmin(dwSelf, &bAdmin);
    }
    m_bHaveRight = bCreator || bAdmin ? TRUE : FALSE;
    if (m_spLogic) {
        // This runs for each row the list creates, so the server notice and the admin state are
        // requested repeatedly with the same values.
        if (m_bHaveRight) m_spLogic->SendServerIAmGroupAdmin();
        m_spLogic->SetChangkongAdminState(m_bHaveRight);
    }
    if (m_spMenu) {
        if (m_bHaveRight) {
            m_spMenu->EnableAdminMenu();
        } else {
            m_spMenu->DisableAdminMenu();
        }
    }
    FOLIO_LOG(kLogLevel, L"ChangkongLog CConfGroupMemListNodeMgrLogic::GroupMemNode_GetProperties CreateUINode bHaveRight=",
              L"%d", m_bHaveRight);
}

HRESULT CConfGroupMemListNodeMgrLogic::OnEvt_RaiseUpdate(ULONGLONG u64Uin, tagAVGUserInfo* pInfo) {
    const BYTE cMicOff = pInfo != nullptr ? pInfo->IsMicOff() : 0;
    if (CJMComPtr<IJMData> spData = NewBag()) {
        spData->SetDWord(node::kGroupId, m_dwUin);
        spData->SetUInt64(node::kUin, u64Uin);
        spData->SetUInt64(node::kNodeUin, MemListNode::KindOf(pInfo));
        // No microphone state is asked for here, as cMicOff was already taken from the record
        // itself.
        spData->SetDWord(node::kUIFlags, ComputeUIFlags(u64Uin, pInfo, nullptr));
        spData->SetByte(node::kMicOff, cMicOff);
        spData->SetByte(node::kUpdateType, node::kUpdatePushed);
        if (CJMComPtr<IChangkongListPopMenuSetup> spSetup = MenuSetup())
            spSetup->SetMemberMicState(static_cast<DWORD>(u64Uin), cMicOff == 0 ? TRUE : FALSE);
        Push(m_guidPoint, node::kTargetDefault, spData);
    }
    // Limits how often the own state is passed on. With the count at 1, the first own update
    // lowers it to 0 and calls SetSelfMicOff; later ones skip this until OnEvt_UnregisterExt sets
    // it to 1 again.
    if (IsSelf(u64Uin) && m_nSelfMicCount != 0) {
        // Counted first: the state sent may come straight back as the next update.
        --m_nSelfMicCount;
        if (m_spLogic) m_spLogic->SetSelfMicOff(cMicOff);
    }
    return S_OK;
}

HRESULT CConfGroupMemListNodeMgrLogic::OnEvt_RaiseUpdateSelfMicNoisy(BOOL bNoisy) {
    if (m_spLogic) m_spLogic->NotifySelfMicNoisy(bNoisy);
    return S_OK;
}

HRESULT CConfGroupMemListNodeMgrLogic::OnEvt_RaiseResort() {
    Push(m_guidPoint, node::kTargetResort, NewNumberBag(node::kGroupId, m_dwUin));
    return S_OK;
}

HRESULT CConfGroupMemListNodeMgrLogic::OnEvt_RegisterExt() {
    // A repeated event ends here, so the control and the menu are not started a second time.
    if (IsRegistered()) return S_OK;
    if (CJMComPtr<IJMData> spMatch = NewNumberBag(node::kGroupId, m_dwUin)) {
        CoreRegisterExtension(m_guidPoint, m_guidItem, spMatch, m_spElementExt->GetUnknown());
        // Set only once the extension is really registered, so SetExtPointId and
        // OnEvt_UnregisterExt do not remove one that was never added.
        m_dwRegistered |= kRegisteredBit;
    }
    if (m_spLogic) {
        // The room's state is fetched before the control starts.
        m_spLogic->RefreshRoomMicState();
        m_spLogic->StartChangkong();
    }
    if (m_spMenu) {
        m_spMenu->RegisterMenuExt();
        if (CJMComPtr<IChangkongListPopMenuSetup> spSetup = MenuSetup()) spSetup->SetGroupInfo(m_dwUin, 0, TRUE);
    }
    FOLIO_LOG(kLogLevel, L"ChangkongLog CConfGroupMemListNodeMgrLogic::OnEvt_RegisterExt m_dwGroupId=", L"%lu",
              static_cast<unsigned long>(m_dwUin));
    return S_OK;
}

// Also called by the destructor, so it must cope with being run twice. Only the extension is
// guarded by the registered bit; stopping the control and the menu is requested each time.
HRESULT CConfGroupMemListNodeMgrLogic::OnEvt_UnregisterExt() {
    if (IsRegistered()) {
        CoreUnregisterExtension(m_guidPoint, m_spElementExt->GetUnknown());
        m_dwRegistered &= ~kRegisteredBit;
    }
    if (m_spLogic) {
        m_spLogic->StopChangkong();
        m_spLogic->SetChangkongAdminState(FALSE);
    }
    if (m_spMenu) m_spMenu->UnregisterMenuExt();
    // Lets the first own update of the next conference through to SetSelfMicOff again.
    m_nSelfMicCount = 1;
    FOLIO_LOG(kLogLevel, L"ChangkongLog CConfGroupMemListNodeMgrLogic::OnEvt_UnregisterExt m_dwGroupId=", L"%lu",
              static_cast<unsigned long>(m_dwUin));
    return S_OK;
}

HRESULT CConfGroupMemListNodeMgrLogic::OnMouseClickElem(ULONGLONG u64Uin, DWORD, DWORD nEvent) {
    return Click(u64Uin, nEvent);
}

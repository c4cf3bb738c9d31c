/*
 * Lends a chat window's dock panel to a sidebar tab and takes it back. A move binds the item's two
 * callbacks, has the host refresh the item with a bag that names the chat, and unbinds them;
 * GetControl does the real work inside that refresh, putting the panel under a new control and
 * recording the control in m_held. A restore looks the control up, returns the panel to the chat
 * area and destroys the control. The same map tells OnMessage which elements get the separator
 * line painted.
 */
#include "entries/sidebar/ChatFrameToSidebarMgr.h"

#include "ZKElementHelper.h"
#include "base/ConfUtil.h"
#include "base/CoreUtil.h"
#include "base/HostAccess.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/NumberText.h"
#include "tiller/ChatSession.h"
#include "zk/ZKObject.h"

namespace {

FOLIO_DEFINE_GUID(EXT_ChatSidebar, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(ITEM_ChatFrameTab, "{1849EE7E-8A1B-4EE5-823C-BC3CAE30857C}");
constexpr LPCWSTR kDockPanel = L"ChatAreaDockPanel";
constexpr DWORD kSeparatorColor = 0x14000000;  // black, alpha 0x14

// Null when no type object could be made or it lacks the interface, and the callers fail on that.
// An object made here finds an entry stored under another one because KeyLess orders by Compare,
// not by address.
CJMComPtr<IYKChatFrameType> ChatFrameType(DWORD dwUin, INT nChatType) {
    CJMComPtr<IUnknown> spType;
    Util::ChatSession::CreateChatFrameType(dwUin, nChatType, &spType);
    return com::QueryTo<IYKChatFrameType>(spType.p());
}

}  // namespace

CChatFrameToSidebarMgr::~CChatFrameToSidebarMgr() {
    // The members are let go here in a chosen order: the held controls go before the two adapters,
    // which were built with this object's pointer.
    m_spPainter = nullptr;
    m_held.clear();
    m_spMessageListener.Teardown();
    m_spElementExt.Teardown();
}

HRESULT CChatFrameToSidebarMgr::Initialize() {
    CoreRegisterExtension(EXT_ChatSidebar, ITEM_ChatFrameTab, nullptr, m_spElementExt->GetUnknown());
    m_spMessageListener->BindOnMessage(&CChatFrameToSidebarMgr::OnMessage);
    return S_OK;
}

HRESULT CChatFrameToSidebarMgr::Uninitialize() {
    UnregisterExtensionByKey(EXT_ChatSidebar, ITEM_ChatFrameTab);
    // Unregistering comes first; emptying the slots then cuts off calls through adapters that
    // someone else still references.
    if (m_spElementExt) m_spElementExt->EmptySlots();
    if (m_spMessageListener) m_spMessageListener->EmptySlots();
    return S_OK;
}

// S_OK means the refresh was asked for, not that the panel moved: what GetControl returned to the
// host is not seen here. An entry in m_held is the sign that a control was made.
HRESULT CChatFrameToSidebarMgr::MoveChatFrameToSidebar(tagConfSessionID csid) {
    const INT nChatType = csid.GetChatType();
    if (csid.dwUin == 0 || nChatType < 0) return E_INVALIDARG;
    CJMComPtr<IYKChatFrameType> spKey = ChatFrameType(csid.dwUin, nChatType);
    if (!spKey) return E_FAIL;
    // One control per chat window: a second move without a restore between them is refused, so an
    // entry is not overwritten while its control holds the panel.
    if (m_held.count(spKey) != 0) return E_FAIL;
    // The host asks the item during the refresh, and only then.
    m_spElementExt->BindGetControl(&CChatFrameToSidebarMgr::GetControl);
    m_spElementExt->BindGetProperties(&CChatFrameToSidebarMgr::GetProperties);
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    spBag->SetDWord("dwUin", csid.dwUin);
    spBag->SetInt("nChatType", nChatType);
    spBag->SetInt("nSessionType", static_cast<INT>(csid.dwType));
    // GetControl reads the chat type under this key, so it has to stay in the bag beside
    // nChatType.
    spBag->SetInt("nChatFrameType", nChatType);
    CJMBSTR bsTarget(L"default");
    CoreUpdateExtensionItem(EXT_ChatSidebar, ITEM_ChatFrameTab, bsTarget.m_str, spBag);
    m_spElementExt->EmptySlots();
    return S_OK;
}

// Needs nothing from the query, as the title is the same for each chat: the plugin's string with
// two spaces on either side. The caller receives the reference that Detach gives up.
HRESULT CChatFrameToSidebarMgr::GetProperties(REFGUID, BSTR, IJMData*, IJMData** ppProps) {
    if (ppProps == nullptr) return E_FAIL;
    const std::wstring text = std::wstring(L"  ") + LoadPluginString(L"Conference_TabButtonText_ChatFrame").GetString() + L"  ";
    CJMComPtr<IJMData> spProps = NewItemTitleProperties(text.c_str(), FALSE);
    if (!spProps) return E_FAIL;
    *ppProps = spProps.Detach();
    return S_OK;
}

HRESULT CChatFrameToSidebarMgr::GetControl(REFGUID, BSTR, IJMData* pQuery, IZKElement* pParent,
                                           IZKControl** ppControl) {
    if (pQuery == nullptr) return E_INVALIDARG;
    if (ppControl == nullptr) return E_FAIL;
    *ppControl = nullptr;
    DWORD dwUin = 0;
    // Stays -1 if the bag has no chat type, so a missing value is not mistaken for type 0.
    INT nChatType = -1;
    pQuery->GetDWord("dwUin", &dwUin);
    pQuery->GetInt("nChatFrameType", &nChatType);
    CJMComPtr<IYKChatFrameType> spKey = ChatFrameType(dwUin, nChatType);
    if (!spKey) return E_FAIL;
    CJMComPtr<IZKControl> spControl;
    if (!Util::ZK::CreateObject(&spControl) || !spControl) return E_FAIL;
    if (pParent != nullptr) pParent->AddChild(spControl, 0);
    spControl->SetStyle(1);
    spControl->SetStyle(702);
    CJMComPtr<IJMData> spSizes = Util::Data::NewData();
    // The bag takes the sizes as text, so 350 goes in as "350".
    spSizes->SetString("strMinWidth", Util::String::UInt32ToStr(350));
    spSizes->SetString("strMinHeight", Util::String::UInt32ToStr(1));
    spControl->SetPropertyBag(spSizes);

    CJMComPtr<IZKElement> spChatArea, spDock;
    // If the chat area or its dock panel isn't found, the control is still recorded and handed
    // out, just without the chat in it.
    if (SUCCEEDED(ConfUtil::FindChatAreaFrame(dwUin, nChatType, &spChatArea)) && spChatArea &&
        GetElementByName<IZKElement>(spChatArea, kDockPanel, &spDock) && spDock) {
        CJMComPtr<IZKElement> spDockParent;
        // The panel leaves its old parent before it joins the new one; spDock keeps a reference in
        // between.
        if (SUCCEEDED(spDock->GetParent(&spDockParent)) && spDockParent) spDockParent->RemoveChild(spDock);
        spControl->AddChild(spDock, 0);
    }
    // The map keeps its own reference besides the one passed to the host, so RestoreChatFrame can
    // still reach the control later.
    m_held[spKey] = spControl;
    if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spControl.p()))
        spMessages->AddMessageListener(m_spMessageListener.p());
    *ppControl = spControl.Detach();
    return S_OK;
}

HRESULT CChatFrameToSidebarMgr::RestoreChatFrame(tagConfSessionID csid) {
    const INT nChatType = csid.GetChatType();
    if (csid.dwUin == 0 || nChatType < 0) return E_INVALIDARG;
    CJMComPtr<IYKChatFrameType> spKey = ChatFrameType(csid.dwUin, nChatType);
    if (!spKey) return E_FAIL;
    auto it = m_held.find(spKey);
    if (it == m_held.end()) return E_FAIL;
    // A reference of its own, so the control outlives both Destroy and the erasing of its map
    // entry.
    CJMComPtr<IZKControl> spControl = it->second;
    CJMComPtr<IZKFrame> spDock;
    if (GetElementByName<IZKFrame>(spControl, kDockPanel, &spDock) && spDock) {
        CJMComPtr<IZKElement> spDockParent;
        if (SUCCEEDED(spDock->GetParent(&spDockParent)) && spDockParent) spDockParent->RemoveChild(spDock);
        CJMComPtr<IZKElement> spChatArea;
        if (SUCCEEDED(ConfUtil::FindChatAreaFrame(csid.dwUin, nChatType, &spChatArea)) && spChatArea)
            spChatArea->AddChild(spDock, 0);
    }
    if (CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(spControl.p()))
        spMessages->RemoveMessageListener(m_spMessageListener.p());
    // By now the dock panel has been taken out and the listener removed, so the control goes down
    // without the chat inside it.
    spControl->Destroy();
    m_held.erase(it);
    return S_OK;
}

HRESULT CChatFrameToSidebarMgr::OnMessage(IZKElement* pElement, tagZKMessage* pMsg, DWORD, DWORD, BOOL*) {
    if (pMsg == nullptr) return E_FAIL;
    if (pMsg->dwMsg != kPaintMessage || pElement == nullptr) return S_OK;
    bool bHeld = false;
    // Compares object identity rather than pointers, since the map holds IZKControl while the
    // message brings an IZKElement.
    for (const auto& [spKey, spControl] : m_held) bHeld = bHeld || spControl.IsEqualObject(pElement);
    if (!bHeld) return S_OK;
    // One painter, made at the first paint that needs it and shared by all held controls. If it
    // can't be made, the next paint tries again.
    if (!m_spPainter) {
        if (!Util::Core::CreateObject(&m_spPainter) || !m_spPainter) return S_OK;
        m_spPainter->Init(0, 0);
        m_spPainter->SetOpacity(0.0);
        m_spPainter->SetColor(kSeparatorColor);
    }
    CJMComPtr<IZKFrame> spQuickbar;
    if (!GetElementByName<IZKFrame>(pElement, L"QuickbarFrame", &spQuickbar) || !spQuickbar) return S_OK;
    RECT rcElement{}, rcBar{};
    pElement->GetRect(&rcElement);
    spQuickbar->GetRect(&rcBar);
    // Turns the bar's rectangle into the element's own coordinates, one unit high at the bar's top
    // edge. With the element at left 100, top 50 and the bar at left 110, top 400, right 500, the
    // line is {10, 350, 400, 351}.
    const RECT line{rcBar.left - rcElement.left, rcBar.top - rcElement.top, rcBar.right - rcElement.left,
                    rcBar.top - rcElement.top + 1};
    m_spPainter->DrawLine(pMsg->dwWParam, &line);
    return S_OK;
}

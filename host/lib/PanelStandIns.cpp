#include "PanelStandIns.h"

#include "ChatCtrlStandIn.h"
#include "DataText.h"
#include "IChatFrameToSidebarMgr.h"
#include "IConfTabPageLogic.h"
#include "ElementForward.h"
#include "PanelStandInsKit.h"

#include <algorithm>
#include <map>
#include <set>

#include "ConfWindowCtrl.h"
#include "ICFToolbarEventExt.h"
#include "ConfLogic.h"
#include "IConfService.h"
#include "IConfSession.h"
#include "ElementForward.h"
#include "HostCore.h"
#include "StandInElement.h"
#include "IConfJoinedUserInfoExt.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "zk/ZKElementForward.h"
#include "zk/ZKXtml.h"
#include "zk/sim.h"

namespace host {

namespace {

using namespace standin;

// The chat controls the main-control stand-ins made, oldest first (not held).
std::vector<ICFChatFrameCtrl*>& LiveChatCtrls() {
    static std::vector<ICFChatFrameCtrl*> ctrls;
    return ctrls;
}

// The chat-window type of a session kind: discussion 3, buddy 0, group 1.
DWORD ChatTypeOfSession(INT nSessionType) {
    switch (nSessionType) {
        case 1: return 3;
        case 2: return 0;
        case 3: return 1;
        default: return static_cast<DWORD>(-1);
    }
}

CJMComPtr<IZKElement> Named(IZKElement* pRoot, LPCWSTR pszName) {
    CJMComPtr<IZKElement> sp;
    if (pRoot != nullptr) pRoot->GetElementByName(pszName, &sp);
    return sp;
}

HRESULT BuildToolbar(IZKElement* pParent, CJMComPtr<IZKElement>& spOut) {
    const std::wstring layout = (Core() != nullptr ? Core()->PluginName() : std::wstring()) +
                                L"xtml:Conference\\CFToolbar.xml|CFToolbar";
    spOut = nullptr;
    const HRESULT hr = Util::ZK::RawCreateZKElementByXtml(layout.c_str(), &spOut, pParent, nullptr, 0);
    return SUCCEEDED(hr) && spOut ? S_OK : E_FAIL;
}

class CStandInToolbar;

// The toolbar's listener of the toolbar states; it outlives the toolbar only as an empty shell.
class CToolbarStateListener : public com::CComObjectRootEx, public ICFUpdateToolbarStateExt {
public:
    FOLIO_COM_MAP(CToolbarStateListener, ICFUpdateToolbarStateExt)
    CStandInToolbar* pOwner = nullptr;
    HRESULT STDMETHODCALLTYPE OnUpdateToolbarState(LONG nState, LONG nReserved) override;
};

// The conference toolbar: "CFToolbar.xml|CFToolbar", showing the last toolbar state it heard
// as its text. As the framework's element it is that element itself, so its events name it.
class CStandInToolbar : public com::CComObjectRootEx, public TElementForward<IJMCFToolbar> {
public:
    IUnknown* GetUnknown() { return static_cast<IJMCFToolbar*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInToolbar, IJMCFToolbar, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    CStandInToolbar() {
        com::MakeObject(m_spListener);
        if (m_spListener && Core() != nullptr) {
            m_spListener->pOwner = this;
            Core()->RegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), GUID_NULL, nullptr,
                                       static_cast<ICFUpdateToolbarStateExt*>(m_spListener.p()));
        }
    }
    ~CStandInToolbar() {
        if (!m_spListener) return;
        m_spListener->pOwner = nullptr;
        if (Core() != nullptr)
            Core()->UnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(),
                                         static_cast<ICFUpdateToolbarStateExt*>(m_spListener.p()));
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData*) override {
        Record(std::string("Toolbar.Create") + (pParent != nullptr ? " in a parent" : ""));
        return BuildToolbar(pParent, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE SetGoBackBtnHidden(BOOL bHidden) override {
        if (CJMComPtr<IZKElement> spGoBack = Named(m_spInner, L"GoBackBtn")) spGoBack->SetHidden(bHidden);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowBubbleTip(CFBubbleTipInfo tip) override {
        Record("Toolbar.ShowBubbleTip " + std::to_string(tip.nPosType) + " " + Narrow(tip.pszText));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveBubbleTip(LONG nPosType) override {
        Record("Toolbar.RemoveBubbleTip " + std::to_string(nPosType));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseBubbleTip() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTipsState(LONG) override { return S_OK; }
    // The text's first line stands for it on the timeline.
    HRESULT STDMETHODCALLTYPE SetStatisticsTips(LPCWSTR pszTips) override {
        const std::string text = Narrow(pszTips);
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        Record("Toolbar.SetStatisticsTips \"" + text.substr(0, text.find('\r')) + "\" (" + std::to_string(lines) +
               " lines)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        Record("Toolbar.Destroy");
        return m_spInner ? m_spInner->Destroy() : E_FAIL;
    }

    void ShowState(LONG nState) {
        Record("Toolbar.OnUpdateToolbarState " + std::to_string(nState));
        if (m_spInner) m_spInner->SetText(std::to_wstring(nState).c_str());
    }

private:
    CJMComPtr<com::CComObjectNoLock<CToolbarStateListener>> m_spListener;
};

HRESULT CToolbarStateListener::OnUpdateToolbarState(LONG nState, LONG) {
    if (pOwner != nullptr) pOwner->ShowState(nState);
    return S_OK;
}

// A view of the video layout: a member's video (type 2) or shared content (type 3), as a
// frame "View_<uin>" in the layout.
class CStandInVideoView : public com::CComObjectRootEx, public TElementForward<ICFVideoCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFVideoCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInVideoView, ICFVideoCtrl, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override { return S_OK; }
    void Init(IZKElement* pLayout, DWORD dwUin, DWORD dwType) {
        m_dwUin = dwUin;
        m_dwType = dwType;
        m_spInner = zk::sim::NewTypedElement(L"frame", (L"View_" + std::to_wstring(dwUin)).c_str(), pLayout);
    }
    IZKElement* Inner() const { return m_spInner.p(); }
    DWORD Type() const { return m_dwType; }
    DWORD Uin() const { return m_dwUin; }
    const std::vector<std::string>& Keys() const { return m_keys; }
    void AddKey(DWORD dwMsg, DWORD dwKey) { m_keys.push_back(std::to_string(dwMsg) + ":" + std::to_string(dwKey)); }

    HRESULT STDMETHODCALLTYPE SetDisplayMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetChatInfo(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetChatInfo(DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetUin(DWORD dwUin) override {
        m_dwUin = dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUin(DWORD* p) override {
        if (p == nullptr) return E_POINTER;
        *p = m_dwUin;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOverlayElements(std::vector<CJMComPtr<IZKElement>>*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoFrame(IZKElement**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoSize(SIZE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoType(DWORD* p) override {
        if (p == nullptr) return E_POINTER;
        *p = m_dwType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CanFullScreen(BOOL* p) override {
        if (p == nullptr) return E_POINTER;
        *p = m_dwType == kViewTypeMainVideo || m_dwType == kViewTypeShared ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NeedAssistFrame(BOOL* p) override {
        if (p == nullptr) return E_POINTER;
        *p = m_dwType == kViewTypeShared ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnLayoutNotify(DWORD, DWORD) override { return S_OK; }

private:
    DWORD m_dwUin = 0;
    DWORD m_dwType = 0;
    std::vector<std::string> m_keys;
};

// The video layout: the "VideoLayout" element of the main control with the views in order,
// position 0 the main place. The render logic's windows come through AddVideoCtrl and
// DelVideoCtrl (null or a view held already, or one not held: E_FAIL); the "layout view" step's
// views through AddView and RemoveView. A view taking position 0 raises 0x10066 with the view in
// "ul64Arg0" (a step's view: its member), every change 0x10067. UpdateVideoSizes gives each
// member video its size and records only the sizes that changed. As the framework's element
// it is that element itself, so its events name it.
class CStandInVideoLayout : public com::CComObjectRootEx, public TElementForward<ICFVideoLayoutCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<ICFVideoLayoutCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInVideoLayout, ICFVideoLayoutCtrl, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }
    void Init(IZKElement* pInner, DWORD dwChatUin, DWORD dwChatType) {
        m_spInner = pInner;
        m_dwChatUin = dwChatUin;
        m_dwChatType = dwChatType;
        LiveLayouts().push_back(this);
    }
    ~CStandInVideoLayout() { std::erase(LiveLayouts(), this); }
    // The layouts that exist, oldest first.
    static std::vector<CStandInVideoLayout*>& LiveLayouts() {
        static std::vector<CStandInVideoLayout*> layouts;
        return layouts;
    }

    HRESULT STDMETHODCALLTYPE GetVideoCtrlList(std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override {
        if (pList == nullptr) return E_POINTER;
        *pList = m_views;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLayoutFlag(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddVideoCtrl(ICFVideoCtrl* pCtrl) override {
        if (pCtrl == nullptr || Find(pCtrl) != m_views.end()) return E_FAIL;
        if (m_spInner) m_spInner->AddChild(com::QueryTo<IZKElement>(pCtrl), 0);
        Record("Layout.Add " + NameOf(pCtrl));
        Insert(pCtrl, nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReplaceVideoCtrl(ICFVideoCtrl*, ICFVideoCtrl*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DelVideoCtrl(ICFVideoCtrl* pCtrl) override {
        auto it = Find(pCtrl);
        if (it == m_views.end()) return E_FAIL;
        if (m_spInner) m_spInner->RemoveChild(com::QueryTo<IZKElement>(pCtrl));
        Record("Layout.Del " + NameOf(pCtrl));
        Erase(it);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainVideoCtrl(ICFVideoCtrl** pp) override {
        if (pp == nullptr) return E_POINTER;
        *pp = nullptr;
        if (m_views.empty()) return E_FAIL;
        return m_views.front().CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE SetMainVideoCtrl(ICFVideoCtrl* pCtrl) override {
        auto it = Find(pCtrl);
        if (m_views.size() < 2 || it == m_views.end() || it == m_views.begin()) return E_FAIL;
        std::iter_swap(it, m_views.begin());
        FireMainViewChanged(pCtrl);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateVideoSizes(const std::map<DWORD, SIZE>* pSizes) override {
        if (pSizes == nullptr) return E_POINTER;
        std::string changed;
        for (const CJMComPtr<ICFVideoCtrl>& spView : m_views) {
            DWORD dwUin = 0;
            spView->GetUin(&dwUin);
            auto itSize = pSizes->find(dwUin);
            if (itSize == pSizes->end() && dwUin == Util::Contact::GetSelfUin()) itSize = pSizes->find(0);
            CJMComPtr<ICFWatchMainVideoCtrl> spWatch = com::QueryTo<ICFWatchMainVideoCtrl>(spView.p());
            if (itSize == pSizes->end() || !spWatch) continue;
            SIZE current{0, 0};
            spWatch->GetVideoSize(&current);
            if (current.cx == itSize->second.cx && current.cy == itSize->second.cy) continue;
            spWatch->SetVideoSize(&itSize->second);
            changed += " " + std::to_string(dwUin) + "=" + std::to_string(itSize->second.cx) + "x" +
                       std::to_string(itSize->second.cy);
        }
        if (!changed.empty()) Record("Layout.Sizes" + changed);
        return S_OK;
    }
    // With two member videos, the second lies over the main one.
    HRESULT STDMETHODCALLTYPE GetOverlayCtrls(ICFVideoCtrl* pCtrl, std::vector<CJMComPtr<ICFVideoCtrl>>* pList) override {
        if (pList == nullptr) return E_FAIL;
        if (m_views.size() == 2 && m_views.front().p() == pCtrl) pList->push_back(m_views[1]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE NotifyMainVideoCtrl(DWORD, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSplitView(BOOL b) override {
        m_bSplit = b;
        Record(std::string("Layout.SetSplitView ") + (b ? "1" : "0"));
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE IsSplitView() override { return m_bSplit; }
    HRESULT STDMETHODCALLTYPE ForwardKey(DWORD dwMsg, DWORD dwKey) override {
        if (m_views.empty()) return E_FAIL;
        if (CStandInVideoView* pView = StepView(m_views.front())) pView->AddKey(dwMsg, dwKey);
        Record("VideoLayout.ForwardKey " + std::to_string(dwMsg) + "," + std::to_string(dwKey));
        return S_OK;
    }

    // Adds a step's view or removes the member's step view of that type; false when there is
    // nothing to remove.
    bool AddView(DWORD dwUin, DWORD dwType) {
        CJMComPtr<com::CComObjectNoLock<CStandInVideoView>> spView;
        if (FAILED(com::MakeObject(spView))) return false;
        spView->Init(m_spInner, dwUin, dwType);
        Record("VideoLayout.AddView " + std::to_string(dwUin) + " type " + std::to_string(dwType));
        Insert(spView.p(), spView.p());
        return true;
    }
    bool RemoveView(DWORD dwUin, DWORD dwType) {
        for (auto it = m_views.begin(); it != m_views.end(); ++it) {
            CStandInVideoView* pView = StepView(*it);
            if (pView == nullptr || pView->Uin() != dwUin || pView->Type() != dwType) continue;
            const CJMComPtr<ICFVideoCtrl> spKeep = *it;
            m_stepViews.erase(pView);
            if (pView->Inner() != nullptr) pView->Inner()->Destroy();
            Record("VideoLayout.RemoveView " + std::to_string(dwUin) + " type " + std::to_string(dwType));
            Erase(it);
            return true;
        }
        return false;
    }
    // The "layout view" step's shared content of a member: the plug-in's watched sub video,
    // driven as the sub-video render drives it. False when the plug-in cannot make one, the
    // member has one already, or (later) has none.
    bool AddShareView(DWORD dwUin, DWORD dwShareType, const std::wstring& name) {
        if (m_shareViews.count(dwUin) != 0 || Core() == nullptr) return false;
        CJMComPtr<ICFWatchSubVideoCtrl> spView;
        if (FAILED(Core()->CreateObject(com::IidOf<ICFWatchSubVideoCtrl>(), com::IidOf<ICFWatchSubVideoCtrl>(),
                                        spView.ppv())) ||
            !spView || FAILED(spView->Create(nullptr, nullptr)))
            return false;
        spView->SetChatInfo(m_dwChatUin, m_dwChatType);
        spView->SetName((L"WatchSubVideoCtrl_" + std::to_wstring(dwUin)).c_str());
        if (FAILED(AddVideoCtrl(spView))) {
            spView->Destroy();
            return false;
        }
        spView->SetUin(dwUin);
        spView->SetOneToOne(FALSE);
        CJMComPtr<IJMData> spInfo = Util::Data::NewData();
        spInfo->SetString("strUserName", name.c_str());
        spInfo->SetDWord("dwShareType", dwShareType);
        spView->SetVideoState(1, spInfo);
        m_shareViews[dwUin] = spView;
        return true;
    }
    bool ShareViewFirstFrame(DWORD dwUin) {
        auto it = m_shareViews.find(dwUin);
        if (it == m_shareViews.end()) return false;
        it->second->SetVideoState(2, nullptr);
        return true;
    }
    bool RemoveShareView(DWORD dwUin) {
        auto it = m_shareViews.find(dwUin);
        if (it == m_shareViews.end()) return false;
        const CJMComPtr<ICFWatchSubVideoCtrl> spView = it->second;
        m_shareViews.erase(it);
        spView->SetVideoState(0, nullptr);
        spView->SetUin(0);
        DelVideoCtrl(spView);
        spView->Destroy();
        return true;
    }
    // The step's shared views go with the layout.
    void DropShareViews() {
        auto views = std::move(m_shareViews);
        m_shareViews.clear();
        for (auto& [dwUin, spView] : views) spView->Destroy();
    }

    std::vector<std::string> ForwardedKeys() {
        CStandInVideoView* pView = m_views.empty() ? nullptr : StepView(m_views.front());
        return pView != nullptr ? pView->Keys() : std::vector<std::string>{};
    }

private:
    static std::string NameOf(ICFVideoCtrl* pCtrl) {
        CJMBSTR bsName;
        if (pCtrl != nullptr) pCtrl->GetName(&bsName);
        return Narrow(static_cast<BSTR>(bsName));
    }
    std::vector<CJMComPtr<ICFVideoCtrl>>::iterator Find(ICFVideoCtrl* pCtrl) {
        return std::find_if(m_views.begin(), m_views.end(),
                            [&](const CJMComPtr<ICFVideoCtrl>& sp) { return pCtrl != nullptr && sp.p() == pCtrl; });
    }
    CStandInVideoView* StepView(const CJMComPtr<ICFVideoCtrl>& spView) {
        auto it = m_stepViews.find(spView.p());
        return it != m_stepViews.end() ? it->second : nullptr;
    }
    // A view goes in front when no held view has its type or a higher one, else at the end.
    void Insert(ICFVideoCtrl* pCtrl, CStandInVideoView* pStepView) {
        DWORD dwType = 0;
        pCtrl->GetVideoType(&dwType);
        const bool bFront = std::none_of(m_views.begin(), m_views.end(), [&](const CJMComPtr<ICFVideoCtrl>& sp) {
            DWORD dwHeld = 0;
            sp->GetVideoType(&dwHeld);
            return dwHeld >= dwType;
        });
        if (bFront)
            m_views.insert(m_views.begin(), CJMComPtr<ICFVideoCtrl>(pCtrl));
        else
            m_views.emplace_back(pCtrl);
        if (pStepView != nullptr) m_stepViews[pCtrl] = pStepView;
        if (bFront) FireMainViewChanged(pCtrl);
        zk::sim::FireEvent(m_spInner, kLayoutEvt_ViewsChanged, Util::Data::NewData());
    }
    void Erase(std::vector<CJMComPtr<ICFVideoCtrl>>::iterator it) {
        const bool bWasFirst = it == m_views.begin();
        m_views.erase(it);
        if (bWasFirst && !m_views.empty()) FireMainViewChanged(m_views.front());
        zk::sim::FireEvent(m_spInner, kLayoutEvt_ViewsChanged, Util::Data::NewData());
    }
    void FireMainViewChanged(ICFVideoCtrl* pCtrl) {
        CJMComPtr<IJMData> spBag = Util::Data::NewData();
        if (!spBag) return;
        if (CStandInVideoView* pView = StepView(CJMComPtr<ICFVideoCtrl>(pCtrl)))
            spBag->SetUInt64("ul64Arg0", pView->Uin());
        else
            spBag->SetPtr("ul64Arg0", pCtrl);
        spBag->SetDWord("ul64Arg1", 3);
        zk::sim::FireEvent(m_spInner, kLayoutEvt_ViewAdded, spBag);
    }

    std::vector<CJMComPtr<ICFVideoCtrl>> m_views;
    std::map<ICFVideoCtrl*, CStandInVideoView*> m_stepViews;  // the step's views among them
    std::map<DWORD, CJMComPtr<ICFWatchSubVideoCtrl>> m_shareViews;  // the step's shared views by member
    DWORD m_dwChatUin = 0;
    DWORD m_dwChatType = static_cast<DWORD>(-1);
    BOOL m_bSplit = FALSE;
};

class CStandInMainWinCtrl : public com::CComObjectRootEx, public TElementForward<IJMCFMainWinCtrl> {
public:
    ~CStandInMainWinCtrl() {
        if (m_spChatCtrl) std::erase(LiveChatCtrls(), m_spChatCtrl.p());
    }
    IUnknown* GetUnknown() { return static_cast<IJMCFMainWinCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        const HRESULT hr = com::detail::QueryEntries<CStandInMainWinCtrl, IJMCFMainWinCtrl, IZKControl, IZKFrame,
                                                     IZKElement, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : QueryInner(riid, ppv);
    }

    HRESULT STDMETHODCALLTYPE Create(IZKElement* pParent, IJMData* pData) override {
        DWORD dwUin = 0;
        INT nSessionType = 0;
        if (pData == nullptr || FAILED(pData->GetDWord("dwArg0", &dwUin)) || FAILED(pData->GetInt("nArg1", &nSessionType))) {
            Record("MainWinCtrl.Create E_FAIL");
            return E_FAIL;
        }
        INT nUIMode = 1;
        pData->GetInt("nUIMode", &nUIMode);
        m_nUIMode = nUIMode;
        Record("MainWinCtrl.Create dwArg0=" + std::to_string(dwUin) + " nArg1=" + std::to_string(nSessionType) +
               " nUIMode=" + std::to_string(nUIMode));
        if (FAILED(BuildFromLayout(L"CFMainWinCtrl", pParent, m_spInner))) return E_FAIL;
        if (SUCCEEDED(com::MakeObject(m_spLayout)))
            m_spLayout->Init(Named(m_spInner, L"VideoLayout"), dwUin, ChatTypeOfSession(nSessionType));
        PlaceToolbar(dwUin, static_cast<LONG>(nSessionType));
        if (nSessionType == kDiscussionSession && m_nUIMode == 1) ShowDiscussionTabs(dwUin);
        if (m_nUIMode == 0) {
            if (CJMComPtr<IZKElement> spRight = Named(m_spInner, L"RightPanel")) spRight->SetHidden(FALSE);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainWinElement(INT nIndex, IUnknown** pp) override {
        if (nIndex < 1 || nIndex > 16 || pp == nullptr) return E_INVALIDARG;
        if (nIndex == 6) return ChatCtrl().CopyTo(reinterpret_cast<ICFChatFrameCtrl**>(pp));
        LPCWSTR pszName = nIndex == 15 ? L"ViewPanel" : nIndex == 7 ? L"VideoLayout" : nIndex == 6 ? L"ChatCtrl" : nullptr;
        if (nIndex == 6 && pszName == nullptr) return S_OK;
        if (nIndex == 7 && m_spLayout) {
            *pp = static_cast<ICFVideoLayoutCtrl*>(m_spLayout.p());
            (*pp)->AddRef();
            return S_OK;
        }
        CJMComPtr<IZKElement> sp = pszName != nullptr ? Named(m_spInner, pszName) : CJMComPtr<IZKElement>();
        if (!sp) return E_FAIL;
        *pp = sp.Detach();
        return S_OK;
    }
    CStandInVideoLayout* Layout() const { return m_spLayout.p(); }
    HRESULT STDMETHODCALLTYPE GetMemberListElements(IZKElement** ppContainer, IZKElement** ppTitle) override {
        if (ppContainer == nullptr || ppTitle == nullptr || m_nUIMode != 0) return E_INVALIDARG;
        CJMComPtr<IZKElement> spContainer = Named(m_spInner, L"CFMemberListContainer");
        CJMComPtr<IZKElement> spTitle = Named(m_spInner, L"ListTitle");
        if (!spContainer || !spTitle) return E_INVALIDARG;
        *ppContainer = spContainer.Detach();
        *ppTitle = spTitle.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetViewMode(INT a, INT b) override {
        Record("MainWinCtrl.SetViewMode " + std::to_string(a) + "," + std::to_string(b));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTitleText(BSTR bs) override {
        Record("MainWinCtrl.SetTitleText " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RestoreChatWindow() override {
        Record("MainWinCtrl.RestoreChatWindow");
        HideDiscussionTabs();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowErrorTip(BSTR bs, BOOL, BOOL) override {
        Record("MainWinCtrl.ShowErrorTip " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateUnreadMsgCount(BOOL bReset, DWORD dwAdd) override {
        Record("MainWinCtrl.UpdateUnreadMsgCount " + std::to_string(bReset) + "," + std::to_string(dwAdd));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowFirstUsePrompt(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetForbidden(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSharerInfo(DWORD uinLow, DWORD uinHigh, DWORD kindLow, DWORD) override {
        Record("MainWinCtrl.SetSharerInfo " + std::to_string((static_cast<ULONGLONG>(uinHigh) << 32) | uinLow) + "," +
               std::to_string(kindLow));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetInviteWaiting(BOOL bWaiting) override {
        Record("MainWinCtrl.SetInviteWaiting " + std::to_string(bWaiting));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowTips(BSTR bs, BOOL bArgA, BOOL bArgB) override {
        Record("MainWinCtrl.ShowTips " + Narrow(bs) + "," + std::to_string(bArgA) + "," + std::to_string(bArgB));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        Record("MainWinCtrl.Destroy");
        if (m_spLayout) m_spLayout->DropShareViews();
        HideDiscussionTabs();
        return m_spInner ? m_spInner->Destroy() : E_FAIL;
    }

private:
    static constexpr INT kDiscussionSession = 1;
    static constexpr GUID kClsidTabPages = com::GuidFromText("{B0ED688A-5740-4E20-9BAC-48D4232A9C26}");

    // In a discussion's chat window the panel takes the message area: the chat moves into the
    // sidebar and the panel's tabs come up, as the conference window's controls do.
    void ShowDiscussionTabs(DWORD dwUin) {
        if (Core() == nullptr) return;
        m_csidMoved = tagConfSessionID(dwUin, kDiscussionSession);
        CJMComPtr<IChatFrameToSidebarMgr> spMover;
        if (SUCCEEDED(Core()->GetService(com::IidOf<IChatFrameToSidebarMgr>(), spMover.ppv())) && spMover)
            Record("MainWinCtrl moved the chat to the sidebar: " + HresultText(spMover->MoveChatFrameToSidebar(m_csidMoved)));
        if (SUCCEEDED(Core()->CreateObject(kClsidTabPages, com::IidOf<IConfTabPageLogic>(), m_spTabPages.ppv())) &&
            m_spTabPages) {
            m_spTabPages->Init(dwUin, static_cast<IJMCFMainWinCtrl*>(this), 0);
            m_spTabPages->Create();
        }
    }
    void HideDiscussionTabs() {
        if (m_spTabPages) {
            m_spTabPages->Uninit();
            m_spTabPages = nullptr;
        }
        if (m_csidMoved.dwUin == 0 || Core() == nullptr) return;
        CJMComPtr<IChatFrameToSidebarMgr> spMover;
        if (SUCCEEDED(Core()->GetService(com::IidOf<IChatFrameToSidebarMgr>(), spMover.ppv())) && spMover)
            Record("MainWinCtrl restored the chat: " + HresultText(spMover->RestoreChatFrame(m_csidMoved)));
        m_csidMoved = tagConfSessionID();
    }

    // The plug-in's chat control, made by its class id in the layout's "ChatCtrl" on first
    // request, as the real main control's layout makes it.
    CJMComPtr<ICFChatFrameCtrl>& ChatCtrl() {
        if (!m_spChatCtrl && Core() != nullptr) {
            CJMComPtr<ICFChatFrameCtrl> spChat;
            if (SUCCEEDED(Core()->CreateObject(CLSID_CFChatFrameCtrl, com::IidOf<ICFChatFrameCtrl>(), spChat.ppv())) &&
                spChat && SUCCEEDED(spChat->Create(Named(m_spInner, L"ChatCtrl"), nullptr))) {
                m_spChatCtrl = spChat;
                LiveChatCtrls().push_back(m_spChatCtrl.p());
            }
        }
        return m_spChatCtrl;
    }

    // The toolbar goes into "ToolBar" through the session's toolbar logic, as the real
    // control places it.
    void PlaceToolbar(DWORD dwUin, LONG nSessionType) {
        CJMComPtr<IConfService> spService;
        CJMComPtr<IConfSession> spSession;
        CJMComPtr<IUnknown> spLogic;
        if (Core() == nullptr || FAILED(Core()->GetService(com::IidOf<IConfService>(), spService.ppv())) ||
            !spService || FAILED(spService->GetSession(dwUin, nSessionType, &spSession)) || !spSession ||
            FAILED(spSession->GetLogic(com::IidOf<IConfToolbarLogic>(), &spLogic)) || !spLogic)
            return;
        CJMComPtr<IConfToolbarLogic> spToolbarLogic = com::QueryTo<IConfToolbarLogic>(spLogic.p());
        CJMComPtr<IJMCFToolbar> spToolbar;
        if (spToolbarLogic && SUCCEEDED(spToolbarLogic->GetToolbar(Named(m_spInner, L"ToolBar"), &spToolbar)))
            Record("MainWinCtrl placed the toolbar");
    }

    INT m_nUIMode = 1;
    CJMComPtr<com::CComObjectNoLock<CStandInVideoLayout>> m_spLayout;
    CJMComPtr<ICFChatFrameCtrl> m_spChatCtrl;
    CJMComPtr<IConfTabPageLogic> m_spTabPages;
    tagConfSessionID m_csidMoved;
};

// The layout of a main control stand-in, reached through any of its interfaces.
CStandInVideoLayout* LayoutOf(IUnknown* pPanel) {
    CJMComPtr<IJMCFMainWinCtrl> spPanel = com::QueryTo<IJMCFMainWinCtrl>(pPanel);
    CJMComPtr<IUnknown> spLayout;
    if (!spPanel || FAILED(spPanel->GetMainWinElement(7, &spLayout)) || !spLayout) return nullptr;
    CJMComPtr<ICFVideoLayoutCtrl> spCtrl = com::QueryTo<ICFVideoLayoutCtrl>(spLayout.p());
    for (CStandInVideoLayout* pLayout : CStandInVideoLayout::LiveLayouts())
        if (static_cast<ICFVideoLayoutCtrl*>(pLayout) == spCtrl.p()) return pLayout;
    return nullptr;
}

class CStandInMainWin : public com::CComObjectRootEx, public zk::TZKPopupWinForward<CStandInMainWin, ICFMainWin> {
public:
    IZKElement* ForwardTarget() const { return m_spInner.p(); }
    IUnknown* GetUnknown() { return static_cast<ICFMainWin*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // As the framework's window it is the element itself, so its events name it.
        const HRESULT hr = com::detail::QueryEntries<CStandInMainWin, ICFMainWin, IDispatch>(this, riid, ppv);
        return SUCCEEDED(hr) ? hr : m_spInner ? m_spInner->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE Create(IZKElement*, IJMData*) override {
        Record("MainWin.Create");
        return BuildFromLayout(L"CFMainWin", nullptr, m_spInner);
    }
    HRESULT STDMETHODCALLTYPE GetMainPanelContainer(IZKElement** pp) override {
        if (pp == nullptr) return E_INVALIDARG;
        CJMComPtr<IZKElement> sp = Named(m_spInner, L"ContentFrame");
        if (!sp) return E_INVALIDARG;
        *pp = sp.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetConferenceTitle(BSTR bs) override {
        Record("MainWin.SetConferenceTitle " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetPresentationTitle(BSTR bs) override {
        Record("MainWin.SetPresentationTitle " + Narrow(bs));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Show(BOOL b) override {
        Record(std::string("MainWin.Show ") + (b ? "1" : "0"));
        return Win() ? Win()->Show(b) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Close() override {
        Record("MainWin.Close");
        return Win() ? Win()->Close() : E_FAIL;
    }

private:
    CJMComPtr<IZKWin> Win() const { return com::QueryTo<IZKWin>(m_spInner.p()); }
    CJMComPtr<IZKElement> m_spInner;
};

class CStandInMemStateLogic;

// The member-state logic's listener at the joined-user point; it outlives the logic only as
// an empty shell.
class CJoinedUserListener : public com::CComObjectRootEx, public IConfJoinedUserInfoExt {
public:
    FOLIO_COM_MAP(CJoinedUserListener, IConfJoinedUserInfoExt)
    CStandInMemStateLogic* pOwner = nullptr;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list) override;
    HRESULT STDMETHODCALLTYPE OnConfJoinedUserStateChanged(tagConfSessionID, const ConfJoinedUserList&) override {
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnGetConfJoinedUserList(tagConfSessionID, ConfJoinedUserList*) override {
        return E_NOTIMPL;
    }
};

class CStandInMemStateLogic : public com::CComObjectRootEx, public com::IDispatchImpl<ICFMemStateLogic> {
public:
    FOLIO_COM_MAP(CStandInMemStateLogic, ICFMemStateLogic, com::Via<IDispatch, ICFMemStateLogic>)

    CStandInMemStateLogic() {
        com::MakeObject(m_spListener);
        if (m_spListener) {
            m_spListener->pOwner = this;
            if (Core() != nullptr)
                Core()->RegisterExtension(com::IidOf<IConfJoinedUserInfoExt>(), GUID_NULL, nullptr,
                                           static_cast<IConfJoinedUserInfoExt*>(m_spListener.p()));
        }
    }
    ~CStandInMemStateLogic() {
        if (!m_spListener) return;
        m_spListener->pOwner = nullptr;
        if (Core() != nullptr)
            Core()->UnregisterExtension(com::IidOf<IConfJoinedUserInfoExt>(),
                                         static_cast<IConfJoinedUserInfoExt*>(m_spListener.p()));
    }

    HRESULT STDMETHODCALLTYPE AttachInfoPanel(IZKElement* pPanel, LONG nType, IJMData*) override {
        if (nType != 0) return S_OK;
        if (m_spPanel) return E_FAIL;
        m_spPanel = pPanel;
        Record("MemStateLogic.AttachInfoPanel");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMemberListData(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSessionID(const tagConfSessionID* pcsid) override {
        if (pcsid != nullptr) m_csid = *pcsid;
        return S_OK;
    }

    // One child "Member_<uin>" of the panel per joined member.
    void Sync(tagConfSessionID csid, const ConfJoinedUserList& list) {
        if (csid.dwUin != m_csid.dwUin || csid.dwType != m_csid.dwType || !m_spPanel) return;
        std::set<std::wstring> wanted;
        for (const tagConfJoinedUserInfo& user : list) wanted.insert(L"Member_" + std::to_wstring(user.u64Uin));
        std::vector<CJMComPtr<IZKElement>> children;
        DWORD dwCount = 0;
        m_spPanel->GetChildCount(&dwCount);
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IZKElement> spChild;
            if (SUCCEEDED(m_spPanel->GetChild(i, &spChild)) && spChild) children.push_back(spChild);
        }
        for (const CJMComPtr<IZKElement>& spChild : children) {
            CJMBSTR bsName;
            spChild->GetName(&bsName);
            const std::wstring name = static_cast<BSTR>(bsName) != nullptr ? static_cast<BSTR>(bsName) : L"";
            if (wanted.erase(name) == 0) {
                Record("MemStateLogic.Remove " + Narrow(name.c_str()));
                spChild->Destroy();
            }
        }
        for (const std::wstring& name : wanted) {
            Record("MemStateLogic.Add " + Narrow(name.c_str()));
            zk::sim::NewTypedElement(L"frame", name.c_str(), m_spPanel);
        }
    }

private:
    CJMComPtr<com::CComObjectNoLock<CJoinedUserListener>> m_spListener;
    CJMComPtr<IZKElement> m_spPanel;
    tagConfSessionID m_csid;
};

HRESULT CJoinedUserListener::OnConfJoinedUserListChanged(tagConfSessionID csid, const ConfJoinedUserList& list) {
    if (pOwner != nullptr) pOwner->Sync(csid, list);
    return S_OK;
}

}  // namespace

void OfferPanelStandIns(CHostCore& core) {
    SetCore(&core);
    OfferObject<CStandInMainWinCtrl, IJMCFMainWinCtrl>(core, "IJMCFMainWinCtrl",
                                                       "a main control built from \"CFShare.xml|CFMainWinCtrl\"");
    OfferObject<CStandInMainWin, ICFMainWin>(core, "ICFMainWin",
                                             "a conference window built from \"CFShare.xml|CFMainWin\"");
    OfferObject<CStandInMemStateLogic, ICFMemStateLogic>(
        core, "ICFMemStateLogic", "a member-state logic that keeps a child \"Member_<uin>\" per joined member");
    OfferMemberListStandIns(core);
    OfferQuickbarButtonStandIns(core);
    OfferObject<CStandInToolbar, IJMCFToolbar>(
        core, "IJMCFToolbar", "a conference toolbar built from \"CFToolbar.xml|CFToolbar\" that shows the last state it heard");
}

bool AddLayoutView(IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CStandInVideoLayout* pLayout = LayoutOf(pPanel);
    return pLayout != nullptr && pLayout->AddView(dwUin, dwType);
}

bool RemoveLayoutView(IUnknown* pPanel, DWORD dwUin, DWORD dwType) {
    CStandInVideoLayout* pLayout = LayoutOf(pPanel);
    return pLayout != nullptr && pLayout->RemoveView(dwUin, dwType);
}

CJMComPtr<ICFChatFrameCtrl> NewestChatCtrl() {
    return LiveChatCtrls().empty() ? nullptr : CJMComPtr<ICFChatFrameCtrl>(LiveChatCtrls().back());
}

bool ChangeNewestLayoutView(DWORD dwUin, DWORD dwType, bool bAdd) {
    if (CStandInVideoLayout::LiveLayouts().empty()) return false;
    CJMComPtr<CStandInVideoLayout> spLayout(CStandInVideoLayout::LiveLayouts().back());
    return bAdd ? spLayout->AddView(dwUin, dwType) : spLayout->RemoveView(dwUin, dwType);
}

namespace {
CStandInVideoLayout* NewestLayout() {
    return CStandInVideoLayout::LiveLayouts().empty() ? nullptr : CStandInVideoLayout::LiveLayouts().back();
}
}  // namespace

bool AddNewestShareView(DWORD dwUin, DWORD dwShareType, const std::wstring& name) {
    CJMComPtr<CStandInVideoLayout> spLayout(NewestLayout());
    return spLayout && spLayout->AddShareView(dwUin, dwShareType, name);
}

bool NewestShareViewFirstFrame(DWORD dwUin) {
    CJMComPtr<CStandInVideoLayout> spLayout(NewestLayout());
    return spLayout && spLayout->ShareViewFirstFrame(dwUin);
}

bool RemoveNewestShareView(DWORD dwUin) {
    CJMComPtr<CStandInVideoLayout> spLayout(NewestLayout());
    return spLayout && spLayout->RemoveShareView(dwUin);
}

std::vector<std::string> ForwardedKeys(IUnknown* pPanel) {
    CStandInVideoLayout* pLayout = LayoutOf(pPanel);
    return pLayout != nullptr ? pLayout->ForwardedKeys() : std::vector<std::string>{};
}

std::vector<std::string> PanelStandInCalls() { return standin::Calls(); }
void ClearPanelStandInCalls() { standin::Calls().clear(); }

}  // namespace host

/*
 * Simulates the objects around the conference toolbars: bubble windows, small host objects that
 * store settings or write them to an element, and the container that turns contributed items into
 * buttons. A bubble enters a process-wide list when constructed and leaves it when destroyed;
 * BubbleStateOf and OpenBubbles read their answers from that list. The container and ActivateSkin
 * both walk an extension point of the core, gathering the listeners first and using them
 * afterwards. ClickLink plays the user's part by raising a rich text's link event.
 */
#include "zk/ToolbarObjects.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "hearth/JMTimer.h"
#include "zk/ToolbarObjectsSim.h"
#include "zk/ZKSimElement.h"
#include "zk/sim.h"

namespace zk {

namespace {

constexpr DWORD kCloseTimer = 1;
constexpr LONG kDefaultWidth = 200;
constexpr LONG kBubbleHeight = 48;

class CZKBubble;

// The bubbles alive, oldest first (not held). UI thread only.
struct BubbleWorld {
    std::vector<CZKBubble*> alive;
    // Counts constructions, not live bubbles: destroying a bubble leaves it as it is, and
    // ResetBubbles sets it to zero without touching the list.
    int created = 0;
};

BubbleWorld& Bubbles() {
    static auto* world = new BubbleWorld;  // never destroyed: read until the process ends
    return *world;
}

// An element that does not answer IZKAttributeSupporter is skipped without any sign to the caller.
void SetAttributeOf(IZKElement* pElement, LPCWSTR pszName, const std::wstring& value) {
    CJMComPtr<IZKAttributeSupporter> spAttributes = com::QueryTo<IZKAttributeSupporter>(pElement);
    if (spAttributes) spAttributes->SetAttribute(pszName, value.c_str());
}

// A bubble over a popup window that it creates hidden. It goes from created to shown to closed,
// and closed is final: ShowBubble then fails. CloseBubble and the timer both end in CloseWindow,
// but the timer path alone raises ZKEvent_BubbleClosed.
class CZKBubble : public com::CComObjectRootEx, public IZKBubbleTip, public IJMTimerCallback {
public:
    // Two bases derive from IUnknown, so a plain conversion would be ambiguous. The IZKBubbleTip
    // side is chosen here and in InternalQueryInterface alike, which keeps the object's COM
    // identity a single pointer.
    IUnknown* GetUnknown() { return static_cast<IZKBubbleTip*>(this); }
    CZKBubble() {
        m_state.switches.assign(4, false);
        // Without a window the object is still made, but ShowBubble answers E_FAIL and queries for
        // window interfaces get E_NOINTERFACE.
        CJMComPtr<CZKSimElement> spWin = NewSimElement(ElementType::PopupWindow, L"BubbleTip");
        if (spWin) {
            m_state.element = spWin->Elem();
            spWin->SetHidden(TRUE);
        }
        Bubbles().alive.push_back(this);
        ++Bubbles().created;
    }
    // The list holds bare pointers, so the bubble must take itself out or later walks over the
    // list would read freed memory.
    ~CZKBubble() {
        auto& alive = Bubbles().alive;
        alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    }
    // Its own interfaces, then its window's.
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        if (ppv == nullptr) return E_POINTER;
        *ppv = nullptr;
        IUnknown* found = nullptr;
        if (riid == com::IidOf<IUnknown>() || riid == com::IidOf<IZKBubbleTip>())
            found = static_cast<IZKBubbleTip*>(this);
        else if (riid == com::IidOf<IJMTimerCallback>())
            found = static_cast<IJMTimerCallback*>(this);
        if (found != nullptr) {
            found->AddRef();
            *ppv = found;
            return S_OK;
        }
        // The window answers for everything else, so the reference taken here is on the window and
        // does not keep the bubble alive.
        return m_state.element ? m_state.element->QueryInterface(riid, ppv) : E_NOINTERFACE;
    }

    HRESULT STDMETHODCALLTYPE SetSwitch(INT nSwitch, BOOL bOn) override {
        if (nSwitch < 1 || nSwitch > 4) return E_INVALIDARG;
        // Switch 1 is kept at index 0 and switch 4 at index 3; the range check above keeps the
        // subtraction within the four entries.
        m_state.switches[static_cast<std::size_t>(nSwitch - 1)] = bOn != FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetInterval(LONG nMs) override {
        // ShowBubble reads the interval when it arms the timer, so a change made while the bubble
        // is shown does not move a timer already running.
        m_state.interval = nMs;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMaxWidth(LONG nWidth) override {
        m_state.maxWidth = nWidth;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetBubbleText(LPCWSTR pszText) override {
        // A std::wstring must not be assigned a null pointer, so null is stored as empty text.
        m_state.text = pszText != nullptr ? pszText : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAnchor(LONG x, LONG y, LPCWSTR pszArrow) override {
        m_state.x = x;
        m_state.y = y;
        m_state.arrow = pszArrow != nullptr ? pszArrow : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowBubble(INT nCmdShow) override {
        if (m_state.closed || !m_state.element) return E_FAIL;
        m_state.shown = true;
        m_state.showCommand = nCmdShow;
        // Size and place are set before the window is shown, so it first appears where it belongs.
        // A limit of 320 gives 320 by 48; a limit of 0 or less gives 200 by 48.
        if (CJMComPtr<TopWindow> spWin = com::QueryTo<TopWindow>(m_state.element.p())) {
            // The bubble stands as wide as its limit, one text block high.
            spWin->SetSize(m_state.maxWidth > 0 ? m_state.maxWidth : kDefaultWidth, kBubbleHeight);
            spWin->MoveTo(m_state.x, m_state.y);
            spWin->ShowWindow(nCmdShow);
        }
        // With zero or a negative interval no timer is set and the bubble stays until CloseBubble.
        // The test also keeps the cast from turning -1 into a wait of some 49 days.
        if (m_state.interval > 0) JMTimer::SetTimeout(static_cast<DWORD>(m_state.interval), this, kCloseTimer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CloseBubble() override {
        if (m_state.closed) return S_FALSE;
        CloseWindow();
        return S_OK;
    }
    // The interval is over: the bubble tells its listeners, then goes.
    HRESULT STDMETHODCALLTYPE OnTimer(DWORD dwTimerId) override {
        // Ignores other timer ids, and a tick that arrives when the bubble is closed or was never
        // shown.
        if (dwTimerId != kCloseTimer || m_state.closed || !m_state.shown) return S_OK;
        // A listener may drop the last outside reference during the event; this one keeps the
        // object alive until the method returns.
        CJMComPtr<IZKBubbleTip> keep(this);
        if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_state.element.p()))
            spEvents->FireEvent(ZKEvent_BubbleClosed, nullptr);
        // A listener may have called CloseBubble itself, so the flag is read again to avoid
        // closing the window twice.
        if (!m_state.closed) CloseWindow();
        return S_OK;
    }

    const sim::BubbleState& State() const { return m_state; }

private:
    // The flag is set before the window closes, so a CloseBubble call made from within Close
    // returns S_FALSE instead of coming back here. Erasing the timer stops a pending tick from
    // reaching a bubble that was closed by code.
    void CloseWindow() {
        m_state.closed = true;
        JMTimer::EraseTimerCallback(this, kCloseTimer);
        if (CJMComPtr<IZKWin> spWin = com::QueryTo<IZKWin>(m_state.element.p())) spWin->Close();
    }

    sim::BubbleState m_state;
};

class CFontDesc : public com::CComObjectRootEx, public IZKFontDesc {
public:
    FOLIO_COM_MAP(CFontDesc, IZKFontDesc)
    HRESULT STDMETHODCALLTYPE SetFallbackList(IUnknown* pList) override {
        m_spList = pList;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFontSize(double dSize) override {
        m_dSize = dSize;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetWeight(LONG nWeight) override {
        m_nWeight = nWeight;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFaceName(LPCWSTR pszName) override {
        m_face = pszName != nullptr ? pszName : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetQuality(LONG nQuality) override {
        m_nQuality = nQuality;
        return S_OK;
    }

private:
    CJMComPtr<IUnknown> m_spList;
    double m_dSize = 0;
    LONG m_nWeight = 0;
    std::wstring m_face;
    LONG m_nQuality = 0;
};

// Attach has to come first: until then the setters return E_FAIL. Each value is written to the
// element at once and not kept here, so attaching another element does not carry earlier values
// over.
class CTipsObject : public com::CComObjectRootEx, public IZKTipsObject {
public:
    FOLIO_COM_MAP(CTipsObject, IZKTipsObject)
    HRESULT STDMETHODCALLTYPE Attach(IZKElement* pElement) override {
        if (pElement == nullptr) return E_INVALIDARG;
        m_spElement = pElement;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTipsType(LONG nType) override { return Write(L"tipsType", std::to_wstring(nType)); }
    HRESULT STDMETHODCALLTYPE SetStyleName(LPCWSTR pszStyle) override {
        return Write(L"tipsStyle", pszStyle != nullptr ? pszStyle : L"");
    }
    HRESULT STDMETHODCALLTYPE SetTipsState(LONG nState) override { return Write(L"tipsState", std::to_wstring(nState)); }

private:
    // S_OK means that an element is attached, not that it took the attribute, because
    // SetAttributeOf reports nothing.
    HRESULT Write(LPCWSTR pszName, const std::wstring& value) {
        if (!m_spElement) return E_FAIL;
        SetAttributeOf(m_spElement, pszName, value);
        return S_OK;
    }
    CJMComPtr<IZKElement> m_spElement;
};

// Until SetExtId is called the id is GUID_NULL, and GetExtId returns that with S_OK.
class CExtSourceObject : public com::CComObjectRootEx, public IZKExtSourceObject {
public:
    FOLIO_COM_MAP(CExtSourceObject, IZKExtSourceObject)
    HRESULT STDMETHODCALLTYPE SetExtId(REFGUID guidPoint) override {
        m_id = guidPoint;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetExtId(GUID* pguidPoint) override {
        if (pguidPoint == nullptr) return E_POINTER;
        *pguidPoint = m_id;
        return S_OK;
    }

private:
    GUID m_id = GUID_NULL;
};

class CExtButtonItem : public com::CComObjectRootEx, public IZKExtButtonItem {
public:
    FOLIO_COM_MAP(CExtButtonItem, IZKExtButtonItem)
    std::wstring type, name, text;
    HRESULT STDMETHODCALLTYPE GetButtonInfo(BSTR* pbsType, BSTR* pbsName, BSTR* pbsText) override {
        // All three pointers are checked before the first allocation, so a refused call leaves no
        // string behind. On success the caller owns the strings and frees them with SysFreeString.
        if (pbsType == nullptr || pbsName == nullptr || pbsText == nullptr) return E_POINTER;
        *pbsType = SysAllocString(type.c_str());
        *pbsName = SysAllocString(name.c_str());
        *pbsText = SysAllocString(text.c_str());
        return S_OK;
    }
};

class CExtButtonContainer : public com::CComObjectRootEx, public IZKExtButtonContainer {
public:
    FOLIO_COM_MAP(CExtButtonContainer, IZKExtButtonContainer)
    CJMComPtr<IJMCore> spCore;
    HRESULT STDMETHODCALLTYPE SetExtId(REFGUID guidPoint) override {
        m_id = guidPoint;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetData(IJMData* pData) override {
        m_spData = pData;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddItemType(LPCWSTR pszType, LPCWSTR pszTemplate) override {
        if (pszType == nullptr) return E_INVALIDARG;
        // Adding a type again replaces its template; a null template is stored as empty and still
        // lets items of that type through.
        m_templates[pszType] = pszTemplate != nullptr ? pszTemplate : L"";
        return S_OK;
    }
    // Makes a button for each item whose type was given to AddItemType and passes over the rest.
    // With "Button" as the one type added, items of types "Button", "ComboButton" and "Button"
    // give two buttons, and "buttons" reads "2". The point, the bag and the types must therefore
    // be set before this call.
    HRESULT STDMETHODCALLTYPE Fill(IZKElement* pElement) override {
        if (pElement == nullptr || m_id == GUID_NULL) return E_FAIL;
        int nButtons = 0;
        for (const CJMComPtr<IZKExtButtonItem>& spItem : Items()) {
            BSTR bsType = nullptr, bsName = nullptr, bsText = nullptr;
            if (FAILED(spItem->GetButtonInfo(&bsType, &bsName, &bsText))) continue;
            // A null BSTR counts as an empty string by COM convention, and building a std::wstring
            // from null is not allowed.
            const std::wstring type = bsType != nullptr ? bsType : L"";
            auto it = m_templates.find(type);
            if (it != m_templates.end()) {
                CJMComPtr<IZKElement> spButton = sim::NewTypedElement(L"button", bsName, pElement);
                if (spButton) {
                    spButton->SetText(bsText);
                    if (m_spData) spButton->SetPropertyBag(m_spData);
                    SetAttributeOf(spButton, L"template", it->second);
                    ++nButtons;
                }
            }
            // Freed whether or not a button was made; SysFreeString accepts null.
            SysFreeString(bsType);
            SysFreeString(bsName);
            SysFreeString(bsText);
        }
        // Written even when the count is 0, so an element with no contributed buttons can be told
        // from one that was never filled.
        SetAttributeOf(pElement, L"buttons", std::to_wstring(nButtons));
        return S_OK;
    }

private:
    // A missing core, point or entry count gives an empty list rather than an error, so Fill then
    // succeeds with no buttons. Entries whose listener does not answer IZKExtButtonItem are left
    // out.
    std::vector<CJMComPtr<IZKExtButtonItem>> Items() const {
        std::vector<CJMComPtr<IZKExtButtonItem>> items;
        CJMComPtr<IUnknown> spUnknown;
        if (!spCore || FAILED(spCore->GetExtensionPoint(m_id, &spUnknown)) || !spUnknown) return items;
        CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
        DWORD dwCount = 0;
        if (!spPoint || FAILED(spPoint->GetEntryCount(&dwCount))) return items;
        for (DWORD i = 0; i < dwCount; ++i) {
            CJMComPtr<IJMExtensionEntry> spEntry;
            CJMComPtr<IZKExtButtonItem> spItem;
            if (SUCCEEDED(spPoint->GetEntry(i, &spEntry)) && spEntry &&
                SUCCEEDED(spEntry->GetListener(com::IidOf<IZKExtButtonItem>(), spItem.ppv())) && spItem)
                items.push_back(spItem);
        }
        return items;
    }

    GUID m_id = GUID_NULL;
    CJMComPtr<IJMData> m_spData;
    std::map<std::wstring, std::wstring> m_templates;
};

class CSkinService : public com::CComObjectRootEx, public ISkinService {
public:
    FOLIO_COM_MAP(CSkinService, ISkinService)
    LONG nSkinId = 0;
    // Either out pointer may be null when the caller wants just the other value. Skin id 3 gives
    // the name "Skin3", a new BSTR that the caller frees.
    HRESULT STDMETHODCALLTYPE GetCurrentSkin(LONG* pnSkinId, BSTR* pbsName) override {
        if (pnSkinId != nullptr) *pnSkinId = nSkinId;
        if (pbsName != nullptr) *pbsName = SysAllocString((L"Skin" + std::to_wstring(nSkinId)).c_str());
        return S_OK;
    }
};

// Turns a failed MakeObject into a null pointer, which the factories below test before they touch
// the object.
template <class T>
CJMComPtr<com::CComObjectNoLock<T>> Make() {
    CJMComPtr<com::CComObjectNoLock<T>> sp;
    if (FAILED(com::MakeObject(sp))) return nullptr;
    return sp;
}

}  // namespace

HRESULT CreateBubbleTip(REFIID riid, void** ppv) {
    // The local reference goes when the function returns, so a bubble whose query is refused is
    // destroyed at once.
    CJMComPtr<com::CComObjectNoLock<CZKBubble>> sp = Make<CZKBubble>();
    return sp ? sp->QueryInterface(riid, ppv) : E_OUTOFMEMORY;
}

}  // namespace zk

namespace zk::sim {

CJMComPtr<IUnknown> NewFontDesc() {
    auto sp = Make<CFontDesc>();
    return sp ? CJMComPtr<IUnknown>(static_cast<IZKFontDesc*>(sp.p())) : nullptr;
}

CJMComPtr<IUnknown> NewTipsObject() {
    auto sp = Make<CTipsObject>();
    return sp ? CJMComPtr<IUnknown>(static_cast<IZKTipsObject*>(sp.p())) : nullptr;
}

CJMComPtr<IUnknown> NewExtSourceObject() {
    auto sp = Make<CExtSourceObject>();
    return sp ? CJMComPtr<IUnknown>(static_cast<IZKExtSourceObject*>(sp.p())) : nullptr;
}

CJMComPtr<IUnknown> NewExtButtonContainer(IJMCore* pCore) {
    auto sp = Make<CExtButtonContainer>();
    if (!sp) return nullptr;
    // A null core is accepted here; the container then finds no items and Fill writes a count of
    // 0.
    sp->spCore = pCore;
    return CJMComPtr<IUnknown>(static_cast<IZKExtButtonContainer*>(sp.p()));
}

CJMComPtr<IUnknown> NewExtButtonItem(const std::wstring& type, const std::wstring& name, const std::wstring& text) {
    auto sp = Make<CExtButtonItem>();
    if (!sp) return nullptr;
    // The item's interface has no setters, so its contents are filled in before the pointer is
    // handed out.
    sp->type = type;
    sp->name = name;
    sp->text = text;
    return CJMComPtr<IUnknown>(static_cast<IZKExtButtonItem*>(sp.p()));
}

CJMComPtr<ISkinService> NewSkinService(LONG nSkinId) {
    auto sp = Make<CSkinService>();
    if (!sp) return nullptr;
    sp->nSkinId = nSkinId;
    return CJMComPtr<ISkinService>(sp.p());
}

std::size_t ActivateSkin(IJMCore* pCore, ISkinService* pService, LONG nSkinId) {
    // The id changes before the listeners are told, so one that asks this service during
    // OnSkinActive gets the new skin. The cast gives null for a null service or one of another
    // class; nothing is stored then, but the listeners are still called.
    if (auto* pSkins = dynamic_cast<CSkinService*>(pService)) pSkins->nSkinId = nSkinId;
    CJMComPtr<IUnknown> spUnknown;
    if (pCore == nullptr || FAILED(pCore->GetExtensionPoint(com::IidOf<INewkSkinExt>(), &spUnknown)) || !spUnknown)
        return 0;
    CJMComPtr<IJMExtensionPoint> spPoint = com::QueryTo<IJMExtensionPoint>(spUnknown.p());
    DWORD dwCount = 0;
    if (!spPoint || FAILED(spPoint->GetEntryCount(&dwCount))) return 0;
    // Gathered and held before the first call, so a listener that registers or unregisters during
    // OnSkinActive cannot shift the indexes of the walk.
    std::vector<CJMComPtr<INewkSkinExt>> listeners;
    for (DWORD i = 0; i < dwCount; ++i) {
        CJMComPtr<IJMExtensionEntry> spEntry;
        CJMComPtr<INewkSkinExt> spListener;
        if (SUCCEEDED(spPoint->GetEntry(i, &spEntry)) && spEntry &&
            SUCCEEDED(spEntry->GetListener(com::IidOf<INewkSkinExt>(), spListener.ppv())) && spListener)
            listeners.push_back(spListener);
    }
    for (const auto& spListener : listeners) spListener->OnSkinActive(nSkinId, 0, 0);
    // The number of listeners called; what they returned does not count.
    return listeners.size();
}

// Finds the bubble by comparing interface pointers and returns a copy of its state. An object that
// is not a live bubble gives a default state, which looks the same as an empty one.
BubbleState BubbleStateOf(IUnknown* pBubble) {
    CJMComPtr<IZKBubbleTip> spTip = com::QueryTo<IZKBubbleTip>(pBubble);
    for (CZKBubble* p : Bubbles().alive)
        if (static_cast<IZKBubbleTip*>(p) == spTip.p()) return p->State();
    return BubbleState{};
}

// Keeps the order of the list, so the oldest open bubble comes first; bubbles not yet shown or
// already closed are left out.
std::vector<BubbleState> OpenBubbles() {
    std::vector<BubbleState> open;
    for (CZKBubble* p : Bubbles().alive)
        if (p->State().shown && !p->State().closed) open.push_back(p->State());
    return open;
}

int BubblesCreated() { return Bubbles().created; }
void ResetBubbles() { Bubbles().created = 0; }

// Raises the event just when the element is a live rich text that has the link. True means that
// the event was raised, not that a listener handled it.
bool ClickLink(IZKElement* pRichText, const std::wstring& linkId) {
    CZKSimElement* pElement = CZKSimElement::From(pRichText);
    if (pElement == nullptr || pElement->Type() != ElementType::RichText || !pElement->HasLink(linkId) ||
        pElement->Destroyed())
        return false;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    // If no bag could be made, the event still goes out with a null bag.
    if (spBag) spBag->SetString("strLinkId", linkId.c_str());
    pElement->FireEvent(ZKEvent_RichLinkClick, spBag);
    return true;
}

}  // namespace zk::sim

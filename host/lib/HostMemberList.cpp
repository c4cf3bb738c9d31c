// The host's member-list control (a "memberlist" element of its framework) and the item source
// that gives it its rows. Each call is recorded ("MemberList.SetListMode 1,30001,{...}", ...).
#include "ConfMemberList.h"
#include "ConfWindowCtrl.h"
#include "IConfSession.h"
#include "HostFrameworkObjects.h"
#include "MemberRows.h"
#include "HostObjectKit.h"
#include "hearth/JMBSTR.h"
#include "zk/sim.h"

namespace host {

namespace {

using namespace hostobj;

// Gives the call record a word for an element: "none" when the query yields no element, "unnamed"
// when its name is empty, so an entry never ends in a blank where a name belongs.
std::string NameOf(IUnknown* pElement) {
    CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pElement);
    if (!spElement) return "none";
    CJMBSTR bsName;
    spElement->GetName(&bsName);
    const std::string name = Narrow(static_cast<BSTR>(bsName));
    return name.empty() ? "unnamed" : name;
}

// The list is the framework element it built; only its member-list operations are the
// host's own, so an event of the list names the element.
class CHostMemberList : public com::CComObjectRootEx, public TElementForward<IZKMemberListCtrl> {
public:
    IUnknown* GetUnknown() { return static_cast<IZKMemberListCtrl*>(this); }
    HRESULT InternalQueryInterface(REFIID riid, void** ppv) {
        // Only the member-list interface is answered by this object itself. The rest goes to
        // QueryInner, so a new interface that this class implements needs its own test here.
        if (riid == com::IidOf<IZKMemberListCtrl>())
            return com::detail::QueryEntries<CHostMemberList, IZKMemberListCtrl>(this, riid, ppv);
        return QueryInner(riid, ppv);
    }
    // The inner element exists from construction on. The operations below find it through List()
    // and return E_FAIL when that yields nothing.
    CHostMemberList() { m_spInner = zk::sim::NewTypedElement(L"memberlist", L"", nullptr); }

    HRESULT STDMETHODCALLTYPE CreateList(IZKElement* pParent, DWORD dwReserved) override {
        // Recorded before the call is passed on, so the entry stands even when the list fails it;
        // the other recorded operations keep the same order.
        Record("MemberList.CreateList under " + NameOf(pParent), "host object");
        return List() ? List()->CreateList(pParent, dwReserved) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetListName(BSTR bsName) override {
        Record("MemberList.SetListName " + Narrow(bsName), "host object");
        return List() ? List()->SetListName(bsName) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetModeFlag(DWORD dwFlag) override {
        Record("MemberList.SetModeFlag " + std::to_string(dwFlag), "host object");
        return List() ? List()->SetModeFlag(dwFlag) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetItemSource(IUnknown* pSource) override {
        // Only the presence of a source goes into the record, not which one it is.
        Record(std::string("MemberList.SetItemSource ") + (pSource != nullptr ? "given" : "none"), "host object");
        return List() ? List()->SetItemSource(pSource) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetAttachData(IUnknown** ppData) override {
        Record("MemberList.GetAttachData", "host object");
        return List() ? List()->GetAttachData(ppData) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE SetListMode(INT nMode, DWORD dwUin, GUID guidMode) override {
        Record("MemberList.SetListMode " + std::to_string(nMode) + "," + std::to_string(dwUin) + "," +
               com::FormatGuidA(guidMode), "host object");
        // The list's result is saved first and returned unchanged. ShowRows runs after the mode is
        // set and has no say in the result; it also runs when the list returned a failure.
        const HRESULT hr = List() ? List()->SetListMode(nMode, dwUin, guidMode) : E_FAIL;
        ShowRows(dwUin, guidMode);
        return hr;
    }
    // The two count queries leave no entry in the record, unlike the other operations, so a test
    // that compares the recorded calls does not see them.
    HRESULT STDMETHODCALLTYPE GetMemberCount(DWORD* pdwCount) override {
        return List() ? List()->GetMemberCount(pdwCount) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetJoinedCount(DWORD* pdwCount) override {
        return List() ? List()->GetJoinedCount(pdwCount) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Destroy() override {
        Record("MemberList.Destroy", "host object");
        return m_spInner ? m_spInner->Destroy() : E_FAIL;
    }
private:
    // Queried from the element at each call, not stored; the temporary pointer lasts until the
    // forwarded call has returned.
    CJMComPtr<IZKMemberListCtrl> List() const { return com::QueryTo<IZKMemberListCtrl>(m_spInner.p()); }
    // The list in that mode shows the rows of its point.
    void ShowRows(DWORD dwUin, REFGUID guidMode) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(m_spInner.p());
        // Before a core is set there are no rows to look up, and the mode change goes through
        // without them. The mode's GUID comes before the number here, the reverse of SetListMode.
        if (Core() != nullptr) ShowMemberRowsIn(*Core(), spElement, guidMode, dwUin);
    }
};

// Bind keeps neither the number nor the list and returns S_OK in each case. The rows come from
// CHostMemberList::ShowRows, not from this source.
class CHostItemSource : public com::CComObjectRootEx, public IConfMemListItemSource {
public:
    FOLIO_COM_MAP(CHostItemSource, IConfMemListItemSource)
    HRESULT STDMETHODCALLTYPE Bind(DWORD dwGroupUin, IZKElement* pList) override {
        Record("MemListItemSource.Bind " + std::to_string(dwGroupUin) + "," + NameOf(pList), "host object");
        return S_OK;
    }
};

}  // namespace

void OfferHostMemberListObjects(CHostCore& core) {
    // Recorded calls reach the core's timeline only once it is set. The pointer is kept without
    // ownership, so the core must outlive the calls of these objects.
    SetCore(&core);
    OfferHostObjectAs<CHostMemberList>(core, com::IidOf<IZKMemberListCtrl>(), "IZKMemberListCtrl",
                                          "a member-list control that is a \"memberlist\" element and records its calls");
    OfferHostObjectAs<CHostItemSource>(core, com::IidOf<IConfMemListItemSource>(), "IConfMemListItemSource",
                                          "an item source that records what it is bound to");
}

}  // namespace host

/*
 * The object wraps a framework window: Create loads it into m_spWin, and interface queries and
 * container lookups are passed on to it. Create must therefore succeed first; until then lookups
 * find nothing. A join click reads the code at that moment, puts it in a bag and fires the event
 * on the wrapped window, so that is where the owner has to listen.
 */
#include "window/members/ConfGuideWin.h"

#include "base/ConfUtil.h"
#include "base/FolioLog.h"
#include "base/ZKHelpers.h"
#include "hearth/DataUtil.h"
#include "hearth/JMBSTR.h"

namespace {

constexpr LPCWSTR kTag = L"Calyx|ConfGuideWin";
constexpr LPCWSTR kLayout = L"Conference\\CFGuideWin.xml|GuideWin";

}  // namespace

// Only listeners and references go here; destroying the window itself is left to Destroy.
CConfGuideWin::~CConfGuideWin() {
    m_listenerHelper.RemoveAllListeners();
    m_pVerifyCode = nullptr;
}

HRESULT CConfGuideWin::InternalQueryInterface(REFIID riid, void** ppv) {
    // The window stands for its framework window: the rest of its interfaces are that window's.
    const HRESULT hr = com::detail::QueryEntries<CConfGuideWin, IConfGuideWin, IDispatch>(this, riid, ppv);
    // With a null ppv there is nowhere to put an interface, so the window isn't asked.
    if (SUCCEEDED(hr) || ppv == nullptr) return hr;
    return m_spWin ? m_spWin->QueryInterface(riid, ppv) : E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CConfGuideWin::Create(IZKElement* pParent, IJMData*) {
    CJMStringW strLayout = ConfUtil::GetXtmlRoot();
    strLayout += kLayout;
    m_spWin = nullptr;
    ::CreateZKElementByXtml(strLayout.GetString(), &m_spWin, pParent, nullptr, 0);
    // An element that doesn't answer for IZKWin counts as a failure too. The reference is dropped
    // so that later calls see no window rather than an unusable one.
    if (!m_spWin || !com::QueryTo<IZKWin>(m_spWin.p())) {
        FOLIO_AVLOG(2, kTag, L"CreateByXtml FAILED");
        m_spWin = nullptr;
        return E_FAIL;
    }
    ::GetElementByName<IZKElement>(m_spWin, L"verifyCode", &m_pVerifyCode);
    m_listenerHelper.AddEventListenerByName(m_spWin, L"joinconf", ZKEvent_Click, &CConfGuideWin::OnJoinClick);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CConfGuideWin::Destroy() {
    m_listenerHelper.RemoveAllListeners();
    m_pVerifyCode = nullptr;
    return m_spWin ? m_spWin->Destroy() : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CConfGuideWin::GetListContainer(IZKElement** ppOut) {
    if (ppOut == nullptr) return E_POINTER;
    *ppOut = nullptr;
    if (!m_spWin) return E_FAIL;
    return m_spWin->GetElementByName(L"ListContainer", ppOut);
}

// Either pointer may be null if the caller doesn't want that container. The result is S_OK even
// when nothing was found, so callers must check the pointers themselves.
HRESULT STDMETHODCALLTYPE CConfGuideWin::GetSearchContainers(IZKElement** ppSearch, IZKElement** ppResult) {
    if (ppSearch != nullptr) {
        *ppSearch = nullptr;
        if (m_spWin) m_spWin->GetElementByName(L"SearchContainer", ppSearch);
    }
    if (ppResult != nullptr) {
        *ppResult = nullptr;
        if (m_spWin) m_spWin->GetElementByName(L"SearchResultContainer", ppResult);
    }
    return S_OK;
}

HRESULT CConfGuideWin::OnJoinClick(DWORD, IZKElement*, IJMData* pParam) {
    if (!m_pVerifyCode) return S_OK;
    CJMBSTR bsCode;
    m_pVerifyCode->GetText(&bsCode);
    // A click may come without a bag: the owner still gets one with the code.
    CJMComPtr<IJMData> spBag = pParam;
    if (!spBag) spBag = Util::Data::NewData();
    if (!spBag) return E_OUTOFMEMORY;
    // The click's own bag is reused when there is one, so the code is added beside whatever it
    // already holds.
    spBag->SetString(kGuideWinKey_VerifyCode, bsCode.m_str != nullptr ? bsCode.m_str : L"");
    // An empty code is still written to the bag, but no join event is raised for it.
    if (bsCode.Length() == 0) return S_OK;
    if (CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(m_spWin.p()))
        spEvents->FireEvent(kGuideWinEvt_Join, spBag);
    return S_OK;
}

// The share choice window's keys and its buttons' state flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "documents/choose/CFFolioChooseCtrls.h"
#include "win/Keyboard.h"
#include "zk/ZKFocus.h"
#include "zk/sim.h"

namespace {

// Names the element each event of the numbers it listens to reached.
class CEventLog : public com::CComObjectRootEx, public IZKEventListener {
public:
    FOLIO_COM_MAP(CEventLog, IZKEventListener)
    std::vector<std::wstring> events;
    HRESULT STDMETHODCALLTYPE OnZKEvent(DWORD dwEvent, IZKElement* pElement, IJMData* pParam) override {
        BSTR bs = nullptr;
        pElement->GetName(&bs);
        events.push_back(std::to_wstring(dwEvent) + L" " + (bs != nullptr ? bs : L"") + (pParam != nullptr ? L" bag" : L""));
        SysFreeString(bs);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnZKNameEvent(LPCWSTR, IZKElement*, IJMData*) override { return S_OK; }
};

class CFFolioChooseCtrlsTest : public folio::testkit::HostFixture {
protected:
    CFFolioChooseCtrlsTest() {
        com::MakeObject(m_spWin);
        com::MakeObject(m_spLog);
        zk::sim::ClearStateCalls();
    }
    ~CFFolioChooseCtrlsTest() override {
        win::sim::ReleaseAllKeys();
        zk::sim::ClearStateCalls();
        if (m_spWin) m_spWin->Destroy();
    }
    CJMComPtr<IZKElement> WinElement() { return com::QueryTo<IZKElement>(static_cast<ICFFolioChooseWin*>(m_spWin.p())); }

    // A focusable element of the window (a choice button when bButton).
    CJMComPtr<IZKElement> Add(LPCWSTR pszName, bool bButton = true, IZKElement* pParent = nullptr) {
        CJMComPtr<IZKElement> spElement;
        if (bButton) {
            CJMComPtr<com::CComObjectNoLock<CCFFolioChooseButton>> spButton;
            com::MakeObject(spButton);
            spButton->Create(pParent != nullptr ? pParent : WinElement().p(), nullptr);
            spElement = com::QueryTo<IZKElement>(spButton->GetOwnElement());
            spElement->SetName(pszName);
            m_buttons.push_back(spButton);
        } else {
            spElement = com::QueryTo<IZKElement>(zk::sim::NewFrame(pszName, pParent != nullptr ? pParent : WinElement().p()).p());
        }
        spElement->SetSize(80, 24);
        Listen(spElement);
        return spElement;
    }
    void Listen(IZKElement* pElement) {
        CJMComPtr<IZKEventSupporter> spEvents = com::QueryTo<IZKEventSupporter>(pElement);
        spEvents->AddEventListener(ZKEvent_FocusGot, m_spLog);
        spEvents->AddEventListener(ZKEvent_Click, m_spLog);
    }
    std::wstring Focused() {
        IZKElement* const p = m_spWin->FocusedElement();
        if (p == nullptr) return L"";
        BSTR bs = nullptr;
        p->GetName(&bs);
        std::wstring name = bs != nullptr ? bs : L"";
        SysFreeString(bs);
        return name;
    }
    HRESULT Key(DWORD dwKey, BOOL* pbHandled, BOOL* pbOut = nullptr) { return m_spWin->OnKeyDown(dwKey, pbHandled, pbOut); }

    CJMComPtr<com::CComObjectNoLock<CCFFolioChooseWin>> m_spWin;
    CJMComPtr<com::CComObjectNoLock<CEventLog>> m_spLog;
    std::vector<CJMComPtr<com::CComObjectNoLock<CCFFolioChooseButton>>> m_buttons;
};

TEST_F(CFFolioChooseCtrlsTest, ElementTypesAndTheCheckedFlag) {
    CJMComPtr<IZKElement> spButton = Add(L"B");
    INT nType = 0;
    ASSERT_EQ(com::QueryTo<IZKElementKind>(static_cast<ICFFolioChooseWin*>(m_spWin.p()))->GetElementType(&nType), S_OK);
    EXPECT_EQ(nType, 11);
    CJMComPtr<IZKElementKind> spKind = com::QueryTo<IZKElementKind>(spButton.p());
    ASSERT_TRUE(spKind);
    ASSERT_EQ(spKind->GetElementType(&nType), S_OK);
    EXPECT_EQ(nType, 12);
    // The drop menu finds the buttons as buttons.
    EXPECT_TRUE(com::QueryTo<IZKButton>(spButton.p()));

    struct Case {
        INT nCheck;
        DWORD dwFramework;
        DWORD dwExpected;
    } cases[] = {{0, 0, 0}, {1, 0, 4}, {3, 0, 4}, {2, 0, 0}, {1, 2, 2}, {0, 1, 1}};
    for (const Case& c : cases) {
        spButton->SetFace(c.nCheck);
        Util::ZK::SetElementState(spButton, c.dwFramework, 0xFFFF, 0);
        DWORD dwFlags = 0xDEAD;
        ASSERT_EQ(spKind->GetStateFlags(&dwFlags), S_OK);
        EXPECT_EQ(dwFlags, c.dwExpected) << "check " << c.nCheck << " framework " << c.dwFramework;
    }
}

TEST_F(CFFolioChooseCtrlsTest, TabAndArrowsWalkTheFocusableElements) {
    Add(L"A");
    CJMComPtr<IZKElement> spGroup = com::QueryTo<IZKElement>(zk::sim::NewFrame(L"Group", WinElement().p()).p());  // no size: skipped
    Add(L"Hidden")->SetHidden(TRUE);
    CJMComPtr<IZKElement> spClear = Add(L"Clear");
    com::QueryTo<IZKAttributeSupporter>(spClear.p())->SetAttribute(L"alpha", L"0");
    CJMComPtr<IZKElement> spOff = Add(L"Off");
    com::QueryTo<IZKAttributeSupporter>(spOff.p())->SetAttribute(L"styledisplay", L"0");
    Add(L"Empty")->SetSize(0, 0);
    // No size of its own but a rectangle: it can take the focus.
    CJMComPtr<IZKElement> spRect = Add(L"Rect", false, spGroup);
    spRect->SetSize(0, 0);
    const RECT rc{10, 10, 30, 20};
    spRect->SetRect(&rc);
    Add(L"C");

    struct Step {
        DWORD dwKey;
        bool bShift;
        LPCWSTR pszFocus;
    } steps[] = {
        {0x09, false, L"A"},    {0x09, false, L"Rect"}, {0x27, false, L"C"},    {0x28, false, L"A"},
        {0x09, true, L"C"},     {0x25, false, L"Rect"}, {0x26, false, L"A"},    {0x26, true, L"C"},
        {0x27, true, L"A"},
    };
    for (const Step& s : steps) {
        win::sim::SetKeyDown(0x10, s.bShift);
        BOOL bHandled = FALSE;
        Key(s.dwKey, &bHandled);
        EXPECT_FALSE(bHandled);
        EXPECT_EQ(Focused(), s.pszFocus) << "key " << s.dwKey << " shift " << s.bShift;
    }
    // The first move lights the first element; each later one darkens the old and lights the new.
    const std::vector<std::wstring> calls = zk::sim::StateCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], L"A 1 FFFF 0");
    EXPECT_EQ(calls[1], L"A 0 FFFF 0");
    EXPECT_EQ(calls[2], L"Rect 1 FFFF 0");
    EXPECT_EQ(m_spLog->events.front(), L"32773 A");
    EXPECT_EQ(m_spLog->events.size(), std::size(steps));
}

TEST_F(CFFolioChooseCtrlsTest, NothingFocusableLeavesTheFocusAlone) {
    Add(L"Hidden")->SetHidden(TRUE);
    BOOL bHandled = FALSE;
    Key(0x09, &bHandled);
    EXPECT_EQ(Focused(), L"");
    EXPECT_TRUE(zk::sim::StateCalls().empty());

    // One focusable element: the walk comes back to it, nothing changes.
    Add(L"Only");
    Key(0x09, &bHandled);
    ASSERT_EQ(Focused(), L"Only");
    zk::sim::ClearStateCalls();
    m_spLog->events.clear();
    Key(0x28, &bHandled);
    EXPECT_EQ(Focused(), L"Only");
    EXPECT_TRUE(zk::sim::StateCalls().empty());
    EXPECT_TRUE(m_spLog->events.empty());
}

TEST_F(CFFolioChooseCtrlsTest, EnterClicksTheFocusedElement) {
    Add(L"A");
    BOOL bHandled = FALSE;
    Key(0x0D, &bHandled);
    EXPECT_FALSE(bHandled);
    EXPECT_TRUE(m_spLog->events.empty());

    Key(0x09, &bHandled);
    m_spLog->events.clear();
    Key(0x0D, &bHandled);
    EXPECT_TRUE(bHandled);
    EXPECT_EQ(m_spLog->events, std::vector<std::wstring>{L"4099 A bag"});

    // A handled key goes no further.
    m_spLog->events.clear();
    Key(0x0D, &bHandled);
    EXPECT_TRUE(m_spLog->events.empty());
}

TEST_F(CFFolioChooseCtrlsTest, EscapeEndsTheWindowEvenWhenHandled) {
    for (BOOL bAlready : {FALSE, TRUE}) {
        SCOPED_TRACE(bAlready);
        CJMComPtr<com::CComObjectNoLock<CCFFolioChooseWin>> spWin;
        com::MakeObject(spWin);
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(static_cast<ICFFolioChooseWin*>(spWin.p()));
        BOOL bHandled = bAlready;
        BOOL bOut = FALSE;
        spWin->OnKeyDown(0x1B, &bHandled, &bOut);
        EXPECT_TRUE(bOut);
        EXPECT_EQ(bHandled, bAlready);
        EXPECT_EQ(zk::sim::EndCodeOf(spElement), 0);
        BOOL bDestroyed = FALSE;
        spElement->IsDestroyed(&bDestroyed);
        EXPECT_TRUE(bDestroyed);
        // Without an out-flag.
        EXPECT_EQ(spWin->OnKeyDown(0x1B, &bHandled, nullptr), S_OK);
    }
}

}  // namespace

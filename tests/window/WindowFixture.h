// The world of the window controls' tests: the host in-process with the plug-in's layouts and
// the configured class aliases, and a clean framework and contact data around each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassAliases.h"
#include "ConfWindowCtrl.h"
#include "HostFixture.h"
#include "base/CoreUtil.h"
#include "base/ZKEventListenerHelper.h"
#include "hearth/DataUtil.h"
#include "keelson/sim.h"
#include "zk/sim.h"

namespace folio::test {

class WindowFixture : public folio::testkit::HostFixture {
protected:
    WindowFixture() {
        zk::sim::ResetElements();
        keelson::sim::Reset();
        keelson::sim::ResetContacts();
        zk::sim::SetXtmlAlias(L"Folioxtml:", std::string(FOLIO_TEST_SOURCE_DIR) + "/res/xtml");
        folio::testkit::AddConfiguredClassAliases(Core());
    }
    ~WindowFixture() override {
        zk::sim::ResetElements();
        keelson::sim::Reset();
        keelson::sim::ResetContacts();
    }

    // A control made through the host core by its interface id, as its owners make it.
    template <class I>
    CJMComPtr<I> Make() {
        CJMComPtr<I> sp;
        EXPECT_TRUE(Util::Core::CreateObject(com::IidOf<I>(), com::IidOf<I>(), sp.ppv()));
        return sp;
    }
    static CJMComPtr<IZKElement> Find(IUnknown* pRoot, const std::wstring& name) {
        return zk::sim::FindElement(com::QueryTo<IZKElement>(pRoot), name);
    }
    static zk::sim::ElementState State(IUnknown* pRoot, const std::wstring& name) {
        return zk::sim::StateOf(Find(pRoot, name));
    }
    static zk::sim::ElementLook Look(IUnknown* pRoot, const std::wstring& name) {
        return zk::sim::LookOf(Find(pRoot, name));
    }
    // Sends a message to the element: whether a listener consumed it and what it answered.
    struct Sent {
        bool handled = false;
        HRESULT hr = S_OK;
    };
    static Sent Send(IUnknown* pTarget, DWORD dwMsg, DWORD dwSixth = 0) {
        Sent sent;
        CJMComPtr<IZKMessageSupporter> spMessages = com::QueryTo<IZKMessageSupporter>(pTarget);
        if (!spMessages) return sent;
        tagZKMessage msg;
        msg.dwMsg = dwMsg;
        msg.dwKeyCode = dwSixth;
        BOOL bHandled = FALSE;
        sent.hr = spMessages->SendMessage(&msg, 0, 0, &bHandled);
        sent.handled = bHandled != FALSE;
        return sent;
    }
};

// Records the framework events an element raises (the number and a copy of "strOneToOne").
class EventRecorder {
public:
    struct Raised {
        DWORD dwEvent = 0;
        BOOL bOneToOne = -1;
    };
    void Watch(IUnknown* pSource, std::vector<DWORD> events) {
        CJMComPtr<IZKElement> spElement = com::QueryTo<IZKElement>(pSource);
        for (DWORD dwEvent : events) m_helper.AddEventListener(spElement, dwEvent, &EventRecorder::OnEvent);
    }
    HRESULT OnEvent(DWORD dwEvent, IZKElement*, IJMData* pParam) {
        Raised r;
        r.dwEvent = dwEvent;
        if (pParam != nullptr) pParam->GetBool("strOneToOne", &r.bOneToOne);
        m_raised.push_back(r);
        return S_OK;
    }
    std::vector<DWORD> Numbers() const {
        std::vector<DWORD> out;
        for (const Raised& r : m_raised) out.push_back(r.dwEvent);
        return out;
    }
    const std::vector<Raised>& All() const { return m_raised; }
    void Clear() { m_raised.clear(); }

private:
    std::vector<Raised> m_raised;
    CZKEventListenerHelper<EventRecorder> m_helper{this};
};

}  // namespace folio::test

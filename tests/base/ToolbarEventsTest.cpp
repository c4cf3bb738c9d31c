// Toolbar commands and states raised through the host core to the toolbar listeners'
// adapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "ICFToolbarEventExt.h"
#include "base/CoreUtil.h"
#include "base/adapters/ToolbarExts.h"
#include "hearth/DataUtil.h"

namespace {

// One notice as a listener saw it. The defaulted comparison covers the four fields, so a bag is
// matched by address. The pointer is stored without a reference, and the test keeps the bag alive.
struct CCall {
    std::wstring who;
    LONG nValue;
    LONG nSecond;  // the command's bag pointer as a flag, or the state's second argument
    IJMData* pData;
    bool operator==(const CCall&) const = default;
};

// A toolbar-manager-like listener of the commands, answering `hrAnswer`.
class CCommandOwner {
public:
    // Binds the method before registering, so the adapter is not registered without one. An
    // adapter with nothing bound is left out when listeners are collected by method name.
    CCommandOwner(std::wstring who, std::vector<CCall>* log, HRESULT hrAnswer = S_OK)
        : m_who(std::move(who)), m_log(log), m_hrAnswer(hrAnswer) {
        m_spExt->BindOnToolbarEventEx(&CCommandOwner::OnToolbarEventEx);
        CoreRegisterExtension(com::IidOf<ICFToolbarEventExt>(), nullptr, m_spExt->GetUnknown());
    }
    ~CCommandOwner() {
        // Runs in the destructor body, before the members are destroyed. The callback unregisters
        // with the same interface id and IUnknown that were registered; afterwards a reference
        // kept elsewhere gets E_UNEXPECTED.
        m_spExt.Teardown([](auto* p) { CoreUnregisterExtension(com::IidOf<ICFToolbarEventExt>(), p->GetUnknown()); });
    }
    HRESULT OnToolbarEventEx(LONG nEvent, IJMData* pData) {
        // Logs first and answers second, so a listener that returns a failure still leaves its
        // entry.
        m_log->push_back({m_who, nEvent, pData != nullptr, pData});
        return m_hrAnswer;
    }
    CCFToolbarEventExtPtr<CCommandOwner> m_spExt{this};

private:
    std::wstring m_who;
    std::vector<CCall>* m_log;
    HRESULT m_hrAnswer;
};

// A toolbar that hears the states.
class CStateOwner {
public:
    CStateOwner(std::wstring who, std::vector<CCall>* log) : m_who(std::move(who)), m_log(log) {
        m_spExt->BindOnUpdateToolbarState(&CStateOwner::OnUpdateToolbarState);
        CoreRegisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), nullptr, m_spExt->GetUnknown());
    }
    ~CStateOwner() {
        m_spExt.Teardown(
            [](auto* p) { CoreUnregisterExtension(com::IidOf<ICFUpdateToolbarStateExt>(), p->GetUnknown()); });
    }
    HRESULT OnUpdateToolbarState(LONG nState, LONG nReserved) {
        // The second argument goes into nSecond as it came, unlike a command, where that field is
        // 0 or 1 for the bag.
        m_log->push_back({m_who, nState, nReserved, nullptr});
        return S_OK;
    }
    CCFUpdateToolbarStateExtPtr<CStateOwner> m_spExt{this};

private:
    std::wstring m_who;
    std::vector<CCall>* m_log;
};

void RaiseCommand(LONG nEvent, IJMData* pData) { FOLIO_BROADCAST(ICFToolbarEventExt, OnToolbarEventEx(nEvent, pData)); }

class ToolbarEventsTest : public folio::testkit::HostFixture {};

}  // namespace

TEST_F(ToolbarEventsTest, ACommandWithoutListenersHasNoEffect) {
    std::vector<CCall> log;
    RaiseCommand(CFToolbarDef::TEvent_ShareScreen, nullptr);  // nothing registered at all

    // An adapter whose method is not bound is not listed, and answers E_NOTIMPL when called.
    class CUnbound {
    public:
        // The class has no destructor of its own that unregisters the adapter, so the test does it
        // by hand below.
        CCFToolbarEventExtPtr<CUnbound> m_spExt{this};
    } unbound;
    ASSERT_TRUE(CoreRegisterExtension(com::IidOf<ICFToolbarEventExt>(), nullptr, unbound.m_spExt->GetUnknown()));
    EXPECT_TRUE(Util::Core::GetExtensions<ICFToolbarEventExt>(nullptr, L"OnToolbarEventEx").empty());
    RaiseCommand(CFToolbarDef::TEvent_ShareScreen, nullptr);
    EXPECT_EQ(unbound.m_spExt->OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr), E_NOTIMPL);
    EXPECT_TRUE(CoreUnregisterExtension(com::IidOf<ICFToolbarEventExt>(), unbound.m_spExt->GetUnknown()));

    // Once the owner is gone, a reference kept elsewhere answers E_UNEXPECTED.
    CJMComPtr<ICFToolbarEventExt> kept;
    {
        CCommandOwner owner(L"gone", &log);
        // This reference keeps the adapter alive past its owner, so the late call below reaches an
        // adapter with no owner behind it.
        kept = com::QueryTo<ICFToolbarEventExt>(owner.m_spExt->GetUnknown());
        ASSERT_TRUE(kept);
    }
    RaiseCommand(CFToolbarDef::TEvent_ShareScreen, nullptr);
    EXPECT_EQ(kept->OnToolbarEventEx(CFToolbarDef::TEvent_ShareScreen, nullptr), E_UNEXPECTED);
    // The raise and the direct call both came after the owner's end, so an entry here would mean a
    // call into a destroyed object.
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolbarEventsTest, EveryCommandNumberReachesEveryListenerWithItsBag) {
    std::vector<CCall> log;
    CCommandOwner first(L"first", &log);
    CCommandOwner second(L"second", &log);
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    ASSERT_TRUE(bag);

    // Numbers without a meaning go out as they are; the bag is the raiser's own.
    const struct {
        LONG nEvent;
        IJMData* pData;
    } cases[] = {{0, nullptr}, {3, bag.p()}, {9, nullptr}, {CFToolbarDef::TEvent_AddMember, bag.p()},
                 {CFToolbarDef::TEvent_AddMember, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEvent);
        log.clear();
        RaiseCommand(c.nEvent, c.pData);
        // Matches the flag stored in nSecond: 1 when the raiser passes a bag, 0 for null.
        const LONG bHasBag = c.pData != nullptr;
        // The listeners are told in registration order. For {3, bag} both entries hold 3, 1 and
        // the same bag address.
        EXPECT_EQ(log, (std::vector<CCall>{{L"first", c.nEvent, bHasBag, c.pData}, {L"second", c.nEvent, bHasBag, c.pData}}));
    }
}

TEST_F(ToolbarEventsTest, AFailingListenerDoesNotStopTheOthers) {
    std::vector<CCall> log;
    CCommandOwner failing(L"failing", &log, E_FAIL);
    CCommandOwner second(L"second", &log);
    // E_UNEXPECTED is also what an adapter without its owner answers, so this checks that such an
    // answer in the middle does not end the round either.
    CCommandOwner third(L"third", &log, E_UNEXPECTED);
    CCommandOwner fourth(L"fourth", &log);
    RaiseCommand(CFToolbarDef::TEvent_StartSWBoard, nullptr);
    EXPECT_EQ(log, (std::vector<CCall>{{L"failing", 8, 0, nullptr},
                                       {L"second", 8, 0, nullptr},
                                       {L"third", 8, 0, nullptr},
                                       {L"fourth", 8, 0, nullptr}}));
}

TEST_F(ToolbarEventsTest, StatesGoOnlyToTheStateListenersWithZero) {
    std::vector<CCall> commands;
    std::vector<CCall> states;
    CCommandOwner manager(L"manager", &commands);
    CStateOwner top(L"top", &states);
    CStateOwner window(L"window", &states);
    FOLIO_BROADCAST(ICFUpdateToolbarStateExt, OnUpdateToolbarState(CFToolbarDef::TState_SharePPT, 0));
    FOLIO_BROADCAST(ICFUpdateToolbarStateExt, OnUpdateToolbarState(CFToolbarDef::TState_StopShare, 0));
    // Two raises to two listeners make four entries, one raise finished before the next.
    // TState_StopShare is 8, the same number TEvent_StartSWBoard has, so the interface and not the
    // number separates states from commands.
    EXPECT_EQ(states, (std::vector<CCall>{{L"top", 6, 0, nullptr},
                                          {L"window", 6, 0, nullptr},
                                          {L"top", 8, 0, nullptr},
                                          {L"window", 8, 0, nullptr}}));
    EXPECT_TRUE(commands.empty()) << "states are not commands";
    RaiseCommand(CFToolbarDef::TEvent_OpenCamera, nullptr);
    EXPECT_EQ(states.size(), 4u) << "commands are not states";
    EXPECT_EQ(commands.size(), 1u);
}

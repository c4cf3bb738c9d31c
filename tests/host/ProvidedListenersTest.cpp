// The host asks its started components for their listeners of the points it raises.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "ICVPExt.h"
#include "core/ConfChoresMgr.h"
#include "signalling/DiscConfCarveloProtoExt.h"

namespace {

class ProvidedListenersTest : public folio::testkit::HostFixture {};

TEST_F(ProvidedListenersTest, AProvidersListenerIsRegisteredWhileItsComponentRuns) {
    Core().RaiseExtensionPoint(com::IidOf<ICVPExt>());
    Core().RaiseExtensionPoint(com::IidOf<ICVPExt>());  // raised once however often it is named
    AddComponent(CLSID_ConfChoresMgr);                  // answers S_OK and gives nothing
    AddComponent(CLSID_DiscConfCarveloProtoExt);
    StartComponents();
    ASSERT_EQ(RegistrationCount(com::IidOf<ICVPExt>()), 1u);
    const auto listeners = ListenersOf<ICVPExt>();
    ASSERT_EQ(listeners.size(), 1u);
    ASSERT_TRUE(listeners[0]);
    EXPECT_EQ(listeners[0]->CVPCall(nullptr, nullptr, nullptr), E_FAIL) << "the entry's own listener, started";
    StopComponents();
    EXPECT_EQ(RegistrationCount(com::IidOf<ICVPExt>()), 0u);
    EXPECT_TRUE(Core().LeftAtShutdown().empty());
}

TEST_F(ProvidedListenersTest, APointTheHostDoesNotRaiseIsNotAskedFor) {
    AddComponent(CLSID_DiscConfCarveloProtoExt);
    StartComponents();
    EXPECT_EQ(RegistrationCount(com::IidOf<ICVPExt>()), 0u);
}

}  // namespace

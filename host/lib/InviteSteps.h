// Scenario steps of the invitation routing (a chat's state, groups and member names, server
// configuration files, routing an invitation, pressing an element of the invitation tip,
// expecting a timeline line or a brief text), the host services the routing calls, and the
// timeline lines of what it did.
#pragma once

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace host {

class CHostCore;
class CStepKinds;
class CTimeline;

void AddInviteSteps(CStepKinds& kinds);

// The pop-up tips, sounds, message chains, tracked messages, message settings, privileges,
// discussion checks, server configuration files and the route manager that runs the route
// filters; the auto-refuse switches, the mobile-client information and the chat-message
// sender; and a listener that puts every usage report on the timeline until Stop.
class CInviteServices {
public:
    CInviteServices(CHostCore& core, CTimeline& timeline);
    ~CInviteServices();
    CInviteServices(const CInviteServices&) = delete;
    CInviteServices& operator=(const CInviteServices&) = delete;
    // Before the core shuts down: the report listener goes.
    void Stop();

private:
    CHostCore& m_core;
    struct Listener;
    CJMComPtr<IUnknown> m_spListener;
    Listener* m_pListener = nullptr;  // held by m_spListener
};

// What the routing did since the last call: routes with their behaviours, tips shown (with
// their texts) and closed, chat messages written, saved and sent, chat tip lines, chains
// cleared, messages disposed, sounds played and URL windows opened, one timeline line each.
void TraceInvitations(CTimeline& timeline);

}  // namespace host

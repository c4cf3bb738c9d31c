// The host's chats as they show rich-media messages: when a message the plug-in wrote holds a
// custom element and its chat is open, the chat's view asks the rich-frame listeners
// (IYKRichFrameExt) to fill the element's control, with the element's data and extra bags.
// A click on a card goes from the card's control to the plug-in's own click listeners.
#pragma once

#include <string>

#include "HostCore.h"
#include "Timeline.h"
#include "hearth/JMData.h"
#include "tiller/MsgRouteSim.h"

namespace host {

class CRichMediaChat {
public:
    // Watches the messages written from now on; the timeline (may be null) tells of each.
    CRichMediaChat(CHostCore& core, CTimeline* pTimeline);
    // Stop().
    ~CRichMediaChat();
    CRichMediaChat(const CRichMediaChat&) = delete;
    CRichMediaChat& operator=(const CRichMediaChat&) = delete;

    // Stops watching the written messages.
    void Stop();

private:
    void OnWritten(const tiller::sim::WrittenMsg& msg);
    // Asks the rich-frame listeners to build the message's custom elements in the chat view.
    void ShowCustomElems(const tiller::sim::WrittenMsg& msg, const std::string& chat);

    CHostCore& m_core;
    CTimeline* m_pTimeline;
    bool m_bWatching = true;
};

}  // namespace host

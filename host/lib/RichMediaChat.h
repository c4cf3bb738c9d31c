// The host's chats as they show rich-media messages: when a message the plug-in wrote holds a
// custom element and its chat is open, the chat's view asks the rich-frame listeners
// (IYKRichFrameExt) to fill the element's control, with the element's data and extra bags.
// While the plug-in has no group rich-media entry of its own, the host stands in for it at the
// rich-media click point and records each click.
#pragma once

#include <string>
#include <vector>

#include "HostCore.h"
#include "Timeline.h"
#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "tiller/MsgRouteSim.h"

namespace host {

// The class of the plug-in's group rich-media entry, which answers the card clicks.
FOLIO_DEFINE_GUID(CLSID_CFGroupRichMediaExtEntry, "{2E467929-A226-4753-9933-7C226A99FF39}");

// One click that reached the host's stand-in listener.
struct CardClick {
    DWORD dwUin = 0;
    int nChatType = 0;
    std::string biz;  // the business bag, described
};

class CRichMediaChat {
public:
    // Watches the messages written from now on; the timeline (may be null) tells of each.
    CRichMediaChat(CHostCore& core, CTimeline* pTimeline);
    // Stop().
    ~CRichMediaChat();
    CRichMediaChat(const CRichMediaChat&) = delete;
    CRichMediaChat& operator=(const CRichMediaChat&) = delete;

    // Registers the stand-in click listener unless the plug-in has its entry (again: nothing).
    void OfferClickStandIn();
    // Stops watching and unregisters the stand-in; call before the core shuts down.
    void Stop();

    const std::vector<CardClick>& Clicks() const { return m_clicks; }
    void AddClick(CardClick click);

    // The one that watches now, or null (for the scenario steps).
    static CRichMediaChat* Current();

private:
    void OnWritten(const tiller::sim::WrittenMsg& msg);

    CHostCore& m_core;
    CTimeline* m_pTimeline;
    CJMComPtr<IUnknown> m_spClickListener;
    std::vector<CardClick> m_clicks;
    bool m_bWatching = true;
};

}  // namespace host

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

    // Registers the host's recorder of the card clicks beside the plug-in's listeners (again:
    // nothing).
    void WatchClicks();
    // Stops watching and unregisters the recorder; call before the core shuts down.
    void Stop();

    const std::vector<CardClick>& Clicks() const { return m_clicks; }
    void AddClick(CardClick click);

    // The one that watches now, or null (for the scenario steps).
    static CRichMediaChat* Current();

private:
    void OnWritten(const tiller::sim::WrittenMsg& msg);
    // Asks the rich-frame listeners to build the message's custom elements in the chat view.
    void ShowCustomElems(const tiller::sim::WrittenMsg& msg, const std::string& chat);

    CHostCore& m_core;
    CTimeline* m_pTimeline;
    CJMComPtr<IUnknown> m_spClickListener;
    std::vector<CardClick> m_clicks;
    bool m_bWatching = true;
};

}  // namespace host

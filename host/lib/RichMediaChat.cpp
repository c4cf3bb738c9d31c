/*
 * Watches each message written to a simulated chat and plays the chat view's part for it. The
 * constructor hooks OnWritten into the simulator. For a written message OnWritten adds a timeline
 * line, lets ShowCustomElems offer the custom elements to the rich-frame listeners, and then tells
 * the message listeners. Stop, which the destructor also calls, ends the watching.
 */
#include "RichMediaChat.h"

#include "Broadcast.h"
#include "DataText.h"
#include "IRichMediaMsgCtrlExt.h"
#include "com/ComPtr.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactIMStatusEvtExt.h"
#include "tiller/MsgElems.h"
#include "tiller/MsgItemEventExt.h"
#include "tiller/RichFrameExt.h"
#include "tiller/ChatMsgSim.h"
#include "tiller/sim.h"

namespace host {

namespace {

// Only a message that came from a bag and has options gets the long form, such as "inserted
// (location 1) with cookie 7 at position 3". The values start at 0, so a getter that writes
// nothing shows as 0.
std::string WhereText(const tiller::sim::WrittenMsg& msg) {
    if (!msg.bFromBag || !msg.spOptions) return "appended";
    INT nLocation = 0;
    DWORD dwCookie = 0, dwPos = 0;
    msg.spOptions->GetInt("nInsertLocation", &nLocation);
    msg.spOptions->GetDWord("dwMsgCookie", &dwCookie);
    msg.spOptions->GetDWord("uInsertDetailPos", &dwPos);
    return "inserted (location " + std::to_string(nLocation) + ") with cookie " + std::to_string(dwCookie) +
           " at position " + std::to_string(dwPos);
}

}  // namespace

CRichMediaChat::CRichMediaChat(CHostCore& core, CTimeline* pTimeline) : m_core(core), m_pTimeline(pTimeline) {
    core.NameGuid(com::IidOf<IYKRichFrameExt>(), "IYKRichFrameExt");
    core.NameGuid(com::IidOf<IRichMediaMsgCtrlExt>(), "IRichMediaMsgCtrlExt");
    core.NameGuid(com::IidOf<IJMContactIMStatusEvtExt>(), "IJMContactIMStatusEvtExt");
    core.NameGuid(com::IidOf<IAppMoreMsgItemEventExt>(), "IAppMoreMsgItemEventExt");
    // The observer holds this object's address, so the object must stay alive until Stop has run.
    tiller::sim::SetMsgWrittenObserver([this](const tiller::sim::WrittenMsg& msg) { OnWritten(msg); });
}

CRichMediaChat::~CRichMediaChat() { Stop(); }

void CRichMediaChat::Stop() {
    // The flag makes a second call do nothing. Without it, the destructor after an explicit Stop
    // would remove an observer that someone else had set in between.
    if (m_bWatching) tiller::sim::SetMsgWrittenObserver(nullptr);
    m_bWatching = false;
}

void CRichMediaChat::OnWritten(const tiller::sim::WrittenMsg& msg) {
    DWORD dwCount = 0;
    if (msg.spPack) msg.spPack->GetElemCount(&dwCount);
    const std::string chat = "chat " + std::to_string(msg.dwUin) + " (chat type " + std::to_string(msg.nChatType) + ")";
    if (m_pTimeline != nullptr)
        m_pTimeline->Add("chat message", chat + ": message of show type " + std::to_string(msg.dwShowType) + " " +
                                             WhereText(msg) + ", " + std::to_string(dwCount) + " element(s)");
    ShowCustomElems(msg, chat);
    // Then the host tells the listeners of written messages; one may write a message itself.
    const DWORD dwUin = msg.dwUin;
    // The chat's number and type are copied because a listener's own write can enter OnWritten
    // again during the broadcast, and msg may not outlast that. Nothing below reads msg.
    const int nChatType = msg.nChatType;
    const std::size_t told = Broadcast<IAppMoreMsgItemEventExt>(
        &m_core, L"onAfterWriteMsg", [&](IAppMoreMsgItemEventExt* p) { p->onAfterWriteMsg(0, dwUin, nChatType); });
    if (m_pTimeline != nullptr && told != 0)
        m_pTimeline->Add("chat message", chat + ": " + std::to_string(told) + " listener(s) told of the written message");
}

void CRichMediaChat::ShowCustomElems(const tiller::sim::WrittenMsg& msg, const std::string& chat) {
    DWORD dwCount = 0;
    if (msg.spPack) msg.spPack->GetElemCount(&dwCount);
    CJMComPtr<IZKFrame> spView = tiller::sim::ChatViewFrame(msg.dwUin, msg.nChatType);
    if (!spView) return;  // kept in the store; nothing shows it
    for (DWORD i = 0; i < dwCount; ++i) {
        BYTE kind = 0;
        CJMComPtr<IUnknown> spElem;
        // Elements of other kinds, and those that can't be read, are passed over; the rest of the
        // message is still shown.
        if (FAILED(msg.spPack->GetElem(i, &kind, &spElem)) || kind != kMsgElemCustom) continue;
        CJMComPtr<IJMMsgCustomElem> spCustom = com::QueryTo<IJMMsgCustomElem>(spElem.p());
        if (!spCustom) continue;
        GUID clsid = GUID_NULL;
        CJMComPtr<IJMData> spData, spExtra;
        spCustom->GetElemClass(&clsid);
        spCustom->GetData(&spData);
        spCustom->GetExtraData(&spExtra);
        // Each element gets a fresh bag, so one element's pointers never reach the listeners along
        // with another's.
        CJMComPtr<IJMData> spCreate = Util::Data::NewData();
        if (!spCreate) continue;
        spCreate->SetPtr("pCustomData", spData.p());
        spCreate->SetPtr("pInfoData", spExtra.p());
        // Each listener's answer overwrites the one before, so the line shows the last. S_FALSE
        // remains when no listener was asked.
        HRESULT hrLast = S_FALSE;
        const std::size_t asked = Broadcast<IYKRichFrameExt>(
            &m_core, L"OnCreateElem", [&](IYKRichFrameExt* p) { hrLast = p->OnCreateElem(clsid, spCreate, spView); });
        if (m_pTimeline != nullptr)
            m_pTimeline->Add("chat message", chat + ": custom element " + GuidText(clsid) + ", " +
                                                 std::to_string(asked) + " rich-frame listener(s) asked, last " +
                                                 HresultText(hrLast));
    }
}

}  // namespace host

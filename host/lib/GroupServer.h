// The group servers a host run talks to: the verdicts on joining a group's audio conference
// by link (command 0x42c, "carvelo.im.cs.cmd0x42c.ReqBody"), scripted one per request and
// told after a delay on the UI loop; the group-finger look-ups, answered with the card of a
// group the host knows by its code (its name from the contacts); and the cards shown, on the
// timeline.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "com/ComTypes.h"
#include "hearth/JMData.h"

namespace host {

class CTimeline;

inline constexpr wchar_t kJoinGroupTypeName[] = L"carvelo.im.cs.cmd0x42c.ReqBody";

// The answer to one join request: a verdict, or no answer until the sender's time-out.
struct JoinVerdict {
    bool bTimeOut = false;
    DWORD dwStatus = 0;      // "enum_verify_status"
    ULONGLONG u64Code = 0;   // "uint64_group_code"
    std::string wording;     // "bytes_wording", UTF-8; none when empty
    DWORD dwDelayMs = 150;
};

class CGroupServer {
public:
    // Answers from now on; the timeline (optional, kept by the caller while the server is
    // installed) shows the verdicts, the look-ups and the cards.
    static void Install(CTimeline* pTimeline);
    // Answers still on the loop are dropped; nothing more is answered; the look-ups and cards
    // are forgotten.
    static void Uninstall();
    static CGroupServer* Current();

    // The answer to the next join request that has none yet.
    void QueueVerdict(const JoinVerdict& verdict);
    // Told, on the UI loop right after the answer, the group code of every conference the
    // server ended for everybody: its room is gone for every member.
    void SetOnEndedForEverybody(std::function<void(DWORD dwGroupCode)> onEnded);

    CGroupServer(const CGroupServer&) = delete;
    CGroupServer& operator=(const CGroupServer&) = delete;
    ~CGroupServer();

private:
    struct State;
    explicit CGroupServer(CTimeline* pTimeline);
    void OnSend(std::size_t index);
    void OnFingerQuery(std::size_t index);
    // Command 0x430: the conference of a group ends for everybody; answered as done.
    void OnEndForEverybody(std::size_t index, IJMData* pRequest);

    std::shared_ptr<State> m_spState;
};

}  // namespace host

// Control surface of the chat library's message routing: chat states, the messages written
// and saved, the chain and tracked-message services, the pop-up tips and sounds, and the
// host's chain events.
#pragma once

#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "hearth/JMCore.h"
#include "hearth/JMData.h"
#include "tiller/MsgPack.h"
#include "tiller/PopupTip.h"

namespace tiller::sim {

// States of a chat, read while it is open: whether it handles its messages (default: yes),
// whether its view is active (default: no); whether its window is minimised (the window's
// state, so a chat opened anew starts restored).
FOLIO_EXPORT void SetChatHandlesMsg(DWORD dwUin, int nChatType, bool handles);
FOLIO_EXPORT void SetChatViewActive(DWORD dwUin, int nChatType, bool active);
FOLIO_EXPORT void SetChatMinimised(DWORD dwUin, int nChatType, bool minimised);

// The texts of a pack's text elements, joined.
FOLIO_EXPORT std::wstring PackText(IJMMsgPack* pPack);

struct WrittenMsg {
    DWORD dwUin = 0;
    int nChatType = 0;
    std::wstring text;
    DWORD dwShowType = 0;
    CJMComPtr<IJMData> spOptions;  // the options bag, or the bag of the bag form (not a copy)
    DWORD dwFlag = 0;
    CJMComPtr<IJMMsgPack> spPack;
    bool bFromBag = false;  // written through the bag form (ChatMsg.h)
};
FOLIO_EXPORT std::vector<WrittenMsg> WrittenMsgs();
struct SavedMsg {
    std::wstring kind;
    DWORD dwSelfUin = 0;
    DWORD dwSenderUin = 0;
    DWORD dwUin = 0;
    std::wstring text;
    CJMComPtr<IJMData> spOptions;
    bool bWithCallback = false;
};
FOLIO_EXPORT std::vector<SavedMsg> SavedMsgs();

// Messages the chain service disposed, and the tracked-message service's calls.
struct DisposedMsg {
    std::wstring kind;
    std::wstring subType;
    std::wstring key;
    CJMComPtr<IJMData> spData;
};
FOLIO_EXPORT std::vector<DisposedMsg> DisposedMsgs();
FOLIO_EXPORT CJMComPtr<IUnknown> NewTrackMsgService();
struct TrackCall {
    bool bConvert = false;  // ConvertTrackMsg; else TrackMsg
    std::wstring kind;
    std::wstring key;
    std::wstring msgKey;  // "strTrackConvertMsgKey" of the (first) bag
};
FOLIO_EXPORT std::vector<TrackCall> TrackCalls();

// The pop-up tip service. A shown tip is a window "TipFrame" holding "ClientAreaFrame"; the
// service calls the sink's OnInitUpdate at once and OnTimerNeedDestroy once "dwAutoShowTime"
// seconds (read from the data; none: no timer) have passed on the UI loop, if the tip is still
// the one shown then. A tip closed or replaced has its window closed.
FOLIO_EXPORT CJMComPtr<IUnknown> NewPopupTipService();
struct ShownTip {
    std::wstring type;
    std::wstring key;
    CJMComPtr<IZKFrame> spFrame;
    CJMComPtr<IJMData> spData;
    HRESULT hrInit = S_OK;  // what OnInitUpdate answered
    bool bOpen = true;
};
// Every tip shown since the last reset, in order (closed ones marked).
FOLIO_EXPORT std::vector<ShownTip> ShownTips();
FOLIO_EXPORT std::vector<ShownTip> OpenTips();
// The open tip's element `pszName` sends message `dwMsg` to the sink: the sink's answer, or
// E_FAIL when no such tip is open.
FOLIO_EXPORT HRESULT PressTipElement(const std::wstring& type, const std::wstring& key, LPCWSTR pszName,
                                     DWORD dwMsg);

// The sound service and the sounds it played.
FOLIO_EXPORT CJMComPtr<IUnknown> NewSoundService();
FOLIO_EXPORT std::vector<DWORD> PlayedSounds();

// The host's chain events, told to the listeners registered at the core; each returns how many
// were told. A dispose goes to the listeners whose match "info" names (kind, main type).
FOLIO_EXPORT std::size_t RaiseDisposeMsg(IJMCore* pCore, const std::wstring& kind, const std::wstring& mainType,
                                         const std::wstring& key, IJMArray* pMessages);
FOLIO_EXPORT std::size_t RaiseDeleteMsgChain(IJMCore* pCore, const std::wstring& kind, const std::wstring& mainType,
                                             const std::wstring& key);
FOLIO_EXPORT std::size_t RaiseReadMsgNotify(IJMCore* pCore, bool bGroup, DWORD dwUin);

// Forgets the states, messages, calls, tips and sounds (tiller::sim::Reset does too).
FOLIO_EXPORT void ResetMsgRoute();

}  // namespace tiller::sim

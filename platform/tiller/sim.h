// Control surface of the chat library for the host and the tests: which chats are open,
// their frames, the message store; and what the plug-in did with them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Export.h"
#include "zk/ZKElement.h"

namespace tiller::sim {

// An open chat is a window ("ChatWindow") built from the layout of its chat type
// (layouts/BuddyChat.xml, GroupChat.xml, TempChat.xml, DiscussChat.xml): it holds the chat
// frame ("ChatFrame"), which holds the chat view frame ("ChatViewFrame") with the elements
// the plug-in looks up ("ChatFrameDockPanel", "ChatAreaFrame", ...). Tests hang their own
// named elements under them. False when the chat type has no layout or it cannot be built.
FOLIO_EXPORT bool SetChatOpen(DWORD dwUin, int nChatType, bool open);
// The folder of the chat layouts (the source tree's platform/tiller/layouts by default).
FOLIO_EXPORT void SetChatLayoutDir(const std::string& folder);
// OpenChatSession of this chat fails and leaves it closed.
FOLIO_EXPORT void SetOpenRefused(DWORD dwUin, int nChatType, bool refused);
// Chats opened from now on have their frame outside any window.
FOLIO_EXPORT void SetChatsWithoutWindow(bool without);
// Told after each chat window is built (before anything else sees it), with its chat frame;
// an empty function tells nobody. Reset keeps it.
using ChatOpenedObserver = std::function<void(DWORD dwUin, int nChatType, IZKFrame* pChatFrame)>;
FOLIO_EXPORT void SetChatOpenedObserver(ChatOpenedObserver observer);
// Buddy chats opened from now on have no quick bar yet (its button
// "{D86526C7-104E-4D43-8CA7-D8E0860B2698}" is missing from "QuickbarFrame") until BuildQuickbar,
// after which the host raises chat-frame event 61. False when the chat is not open or its quick
// bar stands already.
FOLIO_EXPORT void SetQuickbarBuiltLater(bool later);
FOLIO_EXPORT bool BuildQuickbar(DWORD dwUin);
// The frames of an open chat (null when it is not open).
FOLIO_EXPORT CJMComPtr<IZKFrame> ChatFrame(DWORD dwUin, int nChatType);
FOLIO_EXPORT CJMComPtr<IZKFrame> ChatViewFrame(DWORD dwUin, int nChatType);
// The window of an open chat (null when it is not open or has no window).
FOLIO_EXPORT CJMComPtr<IZKWin> ChatWindow(DWORD dwUin, int nChatType);
// The open chats (account, chat type), ordered by account, then chat type.
FOLIO_EXPORT std::vector<std::pair<DWORD, int>> OpenChats();

struct ChatCall {
    DWORD dwUin;
    int nChatType;
    BOOL bFlagOrData;  // close: the flag; open: whether a data bag came along
    friend bool operator==(const ChatCall&, const ChatCall&) = default;
};
// OpenChatSession calls (refused ones too) and session closes, in order.
FOLIO_EXPORT std::vector<ChatCall> Opened();
FOLIO_EXPORT std::vector<ChatCall> Closed();
// The bags of the OpenChatSession calls, one per call in the order of Opened() (null where
// none came along).
FOLIO_EXPORT std::vector<CJMComPtr<IJMData>> OpenedData();

// The message store: a ready service object for the host core, and its contents.
FOLIO_EXPORT CJMComPtr<IUnknown> NewMsgChainService();
FOLIO_EXPORT void StoreMsg(const std::wstring& kind, const std::wstring& subType, const std::wstring& key);
FOLIO_EXPORT DWORD StoredMsgCount(const std::wstring& kind, const std::wstring& subType, const std::wstring& key);
struct ChainKey {
    std::wstring kind;
    std::wstring subType;
    std::wstring key;
    friend bool operator==(const ChainKey&, const ChainKey&) = default;
    friend auto operator<=>(const ChainKey&, const ChainKey&) = default;
};
// Every chain cleared, in order.
FOLIO_EXPORT std::vector<ChainKey> ClearedChains();

// Closes every chat and forgets every record and setting.
FOLIO_EXPORT void Reset();

}  // namespace tiller::sim

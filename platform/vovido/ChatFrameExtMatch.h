// Match data of chat-window listeners: which chat-window events a listener wants. The host
// raises an event only to the listeners whose match data names it.
#pragma once

#include <cstddef>

#include "com/Export.h"
#include "hearth/JMData.h"

namespace ChatFrameExtMatch {

// A new match bag naming the chat-window events `pnEvents[0 .. dwCount)`, in that order;
// E_POINTER for a null output, E_INVALIDARG for null events with a count.
FOLIO_EXPORT HRESULT MakeCfgData(const INT* pnEvents, DWORD dwCount, IJMData** ppMatch);

template <std::size_t N>
HRESULT MakeCfgData(const INT (&anEvents)[N], IJMData** ppMatch) {
    return MakeCfgData(anEvents, static_cast<DWORD>(N), ppMatch);
}

}  // namespace ChatFrameExtMatch

namespace ChatFrameExtMatch {

// A match of the one chat-window event nEvent; nFlag 1 asks for every listener whose match
// data names it. E_POINTER for a null output.
FOLIO_EXPORT HRESULT CreateMatch(INT nFlag, INT nEvent, IJMData** ppMatch);
// TRUE when a listener registered with pListenerMatch is asked by pMatch: its match data
// names every event of pMatch.
FOLIO_EXPORT BOOL IsMatched(IJMData* pListenerMatch, IJMData* pMatch);

}  // namespace ChatFrameExtMatch

// The conference entry of one-to-one chats, reached with Util::Core::GetService.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct IConfBuddyEntry : IDispatch {
    // Starts a conference with the buddy (start types of the conference service).
    virtual HRESULT STDMETHODCALLTYPE StartBuddyConf(DWORD dwUin, DWORD eStartType, IJMData* pData) = 0;
    // Accepts the buddy's invitation: the start's result, 0x81000001 when it was blocked; a
    // start that did not fail also tells the buddy (embedded command 1).
    virtual HRESULT STDMETHODCALLTYPE AcceptBuddyConf(DWORD dwUin) = 0;
};
FOLIO_DECLARE_IID(IConfBuddyEntry, "{8A55BF76-0444-4C42-9563-9603D8CB77C3}");

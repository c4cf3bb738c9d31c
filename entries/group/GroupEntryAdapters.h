// The listener adapter kinds of the group conference entry.
#pragma once

#include "base/ListenerAdapter.h"
#include "base/adapters/ChooseWindowSinks.h"
#include "base/adapters/ConfRoomInfoExt.h"
#include "base/adapters/JMConfExt.h"
#include "base/adapters/JMGroupEventExt.h"
#include "vovido/GroupChatExt.h"

FOLIO_ADAPTER_KIND(CGroupPluginAppExt, IGroupPluginAppExt, ::Folio::EAdapterLock::None) {
public:
    // The group uin comes last here but first in the OnRunApp of CGroupAppObjectExt. The two
    // callbacks share a name, not an argument order; the entry's OnRunPluginApp has the order used
    // here.
    FOLIO_ADAPTER_CALLBACK(OnRunApp,
                           (DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4, DWORD dwValue5,
                            DWORD dwGroupUin),
                           (dwValue1, dwValue2, dwValue3, dwValue4, dwValue5, dwGroupUin))
};
FOLIO_ADAPTER_PTR(CGroupPluginAppExt);

FOLIO_ADAPTER_KIND(CGroupAppObjectExt, IGroupAppObjectExt, ::Folio::EAdapterLock::None) {
public:
    // The answer goes back through pbHandled, so the pointer is passed on unchanged to the entry's
    // OnRunApp.
    FOLIO_ADAPTER_CALLBACK(OnRunApp, (DWORD dwGroupUin, DWORD dwAppId, IJMData * pRequest, BOOL * pbHandled),
                           (dwGroupUin, dwAppId, pRequest, pbHandled))
    FOLIO_ADAPTER_CALLBACK(OnRunAppEvent,
                           (DWORD dwGroupUin, DWORD dwAppId, DWORD dwEventId, IZKElement * pSource, DWORD dwValue),
                           (dwGroupUin, dwAppId, dwEventId, pSource, dwValue))
};
FOLIO_ADAPTER_PTR(CGroupAppObjectExt);

FOLIO_ADAPTER_KIND(CChatFrameSidebarAVPanelExt, IChatFrameSidebarAVPanelExt, ::Folio::EAdapterLock::None) {
public:
    // The arguments are in the order of the entry's handler of the same name.
    // OnQueryInfoFrameHidden below replies through its two BOOL pointers, which the entry may
    // leave unwritten.
    FOLIO_ADAPTER_CALLBACK(OnGroupSidebarTabChange, (INT nEvent, IUnknown * pSource, IJMData * pData),
                           (nEvent, pSource, pData))
    FOLIO_ADAPTER_CALLBACK(OnQueryInfoFrameHidden, (INT nEvent, DWORD dwGroupUin, BOOL * pbHide, BOOL * pbSecond),
                           (nEvent, dwGroupUin, pbHide, pbSecond))
};
FOLIO_ADAPTER_PTR(CChatFrameSidebarAVPanelExt);

FOLIO_ADAPTER_KIND(CAppGroupToolbarCtrlEvtExt, IAppGroupToolbarCtrlEvtExt, ::Folio::EAdapterLock::None) {
public:
    // The values stay DWORD_PTR because dwValue2 carries an IJMData pointer for events 1 and 2; a
    // DWORD would cut it in a 64-bit process.
    FOLIO_ADAPTER_CALLBACK(OnDymicBtnLocalModeEvt, (INT nEvent, DWORD_PTR dwValue1, DWORD_PTR dwValue2),
                           (nEvent, dwValue1, dwValue2))
};
FOLIO_ADAPTER_PTR(CAppGroupToolbarCtrlEvtExt);


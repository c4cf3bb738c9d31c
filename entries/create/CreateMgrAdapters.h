// The listener adapter kinds of the create managers and their requesters: the contact
// chooser's sink and the create-group requester.
#pragma once

#include "ICreateGroupMgr.h"
#include "base/ListenerAdapter.h"
#include "tiller/SelectContact.h"

FOLIO_ADAPTER_KIND(CSelectContactPanelSink, ISelectContactPanelSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnInitFrame, (IZKElement * pFrame), (pFrame))
    FOLIO_ADAPTER_CALLBACK(OnSetData, (IJMData * pSelection), (pSelection))
};
FOLIO_ADAPTER_PTR(CSelectContactPanelSink);

FOLIO_ADAPTER_KIND(CConfCreateGroupSink, IConfCreateGroupSink, ::Folio::EAdapterLock::None) {
public:
    FOLIO_ADAPTER_CALLBACK(OnSelContactFinish, (DWORD dwUin, BOOL * pbCancelStartSession), (dwUin, pbCancelStartSession))
};
FOLIO_ADAPTER_PTR(CConfCreateGroupSink);

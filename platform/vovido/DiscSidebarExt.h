// The discussion chat's sidebar: its member counts changed, and the events of a member list's
// node.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

// A node's row logic (the plug-in's own interface).
struct IMemListNodeUILogic;

// One event of a member-list node.
struct tagExtMemberNodeCtrlEvt {
    BYTE cNodeKind = 0;                       // 2: a phone participant
    IMemListNodeUILogic* pUILogic = nullptr;  // the node's row logic, or none
    DWORD dwEventCode = 0;                    // 102 open a chat, 103 enter, 104 leave, 105 move
};

struct IYKDiscSidebarExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnMemCountUpdate(DWORD dwDiscussUin, IJMData* pData) = 0;
    // pbHandled: set when the plug-in took the event.
    virtual HRESULT STDMETHODCALLTYPE OnExtMemberNodeCtrlEvt(tagExtMemberNodeCtrlEvt* pEvt, BOOL* pbHandled) = 0;
};
FOLIO_DECLARE_IID(IYKDiscSidebarExt, "{72E54BF5-F4F0-4B8E-BC4D-04A90A97E776}");

// Extension points of the host at which the group chat's conference entry listens: the file
// entry of a chat, the group's plug-in applications and application objects, the group
// sidebar's audio/video panel, the group toolbar's dynamic tab and the group events.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"
#include "keelson/GroupEventExt.h"
#include "zk/ZKElement.h"

// The user shares a file from a chat's file entry.
struct IJMConfExt : IUnknown {
    // Whether the file can be shared in a conference (*pbSupport).
    virtual HRESULT STDMETHODCALLTYPE IsSupportConfFile(BSTR bsFilePath, BOOL* pbSupport) = 0;
    virtual HRESULT STDMETHODCALLTYPE StartFileConf(DWORD dwUin, INT nChatType, BSTR bsFilePath) = 0;
};
FOLIO_DECLARE_IID(IJMConfExt, "{23BD9B37-D59B-4D12-8A79-8CEB85F7A907}");

// A plug-in application of the group is run; the sixth value is the group's number.
struct IGroupPluginAppExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRunApp(DWORD dwValue1, DWORD dwValue2, DWORD dwValue3, DWORD dwValue4,
                                               DWORD dwValue5, DWORD dwGroupUin) = 0;
};
FOLIO_DECLARE_IID(IGroupPluginAppExt, "{B8C63B46-610E-40F6-BF5F-B5A37D7D298D}");

// An application object of the group's application box: run, and its framework events.
struct IGroupAppObjectExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnRunApp(DWORD dwGroupUin, DWORD dwAppId, IJMData* pRequest,
                                               BOOL* pbHandled) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRunAppEvent(DWORD dwGroupUin, DWORD dwAppId, DWORD dwEventId,
                                                    IZKElement* pSource, DWORD dwValue) = 0;
};
FOLIO_DECLARE_IID(IGroupAppObjectExt, "{C2D54EDA-54E6-4ECC-A9C6-1D863F6CA107}");

// The group chat sidebar's audio/video panel.
struct IChatFrameSidebarAVPanelExt : IUnknown {
    // The sidebar's tab changed; the bag holds "pTabButton".
    virtual HRESULT STDMETHODCALLTYPE OnGroupSidebarTabChange(INT nEvent, IUnknown* pSource, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnQueryInfoFrameHidden(INT nEvent, DWORD dwGroupUin, BOOL* pbHide,
                                                             BOOL* pbSecond) = 0;
};
FOLIO_DECLARE_IID(IChatFrameSidebarAVPanelExt, "{0E4CEF4A-FF88-43D1-B594-367632B4A96A}");

// The group toolbar's dynamic tab in its local mode.
struct IAppGroupToolbarCtrlEvtExt : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnDymicBtnLocalModeEvt(INT nEvent, DWORD_PTR dwValue1, DWORD_PTR dwValue2) = 0;
};
FOLIO_DECLARE_IID(IAppGroupToolbarCtrlEvtExt, "{B04B2457-545B-4BB6-A988-377693073731}");

// Events of the own account's groups: IJMGroupEventExt (keelson/GroupEventExt.h).

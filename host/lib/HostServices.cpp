#include "HostServices.h"
#include "HostFrameworkObjects.h"
#include "ShareWindows.h"

#include "ChatBoxServices.h"
#include "ProfileGuideSteps.h"
#include "ToolbarServices.h"
#include "DiscussionSteps.h"
#include "HostEventSteps.h"
#include "ReportServices.h"
#include "RichMediaSteps.h"

#include "HostCore.h"
#include "IAVGSessionExtEvt.h"
#include "IConfRoomInfo.h"
#include "ICVPExt.h"
#include "IJMConferenceEventExt.h"
#include "IJMDiscussEventExt.h"
#include "vovido/GroupChatExt.h"
#include "calyx/AVCommEventExt.h"
#include "calyx/AVDeviceState.h"
#include "calyx/AVDeviceStateSim.h"
#include "calyx/AVSDKVideoRender.h"
#include "calyx/VideoEngineSim.h"
#include "calyx/AVMutexSim.h"
#include "calyx/AVServices.h"
#include "calyx/CscMgr.h"
#include "calyx/CscMgrSim.h"
#include "calyx/GroupFinger.h"
#include "calyx/GroupFingerSim.h"
#include "keelson/GroupEventExt.h"
#include "calyx/KeepConnected.h"
#include "calyx/StartHookSim.h"
#include "keelson/LoginKeyService.h"
#include "keelson/LoginSim.h"
#include "keelson/ReportSim.h"
#include "calyx/sim.h"
#include "keelson/CscConfig.h"
#include "keelson/DataRouteFilterExt.h"
#include "keelson/LoginFlowExt.h"
#include "tiller/ChatSessionService.h"
#include "tiller/ChatSessionServiceSim.h"
#include "keelson/DiscussMgr.h"
#include "keelson/DiscussRemarkMgr.h"
#include "keelson/DiscussSim.h"
#include "keelson/GroupBan.h"
#include "keelson/GroupBanSim.h"
#include "keelson/GroupMgr.h"
#include "keelson/GroupVideoService.h"
#include "keelson/HostFeature.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/sim.h"
#include "keelson/ServicesSim.h"
#include "keelson/SettingServiceSim.h"
#include "keelson/UserSettings.h"
#include "vovido/ChatFrameExt.h"
#include "vovido/SidebarDisplay.h"
#include "vovido/SidebarDisplaySim.h"
#include "hearth/CoreDataSim.h"
#include "tiller/SelectContact.h"
#include "tiller/SelectContactSim.h"
#include "keelson/C2CService.h"
#include "keelson/C2CServiceSim.h"
#include "zk/MsgBoxEx.h"
#include "ChatSteps.h"
#include "QuickbarSteps.h"
#include "zk/MsgBoxExSim.h"
#include "zk/PopupMenuSim.h"
#include "zk/HostObjects.h"
#include "zk/ImageObjSim.h"

namespace host {

namespace {

// The host's chat sidebar and chat toolbars, whose items the plug-in refreshes.
FOLIO_DEFINE_GUID(EXT_ChatSidebar, "{8FE711E1-796A-46CB-B734-F31F962369BB}");
FOLIO_DEFINE_GUID(EXT_BuddyChatToolbar, "{9D20D179-705F-4BDD-8067-2D6427B53490}");
FOLIO_DEFINE_GUID(EXT_DiscussChatToolbar, "{73096E19-2142-4DD5-97DF-7C3F62578E2A}");

}  // namespace

void OfferHostServices(CHostCore& core) {
    core.NameGuid(EXT_ChatSidebar, "chat sidebar");
    core.NameGuid(EXT_BuddyChatToolbar, "buddy chat toolbar");
    core.NameGuid(EXT_DiscussChatToolbar, "discussion chat toolbar");
    // The chat windows' toolbars, where the conference button stands.
    core.RaiseExtensionPoint(EXT_BuddyChatToolbar);
    core.RaiseExtensionPoint(EXT_DiscussChatToolbar);
    core.NameGuid(com::IidOf<IYKChatFrameExt>(), "IYKChatFrameExt");
    core.NameGuid(com::IidOf<IJMConferenceEventExt>(), "IJMConferenceEventExt");
    core.NameGuid(com::IidOf<IJMDiscussEventExt>(), "IJMDiscussEventExt");
    core.NameGuid(com::IidOf<IJMAVCommEventExt>(), "IJMAVCommEventExt");
    core.NameGuid(com::IidOf<IJMDataRouteFilterExt>(), "IJMDataRouteFilterExt");
    core.NameGuid(com::IidOf<IAVGSessionExtEvt>(), "IAVGSessionExtEvt");
    core.NameGuid(com::IidOf<IAVMutexService>(), "IAVMutexService");
    core.NameGuid(com::IidOf<IKeepConnectedService>(), "IKeepConnectedService");
    core.NameGuid(com::IidOf<IGroupVideoService>(), "IGroupVideoService");
    core.NameGuid(com::IidOf<IStartSessionHookService>(), "IStartSessionHookService");
    core.NameGuid(com::IidOf<IRegistryService>(), "IRegistryService");
    core.NameGuid(com::IidOf<IJMMsgBoxEx>(), "IJMMsgBoxEx");

    core.NameGuid(com::IidOf<IAVDeviceStateMgr>(), "IAVDeviceStateMgr");
    core.NameGuid(com::IidOf<IAVSDKVideoRender>(), "IAVSDKVideoRender");
    // The devices and the video renderer of the audio/video library.
    core.RegisterService(com::IidOf<IAVDeviceStateMgr>(), calyx::sim::NewAVDeviceStateMgr());
    core.RegisterObjectFactory(com::IidOf<IAVSDKVideoRender>(), &calyx::sim::CreateVideoRender);

    core.RegisterService(com::IidOf<IKeepConnectedService>(), calyx::sim::NewKeepConnectedService());
    core.RegisterService(com::IidOf<IAVMutexService>(), calyx::sim::NewAVMutexService());
    // What a conference start asks of the host before it goes on.
    core.RegisterService(com::IidOf<IGroupVideoService>(), keelson::sim::NewGroupVideoService());
    core.RegisterService(com::IidOf<IStartSessionHookService>(), calyx::sim::NewStartSessionHookService());
    core.RegisterService(com::IidOf<IRegistryService>(), keelson::sim::NewRegistryService());
    core.RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), &zk::sim::CreateMsgBoxEx);
    // Command bags, the contact chooser and the services of one-to-one chats.
    core.NameGuid(hearth::sim::CLSID_HostCoreData, "command bag");
    core.NameGuid(CLSID_SelectContactPanel, "select-contact panel");
    core.NameGuid(com::IidOf<IC2CMsgService>(), "IC2CMsgService");
    core.NameGuid(com::IidOf<IBuddyPreStartService>(), "IBuddyPreStartService");
    core.RegisterObjectFactory(hearth::sim::CLSID_HostCoreData, &hearth::sim::CreateCoreData);
    core.RegisterObjectFactory(CLSID_SelectContactPanel, &tiller::sim::CreateSelectContactPanel);
    core.RegisterService(com::IidOf<IC2CMsgService>(), keelson::sim::NewC2CMsgService());
    core.RegisterService(com::IidOf<IBuddyPreStartService>(), keelson::sim::NewBuddyPreStartService());
    OfferChatEditServices(core);
    OfferQuickbarServices(core);
    core.NameGuid(com::IidOf<PopupMenu>(), "PopupMenu");
    core.RegisterObjectFactory(com::IidOf<PopupMenu>(), &zk::sim::CreatePopupMenu);
    core.NameGuid(com::IidOf<ImageObj>(), "ImageObj");
    core.RegisterObjectFactory(com::IidOf<ImageObj>(), &zk::sim::CreateImageObj);
    // The groups of the own account, their mutes and the buddy feature.
    core.NameGuid(com::IidOf<GroupMgr>(), "GroupMgr");
    core.NameGuid(com::IidOf<GroupBanMgr>(), "GroupBanMgr");
    core.NameGuid(com::IidOf<IHostFeatureComponent>(), "IHostFeatureComponent");
    core.NameGuid(com::IidOf<IJMGroupEventExt>(), "IJMGroupEventExt");
    core.RegisterService(com::IidOf<GroupMgr>(), keelson::sim::NewGroupMgr());
    core.RegisterService(com::IidOf<GroupBanMgr>(), keelson::sim::NewGroupBanMgr());
    core.RegisterService(com::IidOf<IHostFeatureComponent>(), keelson::sim::NewHostFeatureComponent());
    // The user's settings by sections.
    core.NameGuid(com::IidOf<IJMSettingService>(), "IJMSettingService");
    core.RegisterService(com::IidOf<IJMSettingService>(), keelson::sim::NewSettingService());
    // The chat sidebar's display of the conference marquee.
    core.NameGuid(com::IidOf<ISidebarDisplayFlagService>(), "ISidebarDisplayFlagService");
    core.NameGuid(com::IidOf<ISidebarFoldService>(), "ISidebarFoldService");
    core.RegisterService(com::IidOf<ISidebarDisplayFlagService>(), vovido::sim::NewSidebarDisplayFlagService());
    core.RegisterService(com::IidOf<ISidebarFoldService>(), vovido::sim::NewSidebarFoldService());
    // Usage reports and the login information of the web-service requests.
    core.NameGuid(com::IidOf<IDataReportService>(), "IDataReportService");
    core.RegisterService(com::IidOf<IDataReportService>(), keelson::sim::NewDataReportService());
    core.NameGuid(SID_LoginKeyService, "ILoginKeyService");
    core.RegisterService(SID_LoginKeyService, keelson::sim::NewLoginInfo("host-session-key"));
    // The command sender and the link services of the room commands and links.
    OfferRoomCommandServices(core);
    // The quality reports' service and what they read.
    OfferReportServices(core);
    // The discussions that links join, the names members show in them, the server files.
    core.NameGuid(com::IidOf<IDiscussMgr>(), "IDiscussMgr");
    core.NameGuid(com::IidOf<IDiscussRemarkMgr>(), "IDiscussRemarkMgr");
    core.NameGuid(com::IidOf<CSCMgr>(), "CSCMgr");
    core.RegisterService(com::IidOf<IDiscussMgr>(), keelson::sim::NewDiscussMgr());
    core.RegisterService(com::IidOf<IDiscussRemarkMgr>(), keelson::sim::NewDiscussRemarkMgr());
    core.RegisterService(com::IidOf<CSCMgr>(), calyx::sim::NewCscMgr());
    // Links handed to the host go to the listeners its components provide.
    core.NameGuid(com::IidOf<ICVPExt>(), "ICVPExt");
    core.NameGuid(com::IidOf<IConfRoomInfoExt>(), "IConfRoomInfoExt");
    core.RaiseExtensionPoint(com::IidOf<ICVPExt>());
    // The rich-media cards of the chats: the senders' bubble styles and the card control.
    OfferRichMediaServices(core);
    // The group cards a join by link looks up and shows.
    core.NameGuid(com::IidOf<GroupFingerMgr>(), "GroupFingerMgr");
    core.NameGuid(com::IidOf<GroupFingerWnd>(), "GroupFingerWnd");
    core.RegisterService(com::IidOf<GroupFingerMgr>(), calyx::sim::NewGroupFingerMgr());
    core.RegisterService(com::IidOf<GroupFingerWnd>(), calyx::sim::NewGroupFingerWnd());
    // Scheduled conferences: the messages sent as the user, and the listeners the
    // scheduled-conference manager provides (the server configuration comes with the
    // invitation services).
    core.NameGuid(com::IidOf<IChatSessionService>(), "IChatSessionService");
    core.NameGuid(com::IidOf<IJMPostLoginFlowExt>(), "IJMPostLoginFlowExt");
    core.NameGuid(com::IidOf<IJMCommonServerConfigMgrExt>(), "IJMCommonServerConfigMgrExt");
    core.RegisterService(com::IidOf<IChatSessionService>(), tiller::sim::NewChatSessionService());
    core.RaiseExtensionPoint(com::IidOf<IJMPostLoginFlowExt>());
    core.RaiseExtensionPoint(com::IidOf<IJMCommonServerConfigMgrExt>());
    core.RaiseExtensionPoint(com::IidOf<IJMConferenceEventExt>());
    // The group chat's application box raises its items to the providers of these points.
    core.NameGuid(com::IidOf<IGroupAppObjectExt>(), "IGroupAppObjectExt");
    core.NameGuid(com::IidOf<IGroupPluginAppExt>(), "IGroupPluginAppExt");
    core.RaiseExtensionPoint(com::IidOf<IGroupAppObjectExt>());
    core.RaiseExtensionPoint(com::IidOf<IGroupPluginAppExt>());
    // The session events the conference service tells around a start and a close; the group
    // sidebar's audio/video panel and the group toolbar's dynamic tab.
    core.NameGuid(com::IidOf<IChatFrameSidebarAVPanelExt>(), "IChatFrameSidebarAVPanelExt");
    core.NameGuid(com::IidOf<IAppGroupToolbarCtrlEvtExt>(), "IAppGroupToolbarCtrlEvtExt");
    core.RaiseExtensionPoint(com::IidOf<IAVGSessionExtEvt>());
    core.RaiseExtensionPoint(com::IidOf<IChatFrameSidebarAVPanelExt>());
    core.RaiseExtensionPoint(com::IidOf<IAppGroupToolbarCtrlEvtExt>());
    // The member-list control, its item source, the end button's object.
    OfferHostFrameworkObjects(core);
    // The windows of a region or window share and those beside the share frames.
    OfferShareWindows(core);
    // The conference chat box.
    OfferChatBoxServices(core);
    // The conference toolbars' objects, the skin and a contributed top-toolbar button.
    OfferToolbarServices(core);
    // The profile header of discussion chats, the guide window, the own-window member list.
    OfferProfileGuideServices(core);
    RaiseDiscussionPoints(core);
}

}  // namespace host

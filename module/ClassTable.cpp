/*
 * Maps the class ids of this library to the functions that create the objects. The rows sit in one
 * static array that LibraryClassTable hands out. CFolioModule is built over it in Exports.cpp, and
 * MakeWindowObject in WindowObjects.cpp searches it for a class id before turning to the host
 * core. That search runs from the top and stops at the first usable row with a matching id, so
 * moving a row whose id is shared changes which class is made. The table must stay
 * constant-initialised, because g_FolioModule takes it while the library's globals are still being
 * constructed.
 */
#include "module/LibraryModule.h"

#include "core/ConfChoresMgr.h"
#include "core/ConfRoomInfo.h"
#include "core/ConfService.h"
#include "core/ConfSession.h"
#include "core/ConfSysMgr.h"
#include "entries/adapters/ConfRelationAdapterMgr.h"
#include "entries/adapters/ConfRelationAdapters.h"
#include "entries/discussion/ConfDiscEntry.h"
#include "entries/buddy/CFBuddyRefusePushExtEntry.h"
#include "entries/buddy/ConfBuddyEntry.h"
#include "entries/buddy/CFBuddySidebarExtEntry.h"
#include "entries/create/CreateDiscMgr.h"
#include "entries/create/CreateGroupMgr.h"
#include "entries/discussion/ConfInterviewEntry.h"
#include "entries/group/CFGroupRichMediaExtEntry.h"
#include "entries/group/ConfGroupDymicTabLogic.h"
#include "entries/education/AVEducationCtrl.h"
#include "entries/group/ConfGroupEntry.h"
#include "entries/sidebar/CFGroupSidebarExtEntry.h"
#include "entries/sidebar/CFSidebarExtEntry.h"
#include "entries/sidebar/ChatFrameToSidebarMgr.h"
#include "entries/sidebar/ConfSidebarLogicWrappers.h"
#include "entries/tabs/ConfTabPageLogic.h"
#include "base/logic/CFLSubVideoLogicBase.h"
#include "logic/activespeaker/CFLActiveSpeaker.h"
#include "logic/audio/CFLAudio.h"
#include "logic/base/CFLGroupSpecMisc.h"
#include "logic/chat/CFLBaseChatLogic.h"
#include "logic/chat/CFLChatFrameQuickbarLogic.h"
#include "logic/camera/CFLCamera.h"
#include "logic/join/JoinGAVMgr.h"
#include "logic/main/CFLMain.h"
#include "logic/mainpanel/CFLMainPanel.h"
#include "logic/fullscreen/CFLFullScreen.h"
#include "logic/sidebar/ConfSidebarLogic.h"
#include "logic/render/CFLMainVideoRender.h"
#include "logic/requestview/CFLRequestView.h"
#include "logic/toolbar/CFLToolbarMgr.h"
#include "logic/toolbar/ConfToolbarLogic.h"
#include "logic/state/CFLState.h"
#include "logic/userlist/CFLUserList.h"
#include "signalling/ConfAutoSpeedTest.h"
#include "signalling/ConfInvitePushExtEntry.h"
#include "signalling/ConfEntryGroupDataReportMgr.h"
#include "signalling/ConfEntryRichMediaMgr.h"
#include "signalling/ConfEntryServiceMgr.h"
#include "signalling/ConfListPushExtEntry.h"
#include "signalling/ConfMsgRouteMgr.h"
#include "signalling/ConfPSTNUserMgr.h"
#include "screenshare/ShareRoomMgr.h"
#include "screenshare/render/CFLSubVideoRender.h"
#include "screenshare/share/CFShareFullWnd.h"
#include "screenshare/share/CFShareScreenCtrl.h"
#include "screenshare/share/CFShareScreenUI.h"
#include "screenshare/choose/CFChooseAreaCtrl.h"
#include "screenshare/choose/CFChooseFullWin.h"
#include "screenshare/choose/CFChooseWindowWin.h"
#include "screenshare/choose/CFWindowPreview.h"
#include "screenshare/choose/CFWindowThumbnail.h"
#include "screenshare/choose/ChooseWindowMgr.h"
#include "signalling/ConfRoomDestroyPushExtEntry.h"
#include "signalling/DiscAppRecvPBExtEntry.h"
#include "signalling/DiscConfCarveloProtoExt.h"
#include "window/chat/CFChatFrameCtrl.h"
#include "window/chat/CFChatFrameQuickbarBtn.h"
#include "window/main/CFMainWin.h"
#include "window/main/CFMainWinCtrl.h"
#include "window/video/CFVideoInfoPanel.h"
#include "window/main/JMCFAudioStateCtrl.h"
#include "window/members/ConfGuideWin.h"
#include "window/chat/ConfGroupIndMemListEvtHandler.h"
#include "window/chat/JMCFProfileCtrl.h"
#include "window/toolbar/CFTopToolbarWnd.h"
#include "window/toolbar/JMCFToolbar.h"
#include "window/toolbar/JMCFTopToolbarCtrl.h"
#include "window/members/CFMemStateLogic.h"
#include "window/members/CFSubVideoStateCtrl.h"
#include "window/video/CFVideoLayoutCtrl.h"
#include "window/video/CFWatchMainVideoCtrl.h"
#include "window/video/CFWatchSubVideoCtrl.h"
#include "documents/whiteboard/CFSingleWBoardFrameCtrl.h"
#include "documents/whiteboard/CFWhiteBoardViewCtrl.h"
#include "documents/views/CFPptThumbnail.h"
#include "documents/views/JMCFPptViewCtrl.h"
#include "documents/views/PptToolbarCtrl.h"
#include "documents/whiteboard/WhiteBoardWrapper.h"
#include "documents/views/CCFDocViewCtrl.h"
#include "com/ComAggObject.h"
#include "window/meeting/ChangkongListPopMenuExt.h"
#include "window/meeting/ConfGroupAndDiscussChangKongLogic.h"
#include "window/meeting/ConfMemListNodeMgrLogic.h"
#include "window/meeting/MemListNodeUILogic.h"
#include "documents/ability/CommonAbilityMgr.h"
#include "documents/choose/CFFolioChooseCtrls.h"
#include "documents/annotation/PPTAnnotationWrapper.h"
#include "documents/whiteboard/CFLSingleWhiteBoard.h"
#include "documents/whiteboard/CFLWhiteBoard.h"
#include "documents/whiteboard/WhiteBoardEmbedChnProtocol.h"

namespace Folio {

namespace {

// The table in the order of the subsystems: the module, signalling, chat-window entries,
// conference logic, window and panels, screen sharing, documents. It grows as the classes
// arrive, one FOLIO_CLASS_ENTRY line per class in its place; where two classes share a
// class id the first line wins. A class that may be aggregated gets
// FOLIO_CLASS_ENTRY_CREATOR with its own creator. Built by the compiler, not at load, so the
// module can read it while it is built itself.
constinit CClassTableEntry g_classTable[] = {
    FOLIO_CLASS_ENTRY(CLSID_ConfRoomInfo, CConfRoomInfo),
    FOLIO_CLASS_ENTRY(CLSID_ConfSession, CConfSession),
    FOLIO_CLASS_ENTRY(CLSID_ConfService, CConfService),
    FOLIO_CLASS_ENTRY(CLSID_ConfSysMgr, CConfSysMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfChoresMgr, CConfChoresMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfMsgRouteMgr, CConfMsgRouteMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfEntryServiceMgr, CConfEntryServiceMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfEntryRichMediaMgr, CConfEntryRichMediaMgr),
    // Never reached: the rich-media manager's row above has the same class id.
    FOLIO_CLASS_ENTRY(CLSID_ConfEntryGroupDataReportMgr, CConfEntryGroupDataReportMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfListPushExtEntry, CConfListPushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfRoomDestroyPushExtEntry, CConfRoomDestroyPushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfInvitePushExtEntry, CConfInvitePushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_DiscAppRecvPBExtEntry, CDiscAppRecvPBExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_DiscConfCarveloProtoExt, CDiscConfCarveloProtoExt),
    FOLIO_CLASS_ENTRY(CLSID_ConfPSTNUserMgr, CConfPSTNUserMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFLSubVideoRender, CCFLSubVideoRender),
    FOLIO_CLASS_ENTRY(CLSID_ShareRoomMgr, CShareRoomMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFChooseAreaCtrl, CCFChooseAreaCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFShareScreenUI, CCFShareScreenUI),
    FOLIO_CLASS_ENTRY(CLSID_CFShareFullWnd, CCFShareFullWnd),
    FOLIO_CLASS_ENTRY(CLSID_CFShareScreenCtrl, CCFShareScreenCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFChooseWindowMgr, CCFChooseWindowMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFWindowThumbnail, CCFWindowThumbnail),
    FOLIO_CLASS_ENTRY(CLSID_CFWindowPreview, CCFWindowPreview),
    FOLIO_CLASS_ENTRY(CLSID_CFChooseFullWin, CCFChooseFullWin),
    FOLIO_CLASS_ENTRY(CLSID_CFChooseWindowWin, CCFChooseWindowWin),
    FOLIO_CLASS_ENTRY(CLSID_ConfAutoSpeedTest, CConfAutoSpeedTest),
    FOLIO_CLASS_ENTRY(CLSID_ConfDiscEntry, CConfDiscEntry),
    FOLIO_CLASS_ENTRY(CLSID_AVEducationCtrl, CAVEducationCtrl),
    FOLIO_CLASS_ENTRY(CLSID_ConfBuddyEntry, CConfBuddyEntry),
    FOLIO_CLASS_ENTRY(CLSID_CFBuddyRefusePushExtEntry, CCFBuddyRefusePushExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_CFBuddySidebarExtEntry, CCFBuddySidebarExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfInterviewEntry, CConfInterviewEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupEntry, CConfGroupEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupDymicTabLogic, CConfGroupDymicTabLogic),
    FOLIO_CLASS_ENTRY(CLSID_CFGroupRichMediaExtEntry, CCFGroupRichMediaExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_CFSidebarExtEntry, CCFSidebarExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_CFGroupSidebarExtEntry, CCFGroupSidebarExtEntry),
    FOLIO_CLASS_ENTRY(CLSID_ConfBuddySidebarLogic, CConfBuddySidebarLogic),
    FOLIO_CLASS_ENTRY(CLSID_ConfDiscussSidebarLogic, CConfDiscussSidebarLogic),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupSidebarLogic, CConfGroupSidebarLogic),
    FOLIO_CLASS_ENTRY(CLSID_CreateGroupMgr, CCreateGroupMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupAdapterLogic, CConfGroupAdapterLogic),
    FOLIO_CLASS_ENTRY(CLSID_CreateDiscMgr, CCreateDiscMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfBuddyAdapterLogic, CConfBuddyAdapterLogic),
    FOLIO_CLASS_ENTRY(CLSID_ConfDiscAdapterLogic, CConfDiscAdapterLogic),
    FOLIO_CLASS_ENTRY(CLSID_ConfRelationAdapterMgr, CConfRelationAdapterMgr),
    FOLIO_CLASS_ENTRY(CLSID_ConfTabPageLogic, CConfTabPageLogic),
    FOLIO_CLASS_ENTRY(CLSID_ChatFrameToSidebarMgr, CChatFrameToSidebarMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFLAudio, CCFLAudio),
    FOLIO_CLASS_ENTRY(CLSID_CFLMain, CCFLMain),
    FOLIO_CLASS_ENTRY(CLSID_CFLSubVideoLogicBase, CCFLSubVideoLogicBase),
    FOLIO_CLASS_ENTRY(CLSID_ConfSidebarLogic, CConfSidebarLogic),
    FOLIO_CLASS_ENTRY(CLSID_CFLMainPanel, CCFLMainPanel),
    FOLIO_CLASS_ENTRY(CLSID_CFLState, CCFLState),
    FOLIO_CLASS_ENTRY(CLSID_CFLActiveSpeaker, CCFLActiveSpeaker),
    FOLIO_CLASS_ENTRY(CLSID_CFLUserList, CCFLUserList),
    FOLIO_CLASS_ENTRY(CLSID_CFLCamera, CCFLCamera),
    // Never reached: the camera's row above has the same class id.
    FOLIO_CLASS_ENTRY(CLSID_CFLCamera, CCFLMainVideoRender),
    FOLIO_CLASS_ENTRY(CLSID_CFLRequestView, CCFLRequestView),
    FOLIO_CLASS_ENTRY(CLSID_CFLSingleWhiteBoard, CCFLSingleWhiteBoard),
    FOLIO_CLASS_ENTRY(CLSID_CFLWhiteBoard, CCFLWhiteBoard),
    FOLIO_CLASS_ENTRY(CLSID_WhiteBoardEmbedChnProtocol, CWhiteBoardEmbedChnProtocol),
    FOLIO_CLASS_ENTRY(CLSID_CFFolioChooseWin, CCFFolioChooseWin),
    FOLIO_CLASS_ENTRY(CLSID_CFFolioChooseButton, CCFFolioChooseButton),
    FOLIO_CLASS_ENTRY(CLSID_CFLToolbarMgr, CCFLToolbarMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFLFullScreen, CCFLFullScreen),
    FOLIO_CLASS_ENTRY(CLSID_ConfToolbarLogic, CConfToolbarLogic),
    FOLIO_CLASS_ENTRY(CLSID_CFLGroupSpecMisc, CCFLGroupSpecMisc),
    FOLIO_CLASS_ENTRY(CLSID_CFLBaseChatLogic, CCFLBaseChatLogic),
    FOLIO_CLASS_ENTRY(CLSID_CFLChatFrameQuickbarLogic, CCFLChatFrameQuickbarLogic),
    FOLIO_CLASS_ENTRY(CLSID_JoinGAVMgr, CJoinGAVMgr),
    FOLIO_CLASS_ENTRY(CLSID_CFWatchMainVideoCtrl, CCFWatchMainVideoCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFVideoInfoPanel, CCFVideoInfoPanel),
    FOLIO_CLASS_ENTRY(CLSID_CFChatFrameCtrl, CCFChatFrameCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFChatFrameQuickbarFaceBtn, CCFChatFrameQuickbarFaceBtn),
    FOLIO_CLASS_ENTRY(CLSID_CFChatFrameQuickbarPictureBtn, CCFChatFrameQuickbarPictureBtn),
    FOLIO_CLASS_ENTRY(CLSID_CFChatFrameQuickbarScrCapBtn, CCFChatFrameQuickbarScrCapBtn),
    FOLIO_CLASS_ENTRY(CLSID_CFWatchSubVideoCtrl, CCFWatchSubVideoCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFSingleWBoardFrameCtrl, CFSingleWBoardFrameCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFWhiteBoardViewCtrl, CCFWhiteBoardViewCtrl),
    FOLIO_CLASS_ENTRY(CLSID_JMCFPptViewCtrl, CJMCFPptViewCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFPptThumbnail, CCFPptThumbnail),
    // Made alone or aggregated inside another object.
    FOLIO_CLASS_ENTRY_CREATOR(CLSID_PptToolbarCtrl, &::com::CComAggCreator<CPptToolbarCtrl>::CreateInstance),
    FOLIO_CLASS_ENTRY(CLSID_WhiteBoardWrapper, CWhiteBoardWrapper),
    FOLIO_CLASS_ENTRY(CLSID_CFDocViewCtrl, CCFDocViewCtrl),
    FOLIO_CLASS_ENTRY(CLSID_JMCFToolbar, CJMCFToolbar),
    FOLIO_CLASS_ENTRY(CLSID_JMCFTopToolbarCtrl, CJMCFTopToolbarCtrl),
    FOLIO_CLASS_ENTRY(CLSID_JMCFAudioStateCtrl, CJMCFAudioStateCtrl),
    FOLIO_CLASS_ENTRY(CLSID_JMCFMainWinCtrl, CJMCFMainWinCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFMainWin, CCFMainWin),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupAndDiscussChangKongLogic, ConfGroupAndDiscussChangKongLogic),
    FOLIO_CLASS_ENTRY(CLSID_ChangkongListPopMenuExt, CChangkongListPopMenuExt),
    FOLIO_CLASS_ENTRY(CLSID_ConfDiscMemListNodeMgrLogic, CConfDiscMemListNodeMgrLogic),
    FOLIO_CLASS_ENTRY(CLSID_DiscMemListNodeUILogic, CDiscMemListNodeUILogic),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupMemListNodeMgrLogic, CConfGroupMemListNodeMgrLogic),
    FOLIO_CLASS_ENTRY(CLSID_GroupMemListNodeUILogic, CGroupMemListNodeUILogic),
    FOLIO_CLASS_ENTRY(CLSID_CFVideoLayoutCtrl, CCFVideoLayoutCtrl),
    FOLIO_CLASS_ENTRY(CLSID_CFSubVideoStateCtrl, CFSubVideoStateCtrl),
    FOLIO_CLASS_ENTRY(CLSID_ConfGuideWin, CConfGuideWin),
    FOLIO_CLASS_ENTRY(CLSID_JMCFProfileCtrl, CJMCFProfileCtrl),
    FOLIO_CLASS_ENTRY(CLSID_ConfGroupIndMemListEvtHandler, CConfGroupIndMemListEvtHandler),
    FOLIO_CLASS_ENTRY(CLSID_CFMemStateLogic, CCFMemStateLogic),
    FOLIO_CLASS_ENTRY(CLSID_CFTopToolbarWnd, CCFTopToolbarWnd),
    FOLIO_CLASS_ENTRY(CLSID_CommonAbilityMgr, CCommonAbilityMgr),
    FOLIO_CLASS_ENTRY(CLSID_PPTAnnotationWrapper, CPPTAnnotationWrapper),
    FOLIO_CLASS_ENTRY_NONE,
};

}  // namespace

// The span views the one shared array and copies nothing, so a write through it changes the table
// for every holder, and it stays valid while the library is loaded. It also covers the closing
// FOLIO_CLASS_ENTRY_NONE row, so a loop over it should test pclsid and pfnCreateInstance before
// using them, as MakeWindowObject does. For example, a request there for CLSID_CFLCamera meets the
// CCFLCamera row first and returns that object. CCFLMainVideoRender, listed next under the same
// id, is instead built through its own key, KEY_ConfMainVideoRenderLogic, in the session start
// list.
std::span<CClassTableEntry> LibraryClassTable() { return g_classTable; }

}  // namespace Folio

#include "ConfSessionStartList.h"

#include "ConfDocLogic.h"
#include "ConfShareLogic.h"
#include "logic/activespeaker/CFLActiveSpeaker.h"
#include "logic/audio/CFLAudio.h"
#include "logic/camera/CFLCamera.h"
#include "logic/fullscreen/CFLFullScreen.h"
#include "logic/main/CFLMain.h"
#include "logic/mainpanel/CFLMainPanel.h"
#include "logic/sidebar/ConfSidebarLogic.h"
#include "logic/render/CFLMainVideoRender.h"
#include "documents/share/FolioMgr.h"
#include "documents/whiteboard/CFLSingleWhiteBoard.h"
#include "documents/whiteboard/CFLWhiteBoard.h"
#include "logic/requestview/CFLRequestView.h"
#include "logic/toolbar/CFLToolbarMgr.h"
#include "logic/state/CFLState.h"
#include "logic/userlist/CFLUserList.h"
#include "screenshare/render/CFLSubVideoRender.h"
#include "screenshare/share/CFLShareScreenLogic.h"

namespace {

// Seventeen rows in building order, each with the factory of its logic class. Rows 7, 9 and
// 13 are keys of their own: the main-video render answers the camera's interface and both
// share logics answer IConfSubVideoLogicBase.
constexpr tagConfLogicFactory kStartList[] = {
    {com::IidOf<IConfMainLogic>(), &CreateConfLogic<CCFLMain>},  // CCFLMain
    {com::IidOf<IConfMainPanelLogic>(), &CreateConfLogic<CCFLMainPanel>},  // CCFLMainPanel
    {com::IidOf<IConfStateLogic>(), &CreateConfLogic<CCFLState>},  // CCFLState
    {com::IidOf<IConfUserListLogic>(), &CreateConfLogic<CCFLUserList>},  // CCFLUserList
    {com::IidOf<IConfToolbarMgrLogic>(), &CreateConfLogic<CCFLToolbarMgr>},  // CCFLToolbarMgr
    {com::IidOf<IConfCameraLogic>(), &CreateConfLogic<CCFLCamera>},  // CCFLCamera
    {KEY_ConfMainVideoRenderLogic, &CreateConfLogic<CCFLMainVideoRender>},  // CCFLMainVideoRender
    {com::IidOf<IConfAudioLogic>(), &CreateConfLogic<CCFLAudio>},  // CCFLAudio
    {KEY_ConfShareScreenLogic, &CreateConfLogic<CCFLShareScreenLogic>},  // CCFLShareScreenLogic
    {com::IidOf<IConfSubVideoRenderLogic>(), &CreateConfLogic<CCFLSubVideoRender>},  // CCFLSubVideoRender
    {com::IidOf<IConfRequestViewLogic>(), &CreateConfLogic<CCFLRequestView>},  // CCFLRequestView
    {com::IidOf<IConfSidebarLogic>(), &CreateConfLogic<CConfSidebarLogic>},  // CConfSidebarLogic
    {KEY_ConfFolioMgrLogic, &CreateConfLogic<CCFLFolioMgr>},  // CCFLFolioMgr
    {com::IidOf<IConfWhiteBoardLogic>(), &CreateConfLogic<CCFLWhiteBoard>},  // CCFLWhiteBoard
    {com::IidOf<IConfFullScreenLogic>(), &CreateConfLogic<CCFLFullScreen>},  // CCFLFullScreen
    {com::IidOf<IConfSingleWhiteBoardLogic>(), &CreateConfLogic<CCFLSingleWhiteBoard>},  // CCFLSingleWhiteBoard
    {com::IidOf<IConfActiveSpeakerLogic>(), &CreateConfLogic<CCFLActiveSpeaker>},  // CCFLActiveSpeaker
};

}  // namespace

std::span<const tagConfLogicFactory> ConfSessionStartList() { return kStartList; }

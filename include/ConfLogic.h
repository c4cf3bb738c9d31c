// The conference logic objects of a session: the contract every logic object answers
// (IConfBaseLogic) and the interfaces of the logic classes the session builds at start.
//
// Logic objects talk through their session: it raises numbered events with a bag to every
// logic object and asks query events of one after another until one answers.
#pragma once

#include "com/Unknown.h"
#include "hearth/JMData.h"

struct tagLastConfStatus;
struct IJMCFMainWinCtrl;
struct IJMCFToolbar;
struct IZKElement;
struct IZKControl;

struct IConfBaseLogic : IDispatch {
    // The session's owner proxy; null at removal and destruction.
    virtual HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* pOwner) = 0;
    // A logic event; the result is not read.
    virtual HRESULT STDMETHODCALLTYPE OnEvent(LONG nEvent, IJMData* pData) = 0;
    // A query event; a logic object that answers clears *pbContinue to end the walk.
    virtual HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG nEvent, IJMData* pData, BOOL* pbContinue) = 0;
};
FOLIO_DECLARE_IID(IConfBaseLogic, "{40BC1230-5C5B-4A67-AB77-E6661BCE1463}");

struct IConfMainLogic : IConfBaseLogic {
    // Has the session change its start type quietly, then starts the new sub-type.
    virtual HRESULT STDMETHODCALLTYPE ChangeStartType(LONG eStartType) = 0;
    // The main-video render's frame counters for the quality report.
    virtual HRESULT STDMETHODCALLTYPE UpdateFrameDropCount(ULONGLONG u64Dropped, ULONGLONG u64Total) = 0;
};
FOLIO_DECLARE_IID(IConfMainLogic, "{32752027-B6D0-4DED-AAC6-73572B0E5EDF}");

struct IConfMainPanelLogic : IConfBaseLogic {
    // TRUE while the panel exists and is shown; nothing written for a null output.
    virtual HRESULT STDMETHODCALLTYPE IsMainPanelVisible(BOOL* pbVisible) = 0;
    // The panel control with a reference; E_FAIL when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetMainPanel(IJMCFMainWinCtrl** ppPanel) = 0;
};
FOLIO_DECLARE_IID(IConfMainPanelLogic, "{4C45809A-E708-479B-9FBE-727EB649FDC9}");

struct IConfStateLogic : IConfBaseLogic {
    // Called once the change to the audio state succeeded, before the session enters state 5.
    virtual HRESULT STDMETHODCALLTYPE EnterAudioState() = 0;
    // E_INVALIDARG for a null argument, S_OK otherwise.
    virtual HRESULT STDMETHODCALLTYPE CheckArg(void* pArg) = 0;
    // Asks the room for the own audio/video state (2 audio, 3 the engine's state 3, 0 none);
    // S_FALSE while a change is out.
    virtual HRESULT STDMETHODCALLTYPE ChangeAVState(LONG nTargetState) = 0;
};
FOLIO_DECLARE_IID(IConfStateLogic, "{2150CB45-EE14-4E4F-AC09-32D404231481}");

struct IConfUserListLogic : IConfBaseLogic {
    // The account of the member who shares now (0 when nobody does) and, when asked, the
    // share's kind (1, 3 or 4; 0 none); E_INVALIDARG for a null account output.
    virtual HRESULT STDMETHODCALLTYPE GetSharer(ULONGLONG* pu64Uin, DWORD* pdwKind) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved(DWORD dwArg1, DWORD dwArg2) = 0;
};
FOLIO_DECLARE_IID(IConfUserListLogic, "{6C0EB209-EFD7-4A57-BB90-1EFB8B5F1939}");

// The kinds of the own share (IConfToolbarMgrLogic::GetShareState, the pending share).
constexpr ULONGLONG kShareTypeNone = 0;
constexpr ULONGLONG kShareTypeScreen = 1;
constexpr ULONGLONG kShareTypeDocument = 3;
constexpr ULONGLONG kShareTypeWhiteboard = 4;

struct IConfToolbarMgrLogic : IConfBaseLogic {
    // The share the local user runs: 0 none, 1 screen, 3 document or presentation, 4
    // whiteboard (one unsigned 64-bit value).
    virtual HRESULT STDMETHODCALLTYPE GetShareState(ULONGLONG* pullState) = 0;
    // Fills the last-conference status record; E_FAIL for a null record.
    virtual HRESULT STDMETHODCALLTYPE GetConfStatus(tagLastConfStatus* pStatus) = 0;
    // The toolbar's share commands: screen, whiteboard, document.
    virtual HRESULT STDMETHODCALLTYPE ShareScreen() = 0;
    virtual HRESULT STDMETHODCALLTYPE StartWhiteboard() = 0;
    virtual HRESULT STDMETHODCALLTYPE ShareDoc() = 0;
};
FOLIO_DECLARE_IID(IConfToolbarMgrLogic, "{EE376327-EA95-44E9-B815-BD9460E32AFE}");

struct IConfCameraLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfCameraLogic, "{C0166D00-629C-47CC-AAF7-4CF1E5589ED1}");

struct IConfAudioLogic : IConfBaseLogic {
    // The microphone and speaker switches; a null output is skipped.
    virtual HRESULT STDMETHODCALLTYPE GetAudioCtrl(BOOL* pbMic, BOOL* pbSpeaker) = 0;
    // Stores both switches; starts and stops nothing.
    virtual HRESULT STDMETHODCALLTYPE SetAudioCtrl(BOOL bMic, BOOL bSpeaker) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAudioBan(LONG nBan) = 0;
    // The stored ban itself.
    virtual LONG STDMETHODCALLTYPE GetAudioBan() = 0;
};
FOLIO_DECLARE_IID(IConfAudioLogic, "{7709D62B-968C-411C-9B75-126ABF49621F}");

struct IConfRequestViewLogic : IConfBaseLogic {
    // Tells the room which main videos (bRequestVideo) or whether the shared video is wanted.
    virtual HRESULT STDMETHODCALLTYPE RequestView(BOOL bRequestVideo) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestSubView(BOOL bRequestSubVideo) = 0;
};
FOLIO_DECLARE_IID(IConfRequestViewLogic, "{DE5E7523-34CC-46A0-BDEF-E60B5D0A306A}");

struct IConfSidebarLogic : IConfBaseLogic {
    // The marquee control, created under pParent when there is none; E_FAIL when it cannot be
    // created or is to be hidden.
    virtual HRESULT STDMETHODCALLTYPE GetSidebar(IZKElement* pParent, IZKControl** ppSidebar) = 0;
    // 1 refresh after a room-information change, 2 refresh the member-list container.
    virtual HRESULT STDMETHODCALLTYPE OnSidebarEvent(LONG nEvent) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowAutoTip(LPCWSTR pszText, DWORD dwTimeoutMs) = 0;
    virtual HRESULT STDMETHODCALLTYPE HideAutoTip() = 0;
};
FOLIO_DECLARE_IID(IConfSidebarLogic, "{E60C1140-7864-498C-8A24-3C3551A89160}");

struct IConfFullScreenLogic : IConfBaseLogic {
    // E_FAIL for a null output.
    virtual HRESULT STDMETHODCALLTYPE IsFullScreen(BOOL* pbFullScreen) = 0;
};
FOLIO_DECLARE_IID(IConfFullScreenLogic, "{5FA54D88-EAB2-46AD-B0A9-B2DE8A03CCC8}");

struct IConfActiveSpeakerLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfActiveSpeakerLogic, "{C70C53EF-C9C9-478D-9D93-3B85A093A4A2}");

// The conference toolbar logic, created on its first request through IConfSession::GetLogic.
struct IConfToolbarLogic : IConfBaseLogic {
    // The toolbar control, created under pParent (may be null) on the first call.
    virtual HRESULT STDMETHODCALLTYPE GetToolbar(IZKElement* pParent, IJMCFToolbar** ppToolbar) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
    // The toolbar if it exists; E_FAIL when there is none or for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetExistingToolbar(IJMCFToolbar** ppToolbar) = 0;
};
FOLIO_DECLARE_IID(IConfToolbarLogic, "{596B8E4F-1831-4045-83DF-C8E4CF5C2C16}");

// The chat box's quick-bar logic; created through the class table only.
struct IConfQuickbarLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfQuickbarLogic, "{E83BE19B-5ED6-44CE-B4CD-BA264373543C}");

// Answered by the relation's do-nothing logic; an object answering it raises no event.
struct IConfBizSpecialLogic : IConfBaseLogic {};
FOLIO_DECLARE_IID(IConfBizSpecialLogic, "{CDFC9075-2E16-4972-B4D7-BC07E758CC61}");
// The relation's do-nothing logic (CCFLGroupSpecMisc).
FOLIO_DEFINE_GUID(CLSID_CFLGroupSpecMisc, "{47CCE860-2612-46F8-B773-058D0F7FFFF9}");

// What takes the relation's special logic from IConfAdapterLogic::CreateSpecialLogic.
struct IConfSpecialLogicTarget : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetSpecialLogic(IConfBaseLogic* pLogic) = 0;
};
FOLIO_DECLARE_IID(IConfSpecialLogicTarget, "{6D1CF859-15B1-4C2F-8763-759878D54192}");

// The key the main-video render logic is registered under in its session.
FOLIO_DEFINE_GUID(KEY_ConfMainVideoRenderLogic, "{737A7BEA-D40D-4067-8099-4A0C7BC92D8C}");

namespace CFShare {

// Logic event: show the conference main panel in the chat window (raised with an empty bag).
constexpr LONG CallId_ShowMainPanel = 80;

}  // namespace CFShare

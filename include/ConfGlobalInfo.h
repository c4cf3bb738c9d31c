// tagConfGlobalInfo: the share and start state that a session's logic objects keep beside
// its room information.
//
// The room information owns one block, hands out its address (never a copy), builds it in
// its reset state, resets it on ResetShareParams and destroys it. Its fields belong to the
// logic objects; the unnamed runs are kept for them.
#pragma once

#include "com/ComPtr.h"
#include "hearth/JMData.h"
#include "hearth/JMString.h"

struct tagConfGlobalInfo {
    BOOL bHasInvited;       // the main logic invited the chosen users
    BOOL bWaitingAnswer;    // the main logic awaits the invitees' answer
    BOOL bAudioStarted;     // the audio logic started the streams once
    BOOL bCameraStarted;    // the camera logic started the camera once
    BOOL bCameraOn;         // the own camera shows
    BOOL bEnableMic;  // copied from the start options
    BOOL bEnableCam;
    INT nPPTIndex;    // slide to resume
    BOOL bFullScreen;  // the full-screen logic shows the view full screen
    DWORD dwState2;
    LPCWSTR pszCurDocPath;  // the document share's current path (not owned)
    DWORD adwState3[2];
    CJMComPtr<IJMArray> pInviteUins;  // accounts still to invite

    DWORD dwState4;
    INT nUIMode;  // 0 no panel, 1 chat-window mode, 2 main-panel mode
    DWORD adwState5[3];
    BOOL bInvited;       // joined by invitation
    BOOL bPeerAutoJoin;
    INT nFromType;
    BOOL bCloseStatus1;  // the session closed with status 1
    BOOL bCloseStatus2;  // the session closed with status 2
    DWORD adwState6[3];

    BOOL bFilled;  // the start options were copied in; a reset keeps it
    DWORD dwState7;
    // The user's location from the room reply; a reset keeps them.
    CJMComPtr<IJMBuffer> pIsp;
    CJMComPtr<IJMBuffer> pCountry;
    CJMComPtr<IJMBuffer> pProvince;
    CJMComPtr<IJMBuffer> pCity;

    // The share to start once the running one has stopped (0 none, 1 screen, 3 document,
    // 4 whiteboard), its document path and its bag.
    INT nPendingSubVideoType;
    CJMStringW strPendingDocPath;
    CJMComPtr<IJMData> pPendingShareData;

    // The share logics' flags: the conference window is not restored when a share stops, is
    // not shown, the screen video applies the ability option, a document is being opened.
    BOOL bDoNotRestoreMainWin;
    BOOL bDoNotShowMainWin;
    BOOL bAbility;
    BOOL bDocLoading;

    tagConfGlobalInfo() : bFilled(0) { Reset(); }
    tagConfGlobalInfo(const tagConfGlobalInfo&) = delete;
    tagConfGlobalInfo& operator=(const tagConfGlobalInfo&) = delete;

    // Back to the start state; the filled flag, the location buffers, the pending document
    // path and the pending bag stay.
    void Reset() {
        bHasInvited = FALSE;
        bWaitingAnswer = FALSE;
        bAudioStarted = FALSE;
        bCameraStarted = FALSE;
        bCameraOn = FALSE;
        bEnableMic = TRUE;
        bEnableCam = TRUE;
        nPPTIndex = 0;
        bFullScreen = FALSE;
        dwState2 = 0;
        pszCurDocPath = L"";
        for (DWORD& v : adwState3) v = 0;
        pInviteUins = nullptr;
        dwState4 = 0;
        nUIMode = 0;
        for (DWORD& v : adwState5) v = 0;
        bInvited = FALSE;
        bPeerAutoJoin = FALSE;
        nFromType = 0;
        bCloseStatus1 = FALSE;
        bCloseStatus2 = FALSE;
        bDoNotRestoreMainWin = FALSE;
        bDoNotShowMainWin = FALSE;
        bAbility = FALSE;
        bDocLoading = FALSE;
        for (DWORD& v : adwState6) v = 0;
        dwState7 = 0;
        nPendingSubVideoType = 0;
    }
};

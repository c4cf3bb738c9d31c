// What the last conference with a buddy was doing, kept so that a conference re-established
// right after it ended can restore it.
#pragma once

#include "com/ComTypes.h"
#include "hearth/JMBSTR.h"

// Twelve fields of 32 bits on the 32-bit build; the file path is an owned text (a pointer
// here). Copying a record duplicates the text.
struct tagLastConfStatus {
    DWORD valid = 0;           // 1 once stored
    BOOL bAudio = FALSE;       // the microphone was on ("bEnableMic" when restored)
    BOOL bVideo = FALSE;       // the camera was on ("bEnableCam" when restored)
    BOOL bScreenShare = FALSE;
    BOOL bWhiteBoardShare = FALSE;
    BOOL bFolio = FALSE;       // a document share ran
    CJMBSTR bsFilePath;        // the shared file ("strFilePath")
    INT nPPTIndex = 0;         // the page of the shared presentation
    DWORD hChooseMonitor = 0;  // the chosen monitor
    BOOL bAudioMainPanel = FALSE;  // started as audio with the main panel (start type 8)
    INT nFromType = 0;
    DWORD dwSaveTime = 0;      // seconds of the regulated time when stored

    // All zero with an empty text.
    void Reset() { *this = tagLastConfStatus(); }
};

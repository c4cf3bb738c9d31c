// What the last conference with a buddy was doing, kept so that a conference re-established
// right after it ended can restore it.
#pragma once

#include <type_traits>
#include <utility>

#include "com/ComTypes.h"
#include "com/Unknown.h"

// Twelve 32-bit fields on the 32-bit build; the file path is a BSTR that the record owns
// (freed with it, duplicated when it is copied). Interfaces pass the record by pointer, so a
// caller written in C reads and fills the same fields.
struct tagLastConfStatus {
    DWORD valid = 0;              // 1 once stored
    BOOL bAudio = FALSE;          // the microphone was on ("bEnableMic" when restored)
    BOOL bVideo = FALSE;          // the camera was on ("bEnableCam" when restored)
    BOOL bScreenShare = FALSE;
    BOOL bWhiteBoardShare = FALSE;  // a whiteboard share ran
    BOOL bFolio = FALSE;          // a document share ran
    BSTR bsFilePath = nullptr;    // the shared file ("strFilePath"); owned
    INT nPPTIndex = 0;            // the page of the shared presentation
    DWORD hChooseMonitor = 0;     // the chosen monitor
    BOOL bAudioMainPanel = FALSE; // started as audio with the main panel (start type 8)
    INT nFromType = 0;
    DWORD dwSaveTime = 0;         // seconds of the regulated time when stored

    tagLastConfStatus() = default;
    tagLastConfStatus(const tagLastConfStatus& other) { CopyFrom(other); }
    tagLastConfStatus(tagLastConfStatus&& other) noexcept { *this = std::move(other); }
    tagLastConfStatus& operator=(const tagLastConfStatus& other) {
        if (this != &other) {
            SysFreeString(bsFilePath);
            CopyFrom(other);
        }
        return *this;
    }
    tagLastConfStatus& operator=(tagLastConfStatus&& other) noexcept {
        if (this != &other) {
            SysFreeString(bsFilePath);
            CopyFields(other);
            bsFilePath = std::exchange(other.bsFilePath, nullptr);
        }
        return *this;
    }
    ~tagLastConfStatus() { SysFreeString(bsFilePath); }

    // The file path as a copy of `pszPath` (null clears it).
    void SetFilePath(LPCWSTR pszPath) {
        SysFreeString(bsFilePath);
        bsFilePath = pszPath != nullptr ? SysAllocString(pszPath) : nullptr;
    }
    LPCWSTR FilePath() const { return bsFilePath != nullptr ? bsFilePath : L""; }
    // All zero with no text.
    void Reset() { *this = tagLastConfStatus(); }

private:
    void CopyFields(const tagLastConfStatus& other) {
        valid = other.valid;
        bAudio = other.bAudio;
        bVideo = other.bVideo;
        bScreenShare = other.bScreenShare;
        bWhiteBoardShare = other.bWhiteBoardShare;
        bFolio = other.bFolio;
        nPPTIndex = other.nPPTIndex;
        hChooseMonitor = other.hChooseMonitor;
        bAudioMainPanel = other.bAudioMainPanel;
        nFromType = other.nFromType;
        dwSaveTime = other.dwSaveTime;
    }
    void CopyFrom(const tagLastConfStatus& other) {
        CopyFields(other);
        bsFilePath = other.bsFilePath != nullptr ? SysAllocStringLen(other.bsFilePath, SysStringLen(other.bsFilePath)) : nullptr;
    }
};
static_assert(std::is_standard_layout_v<tagLastConfStatus>, "read by C callers");

// When the own microphone's noise state is reported: the debounce of the engine's verdicts.
//
// Times are whole seconds of the tick count, compared with unsigned 32-bit arithmetic, so the
// rule holds across the counter's wrap. A change of state waits for confirmation (the same
// state notified again ReportInterval seconds later) unless QualityInterval is 0; a noisy state
// is then reported at most every ReportInterval seconds, a quiet one once.
#pragma once

#include "com/ComTypes.h"

// The server's configuration of the check (application 2, file 19), with its defaults.
inline constexpr char kChangkongNoisyArrayKey[] = "ChangKongMicNoisy";
inline constexpr char kChangkongCheckLevelKey[] = "CheckLevel";
inline constexpr char kChangkongQualityIntervalKey[] = "QualityInterval";
inline constexpr char kChangkongReportIntervalKey[] = "ReportInterval";

struct ChangkongNoisyConfig {
    DWORD dwCheckLevel = 1;       // handed to the audio device; 0 switches the refresh timer off
    DWORD dwQualityInterval = 2;  // 0: a change is reported at once
    DWORD dwReportInterval = 5;   // seconds between two reports of one state
    bool RefreshTimerOn() const { return dwCheckLevel != 0; }
};

// Which way a notice went; the caller logs by it.
enum class ChangkongNoisyVerdict {
    FirstWait,      // the first notice ever, waiting for confirmation
    FirstReport,    // the first notice ever, reported at once (QualityInterval 0)
    ChangeWait,     // a change of state, waiting for confirmation
    ChangeReport,   // a change of state, reported at once (QualityInterval 0)
    QuietReported,  // quiet again, already reported since the change
    Report,         // the same state, ReportInterval seconds after the last report or change
    TooEarly,       // the same state, too soon
};

inline bool IsReport(ChangkongNoisyVerdict verdict) {
    return verdict == ChangkongNoisyVerdict::FirstReport || verdict == ChangkongNoisyVerdict::ChangeReport ||
           verdict == ChangkongNoisyVerdict::Report;
}

class CChangkongNoisyRule {
public:
    // A noisy state without a notice for longer than this is cleared by the refresh timer.
    static constexpr DWORD kSilenceClearSec = 10;

    explicit CChangkongNoisyRule(const ChangkongNoisyConfig& config = {}) : m_config(config) {}

    // A verdict of the engine at `dwNowSec`; also the time of the last notice.
    ChangkongNoisyVerdict Notify(BOOL bNoisy, DWORD dwNowSec);

    // The refresh timer's test: noisy, and no notice for more than kSilenceClearSec seconds.
    bool NeedsClear(DWORD dwNowSec) const {
        return m_bPriorState && dwNowSec - m_dwLastNoticeSec > kSilenceClearSec;
    }

    const ChangkongNoisyConfig& Config() const { return m_config; }
    BOOL PriorState() const { return m_bPriorState; }
    DWORD PriorTick() const { return m_dwPriorTick; }  // 0: nothing seen yet
    BOOL QuietReported() const { return m_bQuietReported; }
    DWORD LastNoticeSec() const { return m_dwLastNoticeSec; }

private:
    ChangkongNoisyConfig m_config;
    DWORD m_dwPriorTick = 0;
    BOOL m_bPriorState = FALSE;
    BOOL m_bQuietReported = FALSE;
    DWORD m_dwLastNoticeSec = 0;
};

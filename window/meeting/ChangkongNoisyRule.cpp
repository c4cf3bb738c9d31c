#include "window/meeting/ChangkongNoisyRule.h"

ChangkongNoisyVerdict CChangkongNoisyRule::Notify(BOOL bNoisy, DWORD dwNowSec) {
    const BOOL bNew = bNoisy ? TRUE : FALSE;
    m_dwLastNoticeSec = dwNowSec;
    const DWORD ri = m_config.dwReportInterval;

    const bool bFirst = m_dwPriorTick == 0;
    if (bFirst || bNew != m_bPriorState) {
        m_bPriorState = bNew;
        m_dwPriorTick = dwNowSec;
        m_bQuietReported = FALSE;
        if (m_config.dwQualityInterval != 0)
            return bFirst ? ChangkongNoisyVerdict::FirstWait : ChangkongNoisyVerdict::ChangeWait;
        // Set back by a whole interval, so that the next notice of this state reports too.
        m_dwPriorTick = dwNowSec - ri;
        if (!bNew) m_bQuietReported = TRUE;
        return bFirst ? ChangkongNoisyVerdict::FirstReport : ChangkongNoisyVerdict::ChangeReport;
    }
    if (m_bQuietReported && !bNew) return ChangkongNoisyVerdict::QuietReported;
    if (dwNowSec - m_dwPriorTick >= ri) {
        if (!bNew) m_bQuietReported = TRUE;
        m_dwPriorTick = dwNowSec;
        return ChangkongNoisyVerdict::Report;
    }
    return ChangkongNoisyVerdict::TooEarly;
}

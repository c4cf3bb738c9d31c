#include "window/meeting/ChangkongNoisyRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = ChangkongNoisyVerdict;

struct Notice {
    DWORD dwAt;  // seconds after the start
    BOOL bNoisy;
    V verdict;
};

// Walks the notices from `dwStart`, checking each verdict.
void Walk(CChangkongNoisyRule& rule, DWORD dwStart, const std::vector<Notice>& notices) {
    for (const Notice& n : notices) {
        SCOPED_TRACE("at " + std::to_string(n.dwAt) + " s, noisy " + std::to_string(n.bNoisy));
        EXPECT_EQ(rule.Notify(n.bNoisy, dwStart + n.dwAt), n.verdict);
        EXPECT_EQ(rule.LastNoticeSec(), dwStart + n.dwAt);
        EXPECT_EQ(rule.PriorState(), n.bNoisy);
    }
}

// Starts away from 0 (a tick of 0 means "nothing seen yet"), and across the counter's wrap
// (chosen so that no stored tick lands on 0 itself).
const DWORD kStarts[] = {1000, 0xFFFFFFFDu};

TEST(ChangkongNoisyRule, ADefaultNoisyStateIsConfirmedThenRepeatedEveryInterval) {
    for (DWORD start : kStarts) {
        SCOPED_TRACE(start);
        CChangkongNoisyRule rule;
        Walk(rule, start,
             {{0, TRUE, V::FirstWait},
              {2, TRUE, V::TooEarly},
              {5, TRUE, V::Report},
              {6, TRUE, V::TooEarly},
              {10, TRUE, V::Report}});
        EXPECT_EQ(rule.PriorTick(), start + 10);
    }
}

TEST(ChangkongNoisyRule, ADefaultQuietStateIsReportedOnceAfterItsChange) {
    for (DWORD start : kStarts) {
        SCOPED_TRACE(start);
        CChangkongNoisyRule rule;
        Walk(rule, start,
             {{0, TRUE, V::FirstWait},
              {5, TRUE, V::Report},
              {20, FALSE, V::ChangeWait},
              {25, FALSE, V::Report},
              {30, FALSE, V::QuietReported},
              {60, FALSE, V::QuietReported},
              // Noisy again waits for its own confirmation.
              {61, TRUE, V::ChangeWait},
              {65, TRUE, V::TooEarly},
              {66, TRUE, V::Report}});
        EXPECT_FALSE(IsReport(V::QuietReported));
    }
}

TEST(ChangkongNoisyRule, ChangesWithoutConfirmationAreNeverReported) {
    CChangkongNoisyRule rule;
    Walk(rule, 1000,
         {{0, TRUE, V::FirstWait},
          {4, FALSE, V::ChangeWait},
          {8, TRUE, V::ChangeWait},
          {12, FALSE, V::ChangeWait},
          {16, FALSE, V::TooEarly},
          {17, FALSE, V::Report}});
}

TEST(ChangkongNoisyRule, QualityIntervalZeroReportsAtOnce) {
    ChangkongNoisyConfig config;
    config.dwQualityInterval = 0;
    for (DWORD start : kStarts) {
        SCOPED_TRACE(start);
        CChangkongNoisyRule rule(config);
        Walk(rule, start,
             {{0, TRUE, V::FirstReport},
              {1, TRUE, V::Report},  // the tick was set back by a whole interval
              {2, TRUE, V::TooEarly},
              {6, TRUE, V::Report},
              {7, FALSE, V::ChangeReport},
              {8, FALSE, V::QuietReported},
              {9, TRUE, V::ChangeReport},
              {9, TRUE, V::Report}});
    }
    // A first quiet notice is reported once.
    CChangkongNoisyRule quiet(config);
    Walk(quiet, 1000, {{0, FALSE, V::FirstReport}, {1, FALSE, V::QuietReported}});
    EXPECT_TRUE(quiet.QuietReported());
}

TEST(ChangkongNoisyRule, TheReportIntervalComesFromTheConfiguration) {
    ChangkongNoisyConfig config;
    config.dwReportInterval = 3;
    CChangkongNoisyRule rule(config);
    Walk(rule, 1000,
         {{0, TRUE, V::FirstWait}, {2, TRUE, V::TooEarly}, {3, TRUE, V::Report}, {6, TRUE, V::Report}});
}

TEST(ChangkongNoisyRule, CheckLevelZeroStopsOnlyTheRefreshTimer) {
    EXPECT_TRUE(ChangkongNoisyConfig{}.RefreshTimerOn());
    ChangkongNoisyConfig config;
    config.dwCheckLevel = 0;
    EXPECT_FALSE(config.RefreshTimerOn());
    // Local notices still go through the rule as before.
    CChangkongNoisyRule rule(config);
    Walk(rule, 1000, {{0, TRUE, V::FirstWait}, {5, TRUE, V::Report}});
}

TEST(ChangkongNoisyRule, ANoisyStateSilentForMoreThanTenSecondsIsCleared) {
    for (DWORD start : kStarts) {
        SCOPED_TRACE(start);
        CChangkongNoisyRule rule;
        EXPECT_FALSE(rule.NeedsClear(start + 100));  // nothing seen
        rule.Notify(TRUE, start);
        rule.Notify(TRUE, start + 5);
        EXPECT_FALSE(rule.NeedsClear(start + 10));
        EXPECT_TRUE(rule.NeedsClear(start + 16));
        EXPECT_FALSE(rule.NeedsClear(start + 15));  // exactly 10 s of silence
        // The timer's own quiet notice is a change and waits; later runs do not clear again.
        EXPECT_EQ(rule.Notify(FALSE, start + 16), V::ChangeWait);
        EXPECT_FALSE(rule.NeedsClear(start + 40));
        EXPECT_EQ(rule.Notify(FALSE, start + 21), V::Report);
    }
}

}  // namespace

// The tick counters every main logic of the process shares: the processor check of the report
// sampling, the statistics log and the brightness check of the statistics tip. With two
// sessions the every-third and every-thirtieth checks fall on their combined ticks.
#pragma once

#include "com/ComTypes.h"

struct tagMainTickCounters {
    DWORD dwCpuCheck = 0;
    DWORD dwStatisticsLog = 0;
    DWORD dwBrightness = 0;

    // The one set of the process.
    static tagMainTickCounters& Shared() {
        static tagMainTickCounters s_counters;
        return s_counters;
    }
    // Back to 0, for a test's fresh start.
    void Reset() { *this = tagMainTickCounters(); }
};

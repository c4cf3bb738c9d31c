// The main of every benchmark program: the console report as usual, then one line per pair
// of a path and its baseline ("BM_X" beside "BM_X_Baseline", with the same arguments): the
// median time of each and their ratio. With repetitions the medians are of the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char kBaselineSuffix[] = "_Baseline";

// Hands the runs to ConsoleReporter first and gathers their times on the side; the table of pairs
// waits for Finalize, when both halves of a pair have run.
class PairedReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            // Aggregate rows such as mean and median are passed over, since they would count as
            // extra samples in Median; failed runs and runs without iterations have no usable
            // time.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            std::string name = run.benchmark_name();
            const std::size_t at = name.find(kBaselineSuffix);
            const bool baseline = at != std::string::npos;
            // Cutting the suffix out of the middle keeps the arguments: BM_X_Baseline/4 becomes
            // BM_X/4, the key of its path.
            if (baseline) name.erase(at, sizeof kBaselineSuffix - 1);
            Times& times = m_times[name];
            (baseline ? times.baseline : times.path).push_back(run.GetAdjustedRealTime() * Scale(run.time_unit));
            // The look-up above has already added the entry, so the first name gets 1; later runs
            // of the pair keep their number.
            if (times.order < 0) times.order = static_cast<int>(m_times.size());
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::vector<std::pair<int, std::string>> names;
        // A name with only one side is left out, which also keeps empty lists away from Median.
        for (const auto& [name, times] : m_times)
            if (!times.path.empty() && !times.baseline.empty()) names.emplace_back(times.order, name);
        if (names.empty()) return;
        // The order number leads each pair, so rows follow first appearance instead of the map's
        // alphabetical order.
        std::sort(names.begin(), names.end());
        std::FILE* out = stdout;
        std::fprintf(out, "\n%-48s %14s %14s %9s\n", "path beside its baseline", "path (ns)", "baseline (ns)", "ratio");
        for (const auto& [order, name] : names) {
            const Times& times = m_times[name];
            const double path = Median(times.path);
            const double baseline = Median(times.baseline);
            std::fprintf(out, "%-48s %14.1f %14.1f %8.2fx\n", name.c_str(), path, baseline,
                         baseline > 0 ? path / baseline : 0.0);
        }
        std::fflush(out);
    }

private:
    struct Times {
        std::vector<double> path;
        std::vector<double> baseline;
        int order = -1;
    };

    // Factor from the run's unit to nanoseconds: 2.5 ms becomes 2.5e6, so a path and a baseline in
    // different units still compare.
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1.0;
        }
    }
    // Sorts its own copy and needs at least one value: {4, 1, 3} gives 3, {4, 1, 3, 2} gives 2.5.
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    std::map<std::string, Times> m_times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PairedReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

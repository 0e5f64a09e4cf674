/*
 * Runs Google benchmarks through a console reporter that also files their figures in a map, and
 * leaves judging and writing them to a function of the caller. The constructor takes its own
 * option out of the arguments, Run fills the map and Find searches it, so nothing is found before
 * Run. The reporter writes straight into the map and failure flag of TBenchRun through references.
 * RunAndWrite joins these steps into an exit status.
 */
#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    TCollectingReporter(std::map<std::string, TBenchFigure>& figures, bool& failed)
        : FFigures(figures), FFailed(failed)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                FFailed = true;
                continue;
            }
            // Only the median stands for a repeated benchmark; mean, deviation and spread go by.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!single && !median)
                continue;
            // Without the suffixes that options such as UseRealTime add.
            const auto& name = run.run_name;
            TBenchFigure& figure = FFigures[name.function_name + (name.args.empty() ? "" : "/" + name.args)];
            // The reported time is in the run's own unit, and the multiplier is that unit's count
            // per second: 3.21 µs give 3.21 * 1e9 / 1e6 = 3210.
            figure.Nanoseconds = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                figure.Counters[name] = counter.value;
        }
    }

private:
    std::map<std::string, TBenchFigure>& FFigures;
    bool& FFailed;
};

} // namespace

TBenchRun::TBenchRun(int& argc, char** argv)
{
    const char* const option = "--markdown=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            FMarkdownPath = argv[i] + std::strlen(option);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    benchmark::Initialize(&argc, argv);
}

int TBenchRun::RunAndWrite(bool (*write)(const TBenchRun&))
{
    if (!Run())
        return 1;
    if (!FMarkdownPath.empty() && !write(*this)) {
        std::fprintf(stderr, "cannot write %s\n", FMarkdownPath.c_str());
        return 1;
    }
    return 0;
}

bool TBenchRun::Run()
{
    TCollectingReporter reporter(FFigures, FFailed);
    const std::size_t count = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return count > 0 && !FFailed;
}

const TBenchFigure* TBenchRun::Find(const std::string& name) const
{
    const auto found = FFigures.find(name);
    return found == FFigures.end() ? nullptr : &found->second;
}

std::string FormatDuration(double nanoseconds)
{
    const char* unit = "ns";
    double value = nanoseconds;
    for (const char* larger : {"µs", "ms", "s"}) {
        // From 999.5 on, a text without decimals would read 1000, so 999.7 ns moves on to 1.00 µs.
        if (value < 999.5)
            break;
        value /= 1000;
        unit = larger;
    }
    char text[32];
    // The bounds sit just under 10 and 100 because of rounding: 9.996 would print as 10.00 with
    // two decimals and so gets one, 10.0.
    const int decimals = value < 9.995 ? 2 : value < 99.95 ? 1 : 0;
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

std::string Verdict(bool met)
{
    return met ? "yes" : "**no**";
}

#pragma once

#include <map>
#include <string>

// One benchmark's figures: its median over the repetitions, or its only run.
struct TBenchFigure {
    double Nanoseconds = 0; // real time per iteration
    std::map<std::string, double> Counters;
};

// Runs the registered Google benchmarks with the usual console output and keeps their figures,
// so that a program can judge them against its targets and write them up as Markdown.
class TBenchRun {
public:
    // Takes --markdown=FILE out of the arguments; Google Benchmark reads the rest.
    TBenchRun(int& argc, char** argv);

    // False when a benchmark failed or none ran.
    bool Run();

    // Runs, then hands the figures to `write` when --markdown was given: the exit status for main.
    int RunAndWrite(bool (*write)(const TBenchRun&));

    // Null for a benchmark that did not run (filtered out, or failed).
    const TBenchFigure* Find(const std::string& name) const;
    const std::map<std::string, TBenchFigure>& Figures() const { return FFigures; }
    const std::string& MarkdownPath() const { return FMarkdownPath; }

private:
    std::string FMarkdownPath;
    std::map<std::string, TBenchFigure> FFigures;
    bool FFailed = false;
};

// "412 ns", "3.21 µs", "1.84 ms": three significant digits in the largest unit under 1000.
std::string FormatDuration(double nanoseconds);

// "yes" or "**no**", for a Markdown table of targets.
std::string Verdict(bool met);

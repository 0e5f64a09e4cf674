// Starts euklid and the bare window program as whole processes, in alternating pairs, and
// measures for each run the time from exec to the first paint of the window and the peak
// resident memory. Both programs are started with the first-paint probe preloaded, which reports
// and ends the process once the window is painted. Needs a display: run it through
// scripts/with-desktop.
//
// usage: StartupBench --probe=LIB --euklid=PROGRAM --bare=PROGRAM [--pairs=N] [--markdown=FILE]
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one program at a time as a child process and reduces a series of such runs to medians.
// Start does the measuring: it forks, hands the child a pipe on a fixed descriptor, reads that
// pipe to its end and then reaps the child for its resource usage. main takes a floor from
// /bin/true, discards some warm-up runs, then fills two vectors in which equal indices form a
// pair. Median, Column and Ratios turn those into the table. A run that fails ends the harness
// through Fail, so its figures never reach a median.
extern char** environ;

namespace {

// The descriptor on which the child finds the write end of the pipe; ChildEnvironment passes the
// number on in EUKLID_PROBE_FD.
constexpr int ProbeFd = 3;
constexpr int WarmUpPairs = 2;
// Limits one wait in poll, counted afresh after each piece of the report, not the whole run.
constexpr int TimeoutMs = 30000;

struct TRun {
    double ApplicationMs = 0; // exec to the application object
    double PaintedMs = 0;     // exec to the first paint done
    double PeakKiB = 0;
    double CpuMs = 0;         // user and system time of the process
};

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "StartupBench: %s\n", message.c_str());
    std::exit(1);
}

// Nanoseconds of the monotonic clock, which the processes of one machine share. Start subtracts
// such a value from the times in the child's report, so those must be read from the same clock.
long long Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> ChildEnvironment(const std::string& probe)
{
    std::vector<std::string> environment;
    if (probe.empty()) {
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        return environment;
    }
    std::string preload = probe;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (entry.rfind("LD_PRELOAD=", 0) == 0)
            preload += ":" + entry.substr(11);
        else if (entry.rfind("EUKLID_PROBE_FD=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("LD_PRELOAD=" + preload);
    environment.push_back("EUKLID_PROBE_FD=" + std::to_string(ProbeFd));
    return environment;
}

// One start of `program`; without a probe (for the floor) it just runs to its end.
TRun Start(const std::string& program, const std::string& probe)
{
    // envp points into these strings, so the vector has to stay alive and unchanged until execve.
    // Building it before the clock is read keeps it out of the measured time.
    const std::vector<std::string> environment = ChildEnvironment(probe);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        Fail("pipe: " + std::string(std::strerror(errno)));
    // Read before the fork, so the times below include the fork as well as the exec.
    const long long started = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("fork: " + std::string(std::strerror(errno)));
    if (child == 0) {
        // dup2 gives a copy that survives the exec, but does nothing when both numbers are equal;
        // the close-on-exec flag must then be cleared by hand, or the exec would close the pipe.
        if (channel[1] == ProbeFd)
            fcntl(ProbeFd, F_SETFD, 0);
        else
            dup2(channel[1], ProbeFd);
        // Keeps the program's own output out of the table on stdout.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        execve(argv[0], argv, envp.data());
        // Reached only if execve failed. _exit leaves the stdio buffers copied from the parent
        // unflushed, so no table row is printed twice, and the status 127 is refused after wait4.
        _exit(127);
    }
    // The parent must give up its write end, because read reports the end of the pipe only once no
    // process holds one.
    close(channel[1]);

    std::string report;
    pollfd readable{channel[0], POLLIN, 0};
    // The report may arrive in pieces, so it is joined here and parsed later. The loop ends when
    // the last write end closes, at the latest with the exit of the processes that hold it.
    for (;;) {
        const int ready = poll(&readable, 1, TimeoutMs);
        if (ready == 0) {
            kill(child, SIGKILL);
            Fail(program + " did not paint within " + std::to_string(TimeoutMs / 1000) + " s");
        }
        char buffer[256];
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);

    int status = 0;
    // wait4 gives the usage of this one child, where getrusage would mix all children reaped so
    // far.
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        Fail("wait4: " + std::string(std::strerror(errno)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(program + " did not end normally (status " + std::to_string(status) + ")");

    TRun run;
    // Linux gives ru_maxrss in KiB.
    run.PeakKiB = static_cast<double>(usage.ru_maxrss);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.CpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (probe.empty())
        return run;
    std::istringstream lines(report);
    std::string what;
    long long at = 0;
    std::optional<long long> application, painted;
    while (lines >> what >> at) {
        if (what == "application")
            application = at;
        else if (what == "painted")
            painted = at;
    }
    // The optionals tell a missing line from a time of 0; both lines are needed for a complete
    // run.
    if (!application || !painted)
        Fail(program + " ended without the probe's report (is the probe preloaded?)");
    // Nanoseconds to milliseconds: a start at 1000000000 and a paint at 1250000000 give 250 ms.
    run.ApplicationMs = (*application - started) / 1e6;
    run.PaintedMs = (*painted - started) / 1e6;
    return run;
}

// Takes a copy, as it sorts. The list must not be empty; main ensures that by refusing fewer than
// one pair. For 4, 1, 3, 2 it gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
std::vector<double> Column(const std::vector<TRun>& runs, Field field)
{
    std::vector<double> values;
    for (const TRun& run : runs)
        values.push_back(run.*field);
    return values;
}

// Divides run i of one program by run i of the other, so both lists need the same length and
// order.
template <typename Field>
std::vector<double> Ratios(const std::vector<TRun>& euklid, const std::vector<TRun>& bare, Field field)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < euklid.size(); ++i)
        ratios.push_back(euklid[i].*field / bare[i].*field);
    return ratios;
}

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The first match wins, and its value is whatever follows the equals sign: --pairs=5 gives 5 for
// the name pairs.
std::string Option(int argc, char** argv, const std::string& name, const std::string& fallback)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return argv[i] + prefix.size();
    }
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string probe = Option(argc, argv, "probe", "");
    const std::string euklidProgram = Option(argc, argv, "euklid", "");
    const std::string bareProgram = Option(argc, argv, "bare", "");
    // atoi turns text without a leading number into 0, which the check below refuses.
    const int pairs = std::atoi(Option(argc, argv, "pairs", "21").c_str());
    const std::string markdown = Option(argc, argv, "markdown", "");
    if (probe.empty() || euklidProgram.empty() || bareProgram.empty() || pairs < 1)
        Fail("usage: StartupBench --probe=LIB --euklid=PROGRAM --bare=PROGRAM [--pairs=N] [--markdown=FILE]");
    if (!std::getenv("DISPLAY"))
        Fail("needs a display: run it through scripts/with-desktop");

    // What the harness itself adds to a child's peak: the copy it forks before the exec.
    const double floorKiB = Start("/bin/true", "").PeakKiB;

    // These results are thrown away, so that first-start costs such as reading files from disk
    // stay out of the medians.
    for (int i = 0; i < WarmUpPairs; ++i) {
        Start(euklidProgram, probe);
        Start(bareProgram, probe);
    }
    std::vector<TRun> euklid, bare;
    std::printf("%4s %10s %8s %8s %10s %10s %8s %8s %10s\n", "pair", "euklid ms", "(app)", "(CPU)", "KiB",
                "bare ms", "(app)", "(CPU)", "KiB");
    // The two runs of a pair follow each other directly, so a slow change in the machine's load
    // affects both and largely cancels in their ratio.
    for (int i = 0; i < pairs; ++i) {
        euklid.push_back(Start(euklidProgram, probe));
        bare.push_back(Start(bareProgram, probe));
        const TRun& e = euklid.back();
        const TRun& b = bare.back();
        std::printf("%4d %10.1f %8.1f %8.1f %10.0f %10.1f %8.1f %8.1f %10.0f\n", i + 1, e.PaintedMs, e.ApplicationMs,
                    e.CpuMs, e.PeakKiB, b.PaintedMs, b.ApplicationMs, b.CpuMs, b.PeakKiB);
    }

    const double timeRatio = Median(Ratios(euklid, bare, &TRun::PaintedMs));
    const double memoryRatio = Median(Ratios(euklid, bare, &TRun::PeakKiB));
    // The scale only converts the medians, KiB to MiB for memory; in the ratio it would cancel.
    // The ratio is the median of the pairs' ratios, so it can differ from the quotient of the two
    // medians beside it.
    const auto both = [&](const char* what, double TRun::*field, double scale, const char* unit, int decimals) {
        return std::string("| ") + what + " | " + Fixed(Median(Column(euklid, field)) / scale, decimals) + unit + " | "
            + Fixed(Median(Column(bare, field)) / scale, decimals) + unit + " | "
            + Fixed(Median(Ratios(euklid, bare, field)), 3) + " |\n";
    };
    // The verdicts compare the unrounded ratios: 1.1004 is shown as 1.100 and still misses the
    // target.
    std::ostringstream out;
    out << "| medians of " << pairs << " alternating pairs | euklid | bare window | euklid ÷ bare, median of the pairwise ratios |\n"
        << "|---|---|---|---|\n"
        << both("exec to the first paint of the window", &TRun::PaintedMs, 1, " ms", 1)
        << both("… of which exec to the application object", &TRun::ApplicationMs, 1, " ms", 1)
        << both("CPU time of the process to the first paint (user + system)", &TRun::CpuMs, 1, " ms", 1)
        << both("peak resident memory (`ru_maxrss`)", &TRun::PeakKiB, 1024, " MiB", 1)
        << "\nA child's peak includes the " << Fixed(floorKiB / 1024, 1)
        << " MiB of the harness it is forked from (the peak of `/bin/true` started the same way).\n"
        << "\n| target | measured | met |\n|---|---|---|\n"
        << "| start-up at most 1.10 × the bare window's | " << Fixed(timeRatio, 3) << " × | "
        << (timeRatio <= 1.10 ? "yes" : "**no**") << " |\n"
        << "| peak memory at most 1.05 × the bare window's | " << Fixed(memoryRatio, 3) << " × | "
        << (memoryRatio <= 1.05 ? "yes" : "**no**") << " |\n";
    std::printf("\n%s", out.str().c_str());
    if (!markdown.empty()) {
        std::ofstream file(markdown);
        file << out.str();
        if (!file)
            Fail("cannot write " + markdown);
    }
    // A missed target shows only in the table; the exit status stays 0.
    return 0;
}

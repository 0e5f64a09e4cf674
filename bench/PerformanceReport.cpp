// Measures the benchmarks of a build folder and writes them, with the machine they ran on, as one
// Markdown file: euklid's start-up to the first paint of its window against two baselines, in
// time, peak memory and instructions, and the Qt Test benchmarks of the row check, the click and
// the translation. Needs a display: bench/run starts it on a private desktop.
//
// usage: PerformanceReport <build folder> <Markdown file> [start-up rounds]
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The first number after the three standard streams. main puts it in EUKLID_PROBE_FD, so the probe
// is told the same descriptor that Run sets up.
constexpr int ProbeFd = 3;
constexpr int WarmUpRounds = 2;
constexpr int BenchmarkRounds = 11;
// A ratio, applied alike to time, peak memory and instructions: 1.03 allows euklid 3 % more than
// the controls-only window.
constexpr double StartupLimit = 1.03;

[[noreturn]] void Fail(const QString& message)
{
    std::fprintf(stderr, "PerformanceReport: %s\n", qPrintable(message));
    std::exit(1);
}

// Also reads the files under /proc, which state a size of 0, because readAll goes on until nothing
// more comes. A file that cannot be opened ends the program.
QString FileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(u"cannot read "_s + path);
    return QString::fromUtf8(file.readAll());
}

QString Captured(const QString& text, const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1).trimmed();
}

struct TChild {
    pid_t Pid = 0;
    qint64 StartedNs = 0;
    rusage Usage{};
    QByteArray Report; // the first line written to descriptor ProbeFd
};

// Runs `command` to its end with descriptor ProbeFd a pipe to this process and, unless `preload`
// is empty, that library preloaded and the output dropped; fails unless it ends with status 0.
TChild Run(const QStringList& command, const QByteArray& preload = {})
{
    std::vector<QByteArray> arguments;
    for (const QString& argument : command)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int channel[2];
    // Close-on-exec keeps both original ends out of the started program; it gets only the copy at
    // ProbeFd.
    if (pipe2(channel, O_CLOEXEC) != 0)
        Fail(u"no pipe"_s);
    TChild child;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds on the monotonic clock, taken just before the fork: 12 s and 500 ns give
    // 12000000500. Start subtracts it from the probe's time, so the probe has to report on the
    // same clock.
    child.StartedNs = now.tv_sec * qint64{1000000000} + now.tv_nsec;
    child.Pid = fork();
    if (child.Pid == 0) {
        dup2(channel[1], ProbeFd);
        // dup2 clears close-on-exec on a copy, but does nothing when the pipe's end already has
        // this number; the flag is then cleared here.
        fcntl(ProbeFd, F_SETFD, 0);
        if (!preload.isEmpty()) {
            setenv("LD_PRELOAD", preload.constData(), 1);
            dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the flush of output buffers copied from the
        // parent, which would print their text twice, and 127 makes the parent's status check
        // fail.
        _exit(127);
    }
    // While this process held a write end, read would never see the end of the pipe, and a child
    // that reports nothing would hang the loop.
    close(channel[1]);
    // Up to the first line only: a process the program starts in turn may keep the pipe open.
    char buffer[64];
    // Starts at 1 only to enter the loop. It stops at a line break, at the end of the pipe or on a
    // read error; a program that writes nothing here holds it until the pipe closes.
    for (ssize_t got = 1; got > 0 && !child.Report.contains('\n');) {
        if ((got = read(channel[0], buffer, sizeof buffer)) > 0)
            child.Report.append(buffer, got);
    }
    close(channel[0]);
    int status = 0;
    // wait4 collects the exit status and the resource use of this one child. Death by a signal
    // counts as failure too. The message shows the raw wait status, so exit code 1 appears as 256.
    if (wait4(child.Pid, &status, 0, &child.Usage) != child.Pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(command.join(u' ') + u" failed (status %1)"_s.arg(status));
    return child;
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. An even count
// averages the middle two: 1, 2, 4 and 10 give 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString Row(const QStringList& cells)
{
    return u"| "_s + cells.join(u" | "_s) + u" |\n"_s;
}

QString Head(const QStringList& cells)
{
    return Row(cells) + Row(QStringList(cells.size(), u"---"_s));
}

QString Verdict(double measured, double limit)
{
    return measured <= limit ? u"yes"_s : u"**no**"_s;
}

struct TBenchmark {
    QString Function, Tag;
    double Ns; // per iteration
};
using TBenchmarks = std::vector<TBenchmark>;

// One run gives both outputs: CSV into the file to be parsed here and plain text on the console.
// The benchmark program has to succeed and report at least one wall time, or the whole report
// ends.
TBenchmarks QtBenchmarks(const QString& program, const QString& csv)
{
    Run({program, u"-median"_s, QString::number(BenchmarkRounds), u"-o"_s, csv + u",csv"_s, u"-o"_s, u"-,txt"_s});
    static const QRegularExpression line(u"^\"([^\"]*)\",\"([^\"]*)\",\"Walltime(Milli|Nano)seconds\",([^,]+),"_s,
                                         QRegularExpression::MultilineOption);
    TBenchmarks results;
    for (const QRegularExpressionMatch& match : line.globalMatch(FileText(csv))) {
        // Brings both units to nanoseconds: 0.25 under WalltimeMilliseconds becomes 250000.
        const double unit = match.captured(3) == u"Nano" ? 1 : 1e6;
        results.push_back({match.captured(1), match.captured(2), match.captured(4).toDouble() * unit});
    }
    if (results.empty())
        Fail(program + u" reported no benchmark"_s);
    return results;
}

// The largest time among the function's data rows, so a target is judged by the worst case. It is
// 0 when no result bears the name.
double Slowest(const TBenchmarks& results, const QString& function)
{
    double slowest = 0;
    for (const TBenchmark& result : results)
        slowest = result.Function == function ? std::max(slowest, result.Ns) : slowest;
    return slowest;
}

// In whole units of `unitNs` nanoseconds, named `unit`.
QString BenchmarkTable(const TBenchmarks& results, const QString& function, double unitNs, const QString& unit)
{
    QString table = Head({u"case"_s, u"time"_s});
    for (const TBenchmark& result : results) {
        if (result.Function == function)
            table += Row({result.Tag, Fixed(result.Ns / unitNs, 0) + unit});
    }
    return table;
}

struct TStart {
    double PaintedMs, CpuMs, PeakMiB;
};
using TRounds = std::vector<std::vector<TStart>>; // by program, then by round

TStart Start(const QString& program, const QByteArray& probe)
{
    const TChild child = Run({program}, probe);
    bool painted = false;
    const qint64 paintedNs = child.Report.trimmed().toLongLong(&painted);
    if (!painted)
        Fail(program + u" ended without the probe's report"_s);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB; a paint 250000000 ns after the start
    // becomes 250 ms.
    return {(paintedNs - child.StartedNs) / 1e6, ms(child.Usage.ru_utime) + ms(child.Usage.ru_stime),
            child.Usage.ru_maxrss / 1024.0};
}

// The programs take turns, round after round; the first rounds are not counted.
TRounds StartRounds(const QStringList& programs, const QByteArray& probe, int rounds)
{
    TRounds starts(programs.size());
    for (int round = 0; round < WarmUpRounds + rounds; ++round) {
        // Taking turns puts a round's starts close together in time, and MedianRatio relies on
        // that when it pairs them by round.
        for (qsizetype p = 0; p < programs.size(); ++p) {
            const TStart start = Start(programs[p], probe);
            if (round >= WarmUpRounds)
                starts[p].push_back(start);
        }
    }
    return starts;
}

double MedianOf(const std::vector<TStart>& starts, double TStart::*field)
{
    std::vector<double> values;
    for (const TStart& start : starts)
        values.push_back(start.*field);
    return Median(values);
}

// The median of the rounds' ratios, which the machine's load moves less than either figure.
double MedianRatio(const std::vector<TStart>& of, const std::vector<TStart>& to, double TStart::*field)
{
    std::vector<double> ratios;
    // Both lists must hold the same rounds in the same order, as StartRounds fills them. The
    // ratios 100/100, 220/200 and 102/100 are 1, 1.1 and 1.02, and their median of 1.02 is not
    // pulled up by the slow round.
    for (std::size_t round = 0; round < of.size(); ++round)
        ratios.push_back(of[round].*field / to[round].*field);
    return Median(ratios);
}

// The instructions from exec to the first paint under callgrind; with `collect`, only those run
// inside the functions it names.
double Instructions(const QString& program, const QByteArray& probe, const QString& folder, const QString& collect = {})
{
    // arg fills only %1; callgrind itself replaces %p by the process id, which keeps the files of
    // several runs in one folder apart. The log file keeps valgrind's own messages off the
    // console.
    QStringList command{u"valgrind"_s, u"--tool=callgrind"_s, u"--trace-children=no"_s,
                        u"--callgrind-out-file=%1/callgrind.%p"_s.arg(folder), u"--log-file=%1/log"_s.arg(folder)};
    if (!collect.isEmpty())
        command << u"--toggle-collect="_s + collect;
    const TChild child = Run(command << program, probe);
    // A process libdbus forks is followed too and writes a file of its own: the pid tells ours.
    return Captured(FileText(u"%1/callgrind.%2"_s.arg(folder).arg(child.Pid)), u"^totals:\\s*(\\d+)"_s).toDouble();
}

// Everything is measured into this before any text is made. Index 0, 1 and 2 mean the same program
// in both lists, in the order of main's program list.
struct TMeasured {
    TRounds Starts;                   // euklid, the controls-only window, the bare window
    std::vector<double> Instructions; // the same three
    double TranslationInstructions = 0;
    TBenchmarks RowChecks, Window;
};

// The table reads Debian's version file, and FileText ends the program where it is missing. A
// processor that states no model name leaves its cell empty.
QString MachineTable(const QString& loadBefore, const QString& loadAfter)
{
    const QString memory = Captured(FileText(u"/proc/meminfo"_s), u"^MemTotal:\\s*(\\d+)"_s);
    return Head({u"machine"_s, {}})
        + Row({u"CPU"_s, Captured(FileText(u"/proc/cpuinfo"_s), u"^model name\\s*:(.*)$"_s)})
        + Row({u"cores"_s, QString::number(QThread::idealThreadCount())})
        + Row({u"memory"_s, Fixed(memory.toDouble() / 1048576, 1) + u" GiB"_s})
        + Row({u"Debian"_s, FileText(u"/etc/debian_version"_s).trimmed()})
        + Row({u"kernel"_s, QSysInfo::kernelVersion()}) + Row({u"Qt"_s, QString::fromLatin1(qVersion())})
        + Row({u"compiler"_s, QStringLiteral(EUKLID_COMPILER)})
        + Row({u"build type"_s, QStringLiteral(EUKLID_BUILD_TYPE)})
        + Row({u"load average (1, 5, 15 min) before and after"_s, loadBefore + u"; "_s + loadAfter});
}

QString TargetTable(const TMeasured& m)
{
    const double rowCheckNs = Slowest(m.RowChecks, u"checkRow"_s);
    const double clickNs = Slowest(m.Window, u"click"_s);
    const double time = MedianRatio(m.Starts[0], m.Starts[1], &TStart::PaintedMs);
    const double memory = MedianRatio(m.Starts[0], m.Starts[1], &TStart::PeakMiB);
    const double instructions = m.Instructions[0] / m.Instructions[1];
    const QString within = u" within %1 × the controls-only window's"_s.arg(Fixed(StartupLimit, 2));
    return Head({u"target"_s, u"measured"_s, u"met"_s})
        + Row({u"a row check under 1 µs"_s, u"slowest %1 ns"_s.arg(Fixed(rowCheckNs, 0)), Verdict(rowCheckNs, 1000)})
        + Row({u"a click answered within 16 ms"_s, u"slowest %1 µs"_s.arg(Fixed(clickNs / 1e3, 0)),
               Verdict(clickNs, 16e6)})
        + Row({u"start-up to the first paint"_s + within, Fixed(time, 3) + u" ×"_s, Verdict(time, StartupLimit)})
        + Row({u"peak memory"_s + within, Fixed(memory, 3) + u" ×"_s, Verdict(memory, StartupLimit)})
        + Row({u"instructions to the first paint"_s + within, Fixed(instructions, 3) + u" ×"_s,
               Verdict(instructions, StartupLimit)});
}

QString StartupTable(const TMeasured& m)
{
    QString table = Head({u"medians of %1 rounds"_s.arg(m.Starts[0].size()), u"euklid"_s, u"controls-only window"_s,
                          u"bare window"_s, u"euklid ÷ controls-only"_s, u"euklid ÷ bare"_s});
    // Adds one row: the median for each program, then euklid's two ratios. As medians of ratios
    // these need not equal the quotient of the medians printed beside them.
    const auto row = [&](const QString& what, double TStart::*field, const QString& unit) {
        QStringList cells{what};
        for (const std::vector<TStart>& starts : m.Starts)
            cells << Fixed(MedianOf(starts, field), 1) + unit;
        table += Row(cells << Fixed(MedianRatio(m.Starts[0], m.Starts[1], field), 3)
                           << Fixed(MedianRatio(m.Starts[0], m.Starts[2], field), 3));
    };
    row(u"exec to the first paint of the window"_s, &TStart::PaintedMs, u" ms"_s);
    row(u"CPU time of the process to the first paint (user + system)"_s, &TStart::CpuMs, u" ms"_s);
    row(u"peak resident memory (`ru_maxrss`)"_s, &TStart::PeakMiB, u" MiB"_s);
    QStringList instructions{u"instructions to the first paint, one run under callgrind"_s};
    for (double count : m.Instructions)
        instructions << Fixed(count / 1e6, 1) + u" M"_s;
    return table
        + Row(instructions << Fixed(m.Instructions[0] / m.Instructions[1], 3)
                           << Fixed(m.Instructions[0] / m.Instructions[2], 3));
}

QString TranslationText(const TMeasured& m)
{
    // The share of instructions stands in for the share of time: 0.002 of a 150 ms start is 0.3
    // ms, shown as 300 µs.
    const double share = m.TranslationInstructions / m.Instructions[0];
    const double startMs = MedianOf(m.Starts[0], &TStart::PaintedMs);
    // All seven texts are filled in by one call, so none of them is searched for markers again. A
    // percent sign without a digit after it stays as it is.
    return u"`InstallQtTranslation(application)` loads `qtbase_sk.qm` from Qt's translations folder. Under callgrind "
           "(`--toggle-collect='InstallQtTranslation*'`) it runs %1 thousand of euklid's %2 million instructions to "
           "its first paint, %3 %: in proportion, %4 µs of the %5 ms start-up. Timed on its own "
           "(`bench/ui/UiBench.cpp`, the median of %6 loads, the file's look-ups included) it takes %7 µs.\n"_s.arg(
               Fixed(m.TranslationInstructions / 1e3, 0), Fixed(m.Instructions[0] / 1e6, 1), Fixed(share * 100, 2),
               Fixed(share * startMs * 1e3, 0), Fixed(startMs, 1), QString::number(BenchmarkRounds),
               Fixed(Slowest(m.Window, u"installQtTranslation"_s) / 1e3, 0));
}

// The prose states how the figures are taken, so it has to change along with the measuring code.
// Each arg belongs to the block of literals before it and does not touch the tables joined on
// later.
QString Report(const TMeasured& m, const QString& machine)
{
    const QString rounds = QString::number(BenchmarkRounds);
    return u"# Performance\n\nMeasured on %1 UTC by `make bench`, which renews this file: it installs the missing "
           "packages, builds `build-bench` and runs `bench/run build-bench docs/performance.md`, which runs "
           "`bench/PerformanceReport.cpp` on a private Xvfb desktop with openbox (`scripts/with-desktop`).\n\n"_s.arg(
               QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd HH:mm"_s))
        + machine + u"\n## Targets\n\n"_s + TargetTable(m)
        + u"\n## Start-up\n\nThree programs built alike: `euklid`; the **controls-only window** "
          "(`bench/startup/ControlsWindow.cpp`), the standard controls of euklid's layout table at the same places "
          "and in the same fonts inside a scroll area, and nothing else (no exercise, banner picture, icon or "
          "translation); and the **bare window** (`bench/startup/BareWindow.cpp`), a window of euklid's size with a "
          "line of text in each of its two font families. Each runs as a whole process with "
          "`bench/startup/FirstPaintProbe.cpp` preloaded, which notes the time once the window's first paint has "
          "returned and ends the process there. The time counts from just before the fork, the peak memory is "
          "`ru_maxrss` from `wait4`. The programs take turns, round after round, after %1 rounds not counted; a "
          "ratio is the median of the rounds' ratios.\n\n"_s.arg(WarmUpRounds)
        + StartupTable(m) + u"\n## Loading Qt's Slovak translation\n\n"_s + TranslationText(m)
        + u"\n## Checking a row\n\n`CheckRow` on its own, for the pair 9999 and 9973, which takes all seven rows "
          "(`bench/model/CheckRowBench.cpp`; Qt Test, median of %1 rounds):\n\n"_s.arg(rounds)
        + BenchmarkTable(m.RowChecks, u"checkRow"_s, 1, u" ns"_s)
        + u"\n## A click on the Check button\n\n`QTest::mouseClick` on `Button2` until the window has painted the "
          "answer, on the private X server (`bench/ui/UiBench.cpp`; Qt Test, median of %1 clicks, each on a new "
          "window):\n\n"_s.arg(rounds)
        + BenchmarkTable(m.Window, u"click"_s, 1e3, u" µs"_s);
}

QString LoadAverage()
{
    return FileText(u"/proc/loadavg"_s).section(u' ', 0, 2);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || !qEnvironmentVariableIsSet("DISPLAY"))
        Fail(u"usage, on a display: PerformanceReport <build folder> <Markdown file> [start-up rounds]"_s);
    const QString build = QString::fromLocal8Bit(argv[1]);
    const QString bench = build + u"/bench/"_s;
    const QByteArray probe = (bench + u"libFirstPaintProbe.so"_s).toLocal8Bit();
    const QStringList programs{build + u"/euklid"_s, bench + u"ControlsWindow"_s, bench + u"BareWindow"_s};
    QTemporaryDir work;
    // Qt warns at every start without a runtime folder of its own.
    qputenv("XDG_RUNTIME_DIR", work.path().toLocal8Bit());
    qputenv("EUKLID_PROBE_FD", QByteArray::number(ProbeFd));
    const QString loadBefore = LoadAverage();

    TMeasured m;
    std::puts("== the row check");
    m.RowChecks = QtBenchmarks(bench + u"CheckRowBench"_s, work.filePath(u"model.csv"_s));
    std::puts("== a click, and loading the translation");
    m.Window = QtBenchmarks(bench + u"UiBench"_s, work.filePath(u"ui.csv"_s));
    std::puts("== start-up, then its instructions under callgrind");
    // Stdout is buffered when it is not a terminal; this shows the heading before the start-up
    // rounds, whose own output is dropped.
    std::fflush(stdout);
    // By default 31, an odd count, so a median is a figure really measured.
    m.Starts = StartRounds(programs, probe, argc > 3 ? std::atoi(argv[3]) : 31);
    for (const QString& program : programs)
        m.Instructions.push_back(Instructions(program, probe, work.path()));
    // The asterisk covers the parameter list in the function's full name. No shell is involved, so
    // the pattern needs no quoting.
    m.TranslationInstructions = Instructions(programs[0], probe, work.path(), u"InstallQtTranslation*"_s);

    const QString notes = QStringLiteral(EUKLID_SOURCE_DIR "/bench/performance-notes.md");
    const QString report = Report(m, MachineTable(loadBefore, LoadAverage()))
        + (QFile::exists(notes) ? u'\n' + FileText(notes) : QString());
    // Opened only now, so a failed measurement leaves an earlier report as it was.
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(report.toUtf8()) < 0)
        Fail(u"cannot write "_s + file.fileName());
    std::printf("== written to %s\n", argv[2]);
    return 0;
}

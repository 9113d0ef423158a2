// fiscal-sim: a simulated fiscal printer on a pseudo-terminal, for tills without a
// printer, demos and tests. Prints the terminal's path, serves until SIGINT, SIGTERM or
// the end of its standard input, then writes the wire log when asked.
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sim/PtyHost.h"
#include "sim/elemis/ElemisCommandLine.h"
#include "sim/elzab/ElzabCommandLine.h"
#include "sim/orhmet/OrhmetCommandLine.h"
#include "sim/posnet/PosnetSimulator.h"
#include "sim/posnet/PosnetCommandLine.h"
#include "sim/tpline/TpLineCommandLine.h"
#include "sim/tpline/TpLineSimulator.h"

namespace {

// The posnet family's usage. Usage also prints it for a bad line option or a missing or unknown
// family name.
const char kUsage[] =
    "usage: fiscal-sim posnet [--link PATH] [--log FILE] [--roll FILE] [--vat A=23,B=8,...]\n"
    "                         [--id TEXT] [--receipt N] [--fail FAULT]... [--ctty]\n"
    "  --link PATH    a symbolic link to the terminal (e.g. $WINEPREFIX/dosdevices/com5)\n"
    "  --log FILE     the wire log, written at the end (\"> \" received, \"< \" sent)\n"
    "  --roll FILE    the paper roll in UTF-8, written as it is printed\n"
    "  --vat RATES    letters A-F: 0-98 percent, 99 or - when not used\n"
    "  --id TEXT      the identification in the \"#s\" reply\n"
    "  --receipt N    the number of the last receipt printed\n"
    "  --fail FAULT   silence | silence:N | error:CMD:K:CODE | garbage[:HEX] | disconnect:K | lose-byte\n"
    "  --ctty         make the terminal our controlling one (for Wine; needs a new session)\n"
    "Ends on SIGINT, SIGTERM, or the end of standard input when that is a pipe or terminal.\n"
    "Other families: fiscal-sim orhmet --help, fiscal-sim elemis --help,\n"
    "fiscal-sim elzab --help, fiscal-sim tpline --help.\n"
    "Every family also takes, anywhere after its name:\n"
    "  --baud N       bytes cross the line at N baud both ways (the frame the client set)\n"
    "  --device-ms N  the device's own time before each answer (with --baud)\n"
    "  --byte-bits N  bits a byte takes on the line (default: the client's frame, less\n"
    "                 parity, which a pseudo-terminal does not keep)\n";

// Prints the problem, if there is one, and the general usage, then returns 2, the exit status for
// a command-line error.
int Usage(const std::string& problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "fiscal-sim: %s\n", problem.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

// A self-pipe. OnStopSignal writes one byte into [1] and WaitForStop polls [0]. Both ends stay -1
// until InstallStopSignals creates the pipe.
int g_stopPipe[2] = {-1, -1};
// TakeLineRate fills this in main before any family reads its options, and Serve hands it to every
// PtyHost.
LineRate g_lineRate;

// Accepts 1 to 7 digits only, so std::stoi stays below 10,000,000 and cannot overflow an int. A
// null text, which means the option came last with no value, counts as empty and is refused.
bool TakeNumber(const std::string& option, const char* text, int* value, std::string* error)
{
    const std::string digits = text ? text : "";
    if (digits.empty() || digits.size() > 7 || digits.find_first_not_of("0123456789") != std::string::npos) {
        *error = option + " takes a number";
        return false;
    }
    *value = std::stoi(digits);
    return true;
}

// The line's pace belongs to no family, so it is taken out before the family reads its own
// options. False with *error on a bad value.
bool TakeLineRate(int* argc, char** argv, LineRate* rate, std::string* error)
{
    // argv[0] stays in place, and every argument that is not a line option is moved down to index
    // kept in its order. For example, "fiscal-sim --baud 9600 posnet --log x" becomes "fiscal-sim
    // posnet --log x" with argc 4.
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        const std::string option = argv[i];
        int* target = option == "--baud"        ? &rate->baud
                      : option == "--device-ms" ? &rate->deviceMs
                      : option == "--byte-bits" ? &rate->byteBits
                                                : nullptr;
        if (!target) {
            argv[kept++] = argv[i];
            continue;
        }
        if (!TakeNumber(option, i + 1 < *argc ? argv[i + 1] : nullptr, target, error))
            return false;
        // Skips the value that was just consumed, so it is not kept as an argument.
        ++i;
    }
    *argc = kept;
    // The checks run after the loop, so options given in any order are judged together.
    // "--device-ms 5" without "--baud" is refused here.
    if (rate->baud == 0 && (rate->deviceMs > 0 || rate->byteBits > 0)) {
        *error = "--device-ms and --byte-bits need --baud";
        return false;
    }
    return true;
}

// Calls only write(), and restores errno because the handler can interrupt code that is about to
// read it. The byte's value does not matter; only its arrival does.
void OnStopSignal(int)
{
    const int saved = errno;
    const char byte = 0;
    (void)::write(g_stopPipe[1], &byte, 1);
    errno = saved;
}

// Input whose end means "stop": a pipe, socket or terminal. /dev/null or a file would end
// at once, which a program started in the background must not take for a request.
bool StdinCanEnd()
{
    // A zeroed stat, so a failed fstat leaves nothing to test; the && then yields false.
    struct stat info {};
    return ::fstat(0, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(0));
}

void WaitForStop()
{
    // Decided once per run. When stdin is not watched, its slot gets fd -1, which poll ignores, so
    // only the stop pipe can end the wait.
    const bool watchStdin = StdinCanEnd();
    for (;;) {
        pollfd fds[2] = {{g_stopPipe[0], POLLIN, 0}, {watchStdin ? 0 : -1, POLLIN, 0}};
        // A signal interrupts poll with EINTR. The loop polls again and then sees the byte the
        // handler wrote.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents != 0)
            return;
        // Data on stdin is read and thrown away. Only end of file, or a read error other than
        // EINTR or EAGAIN, stops the server.
        if (fds[1].revents != 0) {
            char buffer[256];
            const ssize_t got = ::read(0, buffer, sizeof buffer);
            if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN))
                return;
        }
    }
}

void InstallStopSignals()
{
    // The pipe must exist before the handlers, because they write into it. If pipe() fails, no
    // handler is installed and the signals keep their default action.
    if (::pipe(g_stopPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // SIGHUP also stops, so closing the controlling terminal ends the run through the same path.
    // SIGPIPE is ignored so that a write to a closed reader returns an error instead of ending the
    // process.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
}

// Opens the roll file for the watcher; false after telling why.
bool OpenRoll(const std::string& file, std::ofstream& roll)
{
    // No roll file counts as success with the stream left closed, and RunFamily then sets no
    // watcher.
    if (file.empty())
        return true;
    // Truncated at the start of each run and opened in binary, so the UTF-8 lines are written byte
    // for byte.
    roll.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!roll)
        std::fprintf(stderr, "fiscal-sim: cannot write %s: %s\n", file.c_str(), std::strerror(errno));
    return static_cast<bool>(roll);
}

// Serves device on the terminal until told to stop, then writes its wire log when asked.
int Serve(ISimulatedDevice& device, const std::string& link, bool claimTerminal, const std::string& logFile,
          const std::function<std::string()>& logText)
{
    // Stop handling is in place before the path is printed, so a client that reads the path and
    // then sends SIGTERM reaches the handler.
    InstallStopSignals();
    PtyHost host(device);
    // The line rate is set before Start, so the first bytes already move at the configured pace.
    host.SetLineRate(g_lineRate);
    std::string error;
    if (!host.Start(link, &error)) {
        std::fprintf(stderr, "fiscal-sim: %s\n", error.c_str());
        return 1;
    }
    // Failing to take the controlling terminal is only a warning, and serving goes on.
    if (claimTerminal && !host.ClaimControllingTerminal(&error))
        std::fprintf(stderr, "fiscal-sim: warning: %s\n", error.c_str());
    // Flushed at once, because stdout to a pipe is fully buffered and a parent process waits for
    // this line to find the terminal.
    std::printf("%s\n", host.SlavePath().c_str());
    std::fflush(stdout);
    WaitForStop();
    // The host is stopped before logText runs, so the log is read only after serving has ended.
    host.Stop();
    if (logFile.empty())
        return 0;
    std::ofstream log(logFile, std::ios::out | std::ios::trunc | std::ios::binary);
    log << logText();
    // Checked after the write, so a failed open and a failed write both end with status 1.
    if (!log) {
        std::fprintf(stderr, "fiscal-sim: cannot write %s\n", logFile.c_str());
        return 1;
    }
    return 0;
}

// One family served from its own options: each family brings its settings, simulator,
// argument reader and fault parser; the rest of a run is the same for all.
template <class Settings, class Simulator, class Parse, class Apply>
int RunFamily(int argc, char** argv, const char* usage, Parse parse, Apply apply)
{
    // Settings must provide options, faults, rollFile, link, claimTerminal and logFile. Simulator
    // must be constructible from settings.options and offer SetRollWatcher and LogText.
    Settings settings;
    std::string error;
    // Skips the program name and the family name. main only reaches this with argc of at least 2.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    // "--help" counts only as the sole argument; anywhere else it goes to parse.
    if (arguments.size() == 1 && arguments[0] == "--help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (!parse(arguments, &settings, &error)) {
        std::fprintf(stderr, "fiscal-sim: %s\n%s", error.c_str(), usage);
        return 2;
    }
    Simulator simulator(settings.options);
    // Faults are applied in command-line order after the simulator exists. The first bad fault
    // ends the run with status 2 before anything is served.
    for (const std::string& fault : settings.faults) {
        if (!apply(fault, simulator, &error)) {
            std::fprintf(stderr, "fiscal-sim: %s\n%s", error.c_str(), usage);
            return 2;
        }
    }
    // roll lives in this frame until Serve returns, because the watcher holds it by reference.
    // Each line is flushed so the file follows the printing as it happens.
    std::ofstream roll;
    if (!OpenRoll(settings.rollFile, roll))
        return 1;
    if (roll.is_open())
        simulator.SetRollWatcher([&roll](const std::string& line) { roll << line << '\n' << std::flush; });
    // The lambda holds simulator by reference and is called only after the host has stopped.
    return Serve(simulator, settings.link, settings.claimTerminal, settings.logFile,
                 [&simulator] { return simulator.LogText(); });
}

}  // namespace

int main(int argc, char** argv)
{
    std::string rateError;
    // Line options are removed first, so they may appear anywhere, even before the family name.
    if (!TakeLineRate(&argc, argv, &g_lineRate, &rateError))
        return Usage(rateError);
    // After that removal, argv[1] is the first argument that is not a line option.
    const std::string family = argc >= 2 ? argv[1] : "";
    if (family == "posnet")
        return RunFamily<PosnetSimSettings, PosnetSimulator>(
            argc, argv, kUsage, ParsePosnetArguments,
            [](const std::string& text, PosnetSimulator& simulator, std::string* error) {
                return ApplyPosnetFault(text, simulator, error);
            });
    if (family == "orhmet")
        return RunFamily<OrhmetSimSettings, OrhmetSimulator>(argc, argv, kOrhmetUsage, ParseOrhmetArguments, ApplyOrhmetFault);
    if (family == "elemis")
        return RunFamily<ElemisSimSettings, ElemisSimulator>(argc, argv, kElemisUsage, ParseElemisArguments, ApplyElemisFault);
    if (family == "elzab")
        return RunFamily<ElzabSimSettings, ElzabSimulator>(argc, argv, kElzabUsage, ParseElzabArguments, ApplyElzabFault);
    if (family == "tpline")
        return RunFamily<TpLineSimSettings, TpLineSimulator>(argc, argv, kTpLineUsage, ParseTpLineArguments, ApplyTpLineFault);
    // Ends with status 2 through Usage, naming the missing or unknown family.
    return Usage(family.empty() ? "no printer family given" : "unknown printer family " + family);
}

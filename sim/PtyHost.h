#pragma once
// Serves a simulated device on a pseudo-terminal, so that the real serial port code (or a
// Windows program under Wine, through a COM port linked to the terminal) talks to it. A
// thread reads what arrives on the terminal, hands it to the device and writes the answer
// back. The host keeps the terminal's other end open itself, so clients may open and
// close the port as often as they like.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "sim/SimulatedDevice.h"

// A real line's pace: each byte takes its start, data, parity and stop bits at baud bits a
// second, in both directions; the device takes deviceMs before each answer (printing a
// line). Baud 0: bytes pass at the terminal's own speed. byteBits 0: the frame the client
// set on the terminal, which keeps the data and stop bits but drops parity; a line with
// parity names its bits here.
struct LineRate {
    int baud = 0;
    int deviceMs = 0;
    int byteBits = 0;
};

// What the line carried so far; wireSeconds is the least time those bytes and answers take.
struct LineTally {
    long long bytesIn = 0;
    long long bytesOut = 0;
    long long answers = 0;
    double wireSeconds = 0;
};

class PtyHost {
public:
    explicit PtyHost(ISimulatedDevice& device);
    ~PtyHost();
    PtyHost(const PtyHost&) = delete;
    PtyHost& operator=(const PtyHost&) = delete;

    // Creates the terminal (raw mode) and starts serving. linkPath, when given, becomes a
    // symbolic link to the terminal (an older link there is replaced, any other file is
    // not). False with *error when something failed; nothing is left behind then.
    bool Start(const std::string& linkPath = std::string(), std::string* error = nullptr);
    // Ends the thread, removes the link and closes the terminal. Safe to call twice.
    void Stop();

    // Before Start.
    void SetLineRate(const LineRate& rate) { m_rate = rate; }
    LineTally Tally() const;

    bool Running() const { return m_thread.joinable(); }
    const std::string& SlavePath() const { return m_slavePath; }  // "/dev/pts/N"
    const std::string& LinkPath() const { return m_linkPath; }

    // Makes the terminal the controlling terminal of this process, starting a new session
    // when the process does not lead one. A program that opens terminals without
    // O_NOCTTY (the wineserver) then cannot take it and be hung up when the host ends.
    bool ClaimControllingTerminal(std::string* error);

private:
    using Clock = std::chrono::steady_clock;

    void Serve();
    bool Answer(const std::string& received);
    bool WriteAll(const std::string& bytes);
    bool WritePaced(const std::string& bytes, Clock::duration byte, Clock::time_point start);
    bool WaitUntil(Clock::time_point when);
    Clock::duration ByteTime() const;
    void CloseAll();

    LineRate m_rate;
    Clock::time_point m_inFreeAt {};
    std::atomic<long long> m_bytesIn {0};
    std::atomic<long long> m_bytesOut {0};
    std::atomic<long long> m_answers {0};
    std::atomic<long long> m_wireNanoseconds {0};

    ISimulatedDevice& m_device;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};  // a byte written to [1] ends the thread
    std::thread m_thread;
    std::string m_slavePath;
    std::string m_linkPath;
};

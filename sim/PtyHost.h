#pragma once
// Serves a simulated device on a pseudo-terminal, so that the real serial port code (or a
// Windows program under Wine, through a COM port linked to the terminal) talks to it. A
// thread reads what arrives on the terminal, hands it to the device and writes the answer
// back. The host keeps the terminal's other end open itself, so clients may open and
// close the port as often as they like.
#include <string>
#include <thread>

#include "sim/SimulatedDevice.h"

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

    bool Running() const { return m_thread.joinable(); }
    const std::string& SlavePath() const { return m_slavePath; }  // "/dev/pts/N"
    const std::string& LinkPath() const { return m_linkPath; }

    // Makes the terminal the controlling terminal of this process, starting a new session
    // when the process does not lead one. A program that opens terminals without
    // O_NOCTTY (the wineserver) then cannot take it and be hung up when the host ends.
    bool ClaimControllingTerminal(std::string* error);

private:
    void Serve();
    bool WriteAll(const std::string& bytes);
    void CloseAll();

    ISimulatedDevice& m_device;
    int m_master = -1;
    int m_slave = -1;
    int m_wake[2] = {-1, -1};  // a byte written to [1] ends the thread
    std::thread m_thread;
    std::string m_slavePath;
    std::string m_linkPath;
};

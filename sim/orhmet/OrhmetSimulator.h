#pragma once
// An Orhmet fiscal printer on the wire: bytes in, bytes out. Frames (STX text ETX) are
// read here and carried out by OrhmetDevice; bytes outside a frame are line noise.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimulatorBase.h"
#include "sim/orhmet/OrhmetDevice.h"
#include "sim/orhmet/OrhmetFaults.h"

class OrhmetSimulator : public SimulatorBase<OrhmetDevice, OrhmetFaults> {
public:
    explicit OrhmetSimulator(const OrhmetSimOptions& options = OrhmetSimOptions());

    std::string Receive(const std::string& bytes) override;

    // The next command of a receipt finds its transaction timed out: answered "D4", the
    // receipt gone.
    void ExpireTransaction();

    // The service technician's reprogramming of the rate groups (A to G, hundredths).
    void ReprogramRates(const std::array<int32_t, kOrhmetRateGroups>& rates);

private:
    void OnFrame(const std::string& text, std::string* out);
    // The command frame's answer; empty text when its data frame is awaited.
    std::string OnCommand(const std::string& command);
    std::string Finish(const std::string& command, const std::string& data);

    std::string m_awaitingData;    // the command whose data frame comes next
    std::string m_pendingFailure;  // the completion it is to be refused with
    bool m_expire = false;
};

#pragma once
// A Posnet fiscal printer on the wire: bytes in, bytes out. Frames are checked and carried
// out by PosnetDevice; an ENQ byte is answered with the status byte; the control byte 0x07
// clears the customer display; anything else outside a frame is line noise and ignored.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimulatorBase.h"
#include "sim/posnet/PosnetDevice.h"
#include "sim/posnet/PosnetFaults.h"

class PosnetSimulator : public SimulatorBase<PosnetDevice, PosnetFaults> {
public:
    explicit PosnetSimulator(const PosnetSimOptions& options = PosnetSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Failures; see PosnetFaults.
    void SilenceFromNow();
    void SilenceNext(int32_t requests);
    void FailCommand(const std::string& key, int32_t occurrence, int32_t code);
    void GarbageBeforeNextReply(const std::string& bytes = kPosnetDefaultGarbage);
    void DisconnectAfterFrames(int32_t frames);
    void LoseLastByteOfNextReply();
    void ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes);
    void ClearFaults();

    // The service technician's reprogramming of the rate table (A to F, 99 unused).
    void ReprogramRates(const std::array<int32_t, kPosnetRateCount>& rates);

private:
    void OnEnquiry(std::string* out);
    void OnClearDisplay();
    void OnFrame(const std::string& payload, std::string* out);
};

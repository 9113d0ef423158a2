#pragma once
// An Elzab fiscal printer on the wire: bytes in, bytes out. Units are read and carried
// out by ElzabDevice; bytes that start no unit are line noise and ignored. Every public
// operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimulatorBase.h"
#include "sim/elzab/ElzabDevice.h"
#include "sim/elzab/ElzabFaults.h"

class ElzabSimulator : public SimulatorBase<ElzabDevice, ElzabFaults> {
public:
    explicit ElzabSimulator(const ElzabSimOptions& options = ElzabSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Conditions of the printer (failures: WithFaults, see ElzabFaults).
    void PaperOutAtLine(int32_t lines);
    void SetPaperOut(bool out);

    void ReprogramRates(const std::array<int32_t, kElzabGroupCount>& rates);

private:
    void OnUnit(const ElzabUnit& unit, std::string* out);
};

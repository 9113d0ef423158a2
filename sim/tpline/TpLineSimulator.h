#pragma once
// A TP Line fiscal printer on the wire: bytes in, bytes out. Every whole frame is answered
// with a framed status (STX, status, ETX); a query that succeeded follows with its framed
// data. A frame with a wrong check gets status 3, bytes outside a frame are line noise.
// Every public operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimulatorBase.h"
#include "sim/tpline/TpLineDevice.h"
#include "sim/tpline/TpLineFaults.h"

class TpLineSimulator : public SimulatorBase<TpLineDevice, TpLineFaults> {
public:
    explicit TpLineSimulator(const TpLineSimOptions& options = TpLineSimOptions());

    std::string Receive(const std::string& bytes) override;

    // Runs f on the device's state under the simulator's lock (faults: WithFaults).
    void WithState(const std::function<void(TpLineDeviceState&)>& f);

    // A new rate record programmed and made current while the printer runs.
    void ReprogramRates(const TpLineRates& rates);

private:
    void OnFrame(uint8_t code, const std::string& data, bool checkOk, bool known, std::string* out);
};

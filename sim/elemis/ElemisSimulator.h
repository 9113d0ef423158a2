#pragma once
// An Elemis GIGA fiscal printer on the wire: bytes in, bytes out. Frames are checked
// here and carried out by ElemisDevice; each is answered by one frame with the request's
// sequence number. Bytes outside a frame are line noise and ignored. Every public
// operation may be called from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "sim/SimulatorBase.h"
#include "sim/elemis/ElemisDevice.h"
#include "sim/elemis/ElemisFaults.h"
#include "sim/elemis/ElemisWire.h"

class ElemisSimulator : public SimulatorBase<ElemisDevice, ElemisFaults> {
public:
    explicit ElemisSimulator(const ElemisSimOptions& options = ElemisSimOptions());

    std::string Receive(const std::string& bytes) override;

    // The printer's own conditions (failures: WithFaults, see ElemisFaults): out of paper
    // until told otherwise; busy for the next requests.
    void SetPaperOut(bool out);
    void BusyFor(int32_t requests);

    void ReprogramRates(const std::string& vatTable);

private:
    std::string Answer(const std::string& bytes);
    void OnRequest(ElemisScan scan, const ElemisRequest& request, std::string* out);

    const int32_t m_lineBaud;
};

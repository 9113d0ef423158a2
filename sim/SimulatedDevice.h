#pragma once
// What a pseudo-terminal host serves: a device fed with the bytes from the line that
// answers with the bytes to send back. Implementations are safe to call from any thread.
#include <string>

class ISimulatedDevice {
public:
    virtual ~ISimulatedDevice() = default;
    virtual std::string Receive(const std::string& bytes) = 0;
};

#pragma once
// "virodov.ini" where the module reads it, for one test; what was there before comes back
// when the test ends.
#include <string>

class ScopedIni {
public:
    explicit ScopedIni(const std::string& content);
    ~ScopedIni();
    ScopedIni(const ScopedIni&) = delete;
    ScopedIni& operator=(const ScopedIni&) = delete;

    void Write(const std::string& content);

private:
    std::string m_path;
    bool m_existed = false;
    std::string m_before;
};

// One configuration, current: "Kasa", a Posnet on port, plus extra lines of its section.
std::string PosnetConfiguration(const std::string& port, const std::string& extra = "");

// A port name that no machine has: the driver fails to open it.
extern const char kMissingPort[];

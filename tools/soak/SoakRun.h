#pragma once
// The soak itself: its options, its run and what it found.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

struct SoakOptions {
    int64_t receipts = 1000;
    uint32_t seed = 1;
    int32_t faultEvery = 20;  // one receipt in this many meets a fault, on average
};

struct SoakReport {
    int64_t receipts = 0;
    double seconds = 0;
    std::map<std::string, int64_t> perFamily;     // receipts printed on each
    std::map<std::string, int64_t> faults;        // faults placed, by kind
    std::map<std::string, int64_t> failures;      // "family, fault: message" -> receipts
    int64_t untrue = 0;  // success without a receipt counted, or failure with one
    std::map<std::string, int64_t> untrueBy;      // "family, fault: success|failure" -> receipts
    int64_t rssStartKb = 0, rssEndKb = 0;
    int64_t fdsStart = 0, fdsEnd = 0;
};

bool ParseSoakArguments(int argc, char** argv, SoakOptions* options, std::string* error);
bool RunSoak(const SoakOptions& options, SoakReport* report, std::string* error);
void PrintSoakReport(const SoakReport& report, std::FILE* out);

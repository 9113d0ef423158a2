#pragma once
// The printers a soak prints on: one simulator of each family on a pseudo-terminal, with
// what the soak needs of it: its receipt counter, faults placed at a reply, and memory
// that stays flat however long it runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/LineFaults.h"
#include "sim/PtyHost.h"

class SoakPrinter {
public:
    virtual ~SoakPrinter() = default;
    virtual const char* Family() const = 0;
    // The model as the configuration names it.
    virtual const char* Model() const = 0;
    virtual bool TakesPackaging() const = 0;
    // Fiscal receipts printed so far.
    virtual int64_t Counter() const = 0;
    virtual void AtReply(int32_t reply, LineFaults::ReplyFault fault) = 0;
    // Every fault gone, the cable plugged back in.
    virtual void Heal() = 0;
    virtual PtyHost& Host() = 0;
};

// One of each family, serving; empty with *error when a terminal could not be had.
std::vector<std::unique_ptr<SoakPrinter>> StartSoakPrinters(std::string* error);

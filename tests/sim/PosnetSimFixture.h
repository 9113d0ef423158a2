#pragma once
// A Posnet simulator with a fixed clock, fed with frames built by the driver's own codec.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/DateTime.h"
#include "drivers/posnet/PosnetCodec.h"
#include "sim/posnet/PosnetSimulator.h"

inline int64_t FixedMoment() { return ToTimeValue(DateTime{2024, 3, 7, 10, 30, 0}); }

inline PosnetSimOptions FixedClockOptions()
{
    PosnetSimOptions options;
    options.hostNow = &FixedMoment;
    return options;
}

constexpr char kStatusOk[] = "\x64";
constexpr char kStatusFailed[] = "\x60";

class PosnetSimTest : public ::testing::Test {
protected:
    std::string Send(const std::string& bytes) { return m_sim.Receive(bytes); }
    // A command with its check and the ENQ after it: what came back.
    std::string Run(const std::string& payload) { return Send(BuildPosnetFrame(payload, true) + "\x05"); }
    std::string Query() { return Send(BuildPosnetFrame("#s", false)); }
    // The code after "1#X" in the "#s" reply; -1 without a reply.
    int32_t ErrorCode()
    {
        const std::string reply = Query();
        const size_t at = reply.find("1#X");
        return at == std::string::npos ? -1 : std::atoi(reply.c_str() + at + 3);
    }
    // Runs commands that must all succeed.
    void RunAll(std::initializer_list<std::string> payloads)
    {
        for (const std::string& payload : payloads)
            ASSERT_EQ(kStatusOk, Run(payload)) << payload << " code " << ErrorCode();
    }
    ::testing::AssertionResult RollHasLine(const std::string& utf8Line) const
    {
        const std::string roll = m_sim.RollText();
        if (("\n" + roll).find("\n" + utf8Line + "\n") != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no line \"" << utf8Line << "\" on the roll:\n" << roll;
    }

    PosnetSimulator m_sim {FixedClockOptions()};
};

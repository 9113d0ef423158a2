// fiscal-sim's command lines: the options every family shares, read by one loop, reach each
// family's settings; its own options and refusals stay its own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sim/elemis/ElemisCommandLine.h"
#include "sim/elzab/ElzabCommandLine.h"
#include "sim/orhmet/OrhmetCommandLine.h"
#include "sim/posnet/PosnetCommandLine.h"
#include "sim/tpline/TpLineCommandLine.h"

namespace {

using Arguments = std::vector<std::string>;

// Wraps a family's parser, with its own settings type, in one shared signature. The family
// settings are assigned to SimHostSettings, which carries the shared fields across. The assignment
// happens whether or not parsing succeeded.
template <class Settings, class Parse>
std::function<bool(const Arguments&, SimHostSettings*, std::string*)> Reader(Parse parse)
{
    return [parse](const Arguments& arguments, SimHostSettings* host, std::string* error) {
        Settings settings;
        const bool parsed = parse(arguments, &settings, error);
        *host = settings;
        return parsed;
    };
}

struct Family {
    const char* name;
    std::function<bool(const Arguments&, SimHostSettings*, std::string*)> read;
};

// The position in this array is the family index used by the refusal cases below: 0 is posnet, 1
// orhmet, 2 elzab, 3 tpline and 4 elemis.
const Family kFamilies[] = {
    {"posnet", Reader<PosnetSimSettings>(ParsePosnetArguments)},
    {"orhmet", Reader<OrhmetSimSettings>(ParseOrhmetArguments)},
    {"elzab", Reader<ElzabSimSettings>(ParseElzabArguments)},
    {"tpline", Reader<TpLineSimSettings>(ParseTpLineArguments)},
    {"elemis", Reader<ElemisSimSettings>(ParseElemisArguments)},
};

TEST(SimCommandLine, SharedOptionsReachEveryFamily)
{
    for (const Family& family : kFamilies) {
        SimHostSettings host;
        std::string error;
        // "--fail" is given twice, so the faults must collect in order. "--ctty" takes no value
        // and sets claimTerminal.
        ASSERT_TRUE(family.read({"--link", "L", "--fail", "silence", "--ctty", "--log", "G", "--roll", "R", "--fail",
                                 "lose-byte"},
                                &host, &error))
            << family.name << ": " << error;
        EXPECT_EQ("L", host.link) << family.name;
        EXPECT_EQ("G", host.logFile) << family.name;
        EXPECT_EQ("R", host.rollFile) << family.name;
        EXPECT_EQ((Arguments {"silence", "lose-byte"}), host.faults) << family.name;
        EXPECT_TRUE(host.claimTerminal) << family.name;
    }
}

TEST(SimCommandLine, RefusalsNameTheOption)
{
    struct Case {
        size_t family;
        Arguments arguments;
        const char* error;
    };
    // Each family words its refusal in its own way, and every message quotes the offending option
    // and, where one was read, its value.
    const Case cases[] = {
        {0, {"--receipt", "12a"}, "\"--receipt 12a\": takes a number"},
        {0, {"--link"}, "\"--link\": unknown option, or its value is missing"},
        {1, {"--model", "DF-4"}, "\"--model DF-4\": unknown option or value"},
        {2, {"--id", "X", "--busy"}, "\"--busy\": unknown option, or its value is missing"},
        {3, {"--speed", "9600"}, "\"--speed 9600\": unknown option"},
        {4, {"--document", "x"}, "\"--document x\": unknown option or wrong value"},
    };
    for (const Case& c : cases) {
        SimHostSettings host;
        std::string error;
        EXPECT_FALSE(kFamilies[c.family].read(c.arguments, &host, &error)) << kFamilies[c.family].name;
        EXPECT_EQ(c.error, error) << kFamilies[c.family].name;
    }
}

TEST(SimCommandLine, FamilyOptionsBetweenSharedOnes)
{
    OrhmetSimSettings orhmet;
    std::string error;
    // Family options sit between shared ones, and a single loop has to hand both kinds to their
    // settings.
    ASSERT_TRUE(ParseOrhmetArguments({"--paper-out", "--link", "L", "--model", "DF-3", "--report-due"}, &orhmet, &error))
        << error;
    EXPECT_TRUE(orhmet.options.paperOut);
    EXPECT_TRUE(orhmet.options.reportDue);
    EXPECT_TRUE(orhmet.options.df3);
    EXPECT_EQ("L", orhmet.link);

    PosnetSimSettings posnet;
    ASSERT_TRUE(ParsePosnetArguments({"--receipt", "41", "--ctty", "--id", "KASA 2"}, &posnet, &error)) << error;
    EXPECT_EQ(41, posnet.options.lastReceiptNumber);
    EXPECT_EQ("KASA 2", posnet.options.identification);
    EXPECT_TRUE(posnet.claimTerminal);

    ElzabSimSettings elzab;
    ASSERT_TRUE(ParseElzabArguments({"--no-display", "--basic-vat", "--roll", "R"}, &elzab, &error)) << error;
    EXPECT_FALSE(elzab.options.displayPresent);
    EXPECT_TRUE(elzab.options.basicTable);
    EXPECT_EQ("R", elzab.rollFile);
}

}  // namespace

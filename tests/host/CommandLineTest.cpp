/*
 * Checks how ParseCommandLine splits an argument vector into HostOptions: the command, its
 * positional arguments, and options in separate or "=" form placed before or after the command.
 * Parsed expects success and returns the options. Refusal cases check only that the error text
 * contains an expected piece. The last test ties UsageText to AllCommands, so each command must
 * appear as an indented entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"

namespace {

HostOptions Parsed(const std::vector<std::string>& arguments)
{
    HostOptions options;
    std::string error;
    // On failure this records the error and still returns default options, so the calling test
    // goes on.
    EXPECT_TRUE(ParseCommandLine(arguments, &options, &error)) << error;
    return options;
}

TEST(CommandLine, OptionsGoBeforeOrAfterTheCommand)
{
    // In "--var=kasjer=Ewa=K" the name ends at the first '=' after the option, and later '=' signs
    // stay in the value.
    const HostOptions o = Parsed({"--var", "sklep=Pod Lipą", "receipt", "-", "--discount-mode=1", "--sort", "2",
                                  "--var=kasjer=Ewa=K", "--module", "/x/librovo8.so"});
    EXPECT_EQ("receipt", o.command);
    EXPECT_EQ(std::vector<std::string>{"-"}, o.arguments);
    EXPECT_EQ(1, o.discountMode.value_or(-9));
    EXPECT_EQ(2, o.sortOrder.value_or(-9));
    const std::vector<std::pair<std::string, std::string>> variables = {{"sklep", "Pod Lipą"}, {"kasjer", "Ewa=K"}};
    EXPECT_EQ(variables, o.variables);
    EXPECT_EQ("/x/librovo8.so", o.module);
}

TEST(CommandLine, DoubleDashEndsTheOptions)
{
    // After "--", an argument that starts with a dash is text, not an option.
    const HostOptions o = Parsed({"display", "--", "-10% na wszystko"});
    EXPECT_EQ(std::vector<std::string>{"-10% na wszystko"}, o.arguments);
    // An option not given leaves its optional empty.
    EXPECT_FALSE(o.discountMode);
    EXPECT_EQ(std::vector<std::string>({"a", "b"}), Parsed({"setup", "a", "b"}).arguments);
    EXPECT_TRUE(Parsed({"setup"}).arguments.empty());
    EXPECT_TRUE(Parsed({"--help"}).help);
}

TEST(CommandLine, RefusesWhatItCannotRun)
{
    const struct {
        std::vector<std::string> arguments;
        const char* problem;
    } cases[] = {
        {{}, "no command"},
        {{"print"}, "unknown command \"print\""},
        {{"check", "now"}, "check takes no argument, 1 given"},
        {{"display"}, "display takes TEXT, 0 given"},
        {{"receipt", "a", "b"}, "receipt takes FILE, 2 given"},
        {{"receipt", "a", "--sort", "name"}, "--sort takes a whole number"},
        {{"receipt", "a", "--discount-mode"}, "--discount-mode needs a value"},
        {{"receipt", "a", "--var", "sklep"}, "--var takes NAME=VALUE"},
        {{"receipt", "a", "--var", "=x"}, "--var takes NAME=VALUE"},
        {{"check", "--var", "a=b"}, "go with receipt"},
        {{"check", "--verbose"}, "unknown option --verbose"},
    };
    for (const auto& c : cases) {
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, &options, &error)) << c.problem;
        EXPECT_NE(std::string::npos, error.find(c.problem)) << error;
    }
}

TEST(CommandLine, UsageListsEveryCommand)
{
    const std::string usage = UsageText();
    for (const CommandSpec& command : AllCommands())
        EXPECT_NE(std::string::npos, usage.find("\n  " + std::string(command.name) + " ")) << command.name;
}

}  // namespace

#pragma once
// Checked transcripts: a scenario's text is compared with golden/<name>.chk beside this
// source. With FISCAL_UPDATE_GOLDEN=1 in the environment the file is written instead;
// a changed file is reviewed and committed with its reason.
#include <gtest/gtest.h>

#include <string>

::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text);

// The changes from expected to actual as unified-diff hunks, with lines of context.
std::string LineDiff(const std::string& expected, const std::string& actual, size_t context = 3);

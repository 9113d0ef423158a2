#pragma once
// The one notation for wire bytes, in transcripts, traces and test messages: printable
// ASCII as it is, every other byte as <1B>; "<" itself is written <3C> so that the text
// reads back unambiguously.
#include <string>

std::string WireText(const std::string& bytes);

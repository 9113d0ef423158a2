#pragma once
// INI text read and edited byte for byte, with the matching rules of the Windows profile
// functions: names trimmed and compared without ASCII case, the first of duplicate
// sections or keys wins, a value trimmed and freed of one pair of matching quotes.
// Editing leaves every other byte of the text as it was.
#include <cstddef>

#include "core/Types.h"

// Characters a read gives back at most (the profile functions' 1,024-byte buffer).
constexpr size_t kIniReadLimit = 1023;

// The part of a value that fits on its line: a line break in a value would add lines
// (keys or sections) that nobody wrote, so the value ends there, as it does for C text
// at a NUL. A value with blanks at either end, or inside a pair of quotes, is written
// inside double quotes, so that it reads back exactly.
CString IniWritableValue(const CString& value);

// The value of key in section, as a read gives it (without the read limit); false
// when the section or the key is missing.
bool IniFindValue(const CString& text, const CString& section, const CString& key, CString& value);

// Sets key in section to value: replaces the value of an existing key in place, else
// adds the key at the end of the section, else adds the section at the end of the text.
// New lines take the text's first line ending (CRLF in a text that has none). False,
// with the text unchanged, for names that cannot be written (empty, or holding a line
// break).
bool IniSetValue(CString& text, const CString& section, const CString& key, const CString& value);

#pragma once
// What the host does differently on Linux and on Windows: its arguments and streams,
// files, and the module library.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "fiscalprinter.h"

// The arguments after the program name, as UTF-8 (on Windows from the wide command line,
// so that they do not depend on the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// UTF-8 output on a Windows console; standard input read as bytes.
void PrepareStandardStreams();

// A receipt file is a few kilobytes; anything near this is a mistake (a device, an
// endless pipe) that must not eat the machine's memory.
constexpr size_t kMaxInputBytes = 1024 * 1024;

// The whole file, at most kMaxInputBytes; "-" is standard input. Any failure (a
// directory, a read error, a file too large) is false with *error saying so.
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);

// The stream to its end, at most kMaxInputBytes; name is for the error text.
bool ReadLimitedStream(std::FILE* file, const std::string& name, std::string* content, std::string* error);

// The module beside the program when there is one, else the one of the build.
std::string DefaultModulePath();

struct ModuleEntries {
    FiscalGetClassObjectProc getClassObject = nullptr;
    FiscalCanUnloadNowProc canUnloadNow = nullptr;
};

// Loads the module for the life of the process and looks up its two exports.
bool LoadModule(const std::string& path, ModuleEntries* entries, std::string* error);

#pragma once
// What the host does differently on Linux and on Windows: its arguments and streams,
// files, and the module library.
#include <string>
#include <vector>

#include "fiscalprinter.h"

// The arguments after the program name, as UTF-8 (on Windows from the wide command line,
// so that they do not depend on the ANSI code page).
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// UTF-8 output on a Windows console; standard input read as bytes.
void PrepareStandardStreams();

// The whole file; "-" is standard input.
bool ReadWholeFile(const std::string& path, std::string* content, std::string* error);

// The module beside the program when there is one, else the one of the build.
std::string DefaultModulePath();

struct ModuleEntries {
    FiscalGetClassObjectProc getClassObject = nullptr;
    FiscalCanUnloadNowProc canUnloadNow = nullptr;
};

// Loads the module for the life of the process and looks up its two exports.
bool LoadModule(const std::string& path, ModuleEntries* entries, std::string* error);

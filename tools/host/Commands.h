#pragma once
// The commands: each calls one method of the printer object (receipt: the document's).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ComPtr.h"
#include "CommandLine.h"
#include "fiscalprinter.h"

// The shared printer object, held for the whole run: the text of a failure is recorded in
// it, and a new object would start with a text of its own.
class PrinterObject {
public:
    // False when the factory gives no object.
    bool Create(IClassFactory* factory);

    template <class T>
    ComPtr<T> As(REFIID iid)
    {
        ComPtr<T> result;
        if (m_object->QueryInterface(iid, result.PutVoid()) != 0 || !result) {
            std::fputs("fiscal-host: the printer object lacks one of its interfaces\n", stderr);
            std::exit(1);
        }
        return result;
    }
    // 0 for a result of 0; otherwise prints what failed with the module's text (UTF-8) to
    // standard error and gives 1.
    int Check(HRESULT result, const std::string& what);

private:
    ComPtr<IPrinterInfo> m_object;
};

constexpr int32_t kAnyArguments = -1;

struct CommandSpec {
    const char* name;
    int32_t arguments;  // how many, or kAnyArguments
    const char* argumentText;
    const char* summary;
    int (*run)(PrinterObject& printer, const HostOptions& options);  // the exit status
};

const std::vector<CommandSpec>& AllCommands();
const CommandSpec* FindCommand(const std::string& name);

// Receipt (ReceiptCommand.cpp).
int PrintReceiptFile(PrinterObject& printer, const HostOptions& options);

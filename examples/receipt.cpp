// A till's receipt through the fiscal printer module, in C++: load rovo8.dll, make the
// printer object, print two lines, read the failure's text if there is one. The printer
// is the current configuration of "virodov.ini" (set it up with fiscal-config).
//   receipt-cpp [PATH\rovo8.dll]
// Build: x86_64-w64-mingw32-g++ (or i686-) receipt.cpp -I<include> -luuid -static
#include <windows.h>

#include <cstdio>

#include "fiscalprinter.h"  // link with uuid for IID_IClassFactory

namespace {

// The Polish text of the last failure, in Windows-1250.
void PrintFailure(IUnknown* object)
{
    IError* error = nullptr;
    char text[FISCAL_TEXT_SIZE] = "";
    if (object->QueryInterface(IID_IError, reinterpret_cast<void**>(&error)) == 0) {
        error->GetErrorText(text);
        error->Release();
    }
    std::printf("failed: %s\n", text);
}

int PrintReceipt(IFiscalDoc* doc)
{
    // A till passes its main window; a pointer-sized number in 32- and 64-bit hosts alike.
    HWND mainWindow = nullptr;
    IMainWnd* window = nullptr;
    if (doc->QueryInterface(IID_IMainWnd, reinterpret_cast<void**>(&window)) == 0) {
        window->SetMainWindow(reinterpret_cast<FISCAL_WINDOW>(mainWindow));
        window->Release();
    }
    doc->ClearDocument();
    doc->AddItem("Chleb \xBFytni", "szt", 1, 4.50, 8, 0);       // Windows-1250: "Chleb żytni"
    doc->AddItem("0012 Butelka zwrotna", "szt", 6, 0.50, -2, 0);  // -2: returnable packaging
    FISCAL_LONG number = 0;
    if (doc->PrintReceipt(&number) != 0) {
        PrintFailure(doc);
        return 1;
    }
    std::printf("receipt number: %ld\n", static_cast<long>(number));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    HMODULE module = LoadLibraryA(argc > 1 ? argv[1] : "rovo8.dll");
    if (!module) {
        std::printf("cannot load %s\n", argc > 1 ? argv[1] : "rovo8.dll");
        return 2;
    }
    auto getClassObject = reinterpret_cast<FiscalGetClassObjectProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_GET_CLASS_OBJECT)));
    IClassFactory* factory = nullptr;
    IFiscalDoc* doc = nullptr;
    if (!getClassObject ||
        getClassObject(CLSID_FiscalPrinter, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != 0 ||
        factory->CreateInstance(nullptr, IID_IFiscalDoc, reinterpret_cast<void**>(&doc)) != 0) {
        std::printf("no printer object\n");
        return 2;
    }
    factory->Release();
    const int status = PrintReceipt(doc);
    doc->Release();
    // Unload only when the module says nothing of it is in use any more.
    auto canUnloadNow = reinterpret_cast<FiscalCanUnloadNowProc>(
        reinterpret_cast<void*>(GetProcAddress(module, FISCAL_EXPORT_CAN_UNLOAD_NOW)));
    if (canUnloadNow && canUnloadNow() == 0)
        FreeLibrary(module);
    return status;
}

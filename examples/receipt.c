/* A till's receipt through the fiscal printer module, in C: the same as receipt.cpp, with
 * the interfaces' function tables called by hand (p->lpVtbl->Method(p, ...)).
 *   receipt-c [PATH\rovo8.dll]
 * Build: x86_64-w64-mingw32-gcc (or i686-) receipt.c -I<include> -luuid -static */
#include <windows.h>

#include <stdio.h>

#include "fiscalprinter.h" /* link with uuid for IID_IClassFactory */

/* The Polish text of the last failure, in Windows-1250. */
static void PrintFailure(IFiscalDoc* doc)
{
    IError* error = NULL;
    char text[FISCAL_TEXT_SIZE] = "";
    if (doc->lpVtbl->QueryInterface(doc, &IID_IError, (void**)&error) == 0) {
        error->lpVtbl->GetErrorText(error, text);
        error->lpVtbl->Release(error);
    }
    printf("failed: %s\n", text);
}

static int PrintReceipt(IFiscalDoc* doc)
{
    FISCAL_LONG number = 0;
    /* A till passes its main window; a pointer-sized number in 32- and 64-bit hosts alike. */
    HWND mainWindow = NULL;
    IMainWnd* window = NULL;
    if (doc->lpVtbl->QueryInterface(doc, &IID_IMainWnd, (void**)&window) == 0) {
        window->lpVtbl->SetMainWindow(window, (FISCAL_WINDOW)mainWindow);
        window->lpVtbl->Release(window);
    }
    doc->lpVtbl->ClearDocument(doc);
    doc->lpVtbl->AddItem(doc, "Chleb \xBFytni", "szt", 1, 4.50, 8, 0);      /* "Chleb żytni" */
    doc->lpVtbl->AddItem(doc, "0012 Butelka zwrotna", "szt", 6, 0.50, -2, 0); /* returnable packaging */
    if (doc->lpVtbl->PrintReceipt(doc, &number) != 0) {
        PrintFailure(doc);
        return 1;
    }
    printf("receipt number: %ld\n", (long)number);
    return 0;
}

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "rovo8.dll";
    HMODULE module = LoadLibraryA(path);
    FiscalGetClassObjectProc getClassObject;
    FiscalCanUnloadNowProc canUnloadNow;
    IClassFactory* factory = NULL;
    IFiscalDoc* doc = NULL;
    int status;
    if (!module) {
        printf("cannot load %s\n", path);
        return 2;
    }
    getClassObject = (FiscalGetClassObjectProc)(void*)GetProcAddress(module, FISCAL_EXPORT_GET_CLASS_OBJECT);
    if (!getClassObject || getClassObject(&CLSID_FiscalPrinter, &IID_IClassFactory, (void**)&factory) != 0 ||
        factory->lpVtbl->CreateInstance(factory, NULL, &IID_IFiscalDoc, (void**)&doc) != 0) {
        printf("no printer object\n");
        return 2;
    }
    factory->lpVtbl->Release(factory);
    status = PrintReceipt(doc);
    doc->lpVtbl->Release(doc);
    /* Unload only when the module says nothing of it is in use any more. */
    canUnloadNow = (FiscalCanUnloadNowProc)(void*)GetProcAddress(module, FISCAL_EXPORT_CAN_UNLOAD_NOW);
    if (canUnloadNow && canUnloadNow() == 0)
        FreeLibrary(module);
    return status;
}

/*
 * Drives the printer object from C through each interface's lpVtbl table, so a test can check that
 * C calls reach the same methods as C++ calls.
 */
#include "CHost.h"

#include <string.h>

int CHostRun(void* object, struct CHostReport* report)
{
    IUnknown* unknown = (IUnknown*)object;
    IFiscalDoc* document = NULL;
    IPrinterLimits* limits = NULL;
    IError* error = NULL;
    int missing = 0;

    /* The report is zeroed first, so its fields stay zero when an interface is missing. */
    memset(report, 0, sizeof *report);
    if (unknown->lpVtbl->QueryInterface(unknown, &IID_IFiscalDoc, (void**)&document) != 0 ||
        unknown->lpVtbl->QueryInterface(unknown, &IID_IPrinterLimits, (void**)&limits) != 0 ||
        unknown->lpVtbl->QueryInterface(unknown, &IID_IError, (void**)&error) != 0) {
        missing = 1;
    } else {
        /* The calls run in a fixed order, so printing sees the receipt that ClearDocument has just
           emptied. */
        report->addItem = document->lpVtbl->AddItem(document, "Kawa", "szt", 2.0, 7.5, 23, 0.0);
        report->maxPositionsResult = limits->lpVtbl->GetMaxPositions(limits, &report->maxPositions);
        report->clearDocument = document->lpVtbl->ClearDocument(document);
        report->printReceipt = document->lpVtbl->PrintReceipt(document, NULL);
        report->errorResult = error->lpVtbl->GetErrorText(error, report->errorText);
    }
    /* Each interface that was obtained is released, including after a partial failure. */
    if (document)
        document->lpVtbl->Release(document);
    if (limits)
        limits->lpVtbl->Release(limits);
    if (error)
        error->lpVtbl->Release(error);
    return missing;
}

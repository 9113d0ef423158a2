#pragma once
/* A host written in C, calling through the interfaces' lpVtbl form. */
#include "fiscalprinter.h"

#ifdef __cplusplus
extern "C" {
#endif

struct CHostReport {
    HRESULT addItem;
    HRESULT maxPositionsResult;
    FISCAL_LONG maxPositions;
    HRESULT clearDocument;
    HRESULT printReceipt;
    HRESULT errorResult;
    char errorText[FISCAL_TEXT_SIZE];
};

/* From any interface of the printer object: adds a line, reads the receipt limit, clears
 * the receipt, tries to print it and reads the error. Returns 0 when every interface was
 * there. */
int CHostRun(void* object, struct CHostReport* report);

#ifdef __cplusplus
}
#endif

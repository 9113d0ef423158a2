// The one place that fixes which printer models exist and in what order the setup sheet
// lists them: Elemis GIGA, Elzab, <niewybrana>, Innova Profit, Orhmet DF-2, Orhmet DF-3,
// Posnet (homologacja 2001), Posnet, TP MINI, Optimus Wiking — the order users have always
// seen — then models added since (Optimus Vega), at the end so that nobody's list shifts.
// Rows are registered in this order; creators live as long as the module.
#include "drivers/ModelList.h"

#include "drivers/elemis/CElemisPrinter.h"
#include "drivers/elzab/CElzab.h"
#include "drivers/orhmet/COrhmet.h"
#include "drivers/orhmet/COrhmetDF3.h"
#include "drivers/posnet/CInnova.h"
#include "drivers/posnet/CPosnet.h"
#include "drivers/posnet/CPosnet2.h"
#include "drivers/posnet/CVega.h"
#include "drivers/posnet/CWiking.h"
#include "drivers/tpline/CTPLine.h"
#include "printer/EmptyPrinter.h"
#include "printer/PrinterRegistry.h"

namespace {

void FillRegistry(CPrinterRegistry& registry)
{
    static CElemisPrinter_Creator elemisGiga;
    static CElzab_Creator elzab;
    static CEmptyPrinter_Creator emptyPrinter;
    static CInnova_Creator innova;
    static COrhmet_Creator orhmetDf2;
    static COrhmetDF3_Creator orhmetDf3;
    static CPosnet2_Creator posnet2001;
    static CPosnet_Creator posnet;
    static CTpLine_Creator tpMini;
    static CWiking_Creator wiking;
    static CVega_Creator vega;

    struct Row {
        CPrinterCollectionItem* creator;
        bool isDefault;
    };
    const Row rows[] = {
        {&elemisGiga, false},
        {&elzab, false},
        {&emptyPrinter, true},
        {&innova, false},
        {&orhmetDf2, false},
        {&orhmetDf3, false},
        {&posnet2001, false},
        {&posnet, false},
        {&tpMini, false},
        {&wiking, false},
        {&vega, false},
    };
    for (const Row& row : rows)
        registry.RegisterModel(row.creator, row.isDefault);
}

}  // namespace

void RegisterModelList()
{
    // A creator chains into one registry only: a second fill would loop its chain.
    static const bool filled = (FillRegistry(ThePrinterRegistry()), true);
    (void)filled;
}

#pragma once
// What each printer model offers in the setup sheet and which parameters it keeps.
#include <cstdint>

struct ModelCaps {
    int32_t HeaderLines;         // extra header lines, 0 to 10; 0: no header page
    int32_t FooterLines;         // extra footer lines, 0 to 10; 0: no footer page
    const char* FirstTemplate;   // input templates for the till number and the cashier
    const char* SecondTemplate;  // symbol; kept for the pages, read by no operation
    uint32_t Features;           // the kFeature bits below
};

// Report buttons of the "Raporty" page.
constexpr uint32_t kFeatureDetailedReport = 0x1;
constexpr uint32_t kFeatureSummaryReport = 0x2;
constexpr uint32_t kFeatureGoodsBaseReport = 0x4;
// Cash drawer: the "Otwieranie szuflady" option and the drawer button.
constexpr uint32_t kFeatureDrawer = 0x8;
constexpr uint32_t kFeatureClock = 0x10;
constexpr uint32_t kFeatureCut = 0x20;  // "Obcinanie"
constexpr uint32_t kFeatureTillNumber = 0x40;
constexpr uint32_t kFeatureCashierSymbol = 0x80;
constexpr uint32_t kFeatureOnLineMode = 0x100;
constexpr uint32_t kFeatureHeaderVariables = 0x400;  // "Wstaw zmienną..." on the header page
constexpr uint32_t kFeatureFooterVariables = 0x800;  // and on the footer page
constexpr uint32_t kFeatureReturnablePackaging = 0x1000;
constexpr uint32_t kFeatureDocumentNumber = 0x2000;  // "Drukuj numer dokumentu"
constexpr uint32_t kFeatureBlockRead = 0x4000;       // with its time-out
constexpr uint32_t kFeatureHeaderSend = 0x8000;      // "Wyślij" on the header page
constexpr uint32_t kFeatureFooterSend = 0x10000;     // "Wyślij" on the footer page

extern const ModelCaps kElemisGigaCaps;
extern const ModelCaps kElzabCaps;
extern const ModelCaps kInnovaCaps;
extern const ModelCaps kOrhmetCaps;  // DF-2 and DF-3
extern const ModelCaps kPosnet2001Caps;
extern const ModelCaps kPosnetCaps;
extern const ModelCaps kTpMiniCaps;
extern const ModelCaps kVegaCaps;
extern const ModelCaps kWikingCaps;

/*
 * Defines one constant capability record for each printer model family, in the field order of
 * ModelCaps: header line count, footer line count, the two input templates, and a feature mask
 * made by OR-ing kFeature bits. A line count of 0 means the model gets no header or footer page,
 * so the counts and the page bits agree. Every model here with kFeatureHeaderVariables or
 * kFeatureHeaderSend has header lines, and every one with kFeatureFooterVariables or
 * kFeatureFooterSend has footer lines. The records are plain aggregates set at compile time and
 * never change.
 */
#include "config/ModelCaps.h"

// The Elemis GIGA pages know no input templates.
const ModelCaps kElemisGigaCaps = {5, 1, "", "",
                                   kFeatureDetailedReport | kFeatureSummaryReport | kFeatureDrawer | kFeatureClock |
                                       kFeatureCashierSymbol | kFeatureReturnablePackaging | kFeatureDocumentNumber |
                                       kFeatureHeaderSend | kFeatureFooterSend};

// No header page and six footer lines. This is the only record here with kFeatureGoodsBaseReport,
// so only this model gets the goods-base report button.
const ModelCaps kElzabCaps = {0, 6, "AA", "99",
                              kFeatureDetailedReport | kFeatureSummaryReport | kFeatureGoodsBaseReport |
                                  kFeatureDrawer | kFeatureClock | kFeatureTillNumber | kFeatureCashierSymbol |
                                  kFeatureOnLineMode | kFeatureFooterVariables | kFeatureReturnablePackaging};

const ModelCaps kInnovaCaps = {0, 0, "A", "99",
                               kFeatureDetailedReport | kFeatureSummaryReport | kFeatureDrawer | kFeatureClock |
                                   kFeatureTillNumber | kFeatureCashierSymbol | kFeatureOnLineMode |
                                   kFeatureReturnablePackaging | kFeatureBlockRead};

// Header lines but a footer count of 0, so this model gets a header page with variables and no
// footer page. It also has neither the drawer nor the summary report.
const ModelCaps kOrhmetCaps = {3, 0, "AA", "99",
                               kFeatureDetailedReport | kFeatureClock | kFeatureTillNumber | kFeatureCashierSymbol |
                                   kFeatureOnLineMode | kFeatureHeaderVariables};

// No header page and three footer lines, with templates far longer than any other model's.
const ModelCaps kPosnet2001Caps = {0, 3, "AAAAAAAA", "AAAAAAAAAAAAAAAAA",
                                   kFeatureDetailedReport | kFeatureSummaryReport | kFeatureDrawer | kFeatureClock |
                                       kFeatureTillNumber | kFeatureCashierSymbol | kFeatureOnLineMode |
                                       kFeatureReturnablePackaging | kFeatureDocumentNumber | kFeatureBlockRead};

const ModelCaps kPosnetCaps = {3, 3, "A", "99",
                               kFeatureDetailedReport | kFeatureSummaryReport | kFeatureDrawer | kFeatureClock |
                                   kFeatureTillNumber | kFeatureCashierSymbol | kFeatureOnLineMode |
                                   kFeatureHeaderVariables | kFeatureFooterVariables | kFeatureReturnablePackaging |
                                   kFeatureBlockRead};

// The only record whose first template, like its second, holds nothing but nines.
const ModelCaps kTpMiniCaps = {5, 4, "99", "9999",
                               kFeatureDetailedReport | kFeatureDrawer | kFeatureClock | kFeatureTillNumber |
                                   kFeatureCashierSymbol | kFeatureFooterVariables};

const ModelCaps kVegaCaps = {0, 3, "A", "99",
                             kFeatureDetailedReport | kFeatureDrawer | kFeatureClock | kFeatureTillNumber |
                                 kFeatureCashierSymbol};

const ModelCaps kWikingCaps = {0, 6, "A", "99",
                               kFeatureDetailedReport | kFeatureDrawer | kFeatureClock | kFeatureTillNumber |
                                   kFeatureCashierSymbol | kFeatureOnLineMode | kFeatureFooterVariables |
                                   kFeatureReturnablePackaging | kFeatureBlockRead};

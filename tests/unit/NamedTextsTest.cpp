// Texts, INI keys and message ids by name, generated from res/texts.txt and
// res/messages.txt: the bytes are those the module has always shown and written.
#include <gtest/gtest.h>

#include <iterator>

#include "core/MessageIds.h"
#include "core/Texts.h"
#include "core/Types.h"
#include "platform/ModuleStrings.h"

namespace {

struct FixedText {
    const char* name;
    const char* generated;
    const char* bytes;  // Windows-1250, as written by hand before
};

// A Polish letter in an INI key, blanks at either end, a line feed, texts built from
// another text, and a character the generator writes as an escape.
const FixedText kFixedTexts[] = {
    {"kMarginVatRateKey", kMarginVatRateKey, "Stawka VAT mar\xBF" "a"},
    {"kHeaderLineKey", kHeaderLineKey, "Linia naglowka nr "},
    {"kSectionSuffix", kSectionSuffix, " Parametry"},
    {"kHourBackText", kHourBackText, " - 1 godz."},
    {"kHowToAnswer", kHowToAnswer, "(Enter: warto\x9C\xE6 w nawiasie, Ctrl-D: Anuluj)\n"},
    {"kBlockReadTimeoutKey", kBlockReadTimeoutKey, "Odczyt transmisji blokowo timeout"},
    {"kNameExistsText", kNameExistsText, "Drukarka fiskalna o tej nazwie ju\xBF istnieje."},
    {"kSheetMessageCaption", kSheetMessageCaption, "Drukarka fiskalna"},
    {"kPosnetFooterQuestion", kPosnetFooterQuestion,
     "Z powodu nieoczekiwanego b\xB3\xEA" "du zwi\xB9zanego z brakiem komunikacji z drukark\xB9 "
     "program nie mo\xBF" "e stwierdzi\xE6 czy paragon zasta\xB3 poprawnie wydrukowany na "
     "drukarce fiskalnej.Czy drukarka zacz\xEA\xB3" "a drukowa\xE6 stopk\xEA paragonu?"},
    {"kOneHourQuestion", kOneHourQuestion, "O ile przestawi\xE6 zegar drukarki?"},
};

TEST(NamedTexts, FixedTextsKeepTheirWindows1250Bytes)
{
    for (const FixedText& t : kFixedTexts)
        EXPECT_EQ(CString(t.bytes), CString(t.generated)) << t.name;
}

TEST(NamedTexts, AListKeepsItsOrder)
{
    ASSERT_EQ(17u, std::size(kElzabLineTypes));
    EXPECT_EQ(CString("<nie drukuj>"), kElzabLineTypes[0]);
    EXPECT_EQ(CString("Spos\xF3" "b zap\xB3" "aty"), kElzabLineTypes[3]);
    EXPECT_EQ(CString("Karta kredytowa"), kElzabLineTypes[16]);
}

// Natively the generated table answers; under Wine the DLL's string table does.
TEST(NamedTexts, EveryNamedMessageIdReadsBack)
{
    ASSERT_GT(std::size(kNamedMessageIds), 20u);
    for (int32_t id : kNamedMessageIds) {
        CString text;
        EXPECT_TRUE(LoadModuleString(id, text)) << id;
        EXPECT_FALSE(text.empty()) << id;
    }
    EXPECT_EQ(CString("Nie uda\xB3o si\xEA otworzy\xE6 portu"), ModuleString(kMsgPortOpenFailed));
}

}  // namespace

// The module's string table, checked the same way natively (generated data) and under
// Wine (the DLL's STRINGTABLE resource read back through LoadStringW).
#include <gtest/gtest.h>

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "platform/MessageTable.h"
#include "platform/ModuleStrings.h"

namespace {

constexpr int32_t kFirstId = 57001;
constexpr int32_t kLastId = 57990;

struct ExpectedText {
    int32_t id;
    const char* bytes;  // Windows-1250
};

// Letters whose Windows-1250 codes differ from ISO-8859-2 (a-ogonek, s-acute, the en dash),
// capitals, quotes inside a text and a significant trailing blank.
const ExpectedText kExpected[] = {
    {57001, "Ustawienia drukarki fiskalnej"},
    {57649, "Brak komunikacji z drukark\xB9"},
    {57669, "Nie jest wybrana \xBF" "adna drukarka fiskalna."},
    {57686, "Nieznany b\xB3\xB9" "d."},
    {57762, "\xAF\xB9" "danie zako\xF1" "czenia (pozytywnego !) trybu transakcji, w momencie kiedy nie "
            "zostal on jeszcze w\xB3\xB9" "czony. (29)"},
    {57841, "Ilo\x9C\xE6 opako\xF1 zwrotnych musi by\xE6 ca\xB3kowita."},
    {57716, "Kasa pracuje w trybie \"tylko odczyt\" (14). Operacje rejestracji sprzeda\xBFy oraz "
            "zapis do pami\xEA" "ci fiskalnej s\xB9 niedozwolone."},
    {57775, "Z\xB3y kod rozkazu.\n(status: I2) "},
    {57907, "Pe\xB3na pami\xEA\xE6 fiskalna, wykonanie fiskalnego raportu Z \x96 niemo\xBFliwe. (07)"},
    {57990, "B\xB3\xB9" "d zapisu do pami\xEA" "ci FLASH. (90)"},
};

TEST(MessageTable, TextsAreExactWindows1250Bytes)
{
    for (const ExpectedText& e : kExpected) {
        CString text = "stale";
        EXPECT_TRUE(LoadModuleString(e.id, text)) << e.id;
        EXPECT_EQ(CString(e.bytes), text) << e.id;
        EXPECT_EQ(CString(e.bytes), ModuleString(e.id)) << e.id;
    }
}

TEST(MessageTable, EmbeddedLineFeedsSurvive)
{
    EXPECT_EQ(CString("Przekroczony zakres arytmetyczny.\nIlo\x9C\xE6 lub cena w pozycji towarowej jest "
                      "zbyt du\xBF" "a, ma za du\xBFo miejsc po przecinku lub sk\xB3" "ada si\xEA ze "
                      "zbyt du\xBF" "ej ilo\x9C" "ci cyfr znacz\xB9" "cych."),
              ModuleString(kMsgValueOutOfRange));
    // A text whose only line feed is its last character keeps it.
    const CString ending = ModuleString(57691);
    ASSERT_FALSE(ending.empty());
    EXPECT_EQ(ending.size() - 1, ending.find('\n'));
}

TEST(MessageTable, IdsWithoutTextGiveNothing)
{
    for (int32_t id : {0, -1, 57000, 57002, 57812, 57991, 57999, 123456}) {
        CString text = "stale";
        EXPECT_FALSE(LoadModuleString(id, text)) << id;
        EXPECT_TRUE(text.empty()) << id;
        EXPECT_TRUE(ModuleString(id).empty()) << id;
    }
}

TEST(MessageTable, LastErrorTextFallsBackToUnknownError)
{
    CString text;
    SetLastPrinterError(57002);
    EXPECT_EQ(1, GetLastPrinterErrorText(text));
    EXPECT_EQ(ModuleString(kMsgUnknownError), text);
    EXPECT_EQ(CString("Nieznany b\xB3\xB9" "d."), text);

    SetLastPrinterError(kMsgNoCommunication);
    EXPECT_EQ(1, GetLastPrinterErrorText(text));
    EXPECT_EQ(CString("Brak komunikacji z drukark\xB9"), text);
    ResetLastPrinterError();
}

// Every entry of the generated table is found by id with the same bytes, and nothing else
// in the range has a text. Under Wine this compares the resource with the generated data.
TEST(MessageTable, ModuleHoldsExactlyTheTable)
{
    ASSERT_GT(kMessageTableSize, 0u);
    for (size_t i = 0; i < kMessageTableSize; ++i) {
        const MessageEntry& e = kMessageTable[i];
        EXPECT_GE(e.id, kFirstId);
        EXPECT_LE(e.id, kLastId);
        if (i > 0) {
            EXPECT_LT(kMessageTable[i - 1].id, e.id) << "not sorted at " << e.id;
        }
        CString text;
        EXPECT_TRUE(LoadModuleString(e.id, text)) << e.id;
        EXPECT_EQ(CString(e.text), text) << e.id;
    }
    size_t withText = 0;
    for (int32_t id = kFirstId; id <= kLastId; ++id) {
        CString text;
        if (LoadModuleString(id, text))
            ++withText;
    }
    EXPECT_EQ(kMessageTableSize, withText);
}

}  // namespace

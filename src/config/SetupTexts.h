#pragma once
#include <cstdint>

// Texts of the configuration list's message boxes (Windows-1250).

constexpr const char kSetupCaption[] = "Drukarka fiskalna";
constexpr const char kNameExistsText[] = "Drukarka fiskalna o tej nazwie ju\xBF istnieje.";
constexpr const char kConfirmRemoveText[] = "Czy napewno chcesz usun\xB9\xE6 z listy wskazan\xB9 drukark\xEA?";
// The entry keeps the name before a comma, so a comma would cut the name.
constexpr const char kNameWithCommaText[] = "Nazwa drukarki fiskalnej nie mo\xBF" "e zawiera\xE6 przecinka.";
constexpr const char kListFullText[] =
    "Nie mo\xBFna doda\xE6 nowej drukarki fiskalnej: lista zawiera ju\xBF 100 drukarek. "
    "Usu\xF1 jedn\xB9 z nich, aby doda\xE6 now\xB9.";

constexpr int32_t kMsgSetupCaption = 57001;  // "Ustawienia drukarki fiskalnej"

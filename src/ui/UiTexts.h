#pragma once
// Texts the module's dialogs and questions show, as Windows-1250 bytes.
#include "core/Types.h"

// Caption of the dialogs' own message boxes: the application's name.
constexpr char kAppName[] = "rovo32.dll";
constexpr char kCancelText[] = "&Anuluj";
constexpr char kBadDateText[] = "Prosz\xEA wprowadzi\xE6 poprawnie dat\xEA";
constexpr char kDateOrderText[] = "Z\xB3" "a relacja dat";
constexpr char kNumberOrderText[] = "Z\xB3" "a relacja numer\xF3w";
// A receipt number that is not an integer keeps the dialog open with this.
constexpr char kBadNumberText[] = "Prosz\xEA wprowadzi\xE6 liczb\xEA ca\xB3kowit\xB9.";

constexpr char kPeriodCaption[] = "Raport okresowy";
constexpr char kByDatesText[] = "Raport okresowy wg dat";
constexpr char kByNumbersText[] = "Raport okresowy wg numer\xF3w";
constexpr char kEnterDatesText[] = "Wprowad\x9F daty :";
constexpr char kEnterNumbersText[] = "Wprowad\x9F numery paragon\xF3w :";
constexpr char kDateHint[] = "rrrr/mm/dd";
constexpr char kClockCaption[] = "Zmiana czasu w drukarce";
constexpr char kOneHourQuestion[] = "O ile przestawi\xE6 zegar drukarki?";
constexpr char kHourForwardText[] = "+ 1 godz.";
constexpr char kHourBackText[] = " - 1 godz.";

// The setup sheet's own texts.
constexpr char kSheetMessageCaption[] = "Drukarka fiskalna";
constexpr char kApplyText[] = "&Zastosuj";
constexpr char kHelpText[] = "&Pomoc";
constexpr char kHelpMissingText[] = "Nie znaleziono pliku pomocy dla tej strony:";
constexpr char kHelpFailedText[] = "Nie uda\xB3o si\xEA otworzy\xE6 pliku pomocy:";
constexpr char kPickPlaceText[] = "Prosz\xEA najpierw wskaza\xE6 miejsce w tek\x9C" "cie.";

// The name-shortening question with the old and the new name, as one text.
CString ShortNameQuestion(const CString& oldName, const CString& newName);

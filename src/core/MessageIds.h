#pragma once
// Message ids the core refers to by name; drivers keep their own device tables.
#include <cstdint>

constexpr int32_t kMsgNotImplemented = 57003;     // "Niezaimplementowana funkcja drukarki"
constexpr int32_t kMsgPortOpenFailed = 57004;     // "Nie udało się otworzyć portu"
constexpr int32_t kMsgConfigNotSaved = 57005;     // "Nie udało się zapisać ustawień w pliku virodov.ini"
constexpr int32_t kMsgBusyInit = 57647;           // "Trwa inicjalizacja drukarki ..."
constexpr int32_t kMsgBusyReceipt = 57648;        // "Trwa drukowanie paragonu ..."
constexpr int32_t kMsgNoCommunication = 57649;    // "Brak komunikacji z drukarką"
constexpr int32_t kMsgNegativeArgument = 57650;   // "Wartość argumentu jest ujemna"
constexpr int32_t kMsgTooManyPositions = 57653;   // "Zbyt wiele pozycji na paragonie"
constexpr int32_t kMsgBadVatRate = 57654;         // "Zła stawka VAT."
constexpr int32_t kMsgZeroArgument = 57655;       // "Zerowy argument"
constexpr int32_t kMsgPrinterInitFailed = 57658;  // "Błąd podczas inicjalizacji drukarki"
constexpr int32_t kMsgDiscountTooLarge = 57660;   // "Przekroczony zakres arytmetyczny"
constexpr int32_t kMsgBadItemName = 57661;        // "Zła nazwa towaru"
constexpr int32_t kMsgBusyReport = 57664;         // "Trwa drukowanie raportu ..."
constexpr int32_t kMsgBusyWait = 57665;           // "Prosze czekać ..."
constexpr int32_t kMsgNoPrinterSelected = 57669;  // "Nie jest wybrana żadna drukarka fiskalna."
constexpr int32_t kMsgUnknownError = 57686;       // "Nieznany błąd."
constexpr int32_t kMsgBadArgument = 57702;        // "Błędny argument polecenia."
constexpr int32_t kMsgEmptyReceipt = 57703;       // "Brak pozycji na paragonie."
constexpr int32_t kMsgValueOutOfRange = 57869;    // "Przekroczony zakres arytmetyczny.\n..."

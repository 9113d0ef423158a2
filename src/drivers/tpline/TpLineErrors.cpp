#include "drivers/tpline/TpLineErrors.h"

#include "core/MessageIds.h"

namespace {

// Consecutive statuses have consecutive messages; 13, 15, 18, 20, 23-29 and 33-36 have none.
struct StatusRange {
    uint8_t first, last;
    int32_t firstId;
};

const StatusRange kTpLineStatuses[] = {
    {1, 12, 57704},   // "Niepoprawny numer funkcji (1). ..." ...
    {14, 14, 57716},  // "Kasa pracuje w trybie "tylko odczyt" (14). ..."
    {16, 17, 57717},
    {19, 19, 57719},  // "Niepoprawna grupa podatkowa (19)."
    {21, 22, 57720},
    {30, 32, 57723},  // "Więcej niż 255 pozycji na paragonie (30)." ... "Brak papieru w drukarce (32). ..."
    {37, 40, 57726},
    {42, 43, 57730},
};

}  // namespace

int32_t TpLineStatusMessageId(uint8_t status)
{
    for (const StatusRange& range : kTpLineStatuses)
        if (status >= range.first && status <= range.last)
            return range.firstId + (status - range.first);
    return kMsgUnknownError;
}

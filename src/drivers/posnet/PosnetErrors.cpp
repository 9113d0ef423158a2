#include "drivers/posnet/PosnetErrors.h"

#include "core/MessageIds.h"

namespace {

// Consecutive codes have consecutive messages.
struct CodeRange {
    uint8_t first, last;
    int32_t firstId;
};

const CodeRange kPosnetErrors[] = {
    {0, 40, 57733},   // "Rozkaz nierozpoznany. (0)" ...
    {41, 51, 57843},  // "Błąd napisu <numer_kasy> ... (41)" ...
    {82, 82, 57854},
    {83, 83, 57855},
    {90, 98, 57856},  // "Operacja tylko z kaucjami ... (90)" ...
};

}  // namespace

int32_t PosnetErrorMessageId(uint8_t code)
{
    for (const CodeRange& range : kPosnetErrors) {
        if (code >= range.first && code <= range.last)
            return range.firstId + (code - range.first);
    }
    return kMsgUnknownError;
}

/*
 * Maps the printer's two-character device-state and completion codes to message ids by a linear
 * search of two constant tables. State codes map one to one. Completion codes are matched against
 * the command, and rows with a null command apply after any command, so one code such as "D2"
 * gives different messages after different commands. Codes found in neither table give
 * kMsgUnknownError.
 */
#include "drivers/orhmet/OrhmetErrors.h"

#include <cstring>

#include "core/MessageIds.h"

namespace {

struct StateRow {
    const char* code;
    int32_t id;
};

// state  message
constexpr StateRow kStates[] = {
    {"I1", kOrhmetStateReady}, {"I0", 57774}, {"I2", 57775}, {"I3", 57776}, {"I4", 57777}, {"I5", 57778},
    {"I6", 57779},             {"I7", 57780}, {"I8", 57781}, {"I9", 57782}, {"IA", 57783},
};

struct CompletionRow {
    const char* command;  // null: after any command
    const char* code;
    int32_t id;
};

// command  message  id
constexpr CompletionRow kCompletions[] = {
    {"I1", "D2", 57796}, {"K2", "D2", 57797}, {"K2", "D3", 57798}, {"K4", "D2", 57799}, {"L4", "D4", 57800},
    {"L4", "DE", 57801}, {"P1", "DA", 57802}, {"P2", "D2", 57803}, {"P2", "D3", 57804}, {"P2", "D4", 57805},
    {"P2", "DB", 57806}, {"P2", "DE", 57807}, {"P2", "DF", 57808}, {"P3", "D2", 57809}, {"P3", "D3", 57810},
    {"P3", "D4", 57811}, {"P3", "D6", 57813}, {"P3", "D7", 57814}, {"P3", "DA", 57817}, {"P3", "DE", 57821},
    {"P8", "D2", 57822}, {"P8", "D3", 57823}, {"P8", "D4", 57824}, {"P8", "DB", 57831}, {"P8", "DE", 57834},
    {"P8", "DF", 57835}, {"PA", "D2", 57836}, {"PA", "D4", 57837}, {"PA", "DE", 57838}, {"R1", "D2", 57839},
    {"R1", "D7", 57840}, {"Z1", "D2", 57784}, {"Z1", "D3", 57785}, {"Z1", "D6", 57786}, {"Z1", "D7", 57787},
    {"Z1", "D8", 57788}, {"Z1", "DC", 57789}, {"Z1", "DD", 57790}, {nullptr, "D1", kOrhmetDone},
    {nullptr, "D5", 57791}, {nullptr, "D6", 57792}, {nullptr, "D7", 57793}, {nullptr, "D9", 57794},
    {nullptr, "DB", 57795},
};

}  // namespace

int32_t OrhmetStateMessageId(const CString& code)
{
    // Only whole two-character codes match; a completion code such as "D1" is not in this table
    // and gives the unknown error.
    for (const StateRow& row : kStates)
        if (code == row.code)
            return row.id;
    return kMsgUnknownError;
}

// For "P3" with "D6" the P3 row matches before the general "D6" row; for "K4" with "D6" only the
// general row matches.
int32_t OrhmetCompletionMessageId(const CString& command, const CString& code)
{
    // The command's rows come first in the table, so the first match wins.
    for (const CompletionRow& row : kCompletions)
        if ((row.command == nullptr || command == row.command) && code == row.code)
            return row.id;
    return kMsgUnknownError;
}

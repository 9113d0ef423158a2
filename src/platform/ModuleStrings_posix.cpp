/*
 * Looks the id up in the generated message table by binary search, which relies on the table being
 * sorted by id; a missing id clears the text.
 */
#include "platform/ModuleStrings.h"

#include <algorithm>

#include "platform/MessageTable.h"

bool LoadModuleString(int32_t id, std::string& text)
{
    const MessageEntry* end = kMessageTable + kMessageTableSize;
    const MessageEntry* it = std::lower_bound(
        kMessageTable, end, id, [](const MessageEntry& e, int32_t key) { return e.id < key; });
    if (it == end || it->id != id) {
        text.clear();
        return false;
    }
    text = it->text;
    return true;
}

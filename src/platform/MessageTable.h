#pragma once
// The module's texts for the native build, generated from res/messages.txt.
#include <cstddef>
#include <cstdint>

struct MessageEntry {
    int32_t id;
    const char* text;  // Windows-1250 bytes
};

// Sorted by id, ids unique.
extern const MessageEntry kMessageTable[];
extern const size_t kMessageTableSize;

/*
 * Reads a whole stream into a string 64 KiB at a time and refuses it once it would pass
 * kMaxInputBytes. After fread returns nothing, ferror tells a read error apart from the end of the
 * file.
 */
#include "Platform.h"

#include <cerrno>
#include <cstring>

bool ReadLimitedStream(std::FILE* file, const std::string& name, std::string* content, std::string* error)
{
    content->clear();
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        if (content->size() + got > kMaxInputBytes) {
            *error = name + " is larger than " + std::to_string(kMaxInputBytes / 1024) + " KiB";
            return false;
        }
        content->append(buffer, got);
    }
    if (std::ferror(file)) {
        *error = "cannot read " + name + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

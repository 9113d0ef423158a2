/*
 * Wraps LoadModuleString for callers that need only the text, dropping the found flag.
 */
#include "platform/ModuleStrings.h"

std::string ModuleString(int32_t id)
{
    std::string text;
    LoadModuleString(id, text);
    return text;
}

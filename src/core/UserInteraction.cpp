/*
 * Holds the current user interaction, falling back to a declining one that refuses every question.
 */
#include "core/UserInteraction.h"

namespace {
CDecliningInteraction g_declining;
IUserInteraction* g_interaction = &g_declining;
}  // namespace

IUserInteraction& TheUserInteraction() { return *g_interaction; }

void SetUserInteraction(IUserInteraction* interaction)
{
    g_interaction = interaction ? interaction : &g_declining;
}

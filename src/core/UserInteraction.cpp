#include "core/UserInteraction.h"

namespace {

// Without anybody to ask, every question is answered as Cancel would be.
class DecliningInteraction : public IUserInteraction {
public:
    bool ConfirmShortName(WindowHandle, const CString&, const CString&) override { return false; }
};

DecliningInteraction g_declining;
IUserInteraction* g_interaction = &g_declining;

}  // namespace

IUserInteraction& TheUserInteraction() { return *g_interaction; }

void SetUserInteraction(IUserInteraction* interaction)
{
    g_interaction = interaction ? interaction : &g_declining;
}

#include "ui/TerminalUi.h"

#include <fstream>
#include <memory>

#include "ui/TerminalUserInteraction.h"

namespace {

// The terminal's two directions: a tty cannot be read and written through one stream
// buffer without seeking between the two.
struct Terminal {
    std::ifstream in{"/dev/tty"};
    std::ofstream out{"/dev/tty"};
    TerminalUserInteraction interaction{in, out};
};

std::unique_ptr<Terminal> g_terminal;

}  // namespace

bool InstallTerminalUi()
{
    RemoveTerminalUi();
    auto terminal = std::make_unique<Terminal>();
    if (!terminal->in.is_open() || !terminal->out.is_open())
        return false;
    g_terminal = std::move(terminal);
    SetUserInteraction(&g_terminal->interaction);
    return true;
}

void RemoveTerminalUi()
{
    if (!g_terminal)
        return;
    if (&TheUserInteraction() == &g_terminal->interaction)
        SetUserInteraction(nullptr);
    g_terminal.reset();
}

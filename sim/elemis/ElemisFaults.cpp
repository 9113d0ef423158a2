/*
 * Keeps the faults queued for the simulated Elemis printer and hands them out as requests arrive.
 * The setters record a count or a per-command entry. For each request the simulator asks
 * SwallowRequest first, then FailureFor or ReplaceReplyOf by command code, and UnplugAfterFrame
 * last. Each query uses up the fault it reports, and per-command entries count matching commands
 * only from the moment they are added.
 */
#include "sim/elemis/ElemisFaults.h"

#include <limits>

void ElemisFaults::SilenceNext(int32_t requests)
{
    if (requests <= 0)
        return;
    // Adds only what still fits below the int32 maximum, so repeated large counts stop at the
    // maximum instead of overflowing: with 2147483640 pending, adding 100 leaves 2147483647.
    const int32_t room = std::numeric_limits<int32_t>::max() - m_silentRequests;
    m_silentRequests += requests < room ? requests : room;
}

void ElemisFaults::FailCommand(const std::string& code, int32_t occurrence, int32_t error)
{
    // Stores how many matching commands to let through first. Occurrence 3 keeps remaining at 2,
    // so the third matching command is refused; occurrence 0 and occurrence 1 both hit the very
    // next one.
    m_failures.push_back({code, occurrence > 1 ? occurrence - 1 : 0, error, std::string()});
}

void ElemisFaults::ReplaceReply(const std::string& code, int32_t occurrence, const std::string& bytes)
{
    m_replacements.push_back({code, occurrence > 1 ? occurrence - 1 : 0, 0, bytes});
}

void ElemisFaults::DisconnectAfterFrames(int32_t frames)
{
    // Zero or less unplugs at once; a positive count starts the countdown that UnplugAfterFrame
    // runs.
    if (frames <= 0)
        m_unplugged = true;
    else
        m_framesToUnplug = frames;
}

bool ElemisFaults::SwallowRequest()
{
    if (m_unplugged)
        return true;
    if (m_silentRequests == 0)
        return false;
    --m_silentRequests;
    return true;
}

bool ElemisFaults::TakeFault(std::vector<CommandFault>& list, const std::string& code, CommandFault* taken)
{
    // Every fault counts the command; only the first one due takes it.
    auto due = list.end();
    // Take two entries for the same code, with remaining 0 and 1. The first command takes the
    // first entry and drops the second to 0, so the next command takes the second. Faults due on
    // the same command therefore fire on successive commands.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->code != code)
            continue;
        if (it->remaining > 0)
            --it->remaining;
        else if (due == list.end())
            due = it;
    }
    if (due == list.end())
        return false;
    *taken = *due;
    list.erase(due);
    return true;
}

int32_t ElemisFaults::FailureFor(const std::string& code)
{
    CommandFault fault;
    return TakeFault(m_failures, code, &fault) ? fault.error : 0;
}

void ElemisFaults::ReplaceReplyOf(const std::string& code, std::string* reply)
{
    CommandFault fault;
    if (TakeFault(m_replacements, code, &fault))
        *reply = fault.bytes;
}

bool ElemisFaults::UnplugAfterFrame()
{
    if (m_framesToUnplug < 0)
        return false;
    // With 2 set, the first frame leaves 1 and returns false. The second frame reaches 0, so the
    // count is set to -1, which turns the countdown off, and the line unplugs.
    if (--m_framesToUnplug > 0)
        return false;
    m_framesToUnplug = -1;
    m_unplugged = true;
    return true;
}

std::string ElemisFaults::TakeGarbage()
{
    std::string garbage;
    // Swapping hands over the stored bytes and leaves m_garbage empty, so the garbage goes out
    // once only.
    garbage.swap(m_garbage);
    return garbage;
}

bool ElemisFaults::TakeLostByte()
{
    const bool lose = m_loseByte;
    m_loseByte = false;
    return lose;
}

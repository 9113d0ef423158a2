/*
 * Keeps the wire faults that have been requested and hands each one out when its frame or command
 * arrives: silenced frames, per-command failures and reply replacements counted by occurrence, a
 * disconnect countdown, and one-shot garbage and lost-byte flags. Each fault is consumed when it
 * fires.
 */
#include "sim/orhmet/OrhmetFaults.h"

#include <limits>

void OrhmetFaults::SilenceNext(int32_t frames)
{
    if (frames <= 0)
        return;
    // Saturates at the int32 maximum instead of overflowing.
    const int32_t room = std::numeric_limits<int32_t>::max() - m_silentFrames;
    m_silentFrames += frames < room ? frames : room;
}

void OrhmetFaults::FailCommand(const std::string& command, int32_t occurrence, const std::string& code)
{
    // Stores how many matching commands to let pass first; an occurrence of 1 or less fires on the
    // next one, and 3 lets two through.
    m_failures.push_back({command, occurrence > 1 ? occurrence - 1 : 0, code});
}

void OrhmetFaults::ReplaceReply(const std::string& command, int32_t occurrence, const std::string& bytes)
{
    m_replacements.push_back({command, occurrence > 1 ? occurrence - 1 : 0, bytes});
}

void OrhmetFaults::DisconnectAfterFrames(int32_t frames)
{
    // Zero or less unplugs at once; otherwise UnplugAfterFrame counts down.
    if (frames <= 0)
        m_unplugged = true;
    else
        m_framesToUnplug = frames;
}

bool OrhmetFaults::SwallowRequest()
{
    if (m_unplugged)
        return true;
    if (m_silentFrames == 0)
        return false;
    --m_silentFrames;
    return true;
}

bool OrhmetFaults::Take(std::vector<CommandFault>& list, const std::string& command, std::string* bytes)
{
    // Every fault counts the command; only the first one due takes it.
    auto due = list.end();
    // Every matching fault counts down on each call, even when another fault fires, so each counts
    // from the moment it was set. Only the first fault at zero fires and is erased. For example,
    // P1 faults with occurrences 1 and 2 fire on the first and second P1.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->command != command)
            continue;
        if (it->remaining > 0)
            --it->remaining;
        else if (due == list.end())
            due = it;
    }
    if (due == list.end())
        return false;
    *bytes = due->bytes;
    list.erase(due);
    return true;
}

std::string OrhmetFaults::FailureFor(const std::string& command)
{
    std::string code;
    Take(m_failures, command, &code);
    return code;
}

std::string OrhmetFaults::ReplacementFor(const std::string& command, bool* replaced)
{
    std::string bytes;
    *replaced = Take(m_replacements, command, &bytes);
    return bytes;
}

bool OrhmetFaults::UnplugAfterFrame()
{
    // Once the countdown hits zero it is disarmed to -1, and the line stays unplugged from then
    // on.
    if (m_framesToUnplug >= 0 && --m_framesToUnplug == 0) {
        m_framesToUnplug = -1;
        m_unplugged = true;
    }
    return m_unplugged;
}

std::string OrhmetFaults::TakeGarbage()
{
    std::string garbage;
    garbage.swap(m_garbage);
    return garbage;
}

bool OrhmetFaults::TakeLostByte()
{
    const bool lose = m_loseByte;
    m_loseByte = false;
    return lose;
}

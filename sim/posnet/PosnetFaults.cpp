#include "sim/posnet/PosnetFaults.h"

#include <limits>

#include "sim/posnet/PosnetErrors.h"

void PosnetFaults::SilenceNext(int32_t requests)
{
    if (requests <= 0)
        return;
    const int32_t room = std::numeric_limits<int32_t>::max() - m_silentRequests;
    m_silentRequests += requests < room ? requests : room;
}

void PosnetFaults::FailCommand(const std::string& key, int32_t occurrence, int32_t code)
{
    m_failures.push_back({key, occurrence > 1 ? occurrence - 1 : 0, code, std::string()});
}

void PosnetFaults::ReplaceReply(const std::string& key, int32_t occurrence, const std::string& bytes)
{
    m_replacements.push_back({key, occurrence > 1 ? occurrence - 1 : 0, kPosnetNoError, bytes});
}

void PosnetFaults::DisconnectAfterFrames(int32_t frames)
{
    if (frames <= 0)
        m_unplugged = true;
    else
        m_framesToUnplug = frames;
}

bool PosnetFaults::SwallowRequest()
{
    if (m_unplugged)
        return true;
    if (m_silentRequests == 0)
        return false;
    --m_silentRequests;
    return true;
}

bool PosnetFaults::TakeFault(std::vector<CommandFault>& list, const PosnetCommand& command, CommandFault* taken)
{
    // Every fault counts the command; only the first one due takes it. Another one due on
    // the same command stays for the next matching command.
    auto due = list.end();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!command.Matches(it->key))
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

int32_t PosnetFaults::FailureFor(const PosnetCommand& command)
{
    CommandFault failure;
    return TakeFault(m_failures, command, &failure) ? failure.code : kPosnetNoError;
}

void PosnetFaults::ReplaceReplyOf(const PosnetCommand& command, std::string* reply)
{
    CommandFault replacement;
    if (TakeFault(m_replacements, command, &replacement))
        *reply = replacement.bytes;
}

bool PosnetFaults::UnplugAfterFrame()
{
    if (m_framesToUnplug < 0)
        return false;
    if (--m_framesToUnplug == 0) {
        m_framesToUnplug = -1;
        m_unplugged = true;
    }
    return m_unplugged;
}

std::string PosnetFaults::TakeGarbage()
{
    std::string garbage;
    garbage.swap(m_garbage);
    return garbage;
}

bool PosnetFaults::TakeLostByte()
{
    const bool lose = m_loseByte;
    m_loseByte = false;
    return lose;
}

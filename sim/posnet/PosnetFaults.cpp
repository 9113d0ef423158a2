#include "sim/posnet/PosnetFaults.h"

#include "sim/posnet/PosnetErrors.h"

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
    bool found = false;
    for (auto it = list.begin(); it != list.end();) {
        if (!command.Matches(it->key)) {
            ++it;
        } else if (it->remaining > 0) {
            --it->remaining;
            ++it;
        } else {
            if (!found)
                *taken = *it;
            found = true;
            it = list.erase(it);
        }
    }
    return found;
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

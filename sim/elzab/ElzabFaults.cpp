#include "sim/elzab/ElzabFaults.h"

#include <climits>

void ElzabFaults::SilenceNext(int32_t requests)
{
    m_silentRequests = requests > INT32_MAX - m_silentRequests ? INT32_MAX : m_silentRequests + requests;
}

void ElzabFaults::FailCommand(char command, int32_t occurrence, int32_t status)
{
    m_failures.push_back({command, occurrence - 1, status, std::string()});
}

void ElzabFaults::DisconnectAfterRequests(int32_t requests)
{
    m_requestsToUnplug = requests;
    m_unplugged = m_unplugged || requests == 0;
}

void ElzabFaults::ReplaceReply(char command, int32_t occurrence, const std::string& bytes)
{
    m_replacements.push_back({command, occurrence - 1, 0, bytes});
}

void ElzabFaults::UnplugAtCommand(char command, int32_t occurrence, bool afterIt)
{
    m_cuts.push_back({command, occurrence - 1, afterIt ? 1 : 0, std::string()});
}

bool ElzabFaults::UnplugBefore(char command)
{
    CommandFault taken{};
    if (!TakeFault(m_cuts, command, &taken))
        return false;
    m_cutAfterThis = taken.status == 1;
    m_unplugged = !m_cutAfterThis;
    return m_unplugged;
}

bool ElzabFaults::SwallowRequest()
{
    if (m_unplugged)
        return true;
    if (m_silentRequests == 0)
        return false;
    --m_silentRequests;
    return true;
}

// Every fault on this command counts it; of two due now only the first is taken, the
// other waits for the next matching command.
bool ElzabFaults::TakeFault(std::vector<CommandFault>& list, char command, CommandFault* taken)
{
    bool found = false;
    for (auto it = list.begin(); it != list.end();) {
        if (it->command != command) {
            ++it;
            continue;
        }
        if (it->remaining > 0) {
            --it->remaining;
            ++it;
        } else if (!found) {
            *taken = *it;
            found = true;
            it = list.erase(it);
        } else
            ++it;
    }
    return found;
}

int32_t ElzabFaults::FailureFor(char command)
{
    CommandFault taken{};
    return TakeFault(m_failures, command, &taken) ? taken.status : -1;
}

void ElzabFaults::ReplaceReplyOf(char command, std::string* reply)
{
    CommandFault taken{};
    if (TakeFault(m_replacements, command, &taken))
        *reply = taken.bytes;
}

bool ElzabFaults::UnplugAfterRequest()
{
    if ((m_requestsToUnplug > 0 && --m_requestsToUnplug == 0) || m_cutAfterThis)
        m_unplugged = true;
    m_cutAfterThis = false;
    return m_unplugged;
}

std::string ElzabFaults::TakeGarbage()
{
    std::string garbage;
    garbage.swap(m_garbage);
    return garbage;
}

bool ElzabFaults::TakeLostByte()
{
    const bool lose = m_loseByte;
    m_loseByte = false;
    return lose;
}

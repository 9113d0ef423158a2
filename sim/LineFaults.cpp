/*
 * Holds the line-fault counters that sit between requests and replies. SwallowRequest is asked
 * first for each request, UnplugAfterRequest after one is carried out, and Spoil shapes each
 * non-empty reply. Nothing here sets the line back once it is unplugged, so from then on every
 * request is swallowed and every reply comes out empty.
 */
#include "sim/LineFaults.h"

#include <limits>

void LineFaults::SilenceNext(int32_t requests)
{
    if (requests <= 0)
        return;
    // Saturates: with max-5 already pending, adding 10 leaves max.
    const int32_t room = std::numeric_limits<int32_t>::max() - m_silentRequests;
    m_silentRequests += requests < room ? requests : room;
}

void LineFaults::DisconnectAfterRequests(int32_t requests)
{
    if (requests <= 0)
        m_unplugged = true;
    else
        m_requestsToUnplug = requests;
}

bool LineFaults::SwallowRequest()
{
    if (m_unplugged)
        return true;
    if (m_silentRequests == 0)
        return false;
    --m_silentRequests;
    return true;
}

bool LineFaults::UnplugAfterRequest()
{
    // With 2 set, the first call leaves 1 and returns false, and the second reaches 0 and unplugs.
    // Then -1 marks that no disconnect is planned any more.
    if (m_requestsToUnplug > 0 && --m_requestsToUnplug == 0) {
        m_requestsToUnplug = -1;
        m_unplugged = true;
    }
    return m_unplugged;
}

std::string LineFaults::Spoil(const std::string& reply, std::string* garbage)
{
    std::string bytes = reply;
    // Every planned fault counts down once per spoiled reply and fires when it reaches zero.
    // Several can fire on the same reply, in the order they were set.
    for (auto it = m_atReply.begin(); it != m_atReply.end();) {
        if (--it->remaining > 0) {
            ++it;
            continue;
        }
        ApplyPlanned(it->fault, &bytes);
        it = m_atReply.erase(it);
    }
    // A Disconnect that fired just above already empties this very reply.
    if (m_unplugged)
        return std::string();
    // The noise is handed out and cleared, so it comes before this reply only.
    garbage->swap(m_garbage);
    m_garbage.clear();
    if (m_loseByte && !bytes.empty())
        bytes.pop_back();
    m_loseByte = false;
    return bytes;
}

void LineFaults::ApplyPlanned(ReplyFault fault, std::string* bytes)
{
    switch (fault) {
    case ReplyFault::Garbage:
        m_garbage += kDefaultGarbage;
        break;
    case ReplyFault::LastByte:
        m_loseByte = true;
        break;
    case ReplyFault::Lost:
        bytes->clear();
        break;
    case ReplyFault::Disconnect:
        m_unplugged = true;
        break;
    case ReplyFault::Xoff:
        *bytes += kXoff;
        break;
    }
}

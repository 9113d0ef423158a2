/*
 * Keeps the queued faults for the simulated printer and hands them out one frame at a time.
 * Failures, mutes and reply replacements are stored per command code, each counting down the
 * matching frames before its own. A count of silent frames and an unplug countdown sit beside
 * them. A query that finds a due entry removes it, so each fault fires once; once unplugged, every
 * frame is swallowed for as long as m_unplugged stays set.
 */
#include "sim/tpline/TpLineFaults.h"

#include <limits>

void TpLineFaults::SilenceNext(int32_t frames)
{
    if (frames <= 0)
        return;
    // Clamps the total at the int32_t maximum instead of overflowing: with 10 frames already
    // silent, at most max minus 10 more are added.
    const int32_t room = std::numeric_limits<int32_t>::max() - m_silentFrames;
    m_silentFrames += frames < room ? frames : room;
}

void TpLineFaults::FailCommand(uint8_t code, int32_t occurrence, uint8_t status)
{
    // Stores how many matching frames pass first. Occurrence 3 keeps 2, so the third frame with
    // this code is refused; 1, 0 or a negative value means the next one.
    m_failures.push_back({code, occurrence > 1 ? occurrence - 1 : 0, status, std::string()});
}

void TpLineFaults::MuteCommand(uint8_t code, int32_t occurrence)
{
    m_mutes.push_back({code, occurrence > 1 ? occurrence - 1 : 0, 0, std::string()});
}

void TpLineFaults::ReplaceReply(uint8_t code, int32_t occurrence, const std::string& bytes)
{
    m_replacements.push_back({code, occurrence > 1 ? occurrence - 1 : 0, 0, bytes});
}

void TpLineFaults::DisconnectAfterFrames(int32_t frames)
{
    if (frames <= 0)
        m_unplugged = true;
    else
        m_framesToUnplug = frames;
}

bool TpLineFaults::SwallowFrame(uint8_t code)
{
    CommandFault mute{};
    // An unplug or a due mute swallows the frame before silent frames are counted, so a muted
    // frame uses up no silent one.
    if (m_unplugged || TakeFault(m_mutes, code, &mute))
        return true;
    if (m_silentFrames == 0)
        return false;
    --m_silentFrames;
    return true;
}

bool TpLineFaults::TakeFault(std::vector<CommandFault>& list, uint8_t code, CommandFault* taken)
{
    // Every fault counts the frame; only the first one due takes it.
    auto due = list.end();
    // Example: two faults for 0x30 with remaining 0 and 1. A 0x30 frame takes the first and lowers
    // the second to 0, so the next 0x30 frame takes that one.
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

uint8_t TpLineFaults::FailureFor(uint8_t code)
{
    CommandFault failure{};
    return TakeFault(m_failures, code, &failure) ? failure.status : 0;
}

void TpLineFaults::ReplaceReplyOf(uint8_t code, std::string* reply)
{
    CommandFault replacement{};
    if (TakeFault(m_replacements, code, &replacement))
        *reply = replacement.bytes;
}

bool TpLineFaults::UnplugAfterFrame()
{
    if (m_framesToUnplug < 0)
        return false;
    // The frame that brings the count to zero still runs, but its reply is dropped. With frames 2,
    // the first frame is answered and the second is not.
    if (--m_framesToUnplug == 0) {
        m_framesToUnplug = -1;
        m_unplugged = true;
    }
    return m_unplugged;
}

std::string TpLineFaults::TakeGarbage()
{
    std::string garbage;
    garbage.swap(m_garbage);
    return garbage;
}

bool TpLineFaults::TakeLostByte()
{
    const bool lose = m_loseByte;
    m_loseByte = false;
    return lose;
}

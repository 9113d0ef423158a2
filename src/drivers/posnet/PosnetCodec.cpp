/*
 * Builds and reads Posnet frames. An outgoing payload is converted from Windows-1250 to Mazovia,
 * given its check when asked for, and wrapped in the start and end markers; BuildPosnetFrame joins
 * the parts that BuildPosnetFrameParts makes. ScanPosnetFrame finds one frame at the start of
 * received bytes, and SplitPosnetCheck verifies and strips a received check.
 */
#include "drivers/posnet/PosnetCodec.h"

#include <cstdio>
#include <cstring>

#include "core/CodePage.h"

CString ConvertPosnetText(const CString& windowsText)
{
    CString converted = windowsText;
    ConvertCodePage(kCodePageWindows, kCodePageMazovia, converted);
    return converted;
}

CString ComputePosnetCheck(const CString& convertedPayload)
{
    // The check starts at 0xFF, so an empty payload gives "FF". A payload of "A" (0x41) gives
    // 0xFF^0x41 = 0xBE, written as "BE".
    unsigned char check = 0xFF;
    for (unsigned char c : convertedPayload)
        check ^= c;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", check);
    return hex;
}

std::vector<CString> BuildPosnetFrameParts(const CString& payload, bool withCheck)
{
    const CString converted = ConvertPosnetText(payload);
    // The check is computed over the converted bytes, which are the ones that go to the port.
    std::vector<CString> parts = {kPosnetFrameStart, converted};
    if (withCheck)
        parts.push_back(ComputePosnetCheck(converted));
    parts.push_back(kPosnetFrameEnd);
    return parts;
}

CString BuildPosnetFrame(const CString& payload, bool withCheck)
{
    CString frame;
    for (const CString& part : BuildPosnetFrameParts(payload, withCheck))
        frame += part;
    return frame;
}

bool HasPosnetFrameEnd(const CString& text) { return text.find(kPosnetFrameEnd) != CString::npos; }

FrameScan ScanPosnetFrame(const char* data, size_t length, size_t* consumed, CString* payload)
{
    *consumed = 0;
    if (length == 0)
        return FrameScan::NeedMore;
    // When the data does not start with ESC, everything up to the next ESC (or all of it when
    // there is none) is consumed, so the next call starts at an ESC.
    if (data[0] != kEsc) {
        // Skip up to the next ESC: everything before it is noise.
        const void* esc = std::memchr(data, kEsc, length);
        *consumed = esc ? static_cast<size_t>(static_cast<const char*>(esc) - data) : length;
        return FrameScan::Invalid;
    }
    if (length < 2)
        return FrameScan::NeedMore;
    // An ESC that is not followed by 'P' drops only that ESC byte.
    if (data[1] != 'P') {
        *consumed = 1;
        return FrameScan::Invalid;
    }
    // The bound i + 1 < length keeps data[i + 1] readable, so an ESC as the last byte leaves the
    // scan at NeedMore.
    for (size_t i = 2; i + 1 < length; ++i) {
        if (data[i] != kEsc)
            continue;
        if (data[i + 1] == '\\') {
            payload->assign(data + 2, i - 2);
            *consumed = i + 2;
            return FrameScan::Complete;
        }
        // A new start inside a frame: the unfinished one is lost.
        *consumed = i;
        // consumed stops just before the new ESC, so the next call reads the new frame from its
        // start.
        return FrameScan::Invalid;
    }
    return FrameScan::NeedMore;
}

bool SplitPosnetCheck(const CString& payloadWithCheck, CString* payload)
{
    if (payloadWithCheck.size() < 2)
        return false;
    // The last two characters are the check; they must equal the check computed over the rest of
    // the payload.
    CString body = payloadWithCheck.substr(0, payloadWithCheck.size() - 2);
    if (ComputePosnetCheck(body) != payloadWithCheck.substr(payloadWithCheck.size() - 2))
        return false;
    *payload = body;
    return true;
}

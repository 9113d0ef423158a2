/*
 * Wraps outgoing text between STX and ETX and checks incoming short replies and refusals against
 * that framing, with no checksum either way.
 */
#include "drivers/orhmet/OrhmetCodec.h"

CString BuildOrhmetFrame(const CString& text) { return kOrhmetStx + text + kOrhmetEtx; }

bool ParseOrhmetShortReply(const CString& bytes, CString* code)
{
    if (bytes.size() != kOrhmetShortReplyLength || bytes[0] != kOrhmetStx || bytes[3] != kOrhmetEtx)
        return false;
    *code = bytes.substr(1, 2);
    return true;
}

bool IsOrhmetRefusal(const CString& data)
{
    // A lone "D1" is the ordinary completion, so it never counts as a refusal.
    return data.size() == 2 && data[0] == 'D' && data[1] != '1' && CString("0123456789ABCDEF").find(data[1]) != CString::npos;
}

#include "drivers/orhmet/OrhmetCodec.h"

CString BuildOrhmetFrame(const CString& text) { return kOrhmetStx + text + kOrhmetEtx; }

bool ParseOrhmetShortReply(const CString& bytes, CString* code)
{
    if (bytes.size() != kOrhmetShortReplyLength || bytes[0] != kOrhmetStx || bytes[3] != kOrhmetEtx)
        return false;
    *code = bytes.substr(1, 2);
    return true;
}

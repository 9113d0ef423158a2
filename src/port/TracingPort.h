#pragma once
// A port that writes what passes through it to a trace file, for support: one line a
// unit, "> " to the printer and "< " from it in WireText, each after its time stamp
// (HH:MM:SS.mmm), so that its lines diff against a golden transcript. A unit ends at the
// family's frame end, at a single byte written, or when the direction turns. The file
// never grows past its cap: a full file becomes PATH.1 (the one before goes) and a new
// one starts, so at most twice the cap stays on disk.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "port/IAbstractPort.h"

constexpr size_t kTraceCapBytes = 4 * 1024 * 1024;

class CTracingPort : public IAbstractPort {
public:
    // Takes port. A trace file that cannot be opened leaves the port untraced.
    CTracingPort(IAbstractPort* port, const CString& path, const CString& frameEnd, size_t capBytes = kTraceCapBytes);
    ~CTracingPort() override;
    CTracingPort(const CTracingPort&) = delete;
    CTracingPort& operator=(const CTracingPort&) = delete;

    YesNo Write(const void* data, uint16_t length) override;
    YesNo WriteByte(char c) override;
    YesNo WriteString(const char* text) override;
    YesNo Read(void* buffer, uint16_t* count, int32_t timeoutMs) override;
    YesNo ReadByte(char* c, int32_t timeoutMs) override;
    uint16_t GetInQueue() override;
    void GetName(CString& name) override;

    // Bytes that never reach the trace (an access code): each of them is written <**>.
    void Hide(const CString& secret);

private:
    void Pass(char direction, const char* data, size_t length, int32_t ok);
    void EndUnit();
    void WriteLine(const CString& line);
    CString Stamp();
    // WireText with the hidden bytes as <**>.
    CString Traced(const CString& bytes) const;

    std::unique_ptr<IAbstractPort> m_port;
    CString m_path;
    CString m_frameEnd;
    size_t m_cap;
    std::FILE* m_file = nullptr;
    size_t m_size = 0;
    std::vector<CString> m_secrets;
    char m_direction = 0;  // of the unit being gathered: '>' or '<'
    CString m_unit;
    CString m_unitStamp;
    int64_t m_startSeconds = 0;
    uint32_t m_startTick = 0;
};

// The port traced to path when path is not empty; else port itself.
IAbstractPort* TracePort(IAbstractPort* port, const CString& path, const CString& frameEnd);

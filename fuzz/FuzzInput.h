#pragma once
// The fuzzer's bytes read front to back: settings first, the rest as data. Reading past
// the end gives zeros and empty texts, so every input is a whole case.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(reinterpret_cast<const char*>(data)), m_size(size) {}

    uint8_t Byte() { return m_pos < m_size ? static_cast<uint8_t>(m_data[m_pos++]) : 0; }
    // The next length bytes (fewer at the end).
    std::string Take(size_t length)
    {
        const size_t n = length < m_size - m_pos ? length : m_size - m_pos;
        std::string out(m_data + m_pos, n);
        m_pos += n;
        return out;
    }
    // A text of up to 255 bytes, its length in the byte before it.
    std::string Text() { return Take(Byte()); }
    std::string Rest() { return Take(m_size - m_pos); }
    bool Empty() const { return m_pos >= m_size; }

private:
    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A fault the sanitizers cannot see (a wrong result): abort, so the fuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// A simulator fed the rest of the input as a line brings it: in pieces of one size
// (the byte before them; 0 for all at once), with every answer thrown away.
template <class Device>
void FeedDevice(Device& device, FuzzInput& in)
{
    const size_t piece = in.Byte() % 33;
    const std::string bytes = in.Rest();
    for (size_t at = 0; at < bytes.size();) {
        const size_t n = piece == 0 ? bytes.size() : piece;
        device.Receive(bytes.substr(at, n));
        at += n;
    }
}

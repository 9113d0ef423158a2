#pragma once
// Faults meant for the occurrence-th command matching a key (a command's letters, its
// byte or its code), each carrying what happens to it (a device error, a reply's bytes).
// Every fault counts each command it matches; of two due on the same command only the one
// set first takes it, the other waits for the next matching command.
#include <cstdint>
#include <vector>

template <class Key, class Payload>
class CommandFaults {
public:
    void Add(const Key& key, int32_t occurrence, const Payload& payload)
    {
        m_faults.push_back({key, occurrence > 1 ? occurrence - 1 : 0, payload});
    }

    // matches(key) says whether the command at hand matches a fault's key. True with
    // *taken when a fault is due on it; that fault is gone then.
    template <class Matches>
    bool Take(const Matches& matches, Payload* taken)
    {
        auto due = m_faults.end();
        for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
            if (!matches(it->key))
                continue;
            if (it->remaining > 0)
                --it->remaining;
            else if (due == m_faults.end())
                due = it;
        }
        if (due == m_faults.end())
            return false;
        *taken = due->payload;
        m_faults.erase(due);
        return true;
    }

    bool TakeEqual(const Key& key, Payload* taken)
    {
        return Take([&key](const Key& other) { return other == key; }, taken);
    }

private:
    struct Fault {
        Key key;
        int32_t remaining;  // matching commands still to come before the one meant
        Payload payload;
    };
    std::vector<Fault> m_faults;
};

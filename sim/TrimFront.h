#pragma once
// Drops the oldest items beyond keep (0: keeps all). It waits until a quarter more has
// gathered, so that a long run does not move the whole vector at every new item.
#include <cstddef>
#include <vector>

template <class T>
void TrimFront(std::vector<T>& items, size_t keep)
{
    if (keep == 0 || items.size() <= keep + keep / 4)
        return;
    items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(keep));
}

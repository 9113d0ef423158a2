#include "core/Observer.h"

#include <algorithm>

void CObserverSubject::Detach(CObserver* observer)
{
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end())
        m_observers.erase(it);
}

void CObserverSubject::NotifyAll(int32_t code)
{
    // An observer may detach itself while being notified: walk a snapshot.
    std::vector<CObserver*> snapshot = m_observers;
    for (CObserver* observer : snapshot)
        observer->Notify(code);
}

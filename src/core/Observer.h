#pragma once
// Notifications from the setup sheet to the configuration list and the driver.
#include <cstdint>
#include <vector>

class CObserver {
public:
    virtual ~CObserver() = default;
    virtual void Notify(int32_t /*code*/) {}
};

// Base of objects that receive notifications; its embedded observer is what a subject holds.
class CObserverClass {
public:
    CObserverClass() : _observer(this) {}
    CObserverClass(const CObserverClass&) = delete;
    CObserverClass& operator=(const CObserverClass&) = delete;
    virtual void Notify(int32_t /*code*/) {}
    virtual ~CObserverClass() = default;

    CObserver* GetObserver() { return &_observer; }

    class Forwarder : public CObserver {
    public:
        explicit Forwarder(CObserverClass* owner) : m_owner(owner) {}
        void Notify(int32_t code) override { m_owner->Notify(code); }

    private:
        CObserverClass* m_owner;
    };
    Forwarder _observer;
};

class CObserverSubject {
public:
    void Attach(CObserver* observer) { m_observers.push_back(observer); }
    void Detach(CObserver* observer);
    // From the first attached to the last.
    void NotifyAll(int32_t code);

private:
    std::vector<CObserver*> m_observers;
};

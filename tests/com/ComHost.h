#pragma once
// The test program is a host: it loads the module by path and reaches it only through its
// two exports, as a till program would.
#include <string>

#include "fiscalprinter.h"

// Holds one reference and releases it.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { Reset(); }
    ComRef(ComRef&& other) noexcept : m_pointer(other.m_pointer) { other.m_pointer = nullptr; }
    ComRef& operator=(ComRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_pointer = other.m_pointer;
            other.m_pointer = nullptr;
        }
        return *this;
    }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* get() const { return m_pointer; }
    T* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }
    // For an out argument: drops the reference held.
    void** Out()
    {
        Reset();
        return reinterpret_cast<void**>(&m_pointer);
    }
    T** Put()
    {
        Reset();
        return &m_pointer;
    }
    void Reset()
    {
        if (m_pointer)
            m_pointer->Release();
        m_pointer = nullptr;
    }
    // Gives the reference up without releasing it.
    T* Detach()
    {
        T* pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }

private:
    T* m_pointer = nullptr;
};

// The module's exports; the first call loads it (natively after moving the process into a
// scratch directory, where the module then keeps its "virodov.ini").
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT CanUnloadNow();

// Where the module reads "virodov.ini": the Windows directory under Wine, the scratch
// directory natively (the module is loaded first).
std::string IniDirectory();

// A factory, or a failed test.
ComRef<IClassFactory> Factory();

// An interface of the printer object from a fresh factory (null when refused).
template <class T>
ComRef<T> CreatePrinter(REFIID iid)
{
    ComRef<T> printer;
    ComRef<IClassFactory> factory = Factory();
    if (factory)
        factory->CreateInstance(nullptr, iid, printer.Out());
    return printer;
}

// The text of the last error, read through the IError of a held object (asking the
// factory could make a new object, which starts with a text of its own).
std::string ErrorText(IUnknown* object);

#include <gtest/gtest.h>

// Every test leaves the module unloadable: no reference or lock behind it, so the shared
// object is gone and the next test gets a new one.
class ComTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, CanUnloadNow()) << "a reference or a lock was left"; }
};

// The module's texts, in Windows-1250.
constexpr char kTextInitFailed[] = "B\xB3\xB9" "d podczas inicjalizacji drukarki";
constexpr char kTextNoPrinter[] = "Nie jest wybrana \xBF" "adna drukarka fiskalna.";
constexpr char kTextEmptyReceipt[] = "Brak pozycji na paragonie.";
constexpr char kTextTooManyPositions[] = "Zbyt wiele pozycji na paragonie";
constexpr char kTextPortFailed[] = "Nie uda\xB3o si\xEA otworzy\xE6 portu";
constexpr char kTextBadArgument[] = "B\xB3\xEA" "dny argument polecenia.";
constexpr char kTextNotImplemented[] = "Niezaimplementowana funkcja drukarki";

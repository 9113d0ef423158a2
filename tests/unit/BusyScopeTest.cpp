/*
 * Tests CBusyScope against a RecordingHost installed with SetBusyWindowHost, and
 * CObserverSubject's notification order. The host logs each create, enable, disable, text and
 * destroy as a string and keeps the set of disabled windows, so a test reads from the log what the
 * scopes did and in which order. Window handles are the fixture's char arrays, so the host reads
 * each handle as its name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/BusyScope.h"
#include "core/Observer.h"

namespace {

// Records what the scopes ask of the platform, and keeps which windows are disabled.
class RecordingHost : public IBusyWindowHost {
public:
    std::vector<std::string> log;
    WindowHandle mainWindow = nullptr;
    // Names of the windows currently disabled; IsWindowEnabled answers from it, so a test can
    // start with a window already disabled.
    std::set<std::string> disabled;

    class Window : public IBusyWindow {
    public:
        explicit Window(RecordingHost* host) : m_host(host) {}
        // Logs destroy when the scope releases its busy window, which places the release in the
        // log.
        ~Window() override { m_host->log.push_back("destroy"); }
        void SetText(int32_t id) override { m_host->log.push_back("text " + std::to_string(id)); }

    private:
        RecordingHost* m_host;
    };

    WindowHandle MainWindow() override { return mainWindow; }
    std::unique_ptr<IBusyWindow> CreateBusyWindow(WindowHandle owner) override
    {
        log.push_back(owner ? "create owned" : "create unowned");
        return std::make_unique<Window>(this);
    }
    void EnableWindow(WindowHandle window, bool enable) override
    {
        // The handles are C strings, so the name is read from the handle itself.
        const std::string name = static_cast<const char*>(window);
        log.push_back((enable ? "enable " : "disable ") + name);
        if (enable)
            disabled.erase(name);
        else
            disabled.insert(name);
    }
    bool IsWindowEnabled(WindowHandle window) override
    {
        return disabled.count(static_cast<const char*>(window)) == 0;
    }
};

class BusyScopeTest : public ::testing::Test {
protected:
    void SetUp() override { SetBusyWindowHost(&host); }
    void TearDown() override { SetBusyWindowHost(nullptr); }
    RecordingHost host;
    // Arrays sized for the text and its terminator; their addresses serve as window handles.
    char ownerName[6] = "owner";
    char mainName[5] = "main";
};

// Only the outer scope creates the window and disables the owner, and the inner scope's text goes
// to the same window. The owner is enabled again before the window is destroyed.
TEST_F(BusyScopeTest, NestedScopesShareOneWindowAndOwnerReturnsAtTheOuterEnd)
{
    {
        CBusyScope outer(ownerName);
        outer.SetText(57648);
        {
            CBusyScope inner(nullptr);
            inner.SetText(57665);
            EXPECT_EQ(2, CBusyScope::Depth());
        }
        EXPECT_EQ(std::vector<std::string>({"create owned", "disable owner", "text 57648", "text 57665"}), host.log);
    }
    EXPECT_EQ(0, CBusyScope::Depth());
    EXPECT_EQ(std::vector<std::string>({"create owned", "disable owner", "text 57648", "text 57665",
                                        "enable owner", "destroy"}),
              host.log);
}

TEST_F(BusyScopeTest, NullOwnerFallsBackToMainWindowOrNone)
{
    // With a main window present, a null owner takes it, disabling and later enabling it; without
    // one, the window is unowned and nothing is disabled.
    host.mainWindow = mainName;
    { CBusyScope scope(nullptr); }
    host.mainWindow = nullptr;
    { CBusyScope scope(nullptr); }
    EXPECT_EQ(std::vector<std::string>({"create owned", "disable main", "enable main", "destroy",
                                        "create unowned", "destroy"}),
              host.log);
}

// A host printing from its own modal dialog has disabled its main window: the scope must
// not unlock it under the host's dialog.
TEST_F(BusyScopeTest, OwnerTheHostDisabledStaysDisabled)
{
    // The owner starts disabled, so the scopes neither disable it nor later enable it: the log has
    // only create and destroy.
    host.disabled = {"owner"};
    {
        CBusyScope outer(ownerName);
        CBusyScope inner(ownerName);
    }
    EXPECT_EQ(std::vector<std::string>({"create owned", "destroy"}), host.log);
    EXPECT_EQ(std::set<std::string>({"owner"}), host.disabled);

    // The next operation finds it enabled again and takes it as before.
    host.disabled.clear();
    host.log.clear();
    { CBusyScope scope(ownerName); }
    EXPECT_EQ(std::vector<std::string>({"create owned", "disable owner", "enable owner", "destroy"}), host.log);
    EXPECT_TRUE(host.disabled.empty());
}

TEST(BusyScopeWithoutWindows, SetTextIsHarmless)
{
    // No host is installed in this test; the scope still counts in Depth.
    CBusyScope scope(nullptr);
    scope.SetText(57665);
    EXPECT_EQ(1, CBusyScope::Depth());
}

class Counting : public CObserverClass {
public:
    std::vector<int32_t> codes;
    void Notify(int32_t code) override { codes.push_back(code); }
};

TEST(Observer, SubjectNotifiesInAttachOrderAndDetachRemovesFirstOccurrence)
{
    // a is attached twice, so NotifyAll reaches it twice; one Detach removes one attachment, so 13
    // reaches it once.
    Counting a, b;
    std::vector<char> order;
    // Tagging observers record the order in which they are notified.
    struct Tagging : CObserver {
        std::vector<char>* order;
        char tag;
        void Notify(int32_t) override { order->push_back(tag); }
    } first, second;
    first.order = second.order = &order;
    first.tag = '1';
    second.tag = '2';

    CObserverSubject subject;
    subject.Attach(&first);
    subject.Attach(a.GetObserver());
    subject.Attach(&second);
    subject.Attach(a.GetObserver());
    subject.NotifyAll(8);
    EXPECT_EQ(std::vector<char>({'1', '2'}), order);
    EXPECT_EQ(std::vector<int32_t>({8, 8}), a.codes);

    subject.Detach(a.GetObserver());
    subject.Detach(b.GetObserver());  // not attached: nothing happens
    subject.NotifyAll(13);
    EXPECT_EQ(std::vector<int32_t>({8, 8, 13}), a.codes);
    EXPECT_TRUE(b.codes.empty());
}

}  // namespace

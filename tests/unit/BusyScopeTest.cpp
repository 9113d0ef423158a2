#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BusyScope.h"
#include "core/Observer.h"

namespace {

// Records what the scopes ask of the platform.
class RecordingHost : public IBusyWindowHost {
public:
    std::vector<std::string> log;
    WindowHandle mainWindow = nullptr;

    class Window : public IBusyWindow {
    public:
        explicit Window(RecordingHost* host) : m_host(host) {}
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
        log.push_back(std::string(enable ? "enable " : "disable ") + static_cast<const char*>(window));
    }
};

class BusyScopeTest : public ::testing::Test {
protected:
    void SetUp() override { SetBusyWindowHost(&host); }
    void TearDown() override { SetBusyWindowHost(nullptr); }
    RecordingHost host;
    char ownerName[6] = "owner";
    char mainName[5] = "main";
};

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
    host.mainWindow = mainName;
    { CBusyScope scope(nullptr); }
    host.mainWindow = nullptr;
    { CBusyScope scope(nullptr); }
    EXPECT_EQ(std::vector<std::string>({"create owned", "disable main", "enable main", "destroy",
                                        "create unowned", "destroy"}),
              host.log);
}

TEST(BusyScopeWithoutWindows, SetTextIsHarmless)
{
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
    Counting a, b;
    std::vector<char> order;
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

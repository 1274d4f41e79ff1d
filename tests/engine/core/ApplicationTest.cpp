/*
 * Checks the application's process-wide services: where saved data goes, which links may be
 * opened, who hears focus and pause changes, and how quitting is requested. These live in static
 * state shared between tests, so the fixture drops the path override and link opener afterwards
 * and gives each test its own temporary folder. Environment variables are changed through a scope
 * guard, which lets a table of cases run in one process without leaking settings into the next
 * case.
 */
#include "engine/core/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, which differs from setting it to an empty string; the
    // folder test needs both.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, so it is removed again rather than
        // left behind as an empty string.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Holds the pointer without copying the text, so the name must outlive the guard; the callers
    // here pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep parallel runs out of each other's folders. Leftovers under
        // the same name are removed before the folder is made.
        root_ = fs::temp_directory_path() / ("rowfall-app-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        Application::SetPersistentDataPath({});
        // A test's opener captures its local vector by reference, so it must not stay installed
        // once that test has returned.
        Application::SetUrlOpener({});
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(ApplicationTest, DataFolderFollowsTheEnvironmentAndIsCreated) {
    // These strings stay alive for the whole test because the case table and the guards take
    // pointers into them.
    const std::string home = (root_ / "home").string();
    const std::string xdg = (root_ / "xdg").string();
    struct Case {
        const char* xdgValue;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), root_ / "xdg" / "Rowfall"},
        {nullptr, root_ / "home" / ".local" / "share" / "Rowfall"},
        {"", root_ / "home" / ".local" / "share" / "Rowfall"},
        {"relative/dir", root_ / "home" / ".local" / "share" / "Rowfall"},  // not absolute: ignored
    };
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        // Each pass restores the variable before the next one sets it. The path must follow these
        // changes, so a result cached from the first case would fail the second.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(Application::persistentDataPath(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }

    Application::SetPersistentDataPath(root_ / "override" / "deep");
    EXPECT_EQ(Application::persistentDataPath(), root_ / "override" / "deep");
    EXPECT_TRUE(fs::is_directory(root_ / "override" / "deep"));
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::persistentDataPath(), root_ / "home" / ".local" / "share" / "Rowfall");
}

TEST_F(ApplicationTest, OpenUrlPassesOnlyWebLinksToTheOpener) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        std::string url;
        bool accepted;
    };
    // Accepted links include an upper-case scheme. The refused ones cover other schemes, a missing
    // host, spaces, a line break, text before the scheme and excessive length.
    const Case cases[] = {
        {"https://example.com/privacy?lang=en&x=1", true},
        {"HTTP://example.org", true},
        {"http://example.com/$(id);`id`&&x", true},  // harmless: never reaches a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https://exa mple.com", false},
        {"https://example.com\n--help", false},
        {" https://example.com", false},
        {"--https://example.com", false},
        {"", false},
        {"https://example.com/" + std::string(5000, 'a'), false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // A new capture per case ensures that the refusal found in the log belongs to this link.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        if (c.accepted) {
            EXPECT_EQ(opened, std::vector<std::string>{c.url});
        } else {
            EXPECT_TRUE(opened.empty()) << c.url;
            EXPECT_TRUE(log.Contains("Application.OpenURL: refused")) << c.url;
        }
    }
}

TEST_F(ApplicationTest, FocusAndPauseListenersHearChangesUntilRemoved) {
    std::vector<std::string> heard;
    // Declared ahead of the first listener, whose lambda resets it by reference. That listener
    // runs first, so "b0" is never heard.
    Subscription second;
    Subscription first = Application::AddFocusListener([&](bool f) {
        heard.push_back(std::string("a") + (f ? "1" : "0"));
        second.Reset();  // skipped within this raise already
    });
    second =
        Application::AddFocusListener([&](bool f) { heard.push_back(std::string("b") + (f ? "1" : "0")); });
    Subscription pause = Application::AddPauseListener([&](bool p) { heard.push_back(p ? "p1" : "p0"); });

    Application::RaiseFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Application::RaisePause(true);
    EXPECT_TRUE(Application::isPaused());
    first.Reset();
    pause.Reset();
    // With the listeners gone, raising still updates the state that isFocused() and isPaused()
    // report, but adds neither "a1" nor "p0".
    Application::RaiseFocus(true);
    Application::RaisePause(false);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "p1"}));
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    // Quit() sets a flag and returns, leaving the process running. The flag persists until reset,
    // hence the resets at both ends.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ResetQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace engine

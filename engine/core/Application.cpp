/*
 * Keeps the process-wide application state in one lazily built object and serves it through static
 * functions. A focus or pause change is stored first, then broadcast to components through Engine,
 * then raised to the subscribed listeners. Quitting is only a flag that is set here and polled
 * elsewhere. Links are checked before they reach either the replacement opener or a detached
 * xdg-open process.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <memory>
#include <vector>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

#ifndef ROWFALL_VERSION
#define ROWFALL_VERSION "0.1.0"
#endif

namespace engine {
namespace {

// Listeners of one application event; a raise snapshots the list and skips the ones removed meanwhile.
class BoolListeners {
public:
    BoolListeners() = default;
    // Every slot stores this list's address for RemoveById, so a copy would hold entries that
    // point back at the wrong list.
    BoolListeners(const BoolListeners&) = delete;
    BoolListeners& operator=(const BoolListeners&) = delete;
    // Slots are shared with the subscriptions, so one may outlive the list; a null source leaves
    // it no pointer to a destroyed object.
    ~BoolListeners() {
        for (auto& e : entries_) e->slot->source = nullptr;
    }

    Subscription Add(std::function<void(bool)> fn) {
        auto slot = detail::MakeListenerSlot(this, &BoolListeners::RemoveById);
        entries_.push_back(std::make_shared<Entry>(Entry{slot, std::move(fn)}));
        return Subscription(std::move(slot));
    }

    void Raise(bool value, const char* what) {
        // The copied pointers share ownership, so a listener may add or remove entries without
        // upsetting this loop or destroying the function being run. One added during the raise is
        // first called by the next raise.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->slot->alive()) continue;
            detail::RunGuarded([what] { return std::string(what) + " listener"; }, [&] { e->fn(value); });
        }
    }

private:
    struct Entry {
        std::shared_ptr<detail::ListenerSlot> slot;
        std::function<void(bool)> fn;
    };

    // Takes a void pointer so the slot need not know the list's type. An id that is no longer
    // listed is ignored.
    static void RemoveById(void* source, uint64_t id) {
        auto& entries = static_cast<BoolListeners*>(source)->entries_;
        auto it =
            std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->slot->id == id; });
        if (it == entries.end()) return;
        (*it)->slot->source = nullptr;
        // A raise in progress may still hold this entry in its snapshot, so the erase drops only
        // the list's share of it.
        entries.erase(it);
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

struct AppState {
    std::filesystem::path dataOverride;
    std::filesystem::path createdPath;  // the last folder known to exist
    // Atomic, unlike the plain fields around it, so a quit can be requested on one thread and
    // polled on another.
    std::atomic<bool> quit{false};
    bool focused = true;
    bool paused = false;
    std::function<void(const std::string&)> urlOpener;
    BoolListeners focusListeners;
    BoolListeners pauseListeners;
};

AppState& State() {
    static AppState state;
    return state;
}

std::filesystem::path DefaultDataPath() {
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. With XDG_DATA_HOME "data" and HOME "/home/u" the result
    // is /home/u/.local/share/Rowfall.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "Rowfall";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "Rowfall";
    // Last resort when neither variable is usable; it follows the working directory at the time of
    // the call.
    return std::filesystem::current_path() / "Rowfall-data";
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

constexpr size_t kMaxUrlLength = 4096;

// Only a web link with a host, with no spaces or control characters that could confuse the opener.
bool IsAcceptableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and fail the
        // test as if they were control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

// Makes a refused link fit for one log line: control bytes become '?', and 250 bytes come out as
// the first 200 plus "...".
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (s.size() > 200) out += "...";
    return out;
}

void LaunchBrowser(const std::string& url) {
    // Built before fork: the child only calls fork, execvp and _exit.
    std::string program = "xdg-open";
    // execvp wants writable char pointers, hence the copy of url.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Debug::LogError(std::string("Application.OpenURL: fork failed: ") + std::strerror(errno));
        return;
    }
    if (child == 0) {
        // Double fork: the browser launcher is adopted by init, so no zombie waits on us.
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv);
            // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers
            // inherited from the parent, which would otherwise run or be flushed twice.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // Waits only for the first child, which exits right after its own fork, so the game doesn't
    // block while the browser runs. A signal can interrupt the wait, hence the retry.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::filesystem::path Application::persistentDataPath() {
    AppState& s = State();
    const std::filesystem::path path = s.dataOverride.empty() ? DefaultDataPath() : s.dataOverride;
    // Skips the file system while the path is unchanged. After a failure createdPath stays as it
    // was, so the next call tries again; the path is returned either way.
    if (path != s.createdPath) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec)
            Debug::LogError("Application: cannot create the data folder " + path.string() + ": " +
                            ec.message());
        else
            s.createdPath = path;
    }
    return path;
}

void Application::SetPersistentDataPath(const std::filesystem::path& path) {
    // Made absolute now, so a later change of working directory doesn't move the folder. Empty is
    // stored as it is, because it selects the default.
    State().dataOverride = path.empty() ? path : std::filesystem::absolute(path);
}

std::string_view Application::version() {
    return ROWFALL_VERSION;
}
std::string_view Application::productName() {
    return "Rowfall";
}

std::string_view Application::platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Unknown";
#endif
}

bool Application::isFocused() {
    return State().focused;
}
bool Application::isPaused() {
    return State().paused;
}

void Application::Quit() {
    // exchange returns the old value, so repeated requests log one line until ResetQuitRequest.
    if (!State().quit.exchange(true)) Debug::Log("Application: quit requested");
}
bool Application::IsQuitRequested() {
    return State().quit.load();
}
void Application::ResetQuitRequest() {
    State().quit.store(false);
}

bool Application::OpenURL(const std::string& url) {
    if (!IsAcceptableUrl(url)) {
        Debug::LogWarning("Application.OpenURL: refused \"" + Printable(url) +
                          "\" (only http and https links)");
        return false;
    }
    AppState& s = State();
    if (s.urlOpener)
        s.urlOpener(url);
    else
        LaunchBrowser(url);
    return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

Subscription Application::AddFocusListener(std::function<void(bool)> fn) {
    return State().focusListeners.Add(std::move(fn));
}
Subscription Application::AddPauseListener(std::function<void(bool)> fn) {
    return State().pauseListeners.Add(std::move(fn));
}

void Application::RaiseFocus(bool focused) {
    // Stored before anyone is told, so callbacks that ask isFocused() already see the new value.
    // Repeating the same value still notifies everyone.
    State().focused = focused;
    Engine::BroadcastFocus(focused);
    State().focusListeners.Raise(focused, "Application focus");
}

void Application::RaisePause(bool paused) {
    State().paused = paused;
    Engine::BroadcastPause(paused);
    State().pauseListeners.Raise(paused, "Application pause");
}

void Application::SetClassicLocale() {
    // Streams take the C++ global locale when they are built, while printf and strtod follow the C
    // locale. Existing streams keep theirs, so call this before creating any that must write 1.5
    // with a point.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace engine

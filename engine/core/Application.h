#pragma once
// The running program as the game sees it: where it keeps its files, who it is, whether it has the
// focus, how it quits and how it opens a link.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Subscription.h"

namespace engine {

class Application {
public:
    // Created on demand. Default: $XDG_DATA_HOME/Rowfall, else $HOME/.local/share/Rowfall.
    static std::filesystem::path persistentDataPath();
    // --data-dir and tests; an empty path goes back to the default.
    static void SetPersistentDataPath(const std::filesystem::path& path);

    static std::string_view version();
    static std::string_view productName();
    static std::string_view platform();

    static bool isFocused();
    static bool isPaused();

    static void Quit();
    static bool IsQuitRequested();
    static void ResetQuitRequest();

    // Opens an http:// or https:// link in the system browser; anything else is logged and refused.
    // The link is one argument of xdg-open, never seen by a shell. True when it was handed on.
    static bool OpenURL(const std::string& url);
    // Replaces the browser launch (tests); an empty function restores it.
    static void SetUrlOpener(std::function<void(const std::string&)> opener);

    // Focus and pause listeners get the new state while their subscription lives.
    static Subscription AddFocusListener(std::function<void(bool)> fn);
    static Subscription AddPauseListener(std::function<void(bool)> fn);
    // Called by the window (or tests) when the system reports a change.
    static void RaiseFocus(bool focused);
    static void RaisePause(bool paused);

    // Numbers are written and parsed the same way on every machine.
    static void SetClassicLocale();
};

}  // namespace engine

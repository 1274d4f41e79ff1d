/*
 * Turns the command line into an Options value in one pass from left to right, and holds the usage
 * text. The first bad argument sets the error and ends the pass, so the options then hold only
 * what came before it, and a caller has to look at the error first. Checks that need more than the
 * text, such as whether a viewer or a unit kind exists, are not made here. A repeated option
 * overwrites its earlier value, except --debug, which collects them.
 */
#include "app/Options.h"

#include <charconv>

namespace app {
namespace {

// Succeeds only when the number takes up the whole text, so "12x", " 12", "+12" and an empty text
// are refused, as is a value too large for T. A minus sign is refused for unsigned types. On
// failure out may still have changed: "12x" stores 12 before the end check fails.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case x: "540x1170" gives 540 and 1170, while "540x11x2" fails because
// "11x2" is no number. Both sides must lie from 1 to 16384. The sizes may be written even when the
// result is false.
bool ParseScreen(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option, whatever it looks like, even one starting with
        // dashes. It sets the error itself when there is none, so the branches below just break.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moves the loop's own index onto the value, so that its next step lands on the
            // following option: for "--frames 10 --seed 3", i goes from 0 to 1 here and then to 2.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--frames") {
            if (!value(v)) break;
            int64_t n = 0;
            // Zero is allowed and differs from leaving the option out, which keeps the optional
            // empty.
            if (!ParseNumber(v, n) || n < 0) {
                r.error = "--frames expects a non-negative whole number, got '" + v + "'";
                break;
            }
            o.frames = n;
        } else if (a == "--autoplay") {
            if (!value(v)) break;
            int n = 0;
            // A level count beyond the range of int fails in the parse and gets the same message.
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "--autoplay expects a number of levels (1 or more), got '" + v + "'";
                break;
            }
            o.autoplay = n;
        } else if (a == "--monkey") {
            if (!value(v)) break;
            int64_t n = 0;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = "--monkey expects a number of frames (1 or more), got '" + v + "'";
                break;
            }
            o.monkey = n;
        } else if (a == "--consent") {
            if (!value(v)) break;
            if (v != "agree" && v != "decline") {
                r.error = "--consent expects agree or decline, got '" + v + "'";
                break;
            }
            // The test above leaves two possible answers, so anything but agree is decline here.
            o.consentAgree = v == "agree";
        } else if (a == "--seed") {
            if (!value(v)) break;
            // Parsed straight into the unsigned field, so a negative seed is refused and the full
            // 64-bit range is accepted.
            if (!ParseNumber(v, o.seed)) {
                r.error = "--seed expects a non-negative whole number, got '" + v + "'";
                break;
            }
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            // An empty dataDir stands for the default folder, so an empty value given by hand is
            // refused instead of being taken as that.
            if (v.empty()) {
                r.error = "--data-dir expects a folder";
                break;
            }
            o.dataDir = v;
        } else if (a == "--screen") {
            if (!value(v)) break;
            if (!ParseScreen(v, o.screenWidth, o.screenHeight)) {
                r.error = "--screen expects WIDTHxHEIGHT, got '" + v + "'";
                break;
            }
        } else if (a == "--heroes" || a == "--enemies") {
            if (!value(v)) break;
            // Only emptiness is checked, since an empty list already means the default line-up;
            // the text is stored as typed.
            if (v.empty()) {
                r.error = a + " expects unit kinds, e.g. A,B,H";
                break;
            }
            (a == "--heroes" ? o.heroes : o.enemies) = v;
#ifdef ROWFALL_DEBUG_TOOLS
        } else if (a == "--debug") {
            if (!value(v)) break;
            // "=5" has no name and is refused, while "Gold" without an equals sign passes as an
            // action.
            if (v.empty() || v.front() == '=') {
                r.error = "--debug expects NAME=VALUE or an action's NAME";
                break;
            }
            o.debug.push_back(v);
#endif
        } else if (a == "--viewer") {
            if (!value(v)) break;
            if (v.empty()) {
                r.error = "--viewer expects a viewer's name (viewers: fight)";
                break;
            }
            o.viewer = v;
        } else {
            // Options are compared as whole arguments, so "--frames=10" and stray words end up
            // here too.
            r.error = "unknown option '" + a + "'";
            break;
        }
    }
    return r;
}

std::string UsageText() {
    std::string text =
        "Usage: rowfall [options]\n"
        "  --headless        run without a window (fixed time step)\n"
        "  --frames N        stop after N frames\n"
        "  --seed S          seed of the random generator (default 1)\n"
        "  --autoplay N      a scripted player plays N levels headless, prints a line\n"
        "                    for each (level, outcome, reward, gold, frames) and quits\n"
        "  --monkey N        random presses, drags, Back and popups for N frames headless;\n"
        "                    exits 1 with the frame and the rule at the first broken one\n"
        "  --consent ANSWER  the scripted player's consent answer: agree (default) or\n"
        "                    decline\n"
        "  --data-dir DIR    folder for saves, preferences and the log\n"
        "  --screen WxH      screen size in pixels (default 540x1170)\n"
        "  --viewer NAME     open a tool view instead of the game; viewers:\n"
        "                    fight  the seeded test fight, then its result\n"
        "  --heroes LIST     the fight's heroes, e.g. A,B,H (default: five)\n"
        "  --enemies LIST    the fight's enemies, e.g. A,A,B (default: eight)\n"
        "  --version         print the version\n"
        "  --help            print this text\n";
#ifdef ROWFALL_DEBUG_TOOLS
    // Kept under the same condition as the --debug branch of the parser, so the help lists the
    // option only in builds that accept it.
    text +=
        "  --debug NAME=VALUE  sets a debug option once the game is up (repeatable);\n"
        "  --debug NAME        runs a debug action, e.g. Gold, WinGame\n";
#endif
    return text;
}

}  // namespace app

/*
 * Turns the argument list into a CommandLine value, or into an error text when something is wrong.
 * An optional first word chooses the mode, one loop then reads the options, and the checks that
 * involve both mode and options come after the loop because options may stand in any order.
 * Parsing stops at the first error. Nothing is printed or started here; that is left to the
 * caller.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {
// Accepts digits only, and the whole text must be used: "12x" stops at the 'x' and fails, as do
// "-5", "+5" and numbers beyond 64 bits. After a failure out may already hold a partial result,
// such as 12 for "12x", so callers must not use it.
bool ParseUint(const std::string& s, uint64_t& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. w and h are written only on success.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!ParseUint(s.substr(0, x), a) || !ParseUint(s.substr(x + 1), b)) return false;
    // The limits are inclusive and are tested on the 64-bit values, so the casts to int below
    // cannot lose anything.
    if (a < 160 || b < 90 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
}  // namespace

// The caller prints this for --help and after a parse error. The text is written by hand, so a new
// option in Parse needs a line here too.
std::string CommandLine::Usage() {
    return "usage: trenchline [--scene NAME] [--headless] [--script FILE] [--fixed-time] [--data-dir DIR]\n"
           "                  [--assets DIR] [--seed N] [--window WxH] [--debug] [--version] [--help]\n"
           "       trenchline battle --setup FILE [--seed N] [--assets DIR] [--data-dir DIR]\n"
           "       trenchline assets --check FILE [--assets DIR]\n"
           "       trenchline simulate --runs N [--seed S] [--general G] [--promotion P] [--data-dir DIR]\n"
           "\n"
           "  --scene NAME     open this scene first\n"
           "  --headless       no window and no sound; frames run as fast as the CPU allows\n"
           "  --script FILE    drive the game from a script (wait, tap, click, key, screenshot, quit)\n"
           "  --fixed-time     every frame advances exactly 1/60 s (deterministic scripted runs)\n"
           "  --data-dir DIR   keep saves, settings store and log in DIR\n"
           "  --assets DIR     an overlay folder whose files shadow the packaged assets\n"
           "  --seed N         seed of the random source (a seed reproduces a run)\n"
           "  --window WxH     initial window size (default 1280x720)\n"
           "  --debug          show the debug console\n"
           "  battle           run one battle headless from a JSON setup and print what happened as JSON\n"
           "  assets --check   print every resource path of FILE that resolves to nothing\n"
           "  simulate         play N whole campaigns headless with a simple bot; a line per run, then a summary\n"
           "                   (the same --seed gives the same lines; any general and promotion, even locked;\n"
           "                   each run starts on a fresh store: in memory, or in the --data-dir folder)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    size_t i = 0;
    // The mode word counts only as the first argument. Anywhere else it is treated as an option
    // and reported as unknown.
    if (!args.empty() && args[0] == "battle") {
        cl.mode = Mode::Battle;
        i = 1;
    } else if (!args.empty() && args[0] == "assets") {
        cl.mode = Mode::AssetsCheck;
        i = 1;
    } else if (!args.empty() && args[0] == "simulate") {
        cl.mode = Mode::Simulate;
        i = 1;
    }
    // Remembers that a simulate option was given at all, which the stored numbers cannot show when
    // the value equals the default.
    bool simulateOption = false;
    // Returns the word after the option and moves i onto it, so the loop's own step then passes
    // it: with "--seed 7" at index 0, i becomes 1 here and 2 in the loop. The word is taken as it
    // stands, even if it begins with "--".
    auto value = [&](const std::string& opt) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = opt + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::optional<std::string> v;
        // Only sets the mode and reads on, so a later unknown option is still an error. Replacing
        // the mode also means that "assets --help" is not asked for --check.
        if (a == "--help" || a == "-h") {
            cl.mode = Mode::Help;
        } else if (a == "--version") {
            cl.mode = Mode::Version;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fixed-time") {
            cl.fixedTime = true;
        } else if (a == "--debug") {
            cl.debug = true;
        } else if (a == "--scene" || a == "--script" || a == "--data-dir" || a == "--assets" || a == "--seed" ||
                   a == "--window" || a == "--check" || a == "--setup" || a == "--runs" || a == "--general" ||
                   a == "--promotion") {
            // The lambda has already filled in error when it returns nothing.
            if (!(v = value(a))) return std::nullopt;
            // An empty value is refused because the checks after the loop, and the callers, read
            // an empty string as "not given".
            if (v->empty()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            if (a == "--scene") cl.scene = *v;
            else if (a == "--script") cl.script = *v;
            else if (a == "--data-dir") cl.dataDir = *v;
            else if (a == "--assets") cl.assets = *v;
            else if (a == "--check") cl.checkFile = *v;
            else if (a == "--setup") cl.setupFile = *v;
            else if (a == "--seed") {
                uint64_t s = 0;
                if (!ParseUint(*v, s)) {
                    error = "--seed needs a whole number, got \"" + *v + "\"";
                    return std::nullopt;
                }
                cl.seed = s;
            } else if (a == "--runs" || a == "--general" || a == "--promotion") {
                simulateOption = true;
                uint64_t n = 0;
                // The upper limit also makes sure that the number fits the int fields. The nested
                // choice below then selects which of the three fields receives it.
                constexpr uint64_t MAX_COUNT = 1000000;
                if (!ParseUint(*v, n) || n > MAX_COUNT) {
                    error = a + " needs a whole number from 0 to " + std::to_string(MAX_COUNT) + ", got \"" + *v + "\"";
                    return std::nullopt;
                }
                (a == "--runs" ? cl.runs : a == "--general" ? cl.general : cl.promotion) = static_cast<int>(n);
            } else if (a == "--window") {
                // Records that a size was asked for, so that a size equal to the default can still
                // be told from none.
                cl.windowGiven = true;
                if (!ParseSize(*v, cl.windowWidth, cl.windowHeight)) {
                    error = "--window needs a size such as 1280x720, got \"" + *v + "\"";
                    return std::nullopt;
                }
            }
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // These checks test the final mode, so a required option is demanded only if no --help or
    // --version replaced the mode.
    if (cl.mode == Mode::AssetsCheck && cl.checkFile.empty()) {
        error = "assets needs --check FILE";
        return std::nullopt;
    }
    if (cl.mode == Mode::Battle && cl.setupFile.empty()) {
        error = "battle needs --setup FILE";
        return std::nullopt;
    }
    // The loop accepts 0 for all three numbers, so "--runs 0" is caught here, together with a
    // missing --runs.
    if (cl.mode == Mode::Simulate && cl.runs < 1) {
        error = "simulate needs --runs N (at least 1)";
        return std::nullopt;
    }
    if (simulateOption && cl.mode != Mode::Simulate) {
        error = "--runs, --general and --promotion belong to \"simulate\"";
        return std::nullopt;
    }
    // Refuses options that the chosen mode would otherwise silently ignore, such as --setup
    // without "battle".
    if ((!cl.checkFile.empty() && cl.mode != Mode::AssetsCheck) || (!cl.setupFile.empty() && cl.mode != Mode::Battle)) {
        error = "--check belongs to \"assets\" and --setup to \"battle\"";
        return std::nullopt;
    }
    return cl;
}

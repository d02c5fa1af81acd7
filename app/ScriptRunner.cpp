/*
 * Drives a HeadlessHost with text commands, from a script or typed line by line. Each line passes
 * through two stages: check() turns it into a Command without touching the game, and execute()
 * carries that Command out. runScript() checks the whole text before it executes anything, so a
 * typing error near the end does not leave a run half done, while runInteractive() checks and
 * executes one line at a time. Both read a Result whose code is 0 for success, 2 for a line that
 * is wrong as written and 1 for one that failed in the game. Which fingers the script holds down
 * is remembered from one command to the next.
 */
#include "app/ScriptRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/HeadlessHost.h"
#include "app/MessageText.h"
#include "app/NodePath.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace app {

namespace fs = std::filesystem;

// One checked line. A verb fills just the fields it needs and the rest keep their defaults: "drag
// a b" has two paths and a duration, "shot home" has a name. Verb::None is a line with nothing to
// do, blank or all comment.
struct ScriptRunner::Command {
    enum class Verb { None, Wait, Tap, Drag, Touch, Key, Shot, Tree, Where, Expect, Setting, Quit };
    enum class Phase { Down, Move, Up, Cancel };
    enum class State { Visible, Hidden, Present, Missing, Opacity };

    Verb verb = Verb::None;
    std::vector<NodePath> paths;
    double seconds = 0;
    engine::Vec2 point;
    int finger = 0;
    Phase phase = Phase::Down;
    std::string name;
    State state = State::Present;
    int opacity = 0;
};

namespace {

// The same limit of one day that --seconds has on the command line.
constexpr double kMaxSeconds = 86400;
constexpr double kDefaultDragSeconds = 0.5;

ScriptRunner::Result ok() { return {}; }

// The flag, not the text, marks an answer: a setting without a value prints an empty line, which
// is not the same as having nothing to print.
ScriptRunner::Result printed(std::string text) {
    ScriptRunner::Result r;
    r.printed = true;
    r.output = std::move(text);
    return r;
}

// The line itself is wrong, whatever state the game is in.
ScriptRunner::Result bad(std::string why) {
    ScriptRunner::Result r;
    r.code = 2;
    r.error = std::move(why);
    return r;
}

// The line is well formed, but the game's state or the file system did not allow it.
ScriptRunner::Result failed(std::string why) {
    ScriptRunner::Result r;
    r.code = 1;
    r.error = std::move(why);
    return r;
}

// '#' then a digit, or '#-' then a digit: a tag ("#3", "#-1/ok"), not a comment.
bool startsWithTag(const std::string& w) {
    // Starts behind the '#', which the caller has already seen. A lone "#" or "#-" has no digit
    // left and so begins a comment.
    size_t i = 1;
    if (i < w.size() && w[i] == '-') ++i;
    return i < w.size() && w[i] >= '0' && w[i] <= '9';
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Only a '#' at the start of a word can open a comment: "tap item#3 # press it" gives
        // "tap" and "item#3". A comment whose text starts with a digit needs a space after the
        // '#', since "#1" is kept as a word.
        if (w[0] == '#' && !startsWithTag(w)) break;
        out.push_back(w);
    }
    return out;
}

std::string quote(const std::string& word) { return MessageText::quote(word); }

// Accepts negative numbers, as touch coordinates may be; callers set their own range. Trailing
// characters, overflow, infinities and NaN are refused, and `out` is then left alone.
bool parseNumber(const std::string& text, double& out) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    return parseNumber(text, out) && out >= 0 && out <= kMaxSeconds;
}

// The name becomes a single file directly in the shots folder, so separators and the two folder
// names "." and ".." are refused. The cast matters where char is signed: UTF-8 bytes from 0x80 up
// would be negative and count as control characters.
bool validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::string number(float v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 384 prints as "384" and 10.5 as
    // "10.5".
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

// Backslashes are doubled so that the answer can be read back without doubt: a real line break
// becomes \n, while a backslash followed by an n in the value becomes \\n.
std::string oneLine(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

}  // namespace

// The host is held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(HeadlessHost& host, std::string shotsDir) : host_(host), shotsDir_(std::move(shotsDir)) {}

// Each branch sets the verb last, so a refused line leaves `c` with Verb::None even if some of its
// fields are filled. The shots folder is a parameter because a script can be checked without a
// runner.
ScriptRunner::Result ScriptRunner::check(const std::string& line, const std::string& shotsDir, Command& c) {
    using Verb = Command::Verb;
    const std::vector<std::string> w = words(line);
    c = Command();
    if (w.empty()) return ok();
    const std::string& verb = w[0];
    const size_t n = w.size() - 1;  // arguments
    // The bounds are inclusive. Callers test the code of the returned Result, where 0 means carry
    // on.
    auto wantArgs = [&](size_t lo, size_t hi, const char* usage) -> Result {
        if (n < lo || n > hi) return bad(std::string("usage: ") + usage);
        return ok();
    };
    // Paths are kept in the order written; execute() takes the first one of a drag as its start
    // and the second as its end.
    auto addPath = [&](const std::string& text) -> Result {
        std::string why;
        auto path = NodePath::parse(text, &why);
        if (!path) return bad(why);
        c.paths.push_back(std::move(*path));
        return ok();
    };
    Result r;

    if (verb == "wait") {
        if ((r = wantArgs(1, 1, "wait SECONDS")).code) return r;
        if (!parseSeconds(w[1], c.seconds)) return bad("wait: not a number of seconds: " + quote(w[1]));
        c.verb = Verb::Wait;
    } else if (verb == "tap" || verb == "where") {
        if ((r = wantArgs(1, 1, verb == "tap" ? "tap PATH" : "where PATH")).code) return r;
        if ((r = addPath(w[1])).code) return r;
        c.verb = verb == "tap" ? Verb::Tap : Verb::Where;
    } else if (verb == "drag") {
        if ((r = wantArgs(2, 3, "drag PATH PATH [SECONDS]")).code) return r;
        if ((r = addPath(w[1])).code || (r = addPath(w[2])).code) return r;
        // The default stands unless a third argument overwrites it.
        c.seconds = kDefaultDragSeconds;
        if (n == 3 && !parseSeconds(w[3], c.seconds)) return bad("drag: not a number of seconds: " + quote(w[3]));
        c.verb = Verb::Drag;
    } else if (verb == "touch") {
        if ((r = wantArgs(3, 4, "touch down|move|up|cancel X Y [FINGER]")).code) return r;
        if (w[1] == "down")
            c.phase = Command::Phase::Down;
        else if (w[1] == "move")
            c.phase = Command::Phase::Move;
        else if (w[1] == "up")
            c.phase = Command::Phase::Up;
        else if (w[1] == "cancel")
            c.phase = Command::Phase::Cancel;
        else
            return bad("touch: wants down, move, up or cancel, not " + quote(w[1]));
        double x = 0, y = 0;
        if (!parseNumber(w[2], x) || !parseNumber(w[3], y)) return bad("touch: X and Y must be numbers");
        c.point = engine::Vec2(float(x), float(y));
        if (n == 4) {
            const std::string& f = w[4];
            // Exactly one digit, so "10", "-1" and "01" are all refused.
            if (f.size() != 1 || f[0] < '0' || f[0] > '9')
                return bad("touch: FINGER must be a whole number from 0 to " + std::to_string(kFingers - 1) +
                           ", not " + quote(f));
            c.finger = f[0] - '0';
        }
        c.verb = Verb::Touch;
    } else if (verb == "key") {
        if ((r = wantArgs(1, 1, "key back")).code) return r;
        if (w[1] != "back") return bad("key: only 'back' is known, not " + quote(w[1]));
        c.verb = Verb::Key;
    } else if (verb == "shot" || verb == "tree") {
        if ((r = wantArgs(1, 1, verb == "shot" ? "shot NAME" : "tree NAME")).code) return r;
        if (!validName(w[1])) return bad(verb + ": NAME must be a plain file name, not " + quote(w[1]));
        // Refused while checking, so a script that needs the folder fails before its first command
        // runs.
        if (shotsDir.empty()) return bad(verb + ": no --shots folder given");
        c.name = w[1];
        c.verb = verb == "shot" ? Verb::Shot : Verb::Tree;
    } else if (verb == "expect") {
        // Tested before the exact counts because w[2] decides which of the two forms applies.
        if (n < 2) return bad("usage: expect PATH visible|hidden|present|missing, or expect PATH opacity N");
        if ((r = addPath(w[1])).code) return r;
        const std::string& what = w[2];
        if (what == "opacity") {
            if ((r = wantArgs(3, 3, "expect PATH opacity N")).code) return r;
            double v = 0;
            // The comparison with floor() refuses "127.5", while "1e2" passes as 100.
            if (!parseNumber(w[3], v) || v < 0 || v > 255 || v != std::floor(v))
                return bad("expect: opacity wants a whole number from 0 to 255, not " + quote(w[3]));
            c.state = Command::State::Opacity;
            c.opacity = int(v);
        } else {
            if ((r = wantArgs(2, 2, "expect PATH visible|hidden|present|missing")).code) return r;
            if (what == "visible")
                c.state = Command::State::Visible;
            else if (what == "hidden")
                c.state = Command::State::Hidden;
            else if (what == "present")
                c.state = Command::State::Present;
            else if (what == "missing")
                c.state = Command::State::Missing;
            else
                return bad("expect: wants visible, hidden, present, missing or opacity, not " + quote(what));
        }
        c.verb = Verb::Expect;
    } else if (verb == "setting") {
        if ((r = wantArgs(1, 1, "setting KEY")).code) return r;
        c.name = w[1];
        c.verb = Verb::Setting;
    } else if (verb == "quit") {
        if ((r = wantArgs(0, 0, "quit")).code) return r;
        c.verb = Verb::Quit;
    } else {
        return bad("unknown command " + quote(verb));
    }
    return ok();
}

// Runs one checked command against the game as it is now. The scene is asked for anew on each
// call, since frames run by an earlier command may have replaced it.
ScriptRunner::Result ScriptRunner::execute(const Command& c) {
    using Verb = Command::Verb;
    engine::Node* scene = host_.scene();
    auto find = [&](const NodePath& path, std::string& why) { return path.find(scene, &why); };
    std::string why;

    // Empty lines and quit are settled before the test for an ended game, so both still succeed
    // after the end.
    if (c.verb == Verb::None) return ok();
    if (c.verb == Verb::Quit) {
        Result r;
        r.quit = true;
        return r;
    }
    // Once the game has ended (its own quit, or the director stopped) the run is over.
    if (host_.hasEnded()) {
        Result r = failed("the game has ended");
        r.ended = true;
        return r;
    }

    switch (c.verb) {
    // Both have returned above; they are named so that the switch covers the whole enum.
    case Verb::None:
    case Verb::Quit:
        return ok();
    case Verb::Wait:
        host_.advance(c.seconds);
        return ok();
    case Verb::Tap: {
        engine::Node* node = find(c.paths[0], why);
        if (!node) return failed(why);
        // A tap uses finger 0 itself and would mix with a touch that the script still holds there.
        if (fingerDown_[0]) return failed("tap: finger 0 is still down");
        // The touch goes to a point and not to the node, so something else in the game that takes
        // touches at that point may receive it.
        host_.tap(host_.centreOf(node));
        return ok();
    }
    case Verb::Drag: {
        engine::Node* from = find(c.paths[0], why);
        if (!from) return failed(why);
        engine::Node* to = find(c.paths[1], why);
        if (!to) return failed(why);
        if (fingerDown_[0]) return failed("drag: finger 0 is still down");
        // Both centres are worked out before the drag's frames run, so a target that moves
        // meanwhile is not followed.
        host_.drag(host_.centreOf(from), host_.centreOf(to), c.seconds);
        return ok();
    }
    case Verb::Touch: {
        // The script's finger is down from its own "down" to its own "up", whether
        // or not anything in the game took the touch, as a real finger is.
        bool& down = fingerDown_[size_t(c.finger)];
        // Finger 0 is the default and goes unnamed in the messages.
        const std::string finger = c.finger ? " on finger " + std::to_string(c.finger) : std::string();
        switch (c.phase) {
        case Command::Phase::Down:
            if (down) return failed("touch down: a touch is already down" + finger);
            down = true;
            host_.touchDown(c.point, c.finger);
            break;
        case Command::Phase::Move:
            if (!down) return failed("touch move: no touch is down" + finger);
            host_.touchMove(c.point, c.finger);
            break;
        case Command::Phase::Up:
        case Command::Phase::Cancel: {
            const bool up = c.phase == Command::Phase::Up;
            if (!down) return failed(std::string(up ? "touch up" : "touch cancel") + ": no touch is down" + finger);
            // A cancel frees the finger just as an up does, so the script may put it down again
            // afterwards.
            down = false;
            if (up)
                host_.touchUp(c.point, c.finger);
            else
                host_.touchCancel(c.point, c.finger);
            break;
        }
        }
        return ok();
    }
    case Verb::Key:
        host_.keyBack();
        return ok();
    case Verb::Shot:
    case Verb::Tree: {
        std::error_code ec;
        // Made on first use. The error code is not consulted, because a folder that could not be
        // made shows up as a failed write below.
        fs::create_directories(shotsDir_, ec);
        const bool shot = c.verb == Verb::Shot;
        // The extension is added here: "shot home" writes home.png and "tree home" writes
        // home.json.
        const std::string path = shotsDir_ + "/" + c.name + (shot ? ".png" : ".json");
        const bool written = shot ? host_.saveShot(path) : TreeDump::writeFile(scene, path);
        if (!written) return failed("cannot write " + path);
        return ok();
    }
    case Verb::Where: {
        engine::Node* node = find(c.paths[0], why);
        if (!node) return failed(why);
        const engine::Rect box = node->getWorldBoundingBox();
        // Four numbers in world coordinates: x, y, width and height, as in "10 20 100 50".
        return printed(number(box.origin.x) + " " + number(box.origin.y) + " " + number(box.size.width) + " " +
                       number(box.size.height));
    }
    case Verb::Expect: {
        const NodePath& path = c.paths[0];
        engine::Node* node = find(path, why);
        const std::string failure = "expect failed: " + MessageText::escape(path.text());
        // Must come before the null test: for "missing", a path without a match is the success,
        // while for every other state it is the failure.
        if (c.state == Command::State::Missing) {
            if (node) return failed(failure + " is present, wanted missing");
            return ok();
        }
        if (!node) return failed(why);
        switch (c.state) {
        case Command::State::Visible:
            // A node counts as visible only if its ancestors are too. When its own flag is on and
            // the test still fails, an ancestor is the cause, and the message says so.
            if (!node->isVisibleInTree())
                return failed(failure + (node->isVisible() ? " is hidden by an ancestor" : " is hidden") +
                              ", wanted visible");
            break;
        case Command::State::Hidden:
            // Hidden by itself or by an ancestor both satisfy this, but the node has to exist.
            if (node->isVisibleInTree()) return failed(failure + " is visible, wanted hidden");
            break;
        case Command::State::Opacity:
            if (node->getOpacity() != c.opacity)
                return failed(failure + " has opacity " + std::to_string(node->getOpacity()) + ", wanted " +
                              std::to_string(c.opacity));
            break;
        // Finding the node was the whole test for "present"; "missing" has returned above.
        case Command::State::Present:
        case Command::State::Missing:
            break;
        }
        return ok();
    }
    case Verb::Setting: {
        const auto value = engine::UserDefault::getInstance()->getValueText(c.name);
        // A key without a value prints an empty line, just like a key whose value is empty.
        return printed(oneLine(value.value_or("")));
    }
    }
    return ok();
}

// A line that fails the check returns before anything in the game is touched.
ScriptRunner::Result ScriptRunner::runLine(const std::string& line) {
    Command command;
    Result r = check(line, shotsDir_, command);
    if (r.code) return r;
    return execute(command);
}

// Checks the text up to its first bad line and reports that one as "source:line: reason". With
// `commands` null it only checks; otherwise it also collects the commands for runScript().
int ScriptRunner::parseScript(const std::string& text, const std::string& source, const std::string& shotsDir,
                              std::ostream& err, std::vector<std::pair<int, Command>>* commands) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        Command command;
        const Result r = check(line, shotsDir, command);
        if (r.code) {
            err << source << ":" << number << ": " << r.error << std::endl;
            return 2;
        }
        // Lines with nothing to do are dropped; the others keep their line number for messages at
        // run time.
        if (commands && command.verb != Command::Verb::None) commands->emplace_back(number, std::move(command));
    }
    return 0;
}

int ScriptRunner::checkScript(const std::string& text, const std::string& source, bool withShots,
                              std::ostream& err) {
    // check() asks only whether a folder name is present, and nothing is written here, so any text
    // that is not empty will do.
    return parseScript(text, source, withShots ? "shots" : "", err, nullptr);
}

int ScriptRunner::runScript(const std::string& text, const std::string& source, std::ostream& out,
                            std::ostream& err) {
    std::vector<std::pair<int, Command>> commands;
    // A bad line anywhere returns 2 here, with no command executed yet.
    if (const int code = parseScript(text, source, shotsDir_, err, &commands)) return code;
    for (const auto& [lineNumber, command] : commands) {
        const Result r = execute(command);
        // Tested before the code: the result for an ended game also carries code 1, and would
        // otherwise count as a failure.
        if (r.ended) {
            // Not a failure: the game was quit, and the checks before stand.
            err << source << ":" << lineNumber << ": " << r.error << "; the rest is not run" << std::endl;
            return 0;
        }
        if (r.printed) out << r.output << std::endl;
        if (r.code) {
            err << source << ":" << lineNumber << ": " << r.error << std::endl;
            // The first failure ends the script, since later commands usually build on earlier
            // ones.
            return r.code;
        }
        if (r.quit) break;
    }
    return 0;
}

// Returns the whole file, or nothing with a reason worded to follow the file's name, as runFile()
// prints it.
std::optional<std::string> ScriptRunner::readScriptFile(const std::string& path, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::error_code ec;
    // Asked first because some systems let a folder be opened as a file and fail only when it is
    // read.
    if (fs::is_directory(path, ec)) return fail("is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    // Read in pieces up to the cap and one byte beyond, so an endless source
    // (a device, a pipe) is refused instead of filling the memory.
    std::string text;
    char buffer[64 * 1024];
    while (text.size() <= kMaxScriptBytes) {
        in.read(buffer, sizeof buffer);
        // Appended before the stream is tested: the last, shorter piece sets the end-of-file and
        // fail flags although its bytes are good, and leaving the loop first would lose the end of
        // the script.
        text.append(buffer, size_t(in.gcount()));
        if (in.bad()) return fail("cannot be read");
        if (!in) break;
    }
    // A text of exactly kMaxScriptBytes is accepted. The loop may go over by up to one buffer, so
    // the memory used stays bounded.
    if (text.size() > kMaxScriptBytes) return fail("is longer than 16 MiB");
    return text;
}

int ScriptRunner::runFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::string why;
    const std::optional<std::string> text = readScriptFile(path, &why);
    if (!text) {
        err << "varnelle: script " << MessageText::quote(path) << " " << why << std::endl;
        // A script that cannot be read gives the same code as one with a bad line.
        return 2;
    }
    return runScript(*text, path, out, err);
}

// Answers each line, even a blank one, with an error, a value or "ok". std::endl flushes every
// time, so a program talking through a pipe gets its answer before it sends the next line. Unlike
// runScript(), an error does not end the session.
int ScriptRunner::runInteractive(std::istream& in, std::ostream& out) {
    int worst = 0;
    std::string line;
    while (std::getline(in, line)) {
        const Result r = runLine(line);
        if (r.code)
            out << "error " << r.error << std::endl;
        else if (r.printed)
            out << r.output << std::endl;
        else
            out << "ok" << std::endl;
        // The highest code becomes the exit code: results of 1, 2 and 0 give 2. Commands sent
        // after the game has ended are answered with an error but do not count, in line with
        // runScript().
        if (!r.ended) worst = std::max(worst, r.code);
        if (r.quit) break;
    }
    return worst;
}

}  // namespace app

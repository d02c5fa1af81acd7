#pragma once
// Runs play scripts against a headless host: one command a line, words separated
// by spaces; a word starting with '#' starts a comment, unless the '#' is followed
// by a digit or by '-' and a digit: "#3" and "#-1/ok" are paths, as "item#3" is.
//
//   wait S                 advance S seconds of game time (whole frames of 1/60 s)
//   tap PATH               touch down and up at the node's world centre (no time passes)
//   drag PATH PATH [S]     down on the first node, one move a frame for S seconds
//                          (default 0.5) to the second node's centre, up there
//   touch down|move|up|cancel X Y [FINGER]
//                          a raw touch at window point (x, y), y up, of finger
//                          0-9 (default 0)
//   key back               the back key pressed and released
//   shot NAME              the window as NAME.png in the shots folder
//   tree NAME              the running tree as NAME.json in the shots folder
//   where PATH             prints the world bounding box: "x y w h"
//   expect PATH visible|hidden|present|missing
//   expect PATH opacity N  the node's own opacity
//   setting KEY            prints the stored value ("" for a key never written)
//   quit                   ends the script here
//
// PATH: see NodePath. tap and drag use finger 0. The runner keeps each finger's
// state itself: a finger is down from its "touch down" to its "up" or "cancel",
// whether or not a node took the touch; only the script's own state refuses a
// command (down twice, up without down, tap or drag while finger 0 is down). "visible" means the node and all its
// ancestors are visible; "hidden" needs the node to be there but not visible.
// Printed values are one line: a newline in a setting prints as \n, a backslash as \\.
//
// A script file is checked as a whole before it runs (a bad line: exit 2 and
// nothing runs), then runs until the first failure (an expect that fails, a node
// not found, a file that cannot be written: exit 1). Each problem is one line on
// stderr, "FILE:LINE: why". Interactive mode answers every line on `out` as soon
// as it has run, flushed: "ok", the printed value, or "error why".
//
// Once the game has ended (its quit button, or the director stopped), every
// command but quit answers "error the game has ended" and runs nothing; this
// does not change the exit code, which is that of the lines before. A file
// script stops there with one line on stderr.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class HeadlessHost;

class ScriptRunner {
public:
    // shotsDir "" = shot and tree are refused.
    ScriptRunner(HeadlessHost& host, std::string shotsDir);

    struct Result {
        int code = 0;          // 0 ok, 1 failed, 2 bad command
        bool printed = false;  // `output` is the command's printed line
        std::string output;
        std::string error;     // why, when code != 0
        bool quit = false;
        bool ended = false;    // refused because the game has ended (not a failed check)
    };

    // One line: checked, then run.
    Result runLine(const std::string& line);

    // Exit code 0, 1 or 2. `source` names the script in messages.
    int runScript(const std::string& text, const std::string& source, std::ostream& out, std::ostream& err);
    // A folder, a file that cannot be opened or read, or one over kMaxScriptBytes is
    // exit 2 with one line on `err`, and nothing runs.
    int runFile(const std::string& path, std::ostream& out, std::ostream& err);
    static constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;
    static constexpr int kFingers = 10;
    // The file's text, or nothing with the reason ("is a folder", ...).
    static std::optional<std::string> readScriptFile(const std::string& path, std::string* why);
    // Only the check of the whole text that runScript makes first: 0, or 2 with the
    // line on `err`. `withShots`: as if a --shots folder was given.
    static int checkScript(const std::string& text, const std::string& source, bool withShots, std::ostream& err);
    // Until end of input or quit. Returns the worst code of all lines.
    int runInteractive(std::istream& in, std::ostream& out);

private:
    struct Command;
    static Result check(const std::string& line, const std::string& shotsDir, Command& command);
    static int parseScript(const std::string& text, const std::string& source, const std::string& shotsDir,
                           std::ostream& err, std::vector<std::pair<int, Command>>* commands);
    Result execute(const Command& command);

    HeadlessHost& host_;
    std::string shotsDir_;
    std::array<bool, kFingers> fingerDown_{};
};

}  // namespace app

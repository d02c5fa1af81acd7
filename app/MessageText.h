#pragma once
// Text from a script or the command line, made safe to echo in one line of a
// message: at most kMaxQuoted bytes of it (cut at a character boundary, "..."
// marking the cut), control bytes and backslashes escaped (\n, \t, \xNN, \\), in
// single quotes.

#include <cstddef>
#include <string>

namespace app {

class MessageText {
public:
    static constexpr size_t kMaxQuoted = 200;

    // 'text', escaped and cut.
    static std::string quote(const std::string& text);
    // The same without the quotes.
    static std::string escape(const std::string& text);

    MessageText() = delete;
};

}  // namespace app

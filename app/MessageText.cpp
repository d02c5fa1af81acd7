/*
 * Cuts first and escapes second, so the limit counts bytes of the input and the result can be
 * longer; quote() only wraps what escape() returns.
 */
#include "app/MessageText.h"

#include <cstdio>

namespace app {

std::string MessageText::escape(const std::string& text) {
    size_t end = text.size();
    bool cut = false;
    if (end > kMaxQuoted) {
        // With a three-byte character at bytes 199 to 201, text[200] is a continuation byte, so
        // end moves back to 199.
        end = kMaxQuoted;
        // Back to the start of a UTF-8 character, so no half of one is shown.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        cut = true;
    }
    std::string out;
    out.reserve(end + 8);
    for (size_t i = 0; i < end; ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up pass unchanged and do not compare as control
        // bytes.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(c));
            out += hex;
        } else {
            out += char(c);
        }
    }
    if (cut) out += "...";
    return out;
}

std::string MessageText::quote(const std::string& text) { return "'" + escape(text) + "'"; }

}  // namespace app

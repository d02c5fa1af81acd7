#pragma once
// Reader of XML property lists (<plist> with dict/array/key/string/integer/real/
// true/false; <date> and <data> read as strings). Anything malformed - bad XML, a
// key without a value, a number that is not one, an unknown element, nesting
// deeper than kMaxDepth - gives a null value for the whole document, never a crash.

#include <string>
#include <vector>

#include "engine/PlistValue.h"

namespace engine {

class Plist {
public:
    static constexpr int kMaxDepth = 256;

    static PlistValue parse(const std::string& text);
    // Found through the search paths of FileUtils; null when missing or malformed.
    // A file that is there but cannot be read or parsed is logged once per run.
    static PlistValue readFile(const std::string& name);
    // The root's elements when it is an array, else empty.
    static std::vector<PlistValue> readArray(const std::string& name);
};

}  // namespace engine

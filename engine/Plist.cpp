/*
 * Turns XML property lists into PlistValue trees. parse and readFile both go through parseText,
 * which loads the XML, finds the single root value and lets convert build the tree recursively.
 * Failure travels upward as nullopt and becomes a reason in `why`, which parse logs and readFile
 * reports against the file; the caller gets a null value either way.
 */
#include "engine/Plist.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {


// Text of an element: all of its text and CDATA children joined.
std::string elementText(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    return text;
}

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

template <class T>
std::optional<T> parseNumber(const std::string& text) {
    std::string_view s = trimmed(text);
    // from_chars accepts neither a leading plus nor surrounding blanks, so both are removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: " +12 " gives 12, while "12px" or a number too large for T
    // gives nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Converts one value element; nullopt when it (or anything inside it) is malformed.
std::optional<PlistValue> convert(const pugi::xml_node& node, int depth) {
    // Bounds the recursion, so a deeply nested list fails as malformed instead of exhausting the
    // stack.
    if (depth > Plist::kMaxDepth) return std::nullopt;
    const char* name = node.name();
    // Dates and data stay as their plain text; nothing is decoded here.
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0)
        return PlistValue(elementText(node));
    if (std::strcmp(name, "integer") == 0) {
        auto i = parseNumber<int64_t>(elementText(node));
        if (!i) return std::nullopt;
        return PlistValue(*i);
    }
    if (std::strcmp(name, "real") == 0) {
        auto d = parseNumber<double>(elementText(node));
        if (!d) return std::nullopt;
        return PlistValue(*d);
    }
    if (std::strcmp(name, "true") == 0) return PlistValue(true);
    if (std::strcmp(name, "false") == 0) return PlistValue(false);
    if (std::strcmp(name, "array") == 0) {
        PlistValue array = PlistValue::makeArray();
        for (const pugi::xml_node& child : node.children()) {
            // Passes over comments and stray text between the elements.
            if (child.type() != pugi::node_element) continue;
            auto element = convert(child, depth + 1);
            // One bad element fails the whole list, so a caller never gets a partly read one.
            if (!element) return std::nullopt;
            array.push(std::move(*element));
        }
        return array;
    }
    if (std::strcmp(name, "dict") == 0) {
        PlistValue dict = PlistValue::makeDictionary();
        pugi::xml_node child = node.first_child();
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        // Each round consumes a pair: child stands on the key, is moved to its value at the end of
        // the body, and the loop step goes on to the next key. An empty dict runs no rounds.
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0) return std::nullopt;
            const std::string key = elementText(child);
            const pugi::xml_node valueNode = nextElement(child.next_sibling());
            // A key with no value after it makes the dict malformed.
            if (!valueNode) return std::nullopt;
            auto value = convert(valueNode, depth + 1);
            if (!value) return std::nullopt;
            dict.set(key, std::move(*value));
            child = valueNode;
        }
        return dict;
    }
    return std::nullopt;
}

// The value of the text; null with `why` set when the text holds none.
PlistValue parseText(const std::string& text, std::string& why) {
    pugi::xml_document doc;
    // Keeps blank text that is an element's only child, so <string> </string> stays one space
    // rather than becoming empty.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options);
    if (!result) {
        why = std::string("bad XML: ") + result.description() + " at offset " + std::to_string(result.offset);
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        why = "no XML element";
        return {};
    }
    // The wrapper is optional: a document whose root is a bare <dict> or <array> is converted
    // directly.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node value = root.first_child();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            why = "an empty <plist>";
            return {};
        }
        // Only further elements count as extra values; comments after the first one are allowed.
        for (pugi::xml_node extra = value.next_sibling(); extra; extra = extra.next_sibling()) {
            if (extra.type() == pugi::node_element) {
                why = "more than one value in <plist>";
                return {};
            }
        }
        root = value;
    }
    auto converted = convert(root, 0);
    if (!converted) {
        why = "malformed property list";
        return {};
    }
    return std::move(*converted);
}

}  // namespace

PlistValue Plist::parse(const std::string& text) {
    std::string why;
    PlistValue value = parseText(text, why);
    if (!why.empty()) log(LogLevel::Debug, "plist", why);
    return value;
}

PlistValue Plist::readFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        Log::reportMissing("plist", name);
        return {};
    }
    const auto text = files->getContents(path);
    if (!text) {
        Log::reportDamaged("plist", path, "cannot be read");
        return {};
    }
    std::string why;
    PlistValue value = parseText(*text, why);
    // Success is judged by `why` and not by the value, and every failing path in parseText sets
    // it.
    if (!why.empty()) Log::reportDamaged("plist", path, why);
    return value;
}

std::vector<PlistValue> Plist::readArray(const std::string& name) {
    PlistValue root = readFile(name);
    // A failed read gives a null root, so it ends here as an empty vector, just like a list whose
    // root is no array.
    if (!root.isArray()) return {};
    return root.items();
}

}  // namespace engine

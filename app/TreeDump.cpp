/*
 * Walks a node tree depth first and writes it as indented JSON. toJson owns the buffer and the
 * writer, writeNode writes one object and calls itself for the children inside it, and writeFile
 * passes the finished text on to be stored. A null root gives the document "null".
 */
#include "app/TreeDump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace app {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// The shortest decimal that reads back as the same float, so boxes print as
// 384 rather than 383.99996948242188.
double tidy(float f) {
    char text[32];
    // Tries 6, 7 and 8 digits and compares as float: 0.1f already matches at 6 and comes back as
    // the double 0.1.
    for (int precision = 6; precision < 9; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, double(f));
        if (std::strtof(text, nullptr) == f) return std::strtod(text, nullptr);
    }
    // Nine significant digits are enough to restore any 32-bit float, so this needs no test.
    std::snprintf(text, sizeof text, "%.9g", double(f));
    return std::strtod(text, nullptr);
}

// Non-finite numbers (a broken transform) are not JSON: they show as null.
void writeNumber(Writer& w, float f) {
    // A key has been written already and needs a value, so something must be output in either
    // case.
    if (std::isfinite(f))
        w.Double(tidy(f));
    else
        w.Null();
}

// The length is passed along so that a zero byte inside the text does not cut it short.
void writeString(Writer& w, const std::string& s) { w.String(s.c_str(), rapidjson::SizeType(s.size())); }

void writeNode(Writer& w, const engine::Node* node) {
    w.StartObject();
    w.Key("kind");
    w.String(node->getKind());
    w.Key("name");
    writeString(w, node->getName());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("opacity");
    w.Int(node->getOpacity());
    w.Key("color");
    w.StartArray();
    w.Int(node->getColor().r);
    w.Int(node->getColor().g);
    w.Int(node->getColor().b);
    w.EndArray();
    w.Key("z");
    w.Int(node->getLocalZOrder());
    const engine::Rect box = node->getWorldBoundingBox();
    w.Key("box");
    w.StartObject();
    w.Key("x");
    writeNumber(w, box.origin.x);
    w.Key("y");
    writeNumber(w, box.origin.y);
    w.Key("w");
    writeNumber(w, box.size.width);
    w.Key("h");
    writeNumber(w, box.size.height);
    w.EndObject();
    w.Key("picture");
    writeString(w, node->getPictureFile());
    if (node->isPlaceholder()) {
        w.Key("placeholder");
        w.Bool(true);
    }
    // The cast also matches classes derived from Label.
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
        w.Key("text");
        writeString(w, label->getString());
    }
    w.Key("children");
    w.StartArray();
    // The recursion goes as deep as the tree does.
    for (const engine::Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string TreeDump::toJson(const engine::Node* root) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.SetIndent(' ', 1);
    if (root)
        writeNode(writer, root);
    else
        writer.Null();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool TreeDump::writeFile(const engine::Node* root, const std::string& path) {
    return engine::FileUtils::writeFileAtomically(path, toJson(root));
}

}  // namespace app

/*
 * Turns JSON layouts into node trees and key-frame timelines. For a tree, build creates a node
 * with makeNode, sets it up with applyProperties and recurses into its children; for a timeline,
 * buildTimeline hands each key frame to readKeyFrame. A Context travels through the walk and
 * gathers the problems, which the file entry points report once the walk is over. Bad input costs
 * a value or a subtree, not the whole load: converters return nullopt and callers fall back on a
 * default. A layout's tree and its timeline come from separate loads, each parsing the text anew.
 */
#include "engine/LayoutReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LabelBMFont.h"
#include "engine/LoadingBar.h"
#include "engine/Layer.h"
#include "engine/LayoutTimeline.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// The iterative flag keeps RapidJSON from recursing on the call stack, so deeply nested text
// cannot exhaust it during parsing. The other two accept text that strict JSON refuses.
constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

// Log lines of one load, labelled with the layout's name. Each problem is a debug
// line; a file with problems is also reported once a run by its first problem.
struct Context {
    explicit Context(std::string layout) : name(std::move(layout)) {}

    std::string name;
    std::string file;  // the full path; empty for text
    // Mutable because the readers take the Context by const reference and still have to count
    // through it.
    mutable int problems = 0;
    mutable std::string first;

    // Only the first message is kept for the final report; it is stored without the layout's name,
    // since reportDamage supplies the full path instead.
    void warn(const std::string& message) const {
        log(LogLevel::Debug, "layout", name + ": " + message);
        if (problems++ == 0) first = message;
    }
    // Three problems give the first message followed by "(and 2 more)". A file that was not found
    // leaves `file` empty, so it is not reported as damaged as well.
    void reportDamage() const {
        if (file.empty() || problems == 0) return;
        Log::reportDamaged("layout", file,
                           problems == 1 ? first : first + " (and " + std::to_string(problems - 1) + " more)");
    }
};

std::optional<float> number(const Json& v) {
    if (!v.IsNumber()) return std::nullopt;
    const double d = v.GetDouble();
    if (!std::isfinite(d)) return std::nullopt;
    return float(d);
}

// All or nothing: [1, 2, 3] or [1, "2"] gives no value rather than a partial one.
std::optional<Vec2> pair(const Json& v) {
    if (!v.IsArray() || v.Size() != 2) return std::nullopt;
    auto x = number(v[0]), y = number(v[1]);
    if (!x || !y) return std::nullopt;
    return Vec2(*x, *y);
}

// A number for both sides, or [x, y].
std::optional<Vec2> scalePair(const Json& v) {
    // 2 gives (2, 2); [2, -1] fails as a number and is then read as a pair.
    if (auto s = number(v)) return Vec2(*s, *s);
    return pair(v);
}

// Clamping has to come before the cast, which would wrap: 300 would turn into 44 instead of 255.
// Halves round up, so 127.5 gives 128.
uint8_t byte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 255.0f))); }

// [r, g, b] or, where alpha is allowed, [r, g, b, a].
std::optional<Color4B> colour(const Json& v, bool withAlpha) {
    // Four numbers are refused, not cut to three, when alpha is not allowed. The size check also
    // keeps the loop below within c[4].
    if (!v.IsArray() || (v.Size() != 3 && !(withAlpha && v.Size() == 4))) return std::nullopt;
    // Three numbers leave alpha at 255, fully opaque.
    float c[4] = {0, 0, 0, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        auto n = number(v[i]);
        if (!n) return std::nullopt;
        c[i] = *n;
    }
    return Color4B(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3]));
}

std::optional<int> integer(const Json& v) {
    if (v.IsInt()) return v.GetInt();
    // Whole numbers written as reals (5.0) are accepted too.
    if (v.IsNumber()) {
        const double d = v.GetDouble();
        // The range test must precede the cast, because converting a double that does not fit an
        // int is undefined. 5.5 and 3e9 both give nothing.
        if (d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0) return int(d);
    }
    return std::nullopt;
}

// The value must already be known to be a string. Passing the stored length keeps text with an
// embedded zero character whole.
std::string text(const Json& v) { return std::string(v.GetString(), v.GetStringLength()); }

// Reads one member with a converter; a wrong type is logged and skipped.
template <class Convert>
auto member(const Json& object, const char* key, Convert convert, const Context& ctx, const std::string& where)
    -> decltype(convert(object)) {
    // An absent key and a badly typed one both return nullopt, but only the second is logged, so
    // callers can use value_or for either case. `object` must be a JSON object, which callers
    // check first.
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return std::nullopt;
    auto value = convert(it->value);
    if (!value) ctx.warn(where + ": bad '" + key + "'");
    return value;
}

std::optional<std::string> string(const Json& v) {
    if (!v.IsString()) return std::nullopt;
    return text(v);
}

// Strict: 0 and 1 are not taken for false and true.
std::optional<bool> boolean(const Json& v) {
    if (!v.IsBool()) return std::nullopt;
    return v.GetBool();
}

// Used for the unknown-key warning in build. A key newly read by makeNode or applyProperties has
// to be added here too, or it will work and still be reported as unknown. The list is shared by
// all kinds, so "percent" on a Sprite raises no warning.
const char* const kNodeKeys[] = {"kind",    "name",   "tag",      "position", "size",     "anchor",
                                 "scale",   "rotation", "opacity", "visible",  "z",        "color",
                                 "flipX",   "flipY",  "picture",  "text",     "font",     "fontSize",
                                 "textColor", "textArea", "textAlign", "percent", "plist", "children"};

// Reads just the keys that creation itself needs; those shared by all kinds are left to
// applyProperties.
Node* makeNode(const Json& v, const Context& ctx, const std::string& where) {
    const std::string kind = member(v, "kind", string, ctx, where).value_or("Node");
    if (kind == "Node") return Node::create();
    if (kind == "Layer") return Layer::create();
    if (kind == "Sprite") {
        if (auto picture = member(v, "picture", string, ctx, where); picture && !picture->empty())
            if (Sprite* sprite = Sprite::create(*picture)) return sprite;
        // Reached when the picture is absent, empty or gave no sprite. The node stays a Sprite, so
        // applyProperties can still set its flips.
        return Sprite::create();
    }
    if (kind == "Label") {
        const std::string content = member(v, "text", string, ctx, where).value_or("");
        const std::string font = member(v, "font", string, ctx, where).value_or("");
        const float size = member(v, "fontSize", number, ctx, where).value_or(24.0f);
        const Vec2 area = member(v, "textArea", pair, ctx, where).value_or(Vec2());
        Label::HAlign align = Label::HAlign::Left;
        if (auto a = member(v, "textAlign", string, ctx, where)) {
            // Another word, such as "middle", is logged and leaves the text left-aligned.
            if (*a == "center") align = Label::HAlign::Center;
            else if (*a == "right") align = Label::HAlign::Right;
            else if (*a != "left") ctx.warn(where + ": bad 'textAlign'");
        }
        // A size of zero or less is treated like a missing one and becomes 24.
        Label* label = Label::createWithTTF(content, font, size > 0 ? size : 24.0f, Size(area.x, area.y), align);
        if (label) {
            // member calls its converter with one argument, so the lambda fixes the alpha choice.
            // Without a good colour the label keeps the one it was created with.
            if (auto c = member(v, "textColor", [](const Json& j) { return colour(j, true); }, ctx, where))
                label->setTextColor(*c);
        }
        return label;
    }
    if (kind == "LoadingBar") {
        const std::string picture = member(v, "picture", string, ctx, where).value_or("");
        const float percent = member(v, "percent", number, ctx, where).value_or(0.0f);
        if (LoadingBar* bar = LoadingBar::create(picture, percent)) return bar;
        // A plain node stands in so that this entry's properties and children survive; returning
        // null would make build drop the whole subtree.
        return Node::create();
    }
    if (kind == "ParticleSystem") {
        // A missing or broken plist still gives a (silent) system, as in code.
        const std::string plist = member(v, "plist", string, ctx, where).value_or("");
        if (ParticleSystem* system = ParticleSystem::create(plist)) return system;
        return Node::create();
    }
    if (kind == "LabelBMFont") {
        const std::string content = member(v, "text", string, ctx, where).value_or("");
        const std::string font = member(v, "font", string, ctx, where).value_or("");
        if (LabelBMFont* label = LabelBMFont::create(content, font)) return label;
        return Node::create();
    }
    ctx.warn(where + ": unknown kind '" + kind + "', made a plain node");
    return Node::create();
}

// Absent or bad members leave the node's current value alone. This must run after makeNode has
// loaded the picture, because whether "size" applies depends on the texture.
void applyProperties(Node* node, const Json& v, const Context& ctx, const std::string& where) {
    if (auto name = member(v, "name", string, ctx, where)) node->setName(*name);
    if (auto tag = member(v, "tag", integer, ctx, where)) node->setTag(*tag);
    if (auto z = member(v, "z", integer, ctx, where)) node->setLocalZOrder(*z);
    if (auto size = member(v, "size", pair, ctx, where)) {
        // With "size": [200, 50], a Sprite whose picture loaded keeps the picture's size, while
        // one showing the placeholder becomes 200 by 50. Layers, loading bars and bitmap-font
        // labels are not sprites and take the size as given.
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (dynamic_cast<Label*>(node)) {
            // A label's size is that of its text (or of its text area).
        } else if (!sprite || !sprite->getTexture() || sprite->isPlaceholder()) {
            // A real picture keeps its own size; a missing one is drawn at the layout's.
            node->setContentSize(Size(size->x, size->y));
        }
    }
    if (auto p = member(v, "position", pair, ctx, where)) node->setPosition(*p);
    if (auto a = member(v, "anchor", pair, ctx, where)) node->setAnchorPoint(*a);
    if (auto s = member(v, "scale", scalePair, ctx, where)) node->setScale(s->x, s->y);
    if (auto r = member(v, "rotation", number, ctx, where)) node->setRotation(*r);
    // Opacity runs from 0 to 255, and values outside are clamped.
    if (auto o = member(v, "opacity", number, ctx, where)) node->setOpacity(byte(*o));
    if (auto vis = member(v, "visible", boolean, ctx, where)) node->setVisible(*vis);
    // An [r, g, b, a] list counts as a bad value here; a node's transparency comes from "opacity".
    if (auto c = member(v, "color", [](const Json& j) { return colour(j, false); }, ctx, where))
        node->setColor(Color3B(c->r, c->g, c->b));
    auto* sprite = dynamic_cast<Sprite*>(node);
    // Read for every kind, so a badly typed flip is logged even where it would have no effect.
    auto fx = member(v, "flipX", boolean, ctx, where);
    auto fy = member(v, "flipY", boolean, ctx, where);
    if (sprite) {
        if (fx) sprite->setFlippedX(*fx);
        if (fy) sprite->setFlippedY(*fy);
    }
}

// Null when the description is not a node at all.
Node* build(const Json& v, const Context& ctx, int depth, const std::string& where) {
    if (!v.IsObject()) {
        ctx.warn(where + ": not an object, skipped");
        return nullptr;
    }
    // An unknown key is logged but does not stop the node from being built.
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        const char* key = it->name.GetString();
        if (std::none_of(std::begin(kNodeKeys), std::end(kNodeKeys),
                         [&](const char* k) { return std::strcmp(k, key) == 0; }))
            ctx.warn(where + ": unknown key '" + key + "'");
    }
    Node* node = makeNode(v, ctx, where);
    if (!node) return nullptr;
    applyProperties(node, v, ctx, where);

    auto children = v.FindMember("children");
    if (children == v.MemberEnd()) return node;
    if (!children->value.IsArray()) {
        ctx.warn(where + ": bad 'children'");
        return node;
    }
    // The root has depth 0, so nodes at depth 100 are still made and their children are not. This
    // bounds the recursion of build, as the iterative parser sets no such limit.
    if (depth + 1 > LayoutReader::kMaxDepth) {
        ctx.warn(where + ": nested too deep, children dropped");
        return node;
    }
    rapidjson::SizeType index = 0;
    for (const Json& childJson : children->value.GetArray()) {
        // Gives log lines a path such as "root/panel/#2", where #2 is the unnamed third entry of
        // panel's children. Skipped entries are counted too, so the number matches the position in
        // the array.
        const std::string childWhere =
            where + "/" + (childJson.IsObject() && childJson.HasMember("name") && childJson["name"].IsString()
                               ? text(childJson["name"])
                               : "#" + std::to_string(index));
        ++index;
        // The child is complete, with its z order and its own children, before it is attached. An
        // entry that gave no node is passed over and its siblings still load.
        if (Node* child = build(childJson, ctx, depth + 1, childWhere)) node->addChild(child);
    }
    return node;
}

// Timelines go through this check as well, so a layout without "root" yields neither a tree nor
// key frames.
bool parse(rapidjson::Document& doc, const std::string& json, const Context& ctx) {
    doc.Parse<kParseFlags>(json.data(), json.size());
    if (doc.HasParseError()) {
        ctx.warn("broken JSON at offset " + std::to_string(doc.GetErrorOffset()));
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("root")) {
        ctx.warn("no \"root\" node");
        return false;
    }
    return true;
}

// The file's text, its full path in `ctx`; nothing when it is missing or unreadable.
std::optional<std::string> load(const std::string& name, Context& ctx) {
    const std::string file = LayoutReader::layoutFileName(name);
    // Setting the path here is what lets reportDamage speak later. A missing file is logged
    // separately and not counted as a problem.
    ctx.file = FileUtils::getInstance()->fullPathForFilename(file);
    if (ctx.file.empty()) {
        Log::reportMissing("layout", file);
        return std::nullopt;
    }
    auto contents = FileUtils::getInstance()->getContents(ctx.file);
    if (!contents) ctx.warn("cannot be read");
    return contents;
}

// One JSON key frame may set several properties, and each becomes a KeyFrame of its own. {"frame":
// 30, "position": [10, 20], "opacity": 128} adds Position (10, 20) and Opacity (128, 0), both at
// frame 30.
void readKeyFrame(LayoutTimeline* timeline, size_t track, const Json& k, const Context& ctx,
                  const std::string& where, int& lastFrame) {
    using P = LayoutTimeline::Property;
    if (!k.IsObject()) {
        ctx.warn(where + ": key frame is not an object");
        return;
    }
    auto frame = member(k, "frame", integer, ctx, where);
    if (!frame || *frame < 0) {
        ctx.warn(where + ": key frame without a good 'frame'");
        return;
    }
    // Done before the properties are read, so an entry holding nothing but "frame": 90 still
    // extends the default length to 90.
    lastFrame = std::max(lastFrame, *frame);
    LayoutTimeline::KeyFrame key;
    key.frame = *frame;
    key.tween = member(k, "tween", boolean, ctx, where).value_or(true);
    // Copies the shared frame and tween flag, then fills in what differs for this property.
    auto add = [&](P property, Vec2 value, std::string picture = {}) {
        LayoutTimeline::KeyFrame copy = key;
        copy.value = value;
        copy.picture = std::move(picture);
        timeline->addKeyFrame(track, property, copy);
    };
    if (auto p = member(k, "position", pair, ctx, where)) add(P::Position, *p);
    if (auto s = member(k, "scale", scalePair, ctx, where)) add(P::Scale, *s);
    if (auto r = member(k, "rotation", number, ctx, where)) add(P::Rotation, Vec2(*r, 0));
    if (auto o = member(k, "opacity", number, ctx, where)) add(P::Opacity, Vec2(*o, 0));
    if (auto vis = member(k, "visible", boolean, ctx, where)) add(P::Visible, Vec2(*vis ? 1.0f : 0.0f, 0));
    if (auto pic = member(k, "picture", string, ctx, where); pic && !pic->empty()) add(P::Picture, Vec2(), *pic);
}

// `root` is the whole document here, not its "root" node: "timeline" sits beside that member. A
// layout without one gives an empty timeline and no warning.
LayoutTimeline* buildTimeline(const Json& root, const Context& ctx) {
    LayoutTimeline* timeline = LayoutTimeline::create(0);
    if (!timeline) return nullptr;
    auto it = root.FindMember("timeline");
    if (it == root.MemberEnd()) return timeline;
    const Json& t = it->value;
    if (!t.IsObject()) {
        ctx.warn("bad 'timeline'");
        return timeline;
    }
    int lastFrame = 0;
    auto tracks = t.FindMember("tracks");
    // Absent tracks are fine and pass silently. Either way the duration below is still read.
    if (tracks != t.MemberEnd() && !tracks->value.IsArray()) ctx.warn("bad 'tracks'");
    if (tracks != t.MemberEnd() && tracks->value.IsArray()) {
        for (const Json& tr : tracks->value.GetArray()) {
            if (!tr.IsObject()) {
                ctx.warn("timeline: track is not an object");
                continue;
            }
            const std::string name = member(tr, "name", string, ctx, "timeline").value_or("");
            const std::optional<int> tag = member(tr, "tag", integer, ctx, "timeline");
            // Log label: "timeline hero" for a name, "timeline #7" for a tag alone, "timeline #-1"
            // for neither.
            const std::string where = "timeline " + (name.empty() ? std::string("#") + std::to_string(tag.value_or(-1)) : name);
            // Added before the frames are checked, so a track without usable frames still exists
            // in the timeline.
            const size_t track = timeline->addTrack(name, tag);
            auto frames = tr.FindMember("frames");
            if (frames == tr.MemberEnd() || !frames->value.IsArray()) {
                ctx.warn(where + ": no 'frames'");
                continue;
            }
            for (const Json& k : frames->value.GetArray()) readKeyFrame(timeline, track, k, ctx, where, lastFrame);
        }
    }
    auto duration = member(t, "duration", integer, ctx, "timeline");
    // A given duration wins even when it is shorter than the key frames. With keys up to frame 45,
    // "duration": 20 gives 20, while none or -1 gives 45.
    timeline->setDuration(duration && *duration >= 0 ? *duration : lastFrame);
    return timeline;
}

}  // namespace

std::string LayoutReader::layoutFileName(const std::string& name) {
    auto endsWith = [&](const char* suffix) {
        const size_t n = std::strlen(suffix);
        // The length test comes first because size() - n is unsigned and would wrap for a name
        // shorter than the suffix. The match is case-sensitive.
        return name.size() >= n && name.compare(name.size() - n, n, suffix) == 0;
    };
    if (endsWith(".json")) return name;
    if (endsWith(".csb")) return name.substr(0, name.size() - 4) + ".json";
    return name + ".json";
}

namespace {

// Absent text, broken JSON and a root that is not an object all end in the same empty node. The
// document dies on return, which is fine because strings are copied out of it by text().
Node* nodeFrom(const std::optional<std::string>& json, const Context& ctx) {
    rapidjson::Document doc;
    if (json && parse(doc, *json, ctx)) {
        if (Node* root = build(doc["root"], ctx, 0, "root")) return root;
    }
    return Node::create();
}

LayoutTimeline* timelineFrom(const std::optional<std::string>& json, const Context& ctx) {
    rapidjson::Document doc;
    if (json && parse(doc, *json, ctx)) return buildTimeline(doc, ctx);
    return LayoutTimeline::create(0);
}

}  // namespace

Node* LayoutReader::createNodeFromText(const std::string& json, const std::string& name) {
    // The Context has no file path, so problems in plain text give debug lines and no damage
    // warning.
    return nodeFrom(json, Context(name));
}

LayoutTimeline* LayoutReader::createTimelineFromText(const std::string& json, const std::string& name) {
    return timelineFrom(json, Context(name));
}

Node* LayoutReader::createNode(const std::string& name) {
    Context ctx(name);
    const std::optional<std::string> json = load(name, ctx);
    Node* root = nodeFrom(json, ctx);
    // Must come after the walk to have the full count. The warning is keyed by path, so if
    // createNode has already reported a file, createTimeline adds no second warning for it.
    ctx.reportDamage();
    return root;
}

namespace {

// Follows the same depth limit as build, so pictures of dropped nodes are not listed. Pictures
// named by timeline key frames are not included.
void collectPictures(const Json& v, int depth, std::vector<std::string>& out) {
    if (!v.IsObject()) return;
    // Only the kinds that show their picture load it.
    auto kind = v.FindMember("kind");
    const bool shows = kind != v.MemberEnd() && kind->value.IsString() &&
                       (text(kind->value) == "Sprite" || text(kind->value) == "LoadingBar");
    auto picture = v.FindMember("picture");
    if (shows && picture != v.MemberEnd() && picture->value.IsString() && picture->value.GetStringLength() > 0) {
        std::string file = text(picture->value);
        // A linear search removes duplicates while keeping the order of first appearance.
        if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(std::move(file));
    }
    auto children = v.FindMember("children");
    if (children == v.MemberEnd() || !children->value.IsArray() || depth + 1 > LayoutReader::kMaxDepth) return;
    for (const Json& child : children->value.GetArray()) collectPictures(child, depth + 1, out);
}

}  // namespace

std::vector<std::string> LayoutReader::listPictures(const std::string& name) {
    std::vector<std::string> pictures;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(layoutFileName(name));
    if (path.empty()) return pictures;
    const std::optional<std::string> json = files->getContents(path);
    if (!json) return pictures;
    rapidjson::Document doc;
    // Applies the same conditions as load and parse without calling them, since both log what they
    // find wrong.
    doc.Parse<kParseFlags>(json->data(), json->size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root")) return pictures;
    collectPictures(doc["root"], 0, pictures);
    return pictures;
}

LayoutTimeline* LayoutReader::createTimeline(const std::string& name) {
    Context ctx(name);
    const std::optional<std::string> json = load(name, ctx);
    LayoutTimeline* timeline = timelineFrom(json, ctx);
    ctx.reportDamage();
    return timeline;
}

}  // namespace engine

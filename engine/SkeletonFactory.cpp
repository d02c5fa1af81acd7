/*
 * Keeps parsed skeleton data and atlas folders in two tables under caller-chosen names and builds
 * display nodes from them. buildDisplay() looks up both tables with the same name, so data and
 * atlas must be registered under one name to be used together.
 */
#include "engine/SkeletonFactory.h"

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/SkeletonNode.h"

namespace engine {

namespace {
// "hero//" becomes "hero", while a lone "/" is kept as it is.
std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether the folder exists under the resource root or one of the search paths.
bool isResourceFolder(const std::string& folder) {
    FileUtils* files = FileUtils::getInstance();
    const std::string root = files->getResourceRoot().empty() ? std::string(".") : files->getResourceRoot();
    std::error_code error;
    if (folder.empty()) return false;
    // The error_code overload does not throw: a path that cannot be examined counts as no folder.
    if (folder[0] == '/') return std::filesystem::is_directory(folder, error);
    if (std::filesystem::is_directory(root + "/" + folder, error)) return true;
    for (const std::string& path : files->getSearchPaths()) {
        // Relative search paths lie under the root: with root "res", search path "hd" and folder
        // "hero", "res/hero" is tried first and then "res/hd/hero".
        const std::string base = path.empty() || path[0] == '/' ? path : root + "/" + path;
        if (std::filesystem::is_directory(base + "/" + folder, error)) return true;
    }
    return false;
}
}  // namespace

bool SkeletonFactory::loadSkeletonData(const std::string& file, const std::string& name) {
    std::optional<SkeletonData> data = SkeletonData::load(file);
    // A failed load leaves earlier data under this name in place.
    if (!data) return false;
    data_.insert_or_assign(name, std::move(*data));
    return true;
}

bool SkeletonFactory::loadTextureAtlas(const std::string& file, const std::string& name) {
    const std::string atlas = withoutTrailingSlash(file);
    if (FileUtils::getInstance()->isFileExist(atlas)) {
        // A file names the folder it lies in.
        const size_t slash = atlas.find_last_of('/');
        // "anim/hero/hero.png" is stored as "anim/hero"; a bare file name gives an empty folder.
        atlases_.insert_or_assign(name, slash == std::string::npos ? std::string() : atlas.substr(0, slash));
        return true;
    }
    // The folder is recorded even when the check fails and false is returned.
    atlases_.insert_or_assign(name, atlas);
    return isResourceFolder(atlas);
}

const SkeletonData* SkeletonFactory::getSkeletonData(const std::string& name) const {
    const auto it = data_.find(name);
    // Points into the factory's own table, so the pointer must not be used after clear().
    return it == data_.end() ? nullptr : &it->second;
}

std::string SkeletonFactory::getAtlasFolder(const std::string& name) const {
    const auto it = atlases_.find(name);
    return it == atlases_.end() ? std::string() : it->second;
}

SkeletonNode* SkeletonFactory::buildDisplay(const std::string& skeletonName, const std::string& dataName) const {
    const SkeletonData* data = getSkeletonData(dataName);
    if (!data) return nullptr;
    // An empty skeletonName takes the first skeleton; among equal names the first wins.
    const std::vector<SkeletonData::Skeleton>& skeletons = data->getSkeletons();
    for (size_t i = 0; i < skeletons.size(); ++i)
        if (skeletonName.empty() || skeletons[i].name == skeletonName)
            return SkeletonNode::create(*data, i, getAtlasFolder(dataName));
    return nullptr;
}

void SkeletonFactory::clear() {
    data_.clear();
    atlases_.clear();
}

}  // namespace engine

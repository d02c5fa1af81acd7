#pragma once
// Keeps skeleton data and texture atlases by name and builds skeleton displays
// from them. An atlas is the folder of a skeleton's pictures, named by the folder
// itself or by a file inside it (resources/README.md, "Skeleton files").
//
// The factory owns its data; a display it built copies what it needs, so the
// display may outlive the factory.

#include <map>
#include <string>

#include "engine/SkeletonData.h"

namespace engine {

class SkeletonNode;

class SkeletonFactory {
public:
    // Reads the data file (through the search paths) and keeps it under `name`,
    // replacing what was there. False, and nothing kept, when it does not read.
    bool loadSkeletonData(const std::string& file, const std::string& name = "");
    // Keeps the atlas folder under `name`. False when neither a file nor a folder
    // of that name is found; the name is then taken as the folder (its pictures
    // will show the placeholder).
    bool loadTextureAtlas(const std::string& file, const std::string& name = "");

    // Null when nothing is kept under the name.
    const SkeletonData* getSkeletonData(const std::string& name = "") const;
    // "" when nothing is kept under the name.
    std::string getAtlasFolder(const std::string& name = "") const;

    // The display of the skeleton `skeletonName` ("" = the first) of the data
    // kept under `dataName`, with the pictures of the atlas of the same name; not
    // playing. Null when there is no such data or skeleton. Autoreleased.
    SkeletonNode* buildDisplay(const std::string& skeletonName = "", const std::string& dataName = "") const;

    void clear();

private:
    std::map<std::string, SkeletonData> data_;
    std::map<std::string, std::string> atlases_;
};

}  // namespace engine

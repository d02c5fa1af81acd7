#pragma once
// A temporary folder that is the resource root while it lives (with the search
// paths emptied when asked); the root and the search paths from before come back
// when it goes.

#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "support/TempFolder.h"

namespace testsupport {

class ResourceFolder : public TempFolder {
public:
    explicit ResourceFolder(bool clearSearchPaths = false) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedRoot_ = files->getResourceRoot();
        savedPaths_ = files->getSearchPaths();
        if (clearSearchPaths) files->clearSearchPaths();
        files->setResourceRoot(path());
    }
    ~ResourceFolder() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->clearSearchPaths();
        files->setResourceRoot(savedRoot_);
        for (const std::string& p : savedPaths_) files->addSearchPath(p);
    }

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace testsupport

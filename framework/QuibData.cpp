/*
 * Expands the header's field list into one statement per field, so a new entry is reset and, if a
 * texture, released without edits here.
 */
#include "framework/QuibData.h"

QuibData* QuibData::getInstance() {
    // No static destructor frees this heap object at exit, so held textures need releaseSnapshots.
    static QuibData* instance = new QuibData();
    return instance;
}

void QuibData::resetToDefaults() {
#define QUIBDATA_DEFAULT(kind, name, def) name##_ = def;
    QUIBDATA_FIELDS(QUIBDATA_DEFAULT)
#undef QUIBDATA_DEFAULT
}

void QuibData::releaseSnapshots() {
// Empty expansions leave the other kinds' values untouched.
#define QUIBDATA_RELEASE_BOOL(name)
#define QUIBDATA_RELEASE_INT(name)
#define QUIBDATA_RELEASE_FLOAT(name)
#define QUIBDATA_RELEASE_NODE(name)
#define QUIBDATA_RELEASE_TEXTURE(name) name##_.reset();
#define QUIBDATA_RELEASE(kind, name, def) QUIBDATA_RELEASE_##kind(name)
    QUIBDATA_FIELDS(QUIBDATA_RELEASE)
#undef QUIBDATA_RELEASE
#undef QUIBDATA_RELEASE_TEXTURE
#undef QUIBDATA_RELEASE_NODE
#undef QUIBDATA_RELEASE_FLOAT
#undef QUIBDATA_RELEASE_INT
#undef QUIBDATA_RELEASE_BOOL
}

#include "framework/QuibData.h"

QuibData* QuibData::getInstance() {
    static QuibData* instance = new QuibData();
    return instance;
}

void QuibData::resetToDefaults() {
#define QUIBDATA_DEFAULT(kind, name, def) name##_ = def;
    QUIBDATA_FIELDS(QUIBDATA_DEFAULT)
#undef QUIBDATA_DEFAULT
}

/*
 * Builds a cell through createObject, with no index set yet.
 */
#include "engine/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createObject<TableViewCell>(); }

}  // namespace engine

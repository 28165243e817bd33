/*
 * Stores a resource's name in a fixed zero-filled buffer; a null name becomes an empty one.
 */
#include "core/graphobj.h"
#include <cstring>

void cGraphObj::setname(const char* n) {
    std::memset(name, 0, sizeof(name));
    if (!n) return;
    std::strncpy(name, n, kNameKeep);
    name[kNameKeep] = 0;
}

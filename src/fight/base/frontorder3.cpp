/*
 * Collects a frame's objects with their depths and sorts them front to back; clear, add, sort and
 * at are meant to run in that order.
 */
#include "fight/base/frontorder3.h"
#include <algorithm>
#include <cmath>

bool cFrontOrder3::add(cSceneObj3* obj, float depth) {
    if (count_ >= kCapacity) return false;
    entries_[count_] = {obj, depth, count_};
    ++count_;
    return true;
}

void cFrontOrder3::sort() {
    // NaN compares false both ways and would break the strict weak order.
    auto key = [](const sEntry& e) { return std::isnan(e.depth) ? INFINITY : e.depth; };
    // std::sort is not stable, so the insertion number settles equal depths.
    std::sort(entries_, entries_ + count_, [&](const sEntry& a, const sEntry& b) {
        const float ka = key(a), kb = key(b);
        return ka != kb ? ka < kb : a.seq < b.seq;
    });
}

float cFrontOrder3::viewdepth(const float (&view)[16], const float (&p)[3]) {
    // Row three of the matrix yields view z, negative in front.
    return -(view[2] * p[0] + view[6] * p[1] + view[10] * p[2] + view[14]);
}

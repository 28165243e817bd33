#pragma once
#include <cstdint>

class cSceneObj3;

// The order in which the opaque objects of a fight frame are drawn: nearest
// to the camera first, so the depth test rejects the hidden parts of the
// objects behind before their pixels are shaded. With the depth test on and
// blending off the picture does not depend on this order; only the work does.
//
// Contract: add() takes objects with their distance in front of the camera
// (any float; NaN sorts last) and refuses them past kCapacity (false); sort()
// orders them nearest first, equal distances in the order they were added,
// so a frame is drawn the same way every time. The list only borrows.
class cFrontOrder3 {
public:
    static constexpr int kCapacity = 256;

    struct sEntry {
        cSceneObj3* obj;
        float depth;
        int32_t seq;
    };

    void clear() { count_ = 0; }
    bool add(cSceneObj3* obj, float depth);
    void sort();
    int count() const { return count_; }
    cSceneObj3* at(int i) const { return entries_[i].obj; }

    // The distance in front of a camera with this view matrix (column-major,
    // looking down its -z) of the point p.
    static float viewdepth(const float (&view)[16], const float (&p)[3]);

private:
    sEntry entries_[kCapacity];
    int32_t count_ = 0;
};

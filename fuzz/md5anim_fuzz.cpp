// Whatever the MD5 animation text holds, reading and posing stay inside their
// arrays.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "engine3d/g3defskeletonani.h"
#include "engine3d/g3modelskeleton.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cG3DefSkeletonAni* anim = new cG3DefSkeletonAni("ani");
    md5ReadAnimText("fuzz.md5anim", reinterpret_cast<const char*>(data), size, *anim);

    // Skeletons shorter than, as long as and longer than the animation.
    const int32_t sizes[3] = {anim->numJoints > 2 ? anim->numJoints / 2 : 1, anim->numJoints, anim->numJoints + 3};
    for (int32_t n : sizes) {
        if (n <= 0 || n > 4096) continue;
        cG3ModelSkeleton* s = new cG3ModelSkeleton("s");
        if (s->allocjoints(n)) {
            const int frames[4] = {0, 1, anim->numFrames, 0x7fffffff};
            for (int f : frames) {
                anim->animateskeletoni(*s, f, 0);
                anim->animateskeletoni(*s, f, 1);
            }
        }
        releasegraphobj(s);
    }
    // Callers also read the local frames directly.
    float sum = 0;
    for (int f = 0; f < anim->numFrames && f < 64; ++f)
        if (const md5_joint_t* fr = anim->getframe(f))
            for (int j = 0; j < anim->numJoints; ++j) sum += fr[j].pos[0] + float(fr[j].parent);
    volatile float keep = sum;
    (void)keep;
    releasegraphobj(anim);
    return 0;
}

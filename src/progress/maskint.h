#pragma once
#include <cstdint>

// A number that is never held in memory as itself: it is stored XOR a mask
// drawn from rand() at every assignment, so searching memory for the value
// (or for the word a previous assignment left) finds nothing.
//
// Data contract: Value() == int(mask ^ masked). A default-made holder has
// no value yet and must be assigned before it is read. Reading never
// changes the holder; every assignment (also of the same value) stores a
// fresh mask. Arithmetic wraps in 32-bit two's complement. Each assignment
// advances the shared rand() sequence by exactly one draw.
class xnMaskInt {
public:
    xnMaskInt() = default;
    virtual ~xnMaskInt() = default;

    int Value() const { return static_cast<int32_t>(mask ^ masked); }
    void Value(int v);

    xnMaskInt& operator+=(int v);
    xnMaskInt& operator-=(int v);

    uint32_t mask = 0;
    uint32_t masked = 0;
};

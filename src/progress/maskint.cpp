#include "progress/maskint.h"
#include <cstdlib>

void xnMaskInt::Value(int v) {
    // rand() yields at most 31 bits; multiplying by an odd constant is a
    // bijection on 32-bit words that also spreads the draw into the top bit.
    mask = static_cast<uint32_t>(std::rand()) * 2654435761u;
    masked = static_cast<uint32_t>(v) ^ mask;
}

xnMaskInt& xnMaskInt::operator+=(int v) {
    Value(static_cast<int32_t>(static_cast<uint32_t>(Value()) + static_cast<uint32_t>(v)));
    return *this;
}

xnMaskInt& xnMaskInt::operator-=(int v) {
    Value(static_cast<int32_t>(static_cast<uint32_t>(Value()) - static_cast<uint32_t>(v)));
    return *this;
}

/*
 * Derives the factor from the buttons' drawn width in millimetres; a NaN density also yields 1.
 */
#include "controls/touchsize.h"
#include <algorithm>

float touchcontrolscale(float unitsPerInch) {
    if (!(unitsPerInch > 0)) return 1;
    const float buttonMm = kButtonUnits / unitsPerInch * 25.4f;
    return std::clamp(kMinButtonMm / buttonMm, 1.0f, kMaxControlScale);
}

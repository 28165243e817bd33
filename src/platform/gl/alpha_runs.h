#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image;

// Where a picture has any coverage: for every row, the runs of texels whose
// alpha is above zero. Everything outside the runs is fully transparent, so
// a premultiplied draw leaves the screen unchanged there; sprite drawing
// uses this to fill only the pixels that can change.
//
// The same runs can hold the opaque white texels instead: where a tinted
// draw samples only those, it shows exactly the tint, and a flat fill of the
// tint can stand in for the texture.
//
// Contract: runs of one row are sorted, disjoint and non-empty; row y's runs
// are runs[rowStart[y] .. rowStart[y + 1]) as [x0, x1) pairs.
struct AlphaRuns {
    struct Run {
        uint16_t x0, x1;
    };
    enum class Kind { Covered, OpaqueWhite };
    int width = 0, height = 0;
    std::vector<uint32_t> rowStart;  // height + 1 entries
    std::vector<Run> runs;

    static AlphaRuns fromImage(const Image& img, Kind kind = Kind::Covered);
    // The runs of row y, or an empty range outside the picture.
    const Run* rowBegin(int y) const { return runs.data() + (inside(y) ? rowStart[size_t(y)] : 0); }
    const Run* rowEnd(int y) const { return runs.data() + (inside(y) ? rowStart[size_t(y) + 1] : 0); }

private:
    bool inside(int y) const { return y >= 0 && y < height; }
};

// Reads and decodes the image file at `path` (through the file utilities)
// once and returns its runs of both kinds; false, with the reason logged,
// when it cannot.
bool loadAlphaRuns(const std::string& path, AlphaRuns& covered, AlphaRuns& white);

}  // namespace engine

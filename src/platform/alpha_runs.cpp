/*
 * Reduces a decoded PNG to the horizontal spans of its texels whose alpha is not 0. The spans of
 * all rows lie in one array, and row y owns those from rowStart[y] up to rowStart[y + 1].
 */
#include "platform/alpha_runs.h"
#include "platform/file_utils.h"
#include "platform/image.h"
#include "platform/log.h"

namespace engine {

AlphaRuns AlphaRuns::fromImage(const Image& img) {
    AlphaRuns r;
    r.width = img.width;
    r.height = img.height;
    r.rowStart.reserve(size_t(img.height) + 1);
    for (int y = 0; y < img.height; ++y) {
        r.rowStart.push_back(uint32_t(r.runs.size()));
        const uint8_t* row = img.rgba.data() + size_t(y) * size_t(img.width) * 4;
        int x = 0;
        while (x < img.width) {
            while (x < img.width && row[x * 4 + 3] == 0) ++x;
            const int start = x;
            while (x < img.width && row[x * 4 + 3] != 0) ++x;
            // Alphas 0 5 5 0 9 give {1, 3} and {4, 5}. The end is exclusive and can equal the
            // width, so the width itself must fit in 16 bits.
            if (x > start) r.runs.push_back({uint16_t(start), uint16_t(x)});
        }
    }
    // Closes the last row, making height + 1 entries.
    r.rowStart.push_back(uint32_t(r.runs.size()));
    return r;
}

bool loadAlphaRuns(const std::string& path, AlphaRuns& out) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::instance().getData(path, bytes)) {
        logError("alpha runs of %s: file not found", path.c_str());
        return false;
    }
    Image img;
    std::string why;
    if (!decodePng(bytes.data(), bytes.size(), img, &why)) {
        logError("alpha runs of %s: %s", path.c_str(), why.c_str());
        return false;
    }
    // Runs hold 16-bit positions; GL textures of the game stay far below that.
    if (img.width > 0xFFFF) {
        logError("alpha runs of %s: %d texels wide is too wide", path.c_str(), img.width);
        return false;
    }
    // Assigned only after every check, so a failed load leaves out unchanged.
    out = AlphaRuns::fromImage(img);
    return true;
}

}  // namespace engine

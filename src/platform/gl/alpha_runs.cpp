/*
 * Scans RGBA pictures row by row and records where texels of one kind lie. loadAlphaRuns gets the
 * file's bytes from FileUtils, decodes them and passes the one picture to fromImage twice, once
 * for each kind.
 */
#include "platform/gl/alpha_runs.h"
#include "platform/files/file_utils.h"
#include "platform/gl/image.h"
#include "platform/base/log.h"

namespace engine {

namespace {
constexpr uint8_t kFull = 255;

bool holds(const uint8_t* px, AlphaRuns::Kind kind) {
    if (kind == AlphaRuns::Kind::Covered) return px[3] != 0;
    return px[0] == kFull && px[1] == kFull && px[2] == kFull && px[3] == kFull;
}
}  // namespace

AlphaRuns AlphaRuns::fromImage(const Image& img, Kind kind) {
    AlphaRuns r;
    r.width = img.width;
    r.height = img.height;
    r.rowStart.reserve(size_t(img.height) + 1);
    for (int y = 0; y < img.height; ++y) {
        // If row 0 has texels 2, 3 and 5 set, it stores [2, 4) and [5, 6), and row 1 starts at
        // index 2. An empty row repeats the index, which gives an empty range.
        r.rowStart.push_back(uint32_t(r.runs.size()));
        const uint8_t* row = img.rgba.data() + size_t(y) * size_t(img.width) * 4;
        int x = 0;
        while (x < img.width) {
            while (x < img.width && !holds(row + x * 4, kind)) ++x;
            const int start = x;
            while (x < img.width && holds(row + x * 4, kind)) ++x;
            // A gap that reaches the row's end leaves x equal to start, and no run is stored.
            if (x > start) r.runs.push_back({uint16_t(start), uint16_t(x)});
        }
    }
    // The closing entry lets rowEnd read rowStart[y + 1] for the last row too.
    r.rowStart.push_back(uint32_t(r.runs.size()));
    return r;
}

bool loadAlphaRuns(const std::string& path, AlphaRuns& covered, AlphaRuns& white) {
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
    // The outputs are first written here, so a failed load leaves both unchanged.
    covered = AlphaRuns::fromImage(img, AlphaRuns::Kind::Covered);
    white = AlphaRuns::fromImage(img, AlphaRuns::Kind::OpaqueWhite);
    return true;
}

}  // namespace engine

/*
 * For each band, gathers the padded and clipped runs of its rows, sorts them by left edge and
 * joins them in one sweep. The span buffer is reused from band to band.
 */
#include "platform/visible_bands.h"
#include <algorithm>

namespace engine {

namespace {
struct Span {
    int x0, x1;
};
}  // namespace

void visibleBands(const AlphaRuns& runs, const TexelRect& frame, int bandrows, int mergegap,
                  std::vector<TexelRect>& out) {
    // A step of zero would keep the band loop from ever ending.
    if (bandrows < 1) bandrows = 1;
    if (mergegap < 0) mergegap = 0;
    std::vector<Span> spans;
    for (int b0 = frame.y0; b0 < frame.y1; b0 += bandrows) {
        const int b1 = std::min(b0 + bandrows, frame.y1);
        spans.clear();
        for (int y = b0 - kSamplePad; y < b1 + kSamplePad; ++y)
            for (const auto* r = runs.rowBegin(y); r != runs.rowEnd(y); ++r) {
                const int x0 = std::max(int(r->x0) - kSamplePad, frame.x0);
                const int x1 = std::min(int(r->x1) + kSamplePad, frame.x1);
                if (x0 < x1) spans.push_back({x0, x1});
            }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        size_t i = 0;
        while (i < spans.size()) {
            // Even with mergegap 0, [0, 10) and [10, 15) become [0, 15); the max keeps the longer
            // end when one span lies inside another.
            Span cur = spans[i++];
            while (i < spans.size() && spans[i].x0 <= cur.x1 + mergegap) cur.x1 = std::max(cur.x1, spans[i++].x1);
            out.push_back({cur.x0, b0, cur.x1, b1});
        }
    }
}

}  // namespace engine

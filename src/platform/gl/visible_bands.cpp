/*
 * Decides which parts of a picture need drawing, and which of those can be drawn as plain tint.
 * visibleBands joins the runs of a band's rows into merged spans; splitWhite takes such rectangles
 * and intersects their rows' white runs, so a column counts as flat only if every row it can
 * sample agrees.
 */
#include "platform/gl/visible_bands.h"
#include <algorithm>

namespace engine {

namespace {
struct Span {
    int x0, x1;
};
}  // namespace

void visibleBands(const AlphaRuns& runs, const TexelRect& frame, int bandrows, int mergegap,
                  std::vector<TexelRect>& out) {
    if (bandrows < 1) bandrows = 1;
    if (mergegap < 0) mergegap = 0;
    std::vector<Span> spans;
    for (int b0 = frame.y0; b0 < frame.y1; b0 += bandrows) {
        const int b1 = std::min(b0 + bandrows, frame.y1);
        spans.clear();
        // Samples in the outer rows also read the row beyond: a band of rows 8 to 15 collects runs
        // from rows 7 to 16.
        for (int y = b0 - kSamplePad; y < b1 + kSamplePad; ++y)
            for (const auto* r = runs.rowBegin(y); r != runs.rowEnd(y); ++r) {
                const int x0 = std::max(int(r->x0) - kSamplePad, frame.x0);
                const int x1 = std::min(int(r->x1) + kSamplePad, frame.x1);
                if (x0 < x1) spans.push_back({x0, x1});
            }
        // Sorting by left edge lets one pass merge: with mergegap 4, [0, 10) and [14, 20) become
        // [0, 20), but [15, 20) would stay apart.
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        size_t i = 0;
        while (i < spans.size()) {
            Span cur = spans[i++];
            while (i < spans.size() && spans[i].x0 <= cur.x1 + mergegap) cur.x1 = std::max(cur.x1, spans[i++].x1);
            out.push_back({cur.x0, b0, cur.x1, b1});
        }
    }
}

namespace {
// The white spans of row y, shrunk by the filter's reach, kept where `keep`
// also has them; rows outside the picture hold none.
void intersectRow(const AlphaRuns& white, int y, std::vector<Span>& keep, std::vector<Span>& scratch) {
    scratch.clear();
    auto k = keep.begin();
    for (const auto* r = white.rowBegin(y); r != white.rowEnd(y) && k != keep.end(); ++r) {
        const int x0 = int(r->x0) + kSamplePad, x1 = int(r->x1) - kSamplePad;
        if (x0 >= x1) continue;
        while (k != keep.end() && k->x1 <= x0) ++k;
        // k stays put here, since a span reaching past this run may also meet the next; both lists
        // must run left to right.
        for (auto j = k; j != keep.end() && j->x0 < x1; ++j) {
            const int a = std::max(j->x0, x0), b = std::min(j->x1, x1);
            if (a < b) scratch.push_back({a, b});
        }
    }
    keep.swap(scratch);
}
}  // namespace

void splitWhite(const AlphaRuns& white, int minwidth, const std::vector<TexelRect>& parts,
                std::vector<TexelRect>& textured, std::vector<TexelRect>& flat) {
    textured.clear();
    flat.clear();
    static std::vector<Span> spans, scratch;
    for (const TexelRect& p : parts) {
        spans.assign(1, {p.x0, p.x1});
        for (int y = p.y0 - kSamplePad; y < p.y1 + kSamplePad && !spans.empty(); ++y)
            intersectRow(white, y, spans, scratch);
        // x is where the unassigned rest begins: [0, 100) with white [20, 60) gives textured [0,
        // 20), flat [20, 60), textured [60, 100). Spans below minwidth leave x alone and so fall
        // into a textured piece.
        int x = p.x0;
        for (const Span& s : spans) {
            if (s.x1 - s.x0 < std::max(minwidth, 1)) continue;
            if (s.x0 > x) textured.push_back({x, p.y0, s.x0, p.y1});
            flat.push_back({s.x0, p.y0, s.x1, p.y1});
            x = s.x1;
        }
        if (x < p.x1) textured.push_back({x, p.y0, p.x1, p.y1});
    }
}

}  // namespace engine

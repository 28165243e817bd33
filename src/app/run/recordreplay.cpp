/*
 * Hands each frame its input, from a loaded log or from the window and the built-in players. When
 * recording, frame() stores events under frame number f and frameRan() appends one elapsed time. A
 * replay's frameTime() finds that time by its index, so frameRan() must run once per frame, in
 * order.
 */
#include "app/run/recordreplay.h"

RunInput::RunInput(const AppOptions& o, const RunSetup& s, engine::GLView& view)
    : s_(s), view_(view), recording_(!o.record.empty()) {
    record.seed = s.seed;
    record.fight = s.fight;
    record.enemies = s.enemies;
    record.width = view.frameWidth();
    record.height = view.frameHeight();
    surface_ = s.replaying ? LogSurface{float(s.replay.width), float(s.replay.height)}
                           : LogSurface{float(record.width), float(record.height)};
}

void RunInput::frame(long f, BuiltInPlayers& players, const Handler& handle) {
    if (s_.replaying) {
        view_.pollEvents([&](const engine::InputEvent& e) {
            if (e.kind == engine::InputEvent::Quit) quitwatching_ = true;
        });
        const auto& events = s_.replay.events;
        // next_ only moves forward, so an event is handed over once: with events at frames 3, 3
        // and 5, frame 3 takes two, frame 4 none and frame 5 the last.
        for (; next_ < events.size() && events[next_].frame <= f; ++next_) handle(events[next_].ev);
        if (quitwatching_) handle({engine::InputEvent::Quit});
        return;
    }
    auto take = [&](const engine::InputEvent& e) {
        if (recording_) record.events.push_back({f, e});
        handle(e);
    };
    view_.pollEvents([&](engine::InputEvent e) {
        if (isFinger(e) || e.kind == engine::InputEvent::Hover) {
            // Window pixels, through the letter-box, to the log's pixels.
            const engine::Vec2 d = view_.pixelsToDesign(e.x, e.y);
            const engine::Vec2 p = surface_.fromDesign(d.x, d.y);
            e.x = p.x;
            e.y = p.y;
        }
        take(e);
    });
    for (const engine::InputEvent& e : players.step(surface_)) take(e);
}

// A replay's f must be below the number of recorded frames; runApp caps the run at that count.
double RunInput::frameTime(long f, double live) const { return s_.replaying ? s_.replay.frames[size_t(f)] : live; }

void RunInput::frameRan(double dt) {
    if (recording_) record.frames.push_back(dt);
}

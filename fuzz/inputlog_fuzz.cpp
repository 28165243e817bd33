// libFuzzer target for the input-log reader (--replay takes any file): any
// bytes must either be refused, leaving an empty log, or read into a log
// whose values are all in range and which writes back and reads again to
// the very same log.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "app/run/input_log.h"
#include "stages/levelwaves3.h"
#include "stages/stage3waveformation.h"

namespace {
void check(const InputLog& log) {
    if (log.width < 64 || log.height < 64 || log.width > 8192 || log.height > 8192) std::abort();
    if (log.fight < -1 || log.fight > kLevelWaveTables || log.enemies < 0 ||
        log.enemies > cStage3WaveFormation::kMaxCount)
        std::abort();
    for (double dt : log.frames)
        if (!std::isfinite(dt) || dt < 0 || dt > 10) std::abort();
    long last = 0;
    for (const auto& e : log.events) {
        if (e.frame < last || e.frame > long(log.frames.size())) std::abort();  // in order, never past the end
        last = e.frame;
        if (!std::isfinite(e.ev.x) || !std::isfinite(e.ev.y)) std::abort();
        if (e.ev.kind == engine::InputEvent::Axis && (e.ev.id < 0 || e.ev.id > 1 || std::fabs(e.ev.x) > 1))
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputLog log;
    std::string err;
    if (!log.parse(std::string(reinterpret_cast<const char*>(data), size), err)) {
        if (!log.frames.empty() || !log.events.empty() || err.empty()) std::abort();
        return 0;
    }
    check(log);
    // Events after the last frame are not written back (they belong to no frame).
    const std::string once = log.serialize();
    InputLog back;
    if (!back.parse(once, err)) std::abort();
    if (back.serialize() != once || back.version != log.version || back.build != log.build) std::abort();
    return 0;
}

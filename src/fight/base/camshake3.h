#pragma once
// A short shake of the fight's view when a blow knocks a fighter down or a
// car hits one: a few ticks of a small offset that dies away. It is added
// to the camera's place only where the view matrix is built for drawing;
// the camera itself (its position, which the follow rule sets every tick)
// is never changed, so when the shake is over the view is exactly the one
// the follow rule gives. It counts down in ticks, so a paused fight holds it
// and a replay repeats it; it draws no random numbers.
struct sCamShake3 {
    static constexpr int kTicks = 6;            // 0.15 s
    static constexpr float kKnockdown = 0.05f;  // world units at full strength
    static constexpr float kCarHit = 0.09f;

    int left = 0;         // ticks still to shake
    float amplitude = 0;  // offset at full strength

    // Starts a shake; one already running keeps the stronger amplitude.
    void start(float amp);
    void stop() {
        left = 0;
        amplitude = 0;
    }
    // One tick of the fight.
    void tick();
    bool active() const { return left > 0; }
    // The offset of the camera's place this tick, (0, 0, 0) when still.
    void offset(float (&o)[3]) const;
    // Moves a view matrix (column-major, rotation in its upper 3 x 3) as if
    // the camera stood `offset` away: its translation loses R * offset.
    void apply(float (&view)[16]) const;
};

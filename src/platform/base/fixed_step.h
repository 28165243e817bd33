#pragma once

namespace engine {

// The director's time bank: turns a frame's elapsed time into whole fixed
// steps, catching up after slow frames and giving up time beyond 20 steps.
class FixedStepClock {
public:
    static constexpr int kMaxSteps = 20;

    explicit FixedStepClock(double step = 0.025) : step_(step) {}
    void setStep(double step) { step_ = step; }
    double step() const { return step_; }
    double bank() const { return bank_; }

    // Runs update(time) for each step of this frame; returns how many ran.
    template <class F>
    int advance(double dt, bool paused, F&& update) {
        if (dt == 0) bank_ = 0;
        else bank_ += dt;
        if (paused) {
            bank_ = 0;
            return 0;
        }
        if (bank_ > kMaxSteps * step_) {
            double all = bank_;
            bank_ = 0;
            update(all);
            return 1;
        }
        // At least one step a frame; an early frame takes the bank below zero.
        int n = 0;
        do {
            update(step_);
            bank_ -= step_;
            ++n;
        } while (bank_ >= step_);
        return n;
    }

private:
    double step_;
    double bank_ = 0;
};

}  // namespace engine

/*
 * Builds timed changes of a node from two classes. A Tween keeps a begin function, which reads the
 * node when the action starts and returns the function that applies each progress value; a
 * Sequence runs clones of its steps for a number of rounds. The factory functions further down
 * combine the two. An action must be started before it is advanced, and the seconds one step
 * leaves over go to the next within the same frame, so chains do not drift.
 */
#include "platform/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ProgressTimer.h"

namespace platform {
namespace {

/// Summing frame times in floats must not make an action last one frame too long.
constexpr float kTimeTolerance = 1e-4f;

/// A change that runs from progress 0 to exactly 1 over a duration.
class Tween final : public Action {
public:
    using Apply = std::function<void(Node&, float progress)>;
    /// Notes what it needs of the node's state at the start, and returns the change from there.
    using Begin = std::function<Apply(Node&)>;
    using Reverse = std::function<Ref<Action>()>;

    /// A negative duration is none: the change ends at once and leaves the frame's time to what follows.
    Tween(float duration, Begin begin, Reverse reverse = {})
        : duration_(std::max(duration, 0.0f)), begin_(std::move(begin)), reverse_(std::move(reverse)) {}

    // Copies the recipe, not the progress: a clone has no apply_ until start has run begin_.
    Ref<Action> clone() const override { return make<Tween>(duration_, begin_, reverse_); }
    Ref<Action> reverse() const override { return reverse_ ? reverse_() : nullptr; }

    void start(Node& node) override {
        elapsed_ = 0;
        apply_ = begin_(node);
    }

    bool advance(Node& node, float& seconds) override {
        elapsed_ += seconds;
        const bool ended = elapsed_ >= duration_ - kTimeTolerance;
        // With a duration of 0.5, going from 0.48 to 0.53 leaves 0.03 for the next step. The lower
        // bound matters when the tolerance ends the change slightly early, which would otherwise
        // leave negative time.
        seconds = ended ? static_cast<float>(std::max(elapsed_ - duration_, 0.0)) : 0;
        // A zero duration has always ended here, so the division is never by zero.
        apply_(node, ended ? 1 : static_cast<float>(elapsed_ / duration_));
        return ended;
    }

    // Wraps begin_, so the eased copy still reads the node at its own start. It is given no
    // reverse function, so its reverse is null.
    Ref<Action> eased(float rate) const {
        return make<Tween>(duration_, [begin = begin_, rate](Node& node) -> Apply {
            return [apply = begin(node), rate](Node& target, float t) {
                // At rate 2, progress 0.25 becomes 0.125 and 0.75 becomes 0.875; both halves meet
                // at 0.5.
                apply(target, t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2);
            };
        });
    }

private:
    float duration_ = 0;
    Begin begin_;
    Reverse reverse_;
    Apply apply_;
    double elapsed_ = 0;
};

/// Runs its steps in turn, for a number of rounds.
class Sequence final : public Action {
public:
    static constexpr int kForever = -1;

    Sequence(std::vector<Ref<Action>> steps, int rounds) : steps_(std::move(steps)), rounds_(rounds) {
        // Null steps go first, because the cloning below dereferences each one. Cloning gives
        // every sequence its own progress, even when the same action is listed twice.
        std::erase(steps_, nullptr);
        for (Ref<Action>& step : steps_) step = step->clone();
    }

    Ref<Action> clone() const override { return make<Sequence>(steps_, rounds_); }

    void start(Node& node) override {
        step_ = 0;
        round_ = 0;
        if (!steps_.empty()) steps_.front()->start(node);
    }

    bool advance(Node& node, float& seconds) override {
        if (steps_.empty() || rounds_ == 0) return true;
        float atRoundStart = seconds;
        while (steps_[step_]->advance(node, seconds)) {
            // A callback may have stopped the node's actions, this one among them.
            if (isStopped()) return true;
            step_ = (step_ + 1) % steps_.size();
            // Wrapping to step 0 completes a round. The count starts at 0 and grows, while
            // kForever is negative.
            if (step_ == 0 && ++round_ == rounds_) return true;
            steps_[step_]->start(node);
            // Endless rounds that take no time go on in the next frame.
            if (step_ == 0 && rounds_ == kForever && std::exchange(atRoundStart, seconds) == seconds) break;
        }
        return false;
    }

    // Passes the stop on to the running step, so that a nested sequence whose callback caused it
    // also sees isStopped and starts nothing further.
    void stop() override {
        Action::stop();
        if (!steps_.empty()) steps_[step_]->stop();
    }

private:
    std::vector<Ref<Action>> steps_;
    int rounds_ = 1;
    size_t step_ = 0;
    int round_ = 0;
};

/// A change that does not depend on the state it starts from.
Ref<Action> fixedTween(float duration, Tween::Apply apply, Tween::Reverse reverse = {}) {
    return make<Tween>(
        duration, [apply = std::move(apply)](Node&) { return apply; }, std::move(reverse));
}

Tween::Apply fading(float from, float to) {
    // Rounds instead of truncating: halfway from 0 to 255 is 127.5, which gives 128.
    return [=](Node& node, float t) { node.setOpacity(static_cast<uint8_t>(std::lround(mix(from, to, t)))); };
}

Tween::Apply progressing(float from, float to) {
    return [=](Node& node, float t) {
        if (auto* timer = dynamic_cast<ProgressTimer*>(&node)) timer->setPercentage(mix(from, to, t));
    };
}

Tween::Apply scaling(const Node& start, float to) {
    return [fromX = start.scaleX(), fromY = start.scaleY(), to](Node& node, float t) {
        node.setScaleX(mix(fromX, to, t));
        node.setScaleY(mix(fromY, to, t));
    };
}

}  // namespace

Ref<Action> moveBy(float duration, Point offset) {
    const auto begin = [offset](Node& start) -> Tween::Apply {
        // Whatever else moves the node meanwhile is kept, so that overlapping moves add up.
        return [offset, from = start.position(), last = start.position()](Node& node, float t) mutable {
            // If half of an offset of 100 put the node at 50 and something else then moved it to
            // 60, from becomes 10 and the move ends at 110.
            from = from + (node.position() - last);
            last = from + offset * t;
            node.setPosition(last);
        };
    };
    return make<Tween>(duration, begin, [=] { return moveBy(duration, offset * -1); });
}

Ref<Action> fadeIn(float duration) {
    return fixedTween(duration, fading(0, 255), [=] { return fadeOut(duration); });
}

Ref<Action> fadeOut(float duration) {
    return fixedTween(duration, fading(255, 0), [=] { return fadeIn(duration); });
}

// Has no reverse, as the opacity to return to is known only once the action starts.
Ref<Action> fadeTo(float duration, uint8_t opacity) {
    return make<Tween>(duration, [=](Node& start) { return fading(start.opacity(), opacity); });
}

Ref<Action> scaleTo(float duration, float scale) {
    return make<Tween>(duration, [=](Node& start) { return scaling(start, scale); });
}

Ref<Action> PointScaleAction(float duration, float scale, Point point, std::function<void()> finished) {
    const auto begin = [=](Node& start) -> Tween::Apply {
        return [resize = scaling(start, scale), point](Node& node, float t) {
            resize(node, t);
            // Runs after resize because it reads the new scale. For a point at 100 and scale 2 the
            // position is -100, and -100 + 2 * 100 is 100 again.
            node.setPosition(point.x * (1 - node.scaleX()), point.y * (1 - node.scaleY()));
        };
    };
    return sequence({make<Tween>(duration, begin), callFunc(std::move(finished))});
}

Ref<Action> blink(float duration, int times) {
    return make<Tween>(duration, [times](Node& start) -> Tween::Apply {
        return [times, wasVisible = start.isVisible()](Node& node, float t) {
            // Each cycle is hidden first, then visible: with two times, progress 0.1 gives 0.2 and
            // hides, 0.3 gives 0.6 and shows. The end restores the visibility found at the start.
            node.setVisible(t >= 1 ? wasVisible : std::fmod(t * times, 1.0f) > 0.5f);
        };
    });
}

Ref<Action> delay(float duration) {
    return fixedTween(duration, [](Node&, float) {});
}

Ref<Action> progressTo(float duration, float percentage) {
    return make<Tween>(duration, [=](Node& start) {
        const auto* timer = dynamic_cast<ProgressTimer*>(&start);
        return progressing(timer ? timer->percentage() : 0, percentage);
    });
}

Ref<Action> progressFromTo(float duration, float from, float to) {
    return fixedTween(duration, progressing(from, to), [=] { return progressFromTo(duration, to, from); });
}

// Only a Tween can be eased; a sequence, or null, is returned as it came.
Ref<Action> easeInOut(const Ref<Action>& action, float rate) {
    const auto* tween = dynamic_cast<const Tween*>(action.get());
    return tween ? tween->eased(rate) : action;
}

// A tween without duration applies once, at progress 1, and uses up no time, so the next step of a
// sequence begins in the same frame.
Ref<Action> callFunc(std::function<void()> function) {
    return fixedTween(0, [function = std::move(function)](Node&, float) {
        if (function) function();
    });
}

Ref<Action> sequence(std::vector<Ref<Action>> steps) {
    return make<Sequence>(std::move(steps), 1);
}

Ref<Action> repeat(Ref<Action> action, int times) {
    // Clamped because -1 would mean kForever; zero rounds end at the first advance.
    return make<Sequence>(std::vector{std::move(action)}, std::max(times, 0));
}

Ref<Action> repeatForever(Ref<Action> action) {
    return make<Sequence>(std::vector{std::move(action)}, Sequence::kForever);
}

}  // namespace platform

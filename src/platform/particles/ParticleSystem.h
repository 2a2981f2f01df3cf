#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/particles/Emitter.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"

namespace platform {

/// Emits particles from the node's position. They stay behind when the node moves.
class ParticleSystem : public Node {
public:
    ParticleSystem(Emitter emitter, Ref<Texture> texture);

    /// Reads a property list of the assets. A missing or damaged one is reported as a fault and emits
    /// nothing.
    static Ref<ParticleSystem> fromFile(const std::string& name);

    int particleCount() const { return static_cast<int>(particles_.size()); }

protected:
    void draw() override;
    void update(float seconds) override;

private:
    struct Particle {
        Point origin, offset, velocity;
        float age = 0, life = 0;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        float startSize = 0, endSize = 0, startSpin = 0, endSpin = 0;
        std::array<float, 4> startColor{}, endColor{};
    };
    float roll(Varied value);
    void emit();

    Emitter emitter_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    uint32_t random_ = 1;
    float age_ = 0;
    float due_ = 0;
};

}  // namespace platform

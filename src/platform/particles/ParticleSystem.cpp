/*
 * Simulates and draws a cloud of particles as one scene node. An `Emitter` gives the ranges,
 * `emit` rolls one particle's values from them, `update` adds the particles that are due, moves
 * them and removes the expired ones, and `draw` blends each particle's start and end values by its
 * age. Particles keep the node position of their birth, so that moving the node shifts only where
 * new ones appear.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

// A white dot, so that the tint alone colours it. Alpha falls smoothly from the middle to nothing
// at the rim: halfway out, `inside` is 0.5 and alpha 255 * 0.25 * 2, stored as 127. Corners lie
// beyond the radius and clamp to 0.
Ref<Texture> softDot() {
    constexpr int kSide = 32;
    constexpr float kRadius = kSide / 2.0f;
    Bitmap dot(kSide, kSide);
    std::ranges::fill(dot.pixels, 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float inside =
                std::max(0.0f, 1 - std::hypot(x + 0.5f - kRadius, y + 0.5f - kRadius) / kRadius);
            dot.at(x, y)[3] = static_cast<uint8_t>(255 * inside * inside * (3 - 2 * inside));
        }
    }
    return make<Texture>(std::move(dot));
}

}  // namespace

// A null texture is replaced by the dot, because `draw` dereferences `texture_` unchecked.
ParticleSystem::ParticleSystem(Emitter emitter, Ref<Texture> texture)
    : emitter_(std::move(emitter)), texture_(texture ? std::move(texture) : softDot()) {
    setPosition(emitter_.position);
    scheduleUpdate();
}

Ref<ParticleSystem> ParticleSystem::fromFile(const std::string& name) {
    const auto file = readAsset(name);
    auto emitter = file ? Emitter::parse(std::string(file->begin(), file->end())) : std::nullopt;
    if (!emitter) reportFault("missing or damaged particle list " + name);

    Ref<Texture> texture;
    if (emitter && !emitter->textureFileName.empty()) {
        texture = director().textures().addImage(emitter->textureFileName);
        if (!texture) reportFault("missing picture " + emitter->textureFileName);
    }
    // The default emitter has `maxParticles` 0, so `update` emits nothing and never divides by its
    // zero mean life.
    return make<ParticleSystem>(std::move(emitter).value_or(Emitter{}), std::move(texture));
}

// The top 24 bits, which a float holds exactly, are scaled to -1 up to 1: mean 10 with variance 2
// gives 8 to 12.
float ParticleSystem::roll(Varied value) {
    // A generator of its own, so that decoration never shifts the game's random numbers.
    random_ = random_ * 1664525 + 1013904223;
    return value.mean + value.variance * (static_cast<float>(random_ >> 8) / (1 << 23) - 1);
}

void ParticleSystem::emit() {
    Particle particle;
    particle.origin = position();
    particle.offset = {roll({0, emitter_.positionVariance.x}), roll({0, emitter_.positionVariance.y})};
    const float angle = radians(roll(emitter_.angle));
    particle.velocity = Point{std::cos(angle), std::sin(angle)} * roll(emitter_.speed);
    particle.life = roll(emitter_.life);
    particle.radialAcceleration = roll(emitter_.radialAcceleration);
    particle.tangentialAcceleration = roll(emitter_.tangentialAcceleration);
    particle.startSize = std::max(0.0f, roll(emitter_.startSize));
    // A negative mean end size means that the particle keeps the size it started with.
    particle.endSize =
        emitter_.endSize.mean < 0 ? particle.startSize : std::max(0.0f, roll(emitter_.endSize));
    particle.startSpin = roll(emitter_.startSpin);
    particle.endSpin = roll(emitter_.endSpin);
    for (size_t i = 0; i < particle.startColor.size(); ++i) {
        particle.startColor[i] = std::clamp(roll(emitter_.startColor[i]), 0.0f, 1.0f);
        particle.endColor[i] = std::clamp(roll(emitter_.endColor[i]), 0.0f, 1.0f);
    }
    particles_.push_back(particle);
}

void ParticleSystem::update(float seconds) {
    age_ += seconds;
    if (emitter_.maxParticles > 0 && (emitter_.duration < 0 || age_ <= emitter_.duration)) {
        const auto most = static_cast<float>(emitter_.maxParticles);
        // A full set is spread over one mean life: 100 particles of 2 seconds make 5 due in 0.1
        // seconds. Fractions carry over to the next update, and the cap at the free places keeps a
        // long frame from exceeding `maxParticles`.
        due_ = std::min(due_ + seconds * most / emitter_.life.mean, most - particleCount());
        for (; due_ >= 1; --due_) emit();
    }
    for (Particle& particle : particles_) {
        const float distance = std::hypot(particle.offset.x, particle.offset.y);
        // A particle right at its origin has no outward direction, so only gravity pulls it.
        const Point outward = distance > 0 ? particle.offset * (1 / distance) : Point{};
        const Point pull = emitter_.gravity + outward * particle.radialAcceleration +
                           Point{-outward.y, outward.x} * particle.tangentialAcceleration;
        particle.velocity = particle.velocity + pull * seconds;
        particle.offset = particle.offset + particle.velocity * seconds;
        particle.age += seconds;
    }
    // Runs before any drawing of new particles, so one rolled with no life is gone before `draw`
    // divides by it.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::draw() {
    Renderer& out = renderer();
    const Affine own = out.transform();
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        const auto channel = [&](int i) {
            return static_cast<uint8_t>(255 * mix(particle.startColor[i], particle.endColor[i], t));
        };
        Tint tint = Tint::of({channel(0), channel(1), channel(2)}, channel(3));
        if (emitter_.additive) tint.a = 0;

        const float size = mix(particle.startSize, particle.endSize, t);
        const float spin = radians(mix(particle.startSpin, particle.endSpin, t));
        // Subtracting the node's present position cancels its movement since the birth: emitted at
        // x 100 and drawn with the node at 130, a particle sits at -30 plus its offset.
        const Point centre = particle.origin - position() + particle.offset;
        const float cosine = std::cos(spin), sine = std::sin(spin);
        out.setTransform(own * Affine{cosine, -sine, sine, cosine, centre.x, centre.y});
        out.quad(texture_.get(), {-size / 2, -size / 2, size, size}, texture_->bounds(), tint);
    }
    out.setTransform(own);
}

}  // namespace platform

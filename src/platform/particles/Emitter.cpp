/*
 * Reads a particle emitter from an XML property list. Dictionary looks values up by key and
 * remembers whether a number was unfit, so parse can fill the whole emitter first and judge it
 * once at the end. XML that does not load, or values that fail a check, give no emitter at all.
 */
#include "platform/particles/Emitter.h"

#include <cmath>
#include <pugixml.hpp>

namespace platform {
namespace {

/// The blend factor "one", as lists give it.
constexpr float kBlendOne = 1;
constexpr float kLargestNumber = 1e6f;

/// The keys and values of a property list's top dictionary.
class Dictionary {
public:
    explicit Dictionary(pugi::xml_node node) : node_(node) {}

    // A property list puts each value right after its key, as the next sibling. A missing key
    // gives an empty text, from which number takes its fallback.
    pugi::xml_text value(const std::string& key) const {
        for (const pugi::xml_node entry : node_.children("key")) {
            if (key == entry.child_value()) return entry.next_sibling().text();
        }
        return {};
    }
    float number(const std::string& key, float fallback = 0) {
        const float read = value(key).as_float(fallback);
        // Not-a-number fails this comparison too, and one failure sticks for all later reads.
        sound_ = sound_ && std::abs(read) <= kLargestNumber;
        return read;
    }
    Point point(const std::string& stem) { return {number(stem + "x"), number(stem + "y")}; }
    Varied varied(const std::string& key) { return {number(key), number(key + "Variance")}; }
    std::array<Varied, 4> colour(const std::string& stem) {
        const auto channel = [&](const char* name) {
            // For the stem "startColor" this reads "startColorRed" and "startColorVarianceRed"; a
            // missing channel counts as 1 without variance.
            return Varied{number(stem + name, 1), number(stem + "Variance" + name)};
        };
        return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
    }
    /// False once a number was out of all proportion, or not a number.
    bool sound() const { return sound_; }

private:
    pugi::xml_node node_;
    bool sound_ = true;
};

}  // namespace

std::optional<Emitter> Emitter::parse(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    // Missing elements give an empty node, so the count reads as 0 and is refused below.
    Dictionary list(document.child("plist").child("dict"));

    Emitter emitter;
    const float count = list.number("maxParticles");
    emitter.duration = list.number("duration", -1);
    emitter.position = list.point("sourcePosition");
    emitter.positionVariance = list.point("sourcePositionVariance");
    emitter.gravity = list.point("gravity");
    emitter.life = list.varied("particleLifespan");
    emitter.angle = list.varied("angle");
    emitter.speed = list.varied("speed");
    // The variance keys shorten the word to "Accel", so varied would not find them.
    emitter.radialAcceleration = {list.number("radialAcceleration"), list.number("radialAccelVariance")};
    emitter.tangentialAcceleration = {list.number("tangentialAcceleration"),
                                      list.number("tangentialAccelVariance")};
    emitter.startSize = list.varied("startParticleSize");
    emitter.endSize = {list.number("finishParticleSize", -1), list.number("finishParticleSizeVariance")};
    emitter.startSpin = list.varied("rotationStart");
    emitter.endSpin = list.varied("rotationEnd");
    emitter.startColor = list.colour("startColor");
    emitter.endColor = list.colour("finishColor");
    emitter.additive = list.number("blendFuncDestination") == kBlendOne;
    emitter.textureFileName = list.value("textureFileName").as_string();

    const bool plainName = emitter.textureFileName.find('/') == std::string::npos;
    // The count is checked while still a float, since converting one too large for an int is
    // undefined. 0.5 is refused; 1.7 becomes 1.
    if (!list.sound() || !plainName || count < 1 || count > kMostParticles || emitter.life.mean <= 0) {
        return std::nullopt;
    }
    emitter.maxParticles = static_cast<int>(count);
    return emitter;
}

}  // namespace platform

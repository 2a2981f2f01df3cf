/*
 * Checks that particle emitters are parsed from property lists and then run as nodes of a scene.
 * Most tests start from one good set of keys, change at most one value and turn it into XML, which
 * goes straight to the parser or into an asset file that a particle system loads. The scene tests
 * step the director frame by frame before they look at particle counts, pixels or faults, so their
 * expected numbers depend on how many frames have run.
 */
#include "platform/particles/ParticleSystem.h"

#include <map>

#include "platform/scene/Layer.h"
#include "platform/system/Director.h"
#include "platform/system/Log.h"
#include "support/SceneTest.h"

namespace {

using namespace platform;

/// A property list of the given keys: whole numbers as integers, other numbers as reals, and a texture name.
std::string propertyList(const std::map<std::string, std::string>& values) {
    std::string list = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)";
    for (const auto& [key, value] : values) {
        // Numbers are told apart by their characters: a point, the e of an exponent or the n of
        // nan makes a real. So 0.5, 1e30 and nan are reals, while 50 and -1 are integers.
        const char* kind = key == "textureFileName"                          ? "string"
                           : value.find_first_of(".en") == std::string::npos ? "integer"
                                                                             : "real";
        list += "<key>" + key + "</key><" + kind + ">" + value + "</" + kind + ">";
    }
    return list + "</dict></plist>";
}

// Returned by value, so each test changes its own copy. There is no finishColorRed, gravityx or
// textureFileName, and the parsing test relies on these gaps to see the defaults.
std::map<std::string, std::string> glowKeys() {
    return {{"maxParticles", "50"},
            {"duration", "-1"},
            {"particleLifespan", "0.5"},
            {"particleLifespanVariance", "0"},
            {"speed", "20"},
            {"angle", "90"},
            {"angleVariance", "30"},
            {"startParticleSize", "6"},
            {"finishParticleSize", "2"},
            {"startColorRed", "1"},
            {"startColorGreen", "0.5"},
            {"startColorBlue", "0"},
            {"startColorAlpha", "1"},
            {"finishColorAlpha", "0"},
            {"sourcePositionx", "32"},
            {"sourcePositiony", "20"},
            {"blendFuncDestination", "1"},
            {"gravityy", "-10"}};
}

TEST(Emitter, ReadsTheValuesOfAPropertyList) {
    const auto emitter = Emitter::parse(propertyList(glowKeys()));
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->maxParticles, 50);
    EXPECT_EQ(emitter->duration, -1);
    EXPECT_EQ(emitter->life.mean, 0.5f);
    EXPECT_EQ(emitter->angle.variance, 30);
    EXPECT_EQ(emitter->position, (Point{32, 20}));
    EXPECT_EQ(emitter->gravity, (Point{0, -10}));
    EXPECT_EQ(emitter->startColor[1].mean, 0.5f);
    EXPECT_EQ(emitter->endColor[0].mean, 1) << "an absent channel is full";
    EXPECT_EQ(emitter->endSize.mean, 2);
    EXPECT_TRUE(emitter->additive);
    EXPECT_TRUE(emitter->textureFileName.empty());
}

TEST(Emitter, RefusesUnusableLists) {
    struct Case {
        const char* name;
        std::string key, value;
    };
    const Case cases[] = {
        {"no particles", "maxParticles", "0"},
        {"too many particles", "maxParticles", "100000"},
        {"no life", "particleLifespan", "0"},
        {"not a number", "speed", "nan"},
        {"out of all proportion", "speed", "1e30"},
        {"texture outside the assets", "textureFileName", "../secret.png"},
    };
    for (const Case& test : cases) {
        auto keys = glowKeys();
        // Only this key differs from a list that parses, so a refusal must come from it. For
        // textureFileName the assignment adds the key.
        keys[test.key] = test.value;
        EXPECT_FALSE(Emitter::parse(propertyList(keys))) << test.name;
    }
    EXPECT_FALSE(Emitter::parse("this is no property list"));
    EXPECT_FALSE(Emitter::parse(""));
}

class ParticleSystemTest : public test_support::SceneTest {};

TEST_F(ParticleSystemTest, EmitsUpToItsLimitAndDrawsAroundItsSource) {
    writeAsset("glow.plist", propertyList(glowKeys()));
    auto system = ParticleSystem::fromFile("glow.plist");
    scene->addChild(system);
    EXPECT_EQ(system->position(), (Point{32, 20}));
    int most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        director().runFrame();
        most = std::max(most, system->particleCount());
    }
    // 50 particles living half a second are emitted at 100 a second; those of the oldest frame have just
    // died.
    EXPECT_LE(most, 50);
    // Integer division makes 100 / 60 equal 1, so the peak must reach at least 50 - 1 * 2 = 48.
    EXPECT_GE(most, 50 - 100 / 60 * 2);
    const Bitmap frame = render();
    EXPECT_GT(test_support::inkIn(frame, {16, 16, 32, 20}, test_support::kBlack), 20);
    // Particles leave at 60 to 120 degrees, and gravity takes only 10 * 0.5 = 5 off a speed of 20
    // in a lifetime, so they stay above this strip.
    EXPECT_EQ(test_support::inkIn(frame, {0, 0, kSide, 10}, test_support::kBlack), 0) << "they rise";
    EXPECT_TRUE(faults().empty());
}

TEST_F(ParticleSystemTest, AdditiveParticlesAddLightToWhatIsBelow) {
    struct Case {
        bool additive;
        test_support::Rgba seen;
    };
    // Full green added to red gives yellow; an opaque green particle that does not add replaces
    // the red.
    for (const Case test : {Case{true, test_support::kYellow}, Case{false, test_support::kGreen}}) {
        scene->removeAllChildren();
        auto below = make<ColorLayer>();
        below->setContentSize({kSide, kSide});
        below->setColor(Color::fromRgb(0xFF0000));
        scene->addChild(below);
        Emitter emitter;
        // One particle a frame, all on the same spot.
        emitter.maxParticles = 60;
        // 60 particles living 1 second make 60 a second. Start and end values are equal, so size
        // and colour do not depend on age.
        emitter.life = {1, 0};
        emitter.startSize = emitter.endSize = {24, 0};
        emitter.startColor = emitter.endColor = {Varied{0, 0}, Varied{1, 0}, Varied{0, 0}, Varied{1, 0}};
        emitter.additive = test.additive;
        // A square picture, so that the middle of the particle is wholly covered.
        auto system =
            make<ParticleSystem>(emitter, make<Texture>(test_support::solid(4, 4, test_support::kWhite)));
        system->setPosition(kSide / 2, kSide / 2);
        scene->addChild(system);
        director().runFrame();
        EXPECT_EQ(test_support::pixelAt(render(), 32, 32), test.seen) << "additive " << test.additive;
    }
}

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDuration) {
    auto keys = glowKeys();
    keys["duration"] = "0.2";
    writeAsset("burst.plist", propertyList(keys));
    auto system = ParticleSystem::fromFile("burst.plist");
    scene->addChild(system);
    // At 60 frames a second, 12 frames make up the 0.2 seconds of emission. Particles live 0.5
    // seconds, so some remain; the 60 frames after that last twice a lifetime, and all die.
    for (int frame = 0; frame < 12; ++frame) director().runFrame();
    EXPECT_GT(system->particleCount(), 0);
    for (int frame = 0; frame < 60; ++frame) director().runFrame();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AMissingListOrPictureIsAFault) {
    auto keys = glowKeys();
    keys["textureFileName"] = "absent.png";
    writeAsset("pictured.plist", propertyList(keys));
    struct Case {
        const char* file;
        const char* fault;
        int particles;
    };
    const Case cases[] = {{"absent.plist", "missing or damaged particle list absent.plist", 0},
                          {"pictured.plist", "missing picture absent.png", 50}};
    for (const Case& test : cases) {
        clearFaults();
        scene->removeAllChildren();
        auto system = ParticleSystem::fromFile(test.file);
        scene->addChild(system);
        for (int frame = 0; frame < 60; ++frame) director().runFrame();
        // Compared whole after 60 frames, so a fault repeated on a later frame would fail too.
        EXPECT_EQ(faults(), std::vector<std::string>{test.fault});
        EXPECT_LE(system->particleCount(), test.particles) << test.file;
        // A limit of 50 allows 45 to 50 particles, and a limit of 0 allows none: emission goes on
        // without its picture but not without its list.
        EXPECT_GE(system->particleCount(), test.particles * 9 / 10) << test.file;
    }
}

}  // namespace

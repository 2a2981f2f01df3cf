/*
 * Reads sound effects from yaml and has sox synthesise them as Ogg. `readEffects` checks every
 * entry and the completeness of the numbers before any sound is made. `synthesise` renders each
 * chain to a layer file, mixes the layers, applies the effect's `then` chain and sets the final
 * level, all inside a callback given to the cache. Each sox run goes through `runSox`, so clipping
 * at any stage stops the build.
 */
#include "packer/audio/Effects.h"

#include <charconv>
#include <map>
#include <set>
#include <sstream>

#include "packer/core/Yaml.h"

namespace packer {
namespace {

// Raising this makes every effect be synthesised again.
constexpr std::string_view kRecipeVersion = "effects 2";
// These settings are not part of the cache key, so a change to one of them needs a new
// `kRecipeVersion` to take effect.
constexpr std::string_view kSampleRate = "44100";
constexpr std::string_view kOggQuality = "4";
constexpr std::string_view kHeadroom = "-6";  ///< dB, before the treatment.

bool isPlainName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) return false;
    }
    return true;
}

int effectNumber(const Where& where, std::string_view key) {
    int number = 0;
    // The whole key has to be digits: for `21x` the parse succeeds but stops before the `x`, which
    // the test of `end` catches.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc{} || end != key.data() + key.size())
        refuse(where, "'{}' is not an effect number", key);
    return inRange(where, "the effect number", number, Effect::kFirst, Effect::kLast);
}

Effect readEffect(const std::string& key, const Yaml& entry) {
    const Where& where = entry.where();
    if (!entry.isMap()) refuse(where, "effect {} needs a map with name and sox", key);
    entry.allowKeys({"name", "level", "sox", "then"});
    Effect effect{.where = where, .number = effectNumber(where, key), .name = entry["name"].text()};
    if (!isPlainName(effect.name))
        refuse(where, "'{}' is not a name of small letters, digits and '-'", effect.name);
    effect.level = entry["level"].number(Effect::kDefaultLevel);
    // Full scale is 0 dB, and the level is the peak that the finished sound is raised or lowered
    // to.
    if (effect.level > 0) refuse(where, "level {} dB would clip", effect.level);
    if (!entry["sox"]) refuse(where, "effect {} has no sox chain", key);
    for (const Yaml& chain : entry["sox"].items()) {
        if (soxWords(chain.text()).empty()) refuse(chain.where(), "an empty sox chain");
        effect.chains.push_back(chain.text());
    }
    effect.then = entry["then"].text("");
    return effect;
}

/// Runs sox and refuses a sound that it had to clip, which would be heard as a crackle.
void runSox(const ScratchFolder& scratch, const Effect& effect, const std::vector<std::string>& command) {
    const std::string printed = scratch.run(effect.where, command);
    // Sox only warns about clipping and still succeeds, so its printed output is searched. The
    // message quotes the whole line around the word; if no line break follows, the count is huge
    // and `substr` takes the rest.
    const size_t clipped = printed.find("clipped");
    if (clipped == std::string::npos) return;
    const size_t start =
        printed.rfind('\n', clipped) == std::string::npos ? 0 : printed.rfind('\n', clipped) + 1;
    refuse(effect.where, "the sound clips, lower its volume: {}",
           printed.substr(start, printed.find('\n', clipped) - start));
}

std::vector<std::string> soxCommand(std::initializer_list<std::string_view> head, std::string_view chain) {
    std::vector<std::string> command(head.begin(), head.end());
    for (std::string& word : soxWords(chain)) command.push_back(std::move(word));
    return command;
}

}  // namespace

// Splits at white space alone and knows no quotes, so an argument cannot contain a space. `synth
// 0.2 sine 440` gives four words.
std::vector<std::string> soxWords(std::string_view chain) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(chain)};
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::vector<Effect> readEffects(const std::vector<SourceFile>& files, const Where& folder) {
    std::map<int, Effect> byNumber;
    std::map<std::string, Where> names;
    for (const SourceFile& file : files) {
        for (const Yaml& document : Yaml::load(file)) {
            for (const auto& [key, entry] : document.entries()) {
                Effect effect = readEffect(key, entry);
                if (const auto [earlier, added] = names.emplace(effect.name, effect.where); !added)
                    refuse(effect.where, "the effect name '{}' is taken at {}", effect.name,
                           earlier->second.text());
                // Copied first, because `emplace` may use up the moved effect even when the number
                // is taken; the refusal therefore relies on `number` and `entry`.
                const int number = effect.number;
                if (const auto [earlier, added] = byNumber.emplace(number, std::move(effect)); !added)
                    refuse(entry.where(), "effect {} is given at {} already", number,
                           earlier->second.where.text());
            }
        }
    }
    // Checked after all files are read, as the numbers may be spread over them. The result has no
    // gaps: index 0 holds effect 21.
    for (int number = Effect::kFirst; number <= Effect::kLast; ++number)
        if (!byNumber.contains(number)) refuse(folder, "effect {} is missing", number);
    std::vector<Effect> effects;
    for (auto& [number, effect] : byNumber) effects.push_back(std::move(effect));
    return effects;
}

std::string synthesise(const Cache& cache, const Effect& effect) {
    // Holds everything of the effect that shapes the sound. Name and number stay out, so renaming
    // or renumbering keeps the cached result.
    std::string inputs = fmt::format("{}\nlevel {}\nthen {}\n", kRecipeVersion, effect.level, effect.then);
    for (const std::string& chain : effect.chains) inputs += fmt::format("chain {}\n", chain);
    return cache.get(inputs, [&] {
        const ScratchFolder scratch;
        // -R keeps the noise generators and the Ogg stream's serial number the same from build to build.
        // Layers are kept as floats and mixed at 1/n, and the mix leaves headroom for what follows, so that
        // nothing clips before the level is set.
        std::vector<std::string> mix = {"sox", "-R", "-m"};
        // With four layers each is scaled by 0.25, so even four full-scale peaks at once add up to
        // no more than 1.
        const std::string share = fmt::format("{}", 1.0 / static_cast<double>(effect.chains.size()));
        for (size_t i = 0; i < effect.chains.size(); ++i) {
            const std::string layer = fmt::format("layer{}.wav", i);
            runSox(scratch, effect,
                   soxCommand({"sox", "-R", "-n", "-r", kSampleRate, "-c", "1", "-e", "floating-point", "-b",
                               "32", layer},
                              effect.chains[i]));
            mix.insert(mix.end(), {"-v", share, layer});
        }
        // Sox mixes two or more inputs only, so a single layer is passed on without `-m`.
        if (effect.chains.size() == 1) mix = {"sox", "-R", "layer0.wav"};
        // Sox applies `-C` to the file named next, so it has to stand right before the output. The
        // -6 dB roughly halves the amplitude before `then` runs.
        mix.insert(mix.end(), {"-C", std::string(kOggQuality), "effect.ogg", "gain", std::string(kHeadroom)});
        for (std::string& word : soxWords(effect.then)) mix.push_back(std::move(word));
        // Comes last, so that the peak ends at `level` whatever `then` did to the volume.
        mix.insert(mix.end(), {"gain", "-n", fmt::format("{}", effect.level)});
        runSox(scratch, effect, mix);
        return readFile(scratch.file("effect.ogg"));
    });
}

}  // namespace packer

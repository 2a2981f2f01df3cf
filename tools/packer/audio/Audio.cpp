#include "packer/audio/Effects.h"
#include "packer/audio/Tunes.h"
#include "packer/steps/Steps.h"

namespace packer {

void compileAudio(Build& build) {
    const Where folder{build.options.content + "/audio"};
    const std::vector<Effect> effects = readEffects(build.sources("audio", ".yaml"), folder);
    const std::vector<Tune> tunes = readTunes(build.sources("audio", ".abc"), folder);
    for (const Effect& effect : effects)
        build.symbols.define(effect.where, "sound." + effect.name, effect.number);

    // The tunes take longest, so they start first.
    parallelFor(tunes.size() + effects.size(), [&](size_t job) {
        if (job < tunes.size()) {
            const Tune& tune = tunes[job];
            build.output.write(fmt::format("{}.ogg", tune.number),
                               renderTune(build.cache, tune, build.options.soundFont));
        } else {
            const Effect& effect = effects[job - tunes.size()];
            build.output.write(fmt::format("{}.ogg", effect.number), synthesise(build.cache, effect));
        }
    });
}

}  // namespace packer

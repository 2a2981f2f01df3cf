#include <map>

#include "packer/audio/Effects.h"
#include "packer/audio/Tunes.h"
#include "packer/steps/Steps.h"

namespace packer {
namespace {

/// One sound to make, and the numbers of the files that hold it.
struct Job {
    const Tune* tune = nullptr;
    const Effect* effect = nullptr;
    std::vector<int> numbers{};
};

}  // namespace

void compileAudio(Build& build) {
    const Where folder{build.options.content + "/audio"};
    const std::vector<Effect> effects = readEffects(build.sources("audio", ".yaml"), folder);
    const std::vector<Tune> tunes = readTunes(build.sources("audio", ".abc"), folder);
    for (const Effect& effect : effects)
        build.symbols.define(effect.where, "sound." + effect.name, effect.number);

    // Sounds that come out the same are made once, so that no two threads make one cached result. The tunes
    // take longest, so they start first.
    std::vector<Job> jobs;
    std::map<std::string, size_t> byRecipe;
    const auto add = [&](std::string recipe, Job job, int number) {
        const auto [found, added] = byRecipe.emplace(std::move(recipe), jobs.size());
        if (added) jobs.push_back(std::move(job));
        jobs[found->second].numbers.push_back(number);
    };
    for (const Tune& tune : tunes) add("tune\n" + tune.notation, {.tune = &tune}, tune.number);
    for (const Effect& effect : effects) {
        std::string recipe = fmt::format("effect {}\n{}\n", effect.level, effect.then);
        for (const std::string& chain : effect.chains) recipe += chain + "\n";
        add(std::move(recipe), {.effect = &effect}, effect.number);
    }

    parallelFor(jobs.size(), [&](size_t i) {
        const Job& job = jobs[i];
        const std::string sound = job.tune ? renderTune(build.cache, *job.tune, build.options.soundFont)
                                           : synthesise(build.cache, *job.effect);
        for (int number : job.numbers) build.output.write(fmt::format("{}.ogg", number), sound);
    });
}

}  // namespace packer

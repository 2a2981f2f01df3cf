/*
 * Turns a binary animation file into the actions that a figure plays, in two stages. Decoder reads
 * the file once into flat arrays, where actions refer to ranges of frames, and frames to ranges of
 * boxes and patch placements. Builder then picks the chosen actions and frames from that shared
 * data, swaps pictures and loads textures, without changing the decoded file. AnimationFiles keeps
 * decoded files by name, so figures made from the same file can share one.
 */
#include "engine_base/AnimationFile.h"

#include <algorithm>
#include <map>

#include "engine_base/Image.h"
#include "engine_base/Stream.h"
#include "platform/system/Log.h"

namespace Ovin {
namespace {

/// Patches of this picture only mark places.
constexpr int kMarkerImage = 62;

// On one map, one figure wears other pictures.
constexpr int kRecolouredMap = 140;
constexpr std::string_view kRecolouredFile = "133.cedS";
constexpr int kRecolouredFrom[] = {165, 162, 164, 166};
constexpr int kRecolouredTo[] = {292, 298, 296, 294};

constexpr int kUnusedHeaderBytes = 4;

void fault(const std::string& fileName, const std::string& what) {
    platform::reportFault("animation " + fileName + " " + what);
}

// Replaces a picture by its position in the lists: 162 is second in kRecolouredFrom and becomes
// 298. A picture that is not found gives an index past the end and is returned unchanged, as is
// one with no partner in a shorter second list.
int substitute(int image, std::span<const int> from, std::span<const int> to) {
    const size_t index = std::ranges::find(from, image) - from.begin();
    return index < std::min(from.size(), to.size()) ? to[index] : image;
}

bool selects(int selector, int index) {
    return selector == Mova_Sprite::kAll || selector == index;
}

// The format has no offsets to jump by, so each read must stay in its place, even where the value
// is dropped.
class Decoder {
public:
    explicit Decoder(const std::string& fileName) : fileName(fileName) {}

    std::shared_ptr<const AnimationFile> decode() {
        if (!in.openinputStream(fileName)) return nullptr;
        auto file = std::make_shared<AnimationFile>();
        file->patches = readPatchTable();
        in.readUTF();
        in.skipinputStream(kUnusedHeaderBytes);
        file->speed = in.readByte();
        // Stops at the first failed read, so a large count in a truncated file does not add empty
        // actions.
        for (int index = 0, count = in.readShort(); index < count && !in.failed(); ++index) {
            readAction(*file);
        }
        // A partly read file is discarded as a whole, so callers get either complete data or null.
        if (in.failed()) {
            fault(fileName, "is cut short");
            return nullptr;
        }
        // Kept as long as the figures are made from it: no room to grow.
        file->boxes.shrink_to_fit();
        file->patches.shrink_to_fit();
        file->actions.shrink_to_fit();
        file->frames.shrink_to_fit();
        file->placements.shrink_to_fit();
        return file;
    }

private:
    float readCoordinate() { return in.readShort(); }
    platform::Rect readRect() {
        // Braces evaluate their items from left to right, which ties the four reads to the file's
        // order. Function call arguments would not guarantee that.
        return {readCoordinate(), readCoordinate(), readCoordinate(), readCoordinate()};
    }

    std::vector<Patch_Data> readPatchTable() {
        const int count = in.readShort();
        // Only logged: decoding continues, and placements that name a patch are reported when the
        // figure is built.
        if (count == 0) platform::log("-1error ceds:%s", fileName.c_str());
        std::vector<Patch_Data> table;
        for (int i = 0; i < count && !in.failed(); ++i) {
            Patch_Data& patch = table.emplace_back();
            patch.imageId = in.readShort();
            patch.rect = readRect();
            patch.rotation = in.readShort();
            patch.scaleX = in.readFloat();
            patch.scaleY = in.readFloat();
            patch.opacity = static_cast<uint8_t>(in.readShort());
            // Zero opacity makes textureOf skip the picture, while the patch keeps its place in
            // the frame. The test uses the number in the file, before any picture is swapped.
            if (patch.imageId == kMarkerImage) patch.opacity = 0;
        }
        return table;
    }

    void readAction(AnimationFile& file) {
        in.readUTF();
        // This reference stays valid while frames are read, because readFrame grows the other
        // arrays but not the actions.
        AnimationFile::Action& action = file.actions.emplace_back();
        action.firstFrame = static_cast<int>(file.frames.size());
        for (int index = 0, count = in.readShort(); index < count && !in.failed(); ++index) {
            readFrame(file);
            // Counts the frames actually stored. If the first action has 3 frames, the second
            // starts at frame 3.
            ++action.frameCount;
        }
    }

    void readFrame(AnimationFile& file) {
        AnimationFile::Frame frame;
        frame.freq = in.readUByte();
        frame.firstBox = static_cast<int>(file.boxes.size());
        // Both lists go into one array, A before B, each after its own count byte. With firstBox
        // at 10, two A boxes take 10 and 11, and three B boxes take 12 to 14.
        for (int* count : {&frame.boxesA, &frame.boxesB}) {
            for (int left = in.readUByte(); left > 0; --left, ++*count) file.boxes.push_back(readRect());
        }
        frame.firstPlacement = static_cast<int>(file.placements.size());
        for (int left = in.readShort(); left > 0 && !in.failed(); --left, ++frame.placementCount) {
            const int patch = in.readShort();
            // The vertical coordinate changes sign: 12 and 5 in the file become (12, -5). Braces
            // keep the reads in order here too.
            const platform::Point position{in.readFloat(), -in.readFloat()};
            file.placements.push_back({patch, position});
        }
        file.frames.push_back(frame);
    }

    const std::string& fileName;
    InputStream in;
};

/// Makes the figure's actions from a decoded file: the pictures it wears and those it was chosen.
class Builder {
public:
    // Copies the patch table, because the decoded file may be shared with figures that wear other
    // pictures.
    Builder(const AnimationFile& file, const std::string& fileName, const AnimationChoice& choice)
        : file(file), fileName(fileName), choice(choice), table(file.patches) {
        const bool recoloured = fileName == kRecolouredFile && choice.mapId == kRecolouredMap;
        for (Patch_Data& patch : table) {
            if (recoloured) patch.imageId = substitute(patch.imageId, kRecolouredFrom, kRecolouredTo);
            // Comes after the map's recolouring, so the choice must name the recoloured picture:
            // 292 where the file says 165.
            patch.imageId = substitute(patch.imageId, choice.from, choice.to);
        }
    }

    // Choosing a single action gives a list of one, so action 2 of the file ends up at index 0.
    std::vector<Mova_Action> build() {
        std::vector<Mova_Action> actions;
        for (int index = 0; index < std::ssize(file.actions); ++index) {
            if (selects(choice.action, index)) {
                actions.push_back({file.speed, framesOf(file.framesOf(file.actions[index]))});
            }
        }
        // A missing action is reported only if one was asked for by number; a file without actions
        // gives an empty list silently.
        if (actions.empty() && choice.action != Mova_Sprite::kAll) {
            fault(fileName, "has no action " + std::to_string(choice.action));
        }
        return actions;
    }

private:
    std::vector<Mova_Frame> framesOf(std::span<const AnimationFile::Frame> written) {
        std::vector<Mova_Frame> frames;
        for (int index = 0; index < std::ssize(written); ++index) {
            if (selects(choice.frame, index)) frames.push_back(frameOf(written[index]));
        }
        return frames;
    }

    Mova_Frame frameOf(const AnimationFile::Frame& written) {
        const auto boxesA = file.boxListA(written), boxesB = file.boxListB(written);
        Mova_Frame frame{written.freq, {boxesA.begin(), boxesA.end()}, {boxesB.begin(), boxesB.end()}, {}};
        const auto placements = file.placementsOf(written);
        frame.patches.reserve(placements.size());
        for (const AnimationFile::Placement& placement : placements) {
            // The decoder stores patch numbers unchecked, so they are checked here. A bad one is
            // reported and left out, and the rest of the frame is still built.
            if (placement.patch >= 0 && placement.patch < std::ssize(table)) {
                const Patch_Data& patch = table[placement.patch];
                frame.patches.push_back(Mova_Patchs::create(patch, textureOf(patch), placement.position));
            } else {
                fault(fileName, "has no patch " + std::to_string(placement.patch));
            }
        }
        return frame;
    }

    platform::Ref<platform::Texture> textureOf(const Patch_Data& patch) {
        if (patch.opacity == 0) return nullptr;
        // Each picture is requested once per figure. A failed load leaves a null entry, which is
        // returned for later patches without another try.
        const auto [entry, isNew] = textures.try_emplace(patch.imageId);
        if (isNew) {
            if (const auto picture = Image::createImagePngJpg(std::to_string(patch.imageId))) {
                entry->second = picture->image;
            }
        }
        return entry->second;
    }

    // The references are not owned, so a Builder must not outlive the call that made it.
    const AnimationFile& file;
    const std::string& fileName;
    const AnimationChoice& choice;
    std::vector<Patch_Data> table;  ///< The file's, wearing the chosen pictures.
    std::map<int, platform::Ref<platform::Texture>> textures;
};

}  // namespace

std::shared_ptr<const AnimationFile> decodeAnimationFile(const std::string& fileName) {
    return Decoder(fileName).decode();
}

// Accepts the null that decoding returns on failure and gives no actions for it.
std::vector<Mova_Action> animationActions(const AnimationFile* file, const std::string& fileName,
                                          const AnimationChoice& choice) {
    return file ? Builder(*file, fileName, choice).build() : std::vector<Mova_Action>{};
}

std::vector<Mova_Action> readAnimationFile(const std::string& fileName, const AnimationChoice& choice) {
    // The temporary pointer lives until the end of the full expression, so the file outlasts the
    // build.
    return animationActions(decodeAnimationFile(fileName).get(), fileName, choice);
}

std::shared_ptr<const AnimationFile> AnimationFiles::find(const std::string& fileName) {
    const auto [entry, isNew] = files_.try_emplace(fileName);
    // A failed decode is kept as null, so the same name is not read again.
    if (isNew) entry->second = decodeAnimationFile(fileName);
    return entry->second;
}

}  // namespace Ovin

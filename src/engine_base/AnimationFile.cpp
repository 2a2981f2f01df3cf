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
constexpr int kBoxBytes = 8;
constexpr int kPlacementBytes = 10;

int substitute(int image, std::span<const int> from, std::span<const int> to) {
    const size_t index = std::ranges::find(from, image) - from.begin();
    return index < std::min(from.size(), to.size()) ? to[index] : image;
}

bool selects(int selector, int index) {
    return selector == Mova_Sprite::kAll || selector == index;
}

class Reader {
public:
    Reader(const std::string& fileName, const AnimationChoice& choice) : fileName(fileName), choice(choice) {}

    std::vector<Mova_Action> read() {
        if (!in.openinputStream(fileName)) return {};
        readPatchTable();
        in.readUTF();
        in.skipinputStream(kUnusedHeaderBytes);
        const int speed = in.readByte();

        std::vector<Mova_Action> actions;
        for (int index = 0, count = in.readShort(); index < count && !in.failed(); ++index) {
            const bool kept = selects(choice.action, index);
            std::vector<Mova_Frame> frames = readAction(kept);
            if (kept) actions.push_back({speed, std::move(frames)});
        }
        if (in.failed()) {
            fault("is cut short");
            actions.clear();
        } else if (actions.empty() && choice.action != Mova_Sprite::kAll) {
            fault("has no action " + std::to_string(choice.action));
        }
        return actions;
    }

private:
    void fault(const std::string& what) const { platform::reportFault("animation " + fileName + " " + what); }

    float readCoordinate() { return in.readShort(); }
    platform::Rect readRect() {
        return {readCoordinate(), readCoordinate(), readCoordinate(), readCoordinate()};
    }

    void readPatchTable() {
        const bool recoloured = fileName == kRecolouredFile && choice.mapId == kRecolouredMap;
        const int count = in.readShort();
        if (count == 0) platform::log("-1error ceds:%s", fileName.c_str());
        for (int i = 0; i < count && !in.failed(); ++i) {
            Patch_Data& patch = table.emplace_back();
            patch.imageId = in.readShort();
            patch.rect = readRect();
            patch.rotation = in.readShort();
            patch.scaleX = in.readFloat();
            patch.scaleY = in.readFloat();
            patch.opacity = static_cast<uint8_t>(in.readShort());
            if (patch.imageId == kMarkerImage) patch.opacity = 0;
            if (recoloured) patch.imageId = substitute(patch.imageId, kRecolouredFrom, kRecolouredTo);
            patch.imageId = substitute(patch.imageId, choice.from, choice.to);
        }
    }

    std::vector<Mova_Frame> readAction(bool kept) {
        in.readUTF();
        std::vector<Mova_Frame> frames;
        for (int index = 0, count = in.readShort(); index < count && !in.failed(); ++index) {
            if (kept && selects(choice.frame, index)) {
                frames.push_back(readFrame());
            } else {
                skipFrame();
            }
        }
        return frames;
    }

    void skipFrame() {
        in.readUByte();
        in.skipinputStream(in.readUByte() * kBoxBytes);
        in.skipinputStream(in.readUByte() * kBoxBytes);
        in.skipinputStream(in.readShort() * kPlacementBytes);
    }

    Mova_Frame readFrame() {
        Mova_Frame frame;
        frame.freq = in.readUByte();
        for (auto* boxes : {&frame.boxListA, &frame.boxListB}) {
            for (int left = in.readUByte(); left > 0; --left) boxes->push_back(readRect());
        }
        for (int left = in.readShort(); left > 0; --left) {
            const int index = in.readShort();
            const platform::Point position{in.readFloat(), -in.readFloat()};
            if (in.failed()) break;
            if (index >= 0 && index < std::ssize(table)) {
                frame.patches.push_back(Mova_Patchs::create(table[index], textureOf(table[index]), position));
            } else {
                fault("has no patch " + std::to_string(index));
            }
        }
        return frame;
    }

    platform::Ref<platform::Texture> textureOf(const Patch_Data& patch) {
        if (patch.opacity == 0) return nullptr;
        const auto [entry, isNew] = textures.try_emplace(patch.imageId);
        if (isNew) {
            if (const auto picture = Image::createImagePngJpg(std::to_string(patch.imageId))) {
                entry->second = picture->image;
            }
        }
        return entry->second;
    }

    const std::string& fileName;
    const AnimationChoice& choice;
    InputStream in;
    std::vector<Patch_Data> table;
    std::map<int, platform::Ref<platform::Texture>> textures;
};

}  // namespace

std::vector<Mova_Action> readAnimationFile(const std::string& fileName, const AnimationChoice& choice) {
    return Reader(fileName, choice).read();
}

}  // namespace Ovin

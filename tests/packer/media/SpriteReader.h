/*
 * Turns the bytes of a sprite file into plain structs whose fields a test can compare. SpriteBytes
 * is a cursor that takes numbers and text from the front, and readSpriteFile calls it in the order
 * of the layout: patches, name, speed, then actions with their frames. No field is marked in the
 * data, so each read relies on those before it having taken the right number of bytes. Data that
 * ends early or runs on too long raises an exception.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace packer::test {

/// A ".cedS" file as its byte layout describes it, read without any of the compiler's code.
struct SpriteFile {
    // The image number names the PNG sheet, and x, y, width and height are the patch's rectangle
    // within it, in pixels.
    struct Patch {
        int image = 0, x = 0, y = 0, width = 0, height = 0, rotation = 0;
        float scaleX = 0, scaleY = 0;
        int opacity = 0;
    };
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Box&) const = default;
    };
    struct Placement {
        int patch = 0;
        float x = 0, y = 0;
    };
    struct Frame {
        int freq = 0;
        std::vector<Box> listA, listB;
        std::vector<Placement> placements;
    };
    struct Action {
        std::string name;
        std::vector<Frame> frames;
    };

    std::vector<Patch> patches;
    std::string name;
    int speed = 0;
    std::vector<Action> actions;
};

class SpriteBytes {
public:
    explicit SpriteBytes(const std::string& bytes) : bytes_(bytes) {}

    // The other reads all go through this one, so its bounds check covers them too. The cast keeps
    // a byte such as 0xff at 255 where char is signed.
    int u8() {
        if (at_ >= bytes_.size()) throw std::out_of_range("the file ends early");
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    int s8() { return static_cast<int8_t>(u8()); }
    int u16() {
        // The high byte is read in a statement of its own because the operands of | have no fixed
        // order. The bytes 01 02 give 258.
        const int high = u8();
        return high << 8 | u8();
    }
    // Narrowing brings the sign back: 0xffff becomes -1.
    int s16() { return static_cast<int16_t>(u16()); }
    float f32() {
        uint32_t bits = 0;
        // The first byte ends up highest, so 3f 80 00 00 gives 1.0.
        for (int i = 0; i < 4; ++i) bits = bits << 8 | static_cast<uint32_t>(u8());
        return std::bit_cast<float>(bits);
    }
    std::string text() {
        // The length counts bytes, not characters.
        const int length = u16();
        std::string value;
        for (int i = 0; i < length; ++i) value += static_cast<char>(u8());
        return value;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    // Only a reference is held, so the string must outlive the reader.
    const std::string& bytes_;
    size_t at_ = 0;
};

inline SpriteFile readSpriteFile(const std::string& bytes) {
    SpriteBytes in(bytes);
    SpriteFile file;
    const int patchCount = in.s16();
    for (int i = 0; i < patchCount; ++i) {
        SpriteFile::Patch patch;
        patch.image = in.s16();
        patch.x = in.s16();
        patch.y = in.s16();
        patch.width = in.s16();
        patch.height = in.s16();
        patch.rotation = in.s16();
        patch.scaleX = in.f32();
        patch.scaleY = in.f32();
        patch.opacity = in.s16();
        file.patches.push_back(patch);
    }
    file.name = in.text();
    // These two numbers are not kept, but they must be consumed for speed to be read from its own
    // byte.
    in.s16();
    in.s16();
    file.speed = in.s8();
    const int actionCount = in.s16();
    const auto boxes = [&] {
        std::vector<SpriteFile::Box> list(static_cast<size_t>(in.u8()));
        // A braced list is evaluated from left to right, so the four reads fill x, y, width and
        // height in file order.
        for (SpriteFile::Box& box : list) box = {in.s16(), in.s16(), in.s16(), in.s16()};
        return list;
    };
    for (int a = 0; a < actionCount; ++a) {
        SpriteFile::Action& action = file.actions.emplace_back();
        action.name = in.text();
        const int frameCount = in.s16();
        for (int f = 0; f < frameCount; ++f) {
            SpriteFile::Frame& frame = action.frames.emplace_back();
            frame.freq = in.u8();
            frame.listA = boxes();
            frame.listB = boxes();
            const int placements = in.s16();
            for (int p = 0; p < placements; ++p) {
                const int patch = in.s16();
                const float x = in.f32();
                frame.placements.push_back({patch, x, in.f32()});
            }
        }
    }
    // Left-over bytes mean that some count or field was not read as it was written, even if the
    // values look plausible.
    if (!in.atEnd()) throw std::length_error("bytes are left over");
    return file;
}

}  // namespace packer::test

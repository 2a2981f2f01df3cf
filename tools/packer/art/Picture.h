#pragma once

#include <map>
#include <optional>
#include <string>

#include "packer/art/Bitmap.h"
#include "packer/core/Files.h"
#include "packer/core/Yaml.h"

namespace packer {

/// The SVG art of the content, by name: "NAME" for a whole file, "NAME.ID" for a symbol of a sheet.
class ArtLibrary {
public:
    struct Art {
        Where where{};
        const std::string* sheet = nullptr;  ///< The sheet's content, which its symbols share.
        std::string symbol{};
        double x = 0, y = 0, width = 0, height = 0;  ///< The viewBox.
        std::optional<Yaml::Pair> slice{};
    };

    void load(const std::vector<SourceFile>& files);
    const Art& find(const Where& where, const std::string& name) const;

private:
    std::map<std::string, std::string> sheets_;
    std::map<std::string, Art> art_;
};

/// A picture as layouts, loose pictures and scenery describe it. The yaml keys are checked by `describe`.
struct PictureSource {
    std::string document{};  ///< An SVG document of the picture at its design size.
    double width = 0;        ///< Design pixels.
    double height = 0;
};

/// The keys a picture takes.
extern const std::initializer_list<std::string_view> kPictureKeys;

/// Whether the yaml draws anything (art, text or layers).
bool drawsSomething(const Yaml& keys);
PictureSource describe(const ArtLibrary& art, const Yaml& keys);
/// Draws the picture with `texelsPerPixel` texels to a design pixel.
Bitmap drawPicture(const Cache& cache, const Where& where, const PictureSource& source,
                   double texelsPerPixel);

}  // namespace packer

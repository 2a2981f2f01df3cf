/*
 * Turns yaml descriptions of pictures into self-contained SVG documents and draws those into
 * bitmaps. `ArtLibrary::load` has to run before any art is looked up, since `find` reads what it
 * stored. `describe` measures art, captions and layers, has `drawLayer` build the drawing
 * recursively, and wraps it together with the one sheet it refers to; `drawPicture` then scales
 * the result. A layer from a second sheet goes back through `describe` and comes out as an
 * embedded image.
 */
#include "packer/art/Picture.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "packer/art/Svg.h"
#include "packer/core/Characters.h"

namespace packer {

namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr int kDefaultFont = 20;
// Distance between baselines as a multiple of the font size: font 20 gives 25 pixels. Measuring
// and drawing share it, so that the box fits the caption.
constexpr double kLineHeight = 1.25;
// In design pixels. A stroke is centred on the letter's edge, so 1.5 of the 3 show outside it. The
// measuring functions add it whether or not `outline` is given.
constexpr double kOutlineWidth = 3;

struct NamedColour {
    std::string_view name;
    std::string_view value;
};
constexpr std::array kColours{
    NamedColour{"ink", "#1b1720"},    NamedColour{"lacquer", "#8e2a2a"}, NamedColour{"paper", "#f8eed6"},
    NamedColour{"gold", "#f3c662"},   NamedColour{"red", "#d8453a"},     NamedColour{"jade", "#4f9d7e"},
    NamedColour{"orange", "#e8893a"}, NamedColour{"indigo", "#3b4a8c"},  NamedColour{"white", "#ffffff"},
    NamedColour{"black", "#000000"},
};

/// A colour as written, or the named `fallback` when none is.
std::string colour(const Yaml& value, std::string_view fallback) {
    // The fallback takes the same path as a written colour, so it too has to be a name of the
    // table or a hex colour.
    std::string written = value ? value.text() : std::string(fallback);
    for (const NamedColour& named : kColours) {
        if (named.name == written) return std::string(named.value);
    }
    // Either `#rrggbb` or `#rrggbbaa`. Testing the length first also keeps an empty string from
    // reaching `written[0]`.
    const bool hex = written.size() == 7 || written.size() == 9;
    if (!hex || written[0] != '#' ||
        written.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        refuse(value.where(), "\"{}\" is not a colour", written);
    }
    return written;
}

/// A colour as SVG takes it: "#rrggbb" and an opacity.
std::string paint(const std::string& attribute, const std::string& value) {
    if (value.size() == 9) {
        // The last two digits are the opacity: `#d8453a80` ends in 0x80 = 128, and 128 / 255 is
        // written as 0.502.
        const double opacity = std::stoi(value.substr(7), nullptr, 16) / 255.0;
        return fmt::format(" {}=\"{}\" {}-opacity=\"{:.3f}\"", attribute, value.substr(0, 7), attribute,
                           opacity);
    }
    return fmt::format(" {}=\"{}\"", attribute, value);
}

// Replaces each character once on its way to `out`, so the ampersand of an added entity is not
// escaped again.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Splits at the two characters backslash and n, not at a real line break, hence the step of 2. An
// empty text still gives one empty line, so `drawText` can subtract 1 from the count without
// wrapping round.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find("\\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(text.substr(from, at - from));
    }
    lines.push_back(text.substr(from));
    return lines;
}

/// A rough width of a line of text: wide characters take the font size, others about half of it.
double textWidth(const std::string& line, double font) {
    double width = 0;
    for (const std::string& character : characters(line)) width += character.size() == 1 ? font * 0.6 : font;
    return width;
}

// The first key present decides: `size`, then the art's viewBox, then the caption. Five ASCII
// letters at font 20 measure 5 * 12 + 6 = 66 by 25 + 3 = 28. A picture of layers alone is zero
// here and gets its extent in `describe`.
Yaml::Pair naturalSize(const ArtLibrary& art, const Yaml& keys) {
    if (keys["size"]) return keys["size"].pair();
    if (keys["art"]) {
        const ArtLibrary::Art& found = art.find(keys["art"].where(), keys["art"].text());
        return {found.width, found.height};
    }
    if (keys["text"]) {
        const double font = keys["font"].number(kDefaultFont);
        double width = 0;
        const std::vector<std::string> lines = linesOf(keys["text"].text());
        for (const std::string& line : lines) width = std::max(width, textWidth(line, font));
        return {std::ceil(width + 2 * kOutlineWidth),
                std::ceil(lines.size() * font * kLineHeight + kOutlineWidth)};
    }
    return {0, 0};
}

/// How far a caption reaches from the centre of its picture, sideways and up or down. A caption aligned left
/// or right starts at its point, so the whole of its width lies to one side.
Yaml::Pair textReach(const Yaml& keys) {
    if (!keys["text"]) return {0, 0};
    const double font = keys["font"].number(kDefaultFont);
    const std::vector<std::string> lines = linesOf(keys["text"].text());
    double width = 0;
    for (const std::string& line : lines) width = std::max(width, textWidth(line, font));
    const Yaml::Pair at = keys["textAt"].pair({0, 0});
    const bool centred = keys["align"].text("centre") == "centre";
    // Only the distance of `textAt` counts, because the box grows equally on both sides. Text 60
    // wide and moved by 10 reaches 10 + 30 + 3 = 43 when centred, 10 + 60 + 3 = 73 otherwise.
    return {std::abs(at.x) + (centred ? width / 2 : width) + kOutlineWidth,
            std::abs(at.y) + (lines.size() * font * kLineHeight + kOutlineWidth) / 2};
}

/// The art drawn into the box of `width` x `height` whose top left is (x, y).
std::string drawArt(const ArtLibrary::Art& art, double x, double y, double width, double height) {
    // Stretches the source rectangle (sx, sy, sw, sh) over the destination rectangle. The use
    // element places the symbol at its own viewBox position and size, so source coordinates are
    // viewBox coordinates; the svg element around it scales, and clips away the rest of the art.
    const auto piece = [&](double dx, double dy, double dw, double dh, double sx, double sy, double sw,
                           double sh) {
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return std::string{};
        return fmt::format(
            "<svg x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\" "
            "preserveAspectRatio=\"none\" "
            "overflow=\"hidden\"><use href=\"#{}\" x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\"/></svg>",
            dx, dy, dw, dh, sx, sy, sw, sh, art.symbol, art.x, art.y, art.width, art.height);
    };
    if (!art.slice) return piece(x, y, width, height, art.x, art.y, art.width, art.height);
    // Corners keep their size, edges stretch along one axis and the middle along both. A slice of
    // 10 splits a box 100 wide into 10, 80 and 10. In a box 12 wide the corners are capped at 6,
    // so that they meet without overlapping, and the empty middle is dropped by `piece`.
    const double cx = std::min(art.slice->x, width / 2);
    const double cy = std::min(art.slice->y, height / 2);
    const std::array<double, 3> destX{x, x + cx, x + width - cx};
    const std::array<double, 3> destW{cx, width - 2 * cx, cx};
    const std::array<double, 3> destY{y, y + cy, y + height - cy};
    const std::array<double, 3> destH{cy, height - 2 * cy, cy};
    // The source is cut at the full slice even where the destination corners are capped, so those
    // corners shrink instead of being cropped.
    const std::array<double, 3> srcX{art.x, art.x + art.slice->x, art.x + art.width - art.slice->x};
    const std::array<double, 3> srcW{art.slice->x, art.width - 2 * art.slice->x, art.slice->x};
    const std::array<double, 3> srcY{art.y, art.y + art.slice->y, art.y + art.height - art.slice->y};
    const std::array<double, 3> srcH{art.slice->y, art.height - 2 * art.slice->y, art.slice->y};
    std::string out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            out += piece(destX[col], destY[row], destW[col], destH[row], srcX[col],
                         srcW[col] > 0 ? srcY[row] : 0, srcW[col], srcH[row]);
        }
    }
    return out;
}

std::string drawText(const Yaml& keys, double centreX, double centreY) {
    const double font = keys["font"].number(kDefaultFont);
    const std::vector<std::string> lines = linesOf(keys["text"].text());
    const Yaml::Pair at = keys["textAt"].pair({0, 0});
    const std::string align = keys["align"].text("centre");
    if (align != "centre" && align != "left" && align != "right") {
        refuse(keys["align"].where(), "\"{}\" is neither left nor right", align);
    }
    const char* anchor = align == "left" ? "start" : align == "right" ? "end" : "middle";
    std::string out = fmt::format("<text font-family=\"{}\" font-size=\"{}\" text-anchor=\"{}\"{}{}",
                                  kFontFamily, font, anchor, paint("fill", colour(keys["ink"], "paper")),
                                  keys["bold"].flag() ? " font-weight=\"bold\"" : "");
    if (keys["outline"]) {
        out += paint("stroke", colour(keys["outline"], "ink"));
        // With `paint-order` the stroke lies beneath the fill, so the outline does not eat into
        // the letters.
        out += fmt::format(" stroke-width=\"{}\" stroke-linejoin=\"round\" paint-order=\"stroke\"",
                           kOutlineWidth);
    }
    out += ">";
    // SVG places text by its baseline. The block moves up by half the distance between its first
    // and last baselines, then down by 0.36 of the font, so that the letters sit around the
    // centre. Two lines at font 20 around 50 get 50 - 12.5 + 7.2 = 44.7 and 69.7.
    const double first = centreY + at.y - (lines.size() - 1) * font * kLineHeight / 2 + font * 0.36;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += fmt::format("<tspan x=\"{}\" y=\"{}\">{}</tspan>", centreX + at.x,
                           first + i * font * kLineHeight, escaped(lines[i]));
    }
    return out + "</text>";
}

// Reads three bytes as 24 bits and writes them as four digits of 6 bits, filling up a short last
// group with `=`: the single byte `M` (77) becomes `TQ==`.
std::string base64(std::string_view bytes) {
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
        const size_t left = bytes.size() - i;
        out += kDigits[group >> 18 & 63];
        out += kDigits[group >> 12 & 63];
        out += left > 1 ? kDigits[group >> 6 & 63] : '=';
        out += left > 2 ? kDigits[group & 63] : '=';
    }
    return out;
}

std::string drawLayer(const ArtLibrary& art, const Yaml& keys, double cx, double cy,
                      const std::string*& sheet);

/// A layer whose art comes from another sheet is drawn as a picture of its own, so that the sheets' names
/// cannot clash.
std::string embedded(const ArtLibrary& art, const Yaml& layer, double cx, double cy) {
    // `describe` leaves `alpha` and `rotate` out of its drawing, so they are applied once, on the
    // group below. The image is a document of its own: the layer's `color` and `css` work inside
    // it, those of the enclosing picture do not.
    const PictureSource source =
        describe(art, layer.with("at", Yaml()).with("alpha", Yaml()).with("rotate", Yaml()));
    std::string out = "<g";
    if (layer["alpha"]) out += fmt::format(" opacity=\"{:.3f}\"", layer["alpha"].integer() / 255.0);
    if (layer["rotate"])
        out += fmt::format(" transform=\"rotate({} {} {})\"", layer["rotate"].number(), cx, cy);
    // The document's box may be larger than the layer's own size, but it shares its centre, so it
    // is placed by half of `source.width` and `source.height`.
    return out + fmt::format(
                     "><image x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" "
                     "href=\"data:image/svg+xml;base64,{}\"/></g>",
                     cx - source.width / 2, cy - source.height / 2, source.width, source.height,
                     base64(source.document));
}

/// The drawing of one picture or layer, centred on (cx, cy).
std::string drawLayer(const ArtLibrary& art, const Yaml& keys, double cx, double cy,
                      const std::string*& sheet) {
    keys.allowKeys(kPictureKeys, std::array<std::string_view, 3>{"at", "alpha", "rotate"});
    const Yaml::Pair size = naturalSize(art, keys);
    std::string out = fmt::format("<g{}", keys["color"] ? paint("color", colour(keys["color"], "ink")) : "");
    if (keys["alpha"]) out += fmt::format(" opacity=\"{:.3f}\"", keys["alpha"].integer() / 255.0);
    if (keys["rotate"])
        out += fmt::format(" transform=\"rotate({} {} {})\"", keys["rotate"].number(), cx, cy);
    out += ">";
    if (keys["art"]) {
        const ArtLibrary::Art& found = art.find(keys["art"].where(), keys["art"].text());
        // Tells `describe` which sheet the document must carry. Once set, it stays the same
        // through the recursion, because a layer from another sheet is embedded instead of being
        // drawn here.
        sheet = found.sheet;
        out += drawArt(found, cx - size.x / 2, cy - size.y / 2, size.x, size.y);
    }
    for (const Yaml& layer : keys["layers"].items()) {
        const Yaml::Pair at = layer["at"].pair({0, 0});
        // Sheets are told apart by address. Until some art is drawn `sheet` is null and nothing is
        // foreign, so the first art met chooses the document's sheet.
        const bool foreign =
            layer["art"] && sheet && art.find(layer["art"].where(), layer["art"].text()).sheet != sheet;
        out += foreign ? embedded(art, layer, cx + at.x, cy + at.y)
                       : drawLayer(art, layer, cx + at.x, cy + at.y, sheet);
    }
    if (keys["text"]) out += drawText(keys, cx, cy);
    return out + "</g>";
}

}  // namespace

const std::initializer_list<std::string_view> kPictureKeys{
    "art", "size", "color", "css", "text", "font", "ink", "outline", "bold", "textAt", "align", "layers"};

void ArtLibrary::load(const std::vector<SourceFile>& files) {
    for (const SourceFile& file : files) {
        pugi::xml_document document;
        if (const pugi::xml_parse_result read = document.load_string(file.text.c_str()); !read) {
            refuse(file.atOffset(static_cast<size_t>(read.offset)), "{}", read.description());
        }
        const pugi::xml_node root = document.child("svg");
        if (!root) refuse(file.at(), "an <svg> element is wanted");
        // Needs `art.where` set beforehand, since its refusals blame that place. The four numbers
        // must be parted by white space: `0,0,30,30` stops at the first comma and is refused, as
        // is a missing attribute.
        const auto viewBox = [&](const pugi::xml_node& node, Art& art) {
            std::istringstream box(node.attribute("viewBox").as_string());
            if (!(box >> art.x >> art.y >> art.width >> art.height) || art.width <= 0 || art.height <= 0) {
                refuse(art.where, "a viewBox is wanted");
            }
            if (const char* slice = node.attribute("data-slice").as_string(nullptr)) {
                std::istringstream numbers(slice);
                Yaml::Pair corners;
                if (!(numbers >> corners.x)) refuse(art.where, "\"{}\" is not a slice", slice);
                // One number serves both axes: `12` means 12 by 12, `12 8` means 12 by 8.
                if (!(numbers >> corners.y)) corners.y = corners.x;
                art.slice = corners;
            }
        };
        std::ostringstream inner;
        bool symbols = false;
        for (const pugi::xml_node& child : root.children()) {
            // Raw output adds no indentation that could show up in text. Everything inside the
            // root is kept, so symbols can use gradients or styles defined beside them.
            child.print(inner, "", pugi::format_raw);
            if (std::string_view(child.name()) == "symbol") symbols = true;
        }
        // A `std::map` does not move its values as it grows, so the pointers that each `Art` keeps
        // to this string stay valid while later files are loaded.
        std::string& sheet = sheets_[file.path];
        if (symbols) {
            sheet = inner.str();
            for (const pugi::xml_node& symbol : root.children("symbol")) {
                const std::string id = symbol.attribute("id").as_string();
                Art art{.where = file.atOffset(static_cast<size_t>(symbol.offset_debug())),
                        .sheet = &sheet,
                        .symbol = id};
                viewBox(symbol, art);
                // The symbol `button` of `ui.svg` is stored as `ui.button`. The folder plays no
                // part in the name.
                if (!art_.emplace(file.stem + "." + id, art).second) {
                    refuse(art.where, "the art {}.{} is given twice", file.stem, id);
                }
            }
        } else {
            // A file without symbols is wrapped into a single one, so that `drawArt` can treat
            // both kinds alike. The sheet's text may follow later, as `Art` holds only its
            // address.
            Art art{.where = file.at(), .sheet = &sheet, .symbol = "picture-" + file.stem};
            viewBox(root, art);
            sheet = fmt::format("<symbol id=\"{}\" viewBox=\"{}\">{}</symbol>", art.symbol,
                                root.attribute("viewBox").as_string(), inner.str());
            if (!art_.emplace(file.stem, art).second)
                refuse(art.where, "the art {} is given twice", file.stem);
        }
    }
}

// `where` is the place that asks, so an unknown name is blamed on the yaml using it and not on the
// art. The result refers into the library.
const ArtLibrary::Art& ArtLibrary::find(const Where& where, const std::string& name) const {
    const auto found = art_.find(name);
    if (found == art_.end()) refuse(where, "unknown art \"{}\"", name);
    return found->second;
}

bool drawsSomething(const Yaml& keys) {
    return keys["art"] || keys["text"] || keys["layers"];
}

PictureSource describe(const ArtLibrary& art, const Yaml& keys) {
    Yaml::Pair size = naturalSize(art, keys);
    // Layers and the caption may reach past the picture; the box grows evenly, so that the centre stays.
    const Yaml::Pair caption = textReach(keys);
    // Half extents, measured from the centre. A picture 40 wide with a layer 20 wide at x = 30
    // reaches 30 + 10 = 40, so its box becomes 80 wide.
    double halfX = std::max(size.x / 2, caption.x), halfY = std::max(size.y / 2, caption.y);
    for (const Yaml& layer : keys["layers"].items()) {
        const Yaml::Pair at = layer["at"].pair({0, 0});
        const Yaml::Pair layerSize = naturalSize(art, layer);
        const Yaml::Pair layerCaption = textReach(layer);
        halfX = std::max(halfX, std::abs(at.x) + std::max(layerSize.x / 2, layerCaption.x));
        halfY = std::max(halfY, std::abs(at.y) + std::max(layerSize.y / 2, layerCaption.y));
    }
    size = {std::ceil(2 * halfX), std::ceil(2 * halfY)};
    if (size.x <= 0 || size.y <= 0) refuse(keys.where(), "the picture has no size");
    // The drawing is built before the document is put together, because `drawLayer` sets `sheet`,
    // which then fills the defs. Without any art it stays null and the defs are empty.
    const std::string* sheet = nullptr;
    const std::string drawing =
        drawLayer(art, keys.with("alpha", Yaml()).with("rotate", Yaml()), size.x / 2, size.y / 2, sheet);
    const std::string css = keys["css"].text("");
    return {
        fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "viewBox=\"0 0 {} {}\"><style>{}</style><defs>{}</defs>{}</svg>",
                    size.x, size.y, css, sheet ? *sheet : "", drawing),
        size.x, size.y};
}

Bitmap drawPicture(const Cache& cache, const Where& where, const PictureSource& source,
                   double texelsPerPixel) {
    // Rounds to the nearest texel: 33 pixels at 1.5 are 49.5 and become 50. A tiny picture keeps
    // at least one texel, since `renderSvg` refuses a size of zero.
    const int width = std::max(1, static_cast<int>(std::lround(source.width * texelsPerPixel)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height * texelsPerPixel)));
    return renderSvg(cache, where, source.document, width, height);
}

}  // namespace packer

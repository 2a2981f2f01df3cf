#include "platform/render/Rasteriser.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "platform/system/Log.h"

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 tint;
    uniform vec2 toClip;
    varying vec2 v_uv;
    varying vec4 v_tint;
    void main() {
        v_uv = uv;
        v_tint = tint;
        gl_Position = vec4(position * toClip - 1.0, 0.0, 1.0);
    })";

/// For pictures; tinted where `TINTED` is defined. Most pictures are shown as they are, and leaving out the
/// multiplication by a white tint halves what a software rasteriser's fast path spends on each pixel. The
/// sampler is as precise as the arithmetic: at the default (low) precision that rasteriser samples at half
/// precision and converts, which keeps it off the fast path altogether.
constexpr const char* kPictureFragmentShader = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    precision highp sampler2D;
    #else
    precision mediump float;
    precision mediump sampler2D;
    #endif
    uniform sampler2D picture;
    varying vec2 v_uv;
    #ifdef TINTED
    varying vec4 v_tint;
    void main() { gl_FragColor = texture2D(picture, v_uv) * v_tint; }
    #else
    void main() { gl_FragColor = texture2D(picture, v_uv); }
    #endif
    )";

/// For batches without a picture. A software rasteriser fills spans of one interpolated colour many times
/// faster than it samples a texture, even a white one.
constexpr const char* kPlainFragmentShader = R"(
    precision mediump float;
    varying vec4 v_tint;
    void main() { gl_FragColor = v_tint; })";

enum Attribute : GLuint { Position, Uv, Colour };

/// A linked shader program, with where its scale from the picture to clip space goes.
class Program {
public:
    /// `defines` go before the fragment shader's text.
    Program(const char* vertexShader, const char* fragmentShader, const char* defines = "")
        : name_(glCreateProgram()) {
        attach(GL_VERTEX_SHADER, "", vertexShader);
        attach(GL_FRAGMENT_SHADER, defines, fragmentShader);
        glBindAttribLocation(name_, Position, "position");
        glBindAttribLocation(name_, Uv, "uv");
        glBindAttribLocation(name_, Colour, "tint");
        glLinkProgram(name_);
        GLint linked = GL_FALSE;
        glGetProgramiv(name_, GL_LINK_STATUS, &linked);
        if (!linked) reportFault("OpenGL refused the sprite shader");
        toClip_ = glGetUniformLocation(name_, "toClip");
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(name_); }

    void use() const { glUseProgram(name_); }
    /// Uses the program for a picture of this size.
    void use(Size size) const {
        use();
        glUniform2f(toClip_, 2 / size.width, 2 / size.height);
    }

private:
    void attach(GLenum kind, const char* defines, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        const std::array<const char*, 2> parts{defines, source};
        glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
        glCompileShader(shader);
        glAttachShader(name_, shader);
        glDeleteShader(shader);
    }

    GLuint name_ = 0;
    GLint toClip_ = -1;
};

constexpr Tint kWhite{255, 255, 255, 255};

/// True when each quad of `triangles`, two triangles of six corners, lies square to the screen.
bool squareToScreen(std::span<const Vertex> triangles) {
    constexpr size_t kQuad = 6;
    if (triangles.size() % kQuad != 0) return false;
    for (size_t first = 0; first < triangles.size(); first += kQuad) {
        const Point corner = triangles[first].position;
        Point opposite = corner;
        for (const Vertex& vertex : triangles.subspan(first + 1, kQuad - 1)) {
            const Point at = vertex.position;
            if (at.x != corner.x && opposite.x == corner.x) opposite.x = at.x;
            if (at.y != corner.y && opposite.y == corner.y) opposite.y = at.y;
            if ((at.x != corner.x && at.x != opposite.x) || (at.y != corner.y && at.y != opposite.y))
                return false;
        }
    }
    return true;
}

/// The shader programs: for tinted pictures, untinted ones and plain colour.
class Pipeline {
public:
    void use(Size size) {
        for (const Program* program : {&tinted_, &untinted_, &plain_}) program->use(size);
        current_ = &plain_;
        squareSinceFlush_ = false;
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const GLuint attribute : {Position, Uv, Colour}) glEnableVertexAttribArray(attribute);
    }

    /// The batch in the order it was recorded: each polygon's solid triangles without blending, the rest
    /// blended unless nothing of it shows through. A polygon's pieces never overlap one another, so runs of
    /// one kind that no other polygon's pieces interleave are one draw call each.
    void draw(const DrawList::Batch& batch) {
        keepSquareTilesApart(batch);
        const bool opaqueTexture = !batch.texture || batch.texture->bind();
        const std::span solid(batch.opaque), rest(batch.vertices);
        size_t nextSolid = 0, nextRest = 0;
        const auto depthAt = [](std::span<const Vertex> triangles, size_t at) {
            return at < triangles.size() ? triangles[at].depth : -std::numeric_limits<float>::infinity();
        };
        while (nextSolid < solid.size() || nextRest < rest.size()) {
            // Depth falls as polygons are recorded: what lies deeper comes first.
            const float restDepth = depthAt(rest, nextRest);
            size_t end = nextSolid;
            while (end < solid.size() && solid[end].depth >= restDepth) ++end;
            drawTriangles(batch, solid.subspan(nextSolid, end - nextSolid), false);
            nextSolid = end;

            const float solidDepth = depthAt(solid, nextSolid);
            end = nextRest;
            while (end < rest.size() && rest[end].depth > solidDepth) ++end;
            drawTriangles(batch, rest.subspan(nextRest, end - nextRest), !opaqueTexture || batch.translucent);
            nextRest = end;
        }
    }

private:
    /// A software rasteriser fills a tile of the screen on its fast path only when all that the tile holds
    /// is rectangles square to the screen. Before a batch with slanted triangles (the figures' turned
    /// limbs, say), what was drawn so far is sent on by itself, so that the backdrop under them keeps that
    /// path.
    void keepSquareTilesApart(const DrawList::Batch& batch) {
        const bool square = squareToScreen(batch.opaque) && squareToScreen(batch.vertices);
        if (!square && squareSinceFlush_) glFlush();
        squareSinceFlush_ = square;
    }

    void drawTriangles(const DrawList::Batch& batch, std::span<const Vertex> triangles, bool blended) {
        if (triangles.empty()) return;
        const bool white =
            std::ranges::all_of(triangles, [](const Vertex& vertex) { return vertex.tint == kWhite; });
        const Program& program = !batch.texture ? plain_ : white ? untinted_ : tinted_;
        if (current_ != &program) program.use();
        current_ = &program;
        (blended ? glEnable : glDisable)(GL_BLEND);
        const Vertex& first = triangles.front();
        glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
        glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.uv);
        glVertexAttribPointer(Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.tint);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    }

    Program tinted_{kVertexShader, kPictureFragmentShader, "#define TINTED\n"};
    Program untinted_{kVertexShader, kPictureFragmentShader};
    Program plain_{kVertexShader, kPlainFragmentShader};
    /// The program in use, so that draws of one kind in a row do not switch.
    const Program* current_ = nullptr;
    /// Whether the batches since the frame so far was last sent on are all square to the screen.
    bool squareSinceFlush_ = false;
};

std::optional<Pipeline> pipeline;

GLint pixel(float value) {
    return static_cast<GLint>(std::lround(value));
}

void applyScissor(const std::optional<Rect>& scissor, Size size, Rect viewport) {
    (scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
    if (!scissor) return;
    const float scaleX = viewport.width / size.width, scaleY = viewport.height / size.height;
    glScissor(pixel(viewport.x + scissor->x * scaleX), pixel(viewport.y + scissor->y * scaleY),
              std::max(0, pixel(scissor->width * scaleX)), std::max(0, pixel(scissor->height * scaleY)));
}

/// Turns what OpenGL reads back (bottom row first, alpha multiplied in) into a plain bitmap.
void straighten(Bitmap& bitmap) {
    const int rowBytes = bitmap.width * Bitmap::kChannels;
    for (int y = 0; y < bitmap.height / 2; ++y) {
        std::swap_ranges(bitmap.at(0, y), bitmap.at(0, y) + rowBytes, bitmap.at(0, bitmap.height - 1 - y));
    }
    for (size_t i = 0; i < bitmap.pixels.size(); i += Bitmap::kChannels) {
        const int alpha = bitmap.pixels[i + 3];
        if (alpha == 0 || alpha == 255) continue;
        for (size_t c = i; c < i + 3; ++c) bitmap.pixels[c] = std::min(255, bitmap.pixels[c] * 255 / alpha);
    }
}

}  // namespace

void rasterise(const DrawList& list, Rect viewport) {
    const Tint background = list.background;
    glClearColor(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, background.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.batchCount == 0) return;

    if (!pipeline) pipeline.emplace();
    glViewport(pixel(viewport.x), pixel(viewport.y), pixel(viewport.width), pixel(viewport.height));
    pipeline->use(list.size);
    for (const DrawList::Batch& batch : std::span(list.batches).first(list.batchCount)) {
        applyScissor(batch.scissor, list.size, viewport);
        pipeline->draw(batch);
    }
    glDisable(GL_SCISSOR_TEST);
}

Bitmap rasteriseOffScreen(const DrawList& list, Size size, Rect viewport) {
    Bitmap picture(pixel(size.width), pixel(size.height));
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);

    GLuint canvas = 0, framebuffer = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        rasterise(list, viewport);
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        straighten(picture);
    } else {
        reportFault("OpenGL cannot draw off screen");
    }

    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &canvas);
    return picture;
}

void releaseRasteriser() {
    pipeline.reset();
}

}  // namespace platform

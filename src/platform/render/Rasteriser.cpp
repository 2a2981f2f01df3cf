#include "platform/render/Rasteriser.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <ranges>

#include "platform/system/Log.h"

namespace platform {
namespace {

constexpr const char* kVertexShader = R"(
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 tint;
    attribute float depth;
    uniform vec2 toClip;
    varying vec2 v_uv;
    varying vec4 v_tint;
    void main() {
        v_uv = uv;
        v_tint = tint;
        gl_Position = vec4(position * toClip - 1.0, depth, 1.0);
    })";

constexpr const char* kFragmentShader = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    varying vec2 v_uv;
    varying vec4 v_tint;
    void main() { gl_FragColor = texture2D(picture, v_uv) * v_tint; })";

enum Attribute : GLuint { Position, Uv, Colour, Depth };

/// The one shader program, and the white texture that lets it draw plain colour too.
class Pipeline {
public:
    Pipeline() : program_(glCreateProgram()) {
        attach(GL_VERTEX_SHADER, kVertexShader);
        attach(GL_FRAGMENT_SHADER, kFragmentShader);
        glBindAttribLocation(program_, Position, "position");
        glBindAttribLocation(program_, Uv, "uv");
        glBindAttribLocation(program_, Colour, "tint");
        glBindAttribLocation(program_, Depth, "depth");
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) reportFault("OpenGL refused the sprite shader");

        Bitmap white(1, 1);
        std::ranges::fill(white.pixels, 255);
        white_ = make<Texture>(std::move(white));
    }
    Pipeline(const Pipeline&) = delete;
    ~Pipeline() { glDeleteProgram(program_); }

    void use(Size size) const {
        glUseProgram(program_);
        glUniform2f(glGetUniformLocation(program_, "toClip"), 2 / size.width, 2 / size.height);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const GLuint attribute : {Position, Uv, Colour, Depth}) glEnableVertexAttribArray(attribute);
    }

    /// The batch's solid triangles, without blending.
    void drawOpaque(const DrawList::Batch& batch) const {
        if (batch.opaque.empty()) return;
        bind(batch);
        glDisable(GL_BLEND);
        draw(batch.opaque);
    }
    /// The rest of the batch, blended unless nothing of it shows through.
    void drawBlended(const DrawList::Batch& batch) const {
        if (batch.vertices.empty()) return;
        const bool opaque = bind(batch) && !batch.translucent;
        (opaque ? glDisable : glEnable)(GL_BLEND);
        draw(batch.vertices);
    }

private:
    bool bind(const DrawList::Batch& batch) const { return (batch.texture ? batch.texture : white_)->bind(); }

    void draw(const std::vector<Vertex>& triangles) const {
        const Vertex& first = triangles.front();
        glVertexAttribPointer(Position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
        glVertexAttribPointer(Uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.uv);
        glVertexAttribPointer(Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.tint);
        glVertexAttribPointer(Depth, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.depth);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    }

private:
    void attach(GLenum kind, const char* source) const {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program_, shader);
        glDeleteShader(shader);
    }

    GLuint program_ = 0;
    Ref<Texture> white_;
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
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (list.batchCount == 0) return;

    if (!pipeline) pipeline.emplace();
    glViewport(pixel(viewport.x), pixel(viewport.y), pixel(viewport.width), pixel(viewport.height));
    pipeline->use(list.size);
    const std::span batches = std::span(list.batches).first(list.batchCount);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    if (depthBits > 0) {
        // Solid triangles first, the nearest first, so that what they hide fails the depth test unshaded.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        for (const DrawList::Batch& batch : std::views::reverse(batches)) {
            applyScissor(batch.scissor, list.size, viewport);
            pipeline->drawOpaque(batch);
        }
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        for (const DrawList::Batch& batch : batches) {
            applyScissor(batch.scissor, list.size, viewport);
            pipeline->drawBlended(batch);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    } else {
        // Without a depth buffer a batch's solid triangles can only go under the rest of it.
        for (const DrawList::Batch& batch : batches) {
            applyScissor(batch.scissor, list.size, viewport);
            pipeline->drawOpaque(batch);
            pipeline->drawBlended(batch);
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

Bitmap rasteriseOffScreen(const DrawList& list, Size size, Rect viewport) {
    Bitmap picture(pixel(size.width), pixel(size.height));
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);

    GLuint canvas = 0, depth = 0, framebuffer = 0;
    glGenTextures(1, &canvas);
    glBindTexture(GL_TEXTURE_2D, canvas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, picture.width, picture.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        rasterise(list, viewport);
        glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        straighten(picture);
    } else {
        reportFault("OpenGL cannot draw off screen");
    }

    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &canvas);
    return picture;
}

void releaseRasteriser() {
    pipeline.reset();
}

}  // namespace platform

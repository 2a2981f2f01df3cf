/*
 * Gives tests an OpenGL ES 2 context without a window, helpers that read and paint pixels, and the
 * fixture that ties them to the director. SetUp makes the context current, builds the asset
 * folder, sizes the surface and then starts an empty scene; TearDown undoes this with the folder
 * last. Bitmaps store their rows from the top while the tests count y from the bottom. That flip
 * happens in pixelAt, which inkIn reads through, whereas paint works on the stored rows directly.
 */
#include "support/SceneTest.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/system/Director.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's driver leaves a little memory behind when it is unloaded at exit; kept loaded, nothing leaks and
// LeakSanitizer can stay on.
extern "C" int dlclose(void*) {
    // Zero is dlclose's success, so callers carry on as if the library had been unloaded.
    return 0;
}
#endif

namespace test_support {
namespace {

// SetUp links this into the asset folder as font.ttf, so tests that draw text need it on the
// machine.
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kJpegQuality = 95;

EGLDisplay openDisplay() {
    // The function belongs to an EGL extension, so it is looked up at run time, and a null pointer
    // is turned into "no display".
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool createContext() {
    const EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    // eglCreateContext makes a context for the API bound at that moment, so this must come before
    // it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed and still match nothing, so the count is checked as well.
    if (!eglChooseConfig(display, configWanted, &config, 1, &configs) || configs == 0) return false;
    const EGLint contextWanted[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextWanted);
    // The context is current without any surface, so there is no window to draw into and drawing
    // has to go to a framebuffer object.
    return context != EGL_NO_CONTEXT && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

}  // namespace

bool makeGlContextCurrent() {
    // The static is set on the first call only. A failure is remembered too, and later calls
    // return false without trying again. EGL keeps a context current per thread, so drawing
    // belongs on the thread that called first.
    static const bool made = createContext();
    return made;
}

std::ostream& operator<<(std::ostream& out, Rgba pixel) {
    // The unary plus turns the bytes into ints, which would otherwise print as characters.
    return out << "rgba(" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ", " << +pixel.a << ")";
}

Rgba pixelAt(const platform::Bitmap& picture, int x, int y) {
    // A pixel outside fails the test but lets it run on, with an all-zero pixel as the answer.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") lies outside the picture";
        return {};
    }
    // Row 0 is the top one, so y = 0 in a picture 64 high reads row 63.
    const uint8_t* pixel = picture.at(x, picture.height - 1 - y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

bool near(Rgba actual, Rgba expected, int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha counts like the colours, so a clear black pixel is not near kBlack.
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
           close(actual.a, expected.a);
}

int inkIn(const platform::Bitmap& picture, platform::Rect area, Rgba background) {
    int ink = 0;
    // Edges are cut to whole pixels and the far one is left out: y = 12.5 with a height of 10
    // covers rows 12 to 21. An area reaching past the picture fails the test through pixelAt.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            ink += !near(pixelAt(picture, x, y), background);
        }
    }
    return ink;
}

platform::Bitmap solid(int width, int height, Rgba colour) {
    platform::Bitmap picture(width, height);
    paint(picture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, colour);
    return picture;
}

void paint(platform::Bitmap& picture, platform::Rect area, Rgba colour) {
    // Nothing is clipped here, so the area must lie inside the picture.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            uint8_t* pixel = picture.at(x, y);
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = colour.a;
        }
    }
}

platform::Ref<platform::Sprite> solidSprite(Rgba colour, int side, platform::Point position) {
    auto sprite =
        platform::make<platform::Sprite>(platform::make<platform::Texture>(solid(side, side, colour)));
    sprite->setPosition(position);
    return sprite;
}

void SceneTest::SetUp() {
    // A fatal failure ends SetUp here and keeps the test body from running.
    ASSERT_TRUE(makeGlContextCurrent()) << "no headless OpenGL ES 2 context";
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and both test names keep test programs that run side by side out of each
    // other's folders.
    assets = std::filesystem::temp_directory_path() /
             ("paperblade-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
    // Leftovers under the same name must go first, since create_symlink throws when the link
    // already exists.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    std::filesystem::create_symlink(kFont, assets / "font.ttf");
    platform::setAssetFolder(assets.string());
    platform::setWritableFolder(assets.string());
    platform::clearFaults();

    setSurface({kSide, kSide}, {kSide, kSide});
    scene = platform::make<platform::Node>();
    platform::director().runWithScene(scene);
}

void SceneTest::TearDown() {
    // The fixture lets go of the scene before the director ends, so it does not keep the nodes
    // alive past that point. The folder goes last, when nothing should need its files.
    scene.reset();
    platform::director().end();
    std::filesystem::remove_all(assets);
}

void SceneTest::setSurface(platform::Size frame, platform::Size design) {
    platform::director().setFrameSize(frame);
    platform::director().setDesignResolutionSize(design);
}

platform::Bitmap SceneTest::render() {
    // Each picture costs a whole frame, so timers move on with every call.
    platform::director().runFrame();
    return platform::director().screenshot();
}

void SceneTest::writePicture(const std::string& name, const platform::Bitmap& picture) const {
    const std::string path = (assets / name).string();
    const int stride = picture.width * platform::Bitmap::kChannels;
    // The match is exact: a name ending in ".jpeg" or ".JPG" is written as PNG. The last argument
    // differs between the two calls, being the quality for JPEG and the bytes in a row for PNG.
    const bool written =
        name.ends_with(".jpg")
            ? stbi_write_jpg(path.c_str(), picture.width, picture.height, platform::Bitmap::kChannels,
                             picture.pixels.data(), kJpegQuality)
            : stbi_write_png(path.c_str(), picture.width, picture.height, platform::Bitmap::kChannels,
                             picture.pixels.data(), stride);
    ASSERT_TRUE(written) << path;
}

void SceneTest::writeAsset(const std::string& name, const std::string& content) const {
    std::ofstream(assets / name, std::ios::binary) << content;
}

}  // namespace test_support

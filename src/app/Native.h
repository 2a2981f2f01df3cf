#pragma once

// The library's entry points. The Android activity reaches them through the JNI functions of Jni.cpp; the
// desktop and playtest hosts call them directly. All of them run on the thread that draws.
//
// Beyond these, a host drives `platform::director()` (frames, presenting, touches, the back key), answers the
// game's calls through `Ovin::setHostActivity`, and reads `Ovin::startFailure` after the first frames.

extern "C" {

/// The surface is ready. The first call with a size launches the game at that size; later ones do nothing.
void paperblade_renderer_init(int width, int height);
/// The activity came back to the front: the display leaves its pause.
void paperblade_resume();
/// The window gained or lost the focus: only the sound follows it.
void paperblade_window_focus_changed(bool focused);
/// The application went to the background, and came back.
void paperblade_enter_background();
void paperblade_enter_foreground();
/// Ends the game and the engine, ready for another launch in the same process.
void paperblade_shutdown();
}

package org.paperblade;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the Android activity on the desktop VM: it loads the library, drives it through its natives
 * and answers its static calls. The library's test display reports to {@link #probeEvent}. Exits with 1 on
 * the first mismatch. With the argument "load" it only checks that the library loads and takes the calls that
 * need no launch.
 */
public final class PaperbladeActivity {
    static {
        System.loadLibrary(System.getProperty("paperblade.library", "paperblade"));
    }

    static native void nativeInit(int width, int height);
    static native void callResume();
    static native void handleOnWindowFocusChanged(boolean focused);
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeStep();
    static native void nativePresent();
    static native void nativeTouches(int phase, int[] ids, float[] xs, float[] ys);
    static native void nativeBackKey();
    static native void nativeShutdown();

    // What the game may call. There is deliberately no getGameTime.
    private static int exits = 0;

    static void exit_game() {
        exits++;
    }

    static boolean isOpenMusic() {
        return true;
    }

    private static final List<String> events = new ArrayList<>();

    static void probeEvent(int code, int a, int b) {
        final String[] names = {"", "launched", "stepped", "paused", "resumed", "pressed", "asked", "ended"};
        events.add(code > 0 && code < names.length ? names[code] + " " + a + " " + b : "unknown " + code);
    }

    private static void expect(String what, List<String> expected) {
        if (!events.equals(expected)) {
            System.out.println("FAILED: " + what + ": expected " + expected + ", got " + events);
            System.exit(1);
        }
        events.clear();
    }

    /** What the game's own library takes without a launch, which needs its data. */
    private static void loadOnly() {
        callResume();
        handleOnWindowFocusChanged(false);
        handleOnWindowFocusChanged(true);
        nativeOnPause();
        nativeOnResume();
        nativeShutdown();
        expect("calls before a launch", List.of());
        System.out.println("OK");
    }

    private static void frames(int count) {
        for (int i = 0; i < count; i++) nativeStep();
    }

    public static void main(String[] args) {
        if (args.length > 0 && args[0].equals("load")) {
            loadOnly();
            return;
        }
        nativeInit(1280, 720);
        expect("renderer init", List.of("launched 0 0"));
        nativeInit(800, 480);
        expect("a second renderer init", List.of());

        frames(4);
        expect("four frames", List.of("stepped 0 0", "stepped 0 0"));

        // The middle of the surface is the middle of the 853 x 480 design.
        nativeTouches(0, new int[] {3}, new float[] {640}, new float[] {360});
        expect("a touch", List.of("pressed 426 240", "asked -1 1"));
        nativeTouches(7, new int[] {3}, new float[] {640}, new float[] {360});
        nativeTouches(0, new int[] {3, 4}, new float[] {640}, new float[] {360, 10});
        nativeTouches(0, null, null, null);
        nativeTouches(0, new int[0], new float[0], new float[0]);
        expect("malformed touches", List.of());

        nativeBackKey();
        expect("the back key", List.of("paused 0 0"));
        if (exits != 1) {
            System.out.println("FAILED: the back key called exit_game " + exits + " times");
            System.exit(1);
        }

        callResume();
        expect("callResume", List.of("resumed 0 0"));
        handleOnWindowFocusChanged(false);
        handleOnWindowFocusChanged(true);
        expect("focus changes", List.of());

        nativeOnPause();
        frames(4);
        expect("frames in the background", List.of());
        nativeOnResume();
        expect("back to the foreground", List.of("paused 0 0"));

        nativeShutdown();
        expect("shutdown", List.of("ended 0 0"));
        System.out.println("OK");
    }
}

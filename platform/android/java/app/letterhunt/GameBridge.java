package app.letterhunt;

/**
 * The host application's side of the native game library (libletterhunt.so).
 *
 * The host loads the library itself (System.loadLibrary("letterhunt")) and then calls the natives
 * below one at a time, from its drawing thread (the GL thread on a device); when it replaces that
 * thread, the new one's calls are taken once the old one's have stopped. A call made while another
 * thread's call runs, or before nativeInit (except nativeSetAssetRoot and nativeSetAssetArchive,
 * which any thread may call before it), is logged and ignored by the library. The library calls
 * back into openURL and endGame from inside those calls.
 */
public final class GameBridge {
    /** What the host does with the game's requests. */
    public interface Listener {
        /** A host command ("load chartboost", the ad-unit identifier, "share", "more"), unchanged. */
        void openURL(String command);

        /** The game asked to end (the back key on the title menu): the host should finish. */
        void endGame();
    }

    /** Android's key code of the back key, for nativeKeyDown. */
    public static final int KEYCODE_BACK = 4;

    private static volatile Listener listener;

    private GameBridge() {
    }

    /** Sets the listener of the game's requests; null prints them to standard error. */
    public static void setListener(Listener newListener) {
        listener = newListener;
    }

    // Called by the native library.
    static void openURL(String command) {
        Listener current = listener;
        if (current != null) {
            current.openURL(command);
        } else {
            System.err.println("host: " + command);
        }
    }

    // Called by the native library.
    static void endGame() {
        Listener current = listener;
        if (current != null) {
            current.endGame();
        } else {
            System.err.println("host: end of the game");
        }
    }

    /** Where the asset files are; only before nativeInit. */
    public static native void nativeSetAssetRoot(String dir);

    /**
     * The asset files are the entries under prefix ("assets/") of the zip archive at archivePath
     * (the app's package, from getPackageResourcePath()); only before nativeInit.
     */
    public static native void nativeSetAssetArchive(String archivePath, String prefix);

    /** The drawing surface exists, in pixels. The first valid call starts the game; later calls do nothing. */
    public static native void nativeInit(int width, int height);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** One display refresh: advances the game by the real time since the last call (at most 0.1 s). */
    public static native void nativeRender();

    /** Advances virtual time by whole frames of 1/60 s (rounded), for tests. */
    public static native void nativeStep(double seconds);

    /** Touches in view coordinates: pixels, origin top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /**
     * Returns whether the game took the key. KEYCODE_BACK is the only one it knows, and it takes it
     * while it runs, also when it ignores it (during a fade); once the game has ended it does not.
     * The back key may come from any thread, also from inside a callback: from anywhere but the
     * drawing thread (that of the last nativeInit, nativeRender or nativeStep) it is kept and
     * pressed by the drawing thread before its next frame.
     */
    public static native boolean nativeKeyDown(int keyCode);

    /** The running scene's state line ("scene=NAME MUSIC=N ... touches=N"); empty before nativeInit. */
    public static native String nativeState();
}

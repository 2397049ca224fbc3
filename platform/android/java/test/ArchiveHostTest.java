package test;

import app.letterhunt.GameBridge;

/**
 * Plays the start of level 1 with every asset read from the app-package archive (assets.zip,
 * entries under "assets/") through GameBridge.nativeSetAssetArchive, in a JVM of its own, as an
 * Android host would hand over its package. Run with -Xcheck:jni; the runner also refuses any
 * "missing asset" line in the output. Ends with "N passed, N failed".
 */
public final class ArchiveHostTest {
    private static int passed;
    private static int failed;

    private ArchiveHostTest() {
    }

    static void check(boolean ok, String what) {
        if (ok) {
            passed++;
            System.out.println("ok   " + what);
        } else {
            failed++;
            System.out.println("FAIL " + what);
        }
    }

    public static void main(String[] args) {
        System.loadLibrary("letterhunt");
        JvmHostTest.Recorder host = new JvmHostTest.Recorder();
        GameBridge.setListener(host);
        GameBridge.nativeSetAssetArchive(null, "assets/");
        GameBridge.nativeSetAssetArchive(System.getProperty("letterhunt.archive"), "assets/");
        GameBridge.nativeInit(1024, 768);
        check(GameBridge.nativeState().startsWith("scene=HelloWorld "),
            "the title menu starts from the archive: " + GameBridge.nativeState());

        JvmHostTest.tapDesign(482, 229);
        GameBridge.nativeStep(1.5);
        JvmHostTest.tapDesign(150, 456);
        GameBridge.nativeStep(1.5);
        String level = GameBridge.nativeState();
        check(level.startsWith("scene=LevelScene1 ") && level.contains("transition=0"),
            "the play button and level 1 lead into the level: " + level);

        JvmHostTest.tapDesign(975, 353);
        GameBridge.nativeStep(0.5);
        String found = GameBridge.nativeState();
        check(found.contains(" foundCount=1 ") && found.contains(" score=10 "),
            "the letter A is found and scores 10: " + found);

        GameBridge.nativeSetAssetArchive("/elsewhere.zip", "assets/");
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}

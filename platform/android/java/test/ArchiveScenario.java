package test;

import app.letterhunt.GameBridge;

import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;

/**
 * Runs in its own JVM for FreshVmCases: nativeSetAssetArchive as a host may call it, from many
 * threads at once and with paths or prefixes that cannot work. Each scenario prints one line that
 * the parent checks, next to the library's own lines.
 */
final class ArchiveScenario {
    static final int THREADS = 8;
    static final int CALLS = Integer.getInteger("letterhunt.archiveCalls", 50_000);

    private ArchiveScenario() {
    }

    /**
     * THREADS threads set their own archive and prefix over and over; thread 0 starts the game
     * after CALLS calls, and the others go on a little past that. Archive i holds one entry, under
     * prefix i only, so a path paired with another thread's prefix shows as an archive with no
     * entry under its prefix.
     */
    static void race() throws IOException, InterruptedException {
        System.loadLibrary("letterhunt");
        GameBridge.setListener(new JvmHostTest.Recorder());
        Path dir = Files.createTempDirectory("letterhunt-archives");
        String[] paths = new String[THREADS];
        String[] prefixes = new String[THREADS];
        for (int i = 0; i < THREADS; i++) {
            prefixes[i] = "p" + i + "/";
            Path zip = dir.resolve("archive" + i + ".zip");
            try (OutputStream file = Files.newOutputStream(zip); ZipOutputStream out = new ZipOutputStream(file)) {
                out.putNextEntry(new ZipEntry(prefixes[i] + "note.txt"));
                out.write("note".getBytes(StandardCharsets.UTF_8));
                out.closeEntry();
            }
            paths[i] = zip.toString();
        }
        AtomicInteger waiting = new AtomicInteger(THREADS);
        AtomicInteger afterStart = new AtomicInteger(-1);
        String[] state = {""};
        Thread[] threads = new Thread[THREADS];
        for (int i = 0; i < THREADS; i++) {
            final int me = i;
            threads[i] = new Thread(() -> {
                waiting.decrementAndGet();
                while (waiting.get() > 0) {
                    Thread.onSpinWait();
                }
                if (me == 0) {
                    for (int c = 0; c < CALLS; c++) {
                        GameBridge.nativeSetAssetArchive(paths[0], prefixes[0]);
                    }
                    afterStart.set(0);
                    GameBridge.nativeInit(1024, 768);
                    state[0] = GameBridge.nativeState();
                    return;
                }
                // Until a little after thread 0 begins its start-up (bounded, should it never).
                for (int c = 0; c < 20 * CALLS && afterStart.get() < 100 * THREADS; c++) {
                    GameBridge.nativeSetAssetArchive(paths[me], prefixes[me]);
                    if (afterStart.get() >= 0) {
                        afterStart.incrementAndGet();
                    }
                }
            });
            threads[i].start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        for (int i = 0; i < THREADS; i++) {
            Files.delete(Path.of(paths[i]));
        }
        Files.delete(dir);
        System.out.println("archive-race: started=" + state[0].startsWith("scene=HelloWorld "));
    }

    /** Paths holding U+0000 are refused, and the setting made before them stands. */
    static void nulInPath() {
        System.loadLibrary("letterhunt");
        GameBridge.setListener(new JvmHostTest.Recorder());
        String archive = System.getProperty("letterhunt.archive");
        GameBridge.nativeSetAssetArchive(archive, "assets/");
        GameBridge.nativeSetAssetArchive(archive + "\u0000.elsewhere", "assets/");
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets") + "\u0000");
        GameBridge.nativeSetAssetArchive("", "assets/");
        GameBridge.nativeInit(1024, 768);
        System.out.println("archive-nul: started=" + GameBridge.nativeState().startsWith("scene=HelloWorld "));
    }

    /** A prefix under which the archive has no entry. */
    static void prefixMatchingNothing() {
        System.loadLibrary("letterhunt");
        GameBridge.setListener(new JvmHostTest.Recorder());
        GameBridge.nativeSetAssetArchive(System.getProperty("letterhunt.archive"), "nothing/");
        GameBridge.nativeInit(1024, 768);
        System.out.println("archive-prefix: started=" + GameBridge.nativeState().startsWith("scene=HelloWorld "));
    }
}

package test;

import app.letterhunt.GameBridge;

import java.util.concurrent.CountDownLatch;

/**
 * Runs in its own JVM for FreshVmCases: the game's calls from more than one thread. A host that
 * replaces its drawing thread goes on from the new one; a back key that comes away from the drawing
 * thread's own calls (from another thread, or from inside a host callback) is taken and pressed on
 * the drawing thread at its next frame.
 * Each scenario prints one line that the parent checks.
 */
final class ThreadScenario {
    private ThreadScenario() {
    }

    /**
     * Drawing thread 1 starts the game, steps and goes to the background; drawing thread 2 comes
     * back to the foreground, taps "more", steps and presses back on the title menu. Thread 1 has
     * ended when thread 2 starts or, with firstStaysAlive, waits idle until thread 2 is done (so
     * the two never share a thread id).
     */
    static void handOver(boolean firstStaysAlive) throws InterruptedException {
        System.loadLibrary("letterhunt");
        JvmHostTest.Recorder host = new JvmHostTest.Recorder();
        GameBridge.setListener(host);
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets"));
        CountDownLatch firstDone = new CountDownLatch(1);
        CountDownLatch secondDone = new CountDownLatch(1);
        Thread first = new Thread(() -> {
            GameBridge.nativeInit(1024, 768);
            GameBridge.nativeStep(0.5);
            GameBridge.nativeOnPause();
            firstDone.countDown();
            if (firstStaysAlive) {
                awaitQuietly(secondDone);
            }
        });
        first.start();
        if (firstStaysAlive) {
            firstDone.await();
        } else {
            first.join();
        }
        boolean[] taken = {false};
        String[] after = {""};
        Thread second = new Thread(() -> {
            GameBridge.nativeInit(1024, 768);
            GameBridge.nativeOnResume();
            JvmHostTest.tapDesign(827, 258);
            GameBridge.nativeStep(0.3);
            taken[0] = GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK);
            GameBridge.nativeStep(1 / 60.0);
            after[0] = GameBridge.nativeState();
        });
        second.start();
        second.join();
        secondDone.countDown();
        first.join();
        say("handover: more=" + host.count("more") + " key=" + taken[0] + " ends=" + host.ends + " title="
            + after[0].startsWith("scene=HelloWorld ") + " paused=" + (after[0].contains(" paused=1 ") ? 1 : 0));
    }

    /** Where the back key of backKey comes from. */
    enum BackFrom { INSIDE_CALLBACK, OTHER_THREAD_DURING_CALL, OTHER_THREAD_BETWEEN_CALLS }

    /**
     * On the title menu, back is pressed away from the drawing thread's own calls: from inside the
     * callback of "more", from another thread while that callback's call runs, or from another
     * thread between calls. The key must be taken at once and pressed on the drawing thread at its
     * next frame: the game ends then, not before.
     */
    static void backKey(BackFrom from) throws InterruptedException {
        System.loadLibrary("letterhunt");
        boolean[] taken = {false};
        int[] endsBefore = {-1};
        Runnable press = () -> {
            if (from == BackFrom.INSIDE_CALLBACK) {
                taken[0] = GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK);
                return;
            }
            Thread other = new Thread(() -> taken[0] = GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK));
            other.start();
            joinQuietly(other);
        };
        JvmHostTest.Recorder host = new JvmHostTest.Recorder() {
            @Override
            public void openURL(String command) {
                super.openURL(command);
                if (command.equals("more") && from != BackFrom.OTHER_THREAD_BETWEEN_CALLS) {
                    press.run();
                    endsBefore[0] = ends;
                }
            }
        };
        GameBridge.setListener(host);
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets"));
        GameBridge.nativeInit(1024, 768);
        JvmHostTest.tapDesign(827, 258);
        GameBridge.nativeStep(0.3);
        GameBridge.nativeStep(1 / 60.0);
        if (from == BackFrom.OTHER_THREAD_BETWEEN_CALLS) {
            press.run();
            endsBefore[0] = host.ends;
        }
        GameBridge.nativeStep(1 / 60.0);
        say("back: more=" + host.count("more") + " taken=" + taken[0] + " endsBefore=" + endsBefore[0]
            + " ends=" + host.ends);
    }

    static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    static void joinQuietly(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    static void say(String text) {
        System.out.println(text);
        System.out.flush();
    }
}

package test;

import app.letterhunt.GameBridge;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * Runs in its own JVM for JvmHostTest: THREADS threads make the first nativeInit at the same
 * moment. Exactly one of them may start the game; the others are refused as calls from another
 * thread. Prints one summary line that the parent checks, next to the library's refusal lines.
 */
final class RaceScenario {
    static final int THREADS = 16;

    private RaceScenario() {
    }

    static void run() throws InterruptedException {
        System.loadLibrary("letterhunt");
        AtomicInteger loads = new AtomicInteger();
        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                if (command.equals("load chartboost")) {
                    loads.incrementAndGet();
                }
            }

            @Override
            public void endGame() {
            }
        });
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets"));

        // A spinning start line rather than a blocking barrier: the threads leave it within
        // nanoseconds of each other, so their start-up calls really overlap.
        AtomicInteger waiting = new AtomicInteger(THREADS);
        AtomicInteger running = new AtomicInteger();
        Thread[] threads = new Thread[THREADS];
        for (int i = 0; i < THREADS; i++) {
            threads[i] = new Thread(() -> {
                waiting.decrementAndGet();
                while (waiting.get() > 0) {
                    Thread.onSpinWait();
                }
                GameBridge.nativeInit(1024, 768);
                // Only the thread that started the game may read its state.
                if (GameBridge.nativeState().startsWith("scene=HelloWorld ")) {
                    running.incrementAndGet();
                }
            });
            threads[i].start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        System.out.println("race: running=" + running.get() + " loads=" + loads.get());
        System.out.flush();
    }
}

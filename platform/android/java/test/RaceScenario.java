package test;

import app.letterhunt.GameBridge;

import java.util.concurrent.atomic.AtomicInteger;

/**
 * Runs in its own JVM for JvmHostTest: THREADS threads make the first nativeInit at the same
 * moment, then read the state. Exactly one of them may start the game; each other call is refused
 * as overlapping another thread's or comes after the start-up and does nothing. Prints one summary
 * line that the parent checks, next to the library's refusal lines.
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
        AtomicInteger states = new AtomicInteger();
        Thread[] threads = new Thread[THREADS];
        for (int i = 0; i < THREADS; i++) {
            threads[i] = new Thread(() -> {
                waiting.decrementAndGet();
                while (waiting.get() > 0) {
                    Thread.onSpinWait();
                }
                GameBridge.nativeInit(1024, 768);
                // Read unless refused as overlapping another call: the game has started by now.
                if (GameBridge.nativeState().startsWith("scene=HelloWorld ")) {
                    states.incrementAndGet();
                }
            });
            threads[i].start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        System.out.println("race: loads=" + loads.get() + " states=" + states.get());
        System.out.flush();
    }
}

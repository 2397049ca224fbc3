package test;

import app.letterhunt.GameBridge;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.lang.ref.WeakReference;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Drives libletterhunt.so through app.letterhunt.GameBridge in a real JVM, as the Android host
 * would. Run with -Xcheck:jni; prints one line per check and ends with "N passed, N failed".
 *
 * The checks that need the library's log lines, or a game that has not started yet, run in
 * fresh JVMs ("refusals", "race") whose output this one reads.
 */
public final class JvmHostTest {
    private static final float HEIGHT = 768;
    private static int passed;
    private static int failed;

    /** Records what the game sends to the host. */
    static class Recorder implements GameBridge.Listener {
        final List<String> commands = new ArrayList<>();
        int ends;

        @Override
        public void openURL(String command) {
            commands.add(command);
        }

        @Override
        public void endGame() {
            ends++;
        }

        long count(String command) {
            return commands.stream().filter(command::equals).count();
        }

        String last() {
            return commands.isEmpty() ? "" : commands.get(commands.size() - 1);
        }
    }

    private JvmHostTest() {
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

    /** A tap at a design position (1024 x 768 canvas, origin bottom left) on a 1024 x 768 surface. */
    static void tapDesign(float x, float y) {
        GameBridge.nativeTouchesBegin(0, x, HEIGHT - y);
        GameBridge.nativeTouchesEnd(0, x, HEIGHT - y);
    }

    static String state() {
        return GameBridge.nativeState();
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 1 && args[0].equals("refusals")) {
            RefusalScenario.run();
            return;
        }
        if (args.length == 1 && args[0].equals("race")) {
            RaceScenario.run();
            return;
        }
        if (args.length == 1 && FreshVmCases.runScenario(args[0])) {
            return;
        }
        try {
            System.loadLibrary("letterhunt");
            check(true, "the library loads (JNI_OnLoad answered JNI 1.4)");
        } catch (UnsatisfiedLinkError e) {
            check(false, "the library loads: " + e);
            finish();
            return;
        }
        refusalsInAFreshVm();
        FreshVmCases.run();
        startUpRaces();
        String adUnit = System.getProperty("letterhunt.adUnit");
        Recorder host = new Recorder();
        GameBridge.setListener(host);
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets"));

        // Start-up: the first call launches the title menu; later ones change nothing.
        GameBridge.nativeInit(1024, 768);
        check(state().startsWith("scene=HelloWorld "), "the first nativeInit shows the title menu: " + state());
        GameBridge.nativeInit(1024, 768);
        GameBridge.nativeInit(640, 480);
        GameBridge.nativeStep(0.5);
        check(host.count("load chartboost") == 1 && host.commands.size() == 1,
            "further nativeInit calls build nothing: commands " + host.commands);
        check(state().startsWith("scene=HelloWorld "), "further nativeInit calls keep the title menu");

        // The play button, through the touch natives, then the 0.3 s delay and the 1.0 s fade.
        tapDesign(482, 229);
        GameBridge.nativeStep(0.3);
        check(state().contains("transition=1"), "0.3 s after the play tap the fade runs: " + state());
        // The game owns the back key while it runs: during the fade it ignores the key but takes
        // it, so a host does not hand it on to the platform (which would close the app).
        check(GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK) && state().contains("transition=1"),
            "the back key during the fade is taken and changes nothing: " + state());
        GameBridge.nativeStep(1.0);
        check(state().startsWith("scene=LevelScene ") && state().contains("transition=0"),
            "1.3 s after the play tap the level select runs: " + state());
        check(host.last().equals(adUnit), "the level select sent the ad-unit identifier '" + adUnit + "': "
            + host.commands);

        // Background and foreground pause and resume the engine at once.
        GameBridge.nativeOnPause();
        check(state().contains(" paused=1 "), "nativeOnPause pauses the engine: " + state());
        GameBridge.nativeOnResume();
        check(state().contains(" paused=0 "), "nativeOnResume resumes it: " + state());

        // Keys: the back key on the level select goes back to the title menu; others are not taken.
        check(!GameBridge.nativeKeyDown(66), "a key other than back is not taken");
        check(GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK), "the back key on the level select is taken");
        GameBridge.nativeStep(1 / 60.0);
        check(state().startsWith("scene=HelloWorld ") && host.last().equals("load chartboost"),
            "back on the level select shows the title menu, which sends load chartboost again: " + host.commands);

        touchArrays();
        realTimeFrames();
        throwingListener(host);
        tenThousandCommands(host);

        // The back key on the title menu ends the game through endGame.
        check(GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK) && host.ends == 1,
            "the back key on the title menu calls endGame once: " + host.ends);
        GameBridge.nativeStep(1.0);
        tapDesign(482, 229);
        GameBridge.nativeStep(1.5);
        check(host.ends == 1 && state().startsWith("scene=HelloWorld "), "after the end nothing moves: " + state());
        check(!GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK) && host.ends == 1,
            "after the end the back key is not taken: the host may hand it on");
        finish();
    }

    /** Multi-touch arrays reach the engine without upsetting it (a move and a cancel of two touches). */
    static void touchArrays() {
        GameBridge.nativeTouchesBegin(3, 100, 100);
        GameBridge.nativeTouchesBegin(4, 200, 100);
        GameBridge.nativeTouchesMove(new int[] {3, 4}, new float[] {110, 210}, new float[] {105, 105});
        GameBridge.nativeTouchesCancel(new int[] {3, 4}, new float[] {110, 210}, new float[] {105, 105});
        GameBridge.nativeStep(0.5);
        check(state().startsWith("scene=HelloWorld ") && state().contains("touches=1"),
            "touch arrays for move and cancel pass without harm: " + state());
    }

    /** nativeRender follows the wall clock: the play tap needs 1.3 s of real time to reach the level select. */
    static void realTimeFrames() throws InterruptedException {
        tapDesign(482, 229);
        long start = System.nanoTime();
        double reached = -1;
        while ((System.nanoTime() - start) / 1e9 < 6) {
            GameBridge.nativeRender();
            if (state().startsWith("scene=LevelScene ") && state().contains("transition=0")) {
                reached = (System.nanoTime() - start) / 1e9;
                break;
            }
            Thread.sleep(16);
        }
        check(reached >= 1.25 && reached < 6,
            String.format("nativeRender reaches the level select after 1.3 s of real time (%.2f s)", reached));
        GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK);
        GameBridge.nativeStep(1 / 60.0);
    }

    /** An exception thrown by the host's listener is cleared in native code, never left pending. */
    static void throwingListener(Recorder host) {
        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                throw new IllegalStateException("listener failure");
            }

            @Override
            public void endGame() {
            }
        });
        boolean clean = true;
        try {
            tapDesign(827, 258);
            GameBridge.nativeStep(0.3);
            GameBridge.nativeStep(0.3);
        } catch (RuntimeException e) {
            clean = false;
        }
        GameBridge.setListener(host);
        int before = host.commands.size();
        tapDesign(827, 258);
        GameBridge.nativeStep(0.3);
        check(clean && host.commands.size() == before + 1 && host.last().equals("more"),
            "a throwing listener leaves no exception pending and the next command arrives");
    }

    /**
     * 10,000 "more" commands: all arrive, -Xcheck:jni sees no local reference trouble, and no command
     * string is kept alive by a global reference (each one becomes unreachable once dropped here).
     */
    static void tenThousandCommands(Recorder host) throws InterruptedException {
        final int total = 10_000;
        List<WeakReference<String>> sent = new ArrayList<>(total);
        int[] more = {0};
        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                if (command.equals("more")) {
                    more[0]++;
                }
                sent.add(new WeakReference<>(command));
            }

            @Override
            public void endGame() {
                host.endGame();
            }
        });
        for (int i = 0; i < total; i++) {
            tapDesign(827, 258);
            GameBridge.nativeStep(0.3);
        }
        GameBridge.setListener(host);
        check(more[0] == total && sent.size() == total, "10,000 taps on more send 10,000 commands: " + more[0]);
        long alive = sent.size();
        for (int round = 0; round < 50 && alive > 0; round++) {
            System.gc();
            Thread.sleep(20);
            alive = sent.stream().filter(r -> r.get() != null).count();
        }
        check(alive == 0, "no command string outlives its callback (no global reference kept): " + alive + " alive");
    }

    /** A new JVM that runs one scenario of this class, its output and errors in one stream. */
    static Process freshVm(String scenario, String... options) throws IOException {
        List<String> command = new ArrayList<>();
        command.add(System.getProperty("java.home") + "/bin/java");
        command.add("-Xcheck:jni");
        command.addAll(List.of(options));
        command.add("-Djava.library.path=" + System.getProperty("java.library.path"));
        command.add("-Dletterhunt.assets=" + System.getProperty("letterhunt.assets"));
        command.add("-Dletterhunt.archive=" + System.getProperty("letterhunt.archive"));
        command.add("-cp");
        command.add(System.getProperty("java.class.path"));
        command.add(JvmHostTest.class.getName());
        command.add(scenario);
        return new ProcessBuilder(command).redirectErrorStream(true).start();
    }

    /** Runs the refusal scenario in a new JVM and checks what it printed and logged. */
    static void refusalsInAFreshVm() throws IOException, InterruptedException {
        Process child = freshVm("refusals");
        String out = readAll(child.getInputStream());
        int status = child.waitFor();
        for (String line : out.split("\n")) {
            System.out.println("  refusals| " + line);
        }
        check(status == 0 && out.contains("refusals: done"), "the refusal scenario ran to its end (status " + status + ")");
        for (String[] expected : RefusalScenario.EXPECTED) {
            check(out.contains(expected[1]), expected[0]);
        }
    }

    /**
     * The race for the first nativeInit, in RACES fresh JVMs, a few at a time: each must start the
     * game once and read the state on every thread whose call did not overlap another's. A lost race
     * shows as a crash, a hang, a second start-up or a state read before the start, often only in
     * some of the runs.
     */
    static void startUpRaces() throws IOException, InterruptedException {
        final int races = Integer.getInteger("letterhunt.races", 200);
        final int atOnce = 4;
        int bad = 0;
        String firstBad = "";
        for (int started = 0; started < races; started += atOnce) {
            List<Process> batch = new ArrayList<>();
            for (int i = started; i < Math.min(races, started + atOnce); i++) {
                // A crashed JVM only reports its status: no error file, no core. The JVM is kept small: a
                // quick compiler and one garbage-collector thread.
                batch.add(freshVm("race", "-XX:+SuppressFatalErrorMessage", "-XX:-CreateCoredumpOnCrash",
                    "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC"));
            }
            for (Process child : batch) {
                String problem = raceProblem(child);
                if (!problem.isEmpty()) {
                    bad++;
                    if (firstBad.isEmpty()) {
                        firstBad = problem;
                    }
                }
            }
        }
        check(bad == 0, races + " races of " + RaceScenario.THREADS + " threads for the first nativeInit start the game "
            + "once and let no calls overlap: " + bad + " went wrong" + (bad == 0 ? "" : ", the first: " + firstBad));
    }

    /** What went wrong in one race JVM, or an empty string. */
    static String raceProblem(Process child) throws IOException, InterruptedException {
        // The output is read on another thread so that a hung child cannot block this one.
        String[] out = {""};
        Thread reader = new Thread(() -> {
            try {
                out[0] = readAll(child.getInputStream());
            } catch (IOException e) {
                out[0] = e.toString();
            }
        });
        reader.start();
        if (!child.waitFor(60, TimeUnit.SECONDS)) {
            child.destroyForcibly().waitFor();
            reader.join();
            return "hung after: " + out[0];
        }
        reader.join();
        int status = child.exitValue();
        // Every state read that did not overlap another call finds the game started.
        long refusedStates = out[0].lines()
            .filter(line -> line.contains("nativeState ignored: called while another thread's call is running")).count();
        Matcher summary = Pattern.compile("race: loads=1 states=(\\d+)").matcher(out[0]);
        boolean allRead = summary.find() && Long.parseLong(summary.group(1)) + refusedStates == RaceScenario.THREADS;
        if (status != 0 || !allRead || out[0].contains("the game has not started")) {
            return "status " + status + ", " + refusedStates + " refused states, output: " + out[0].replace('\n', '|');
        }
        return "";
    }

    static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        in.transferTo(bytes);
        return bytes.toString(StandardCharsets.UTF_8);
    }

    static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}

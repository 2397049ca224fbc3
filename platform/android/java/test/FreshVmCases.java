package test;

import java.io.IOException;
import java.util.List;

/**
 * The JVM host checks that need a game of their own: each case runs one scenario in a fresh JVM
 * (the game starts once per process) and reads what it printed and what the library logged.
 */
final class FreshVmCases {
    /** A scenario, what it shows, texts its output must hold and texts it must not. */
    record Case(String scenario, String what, List<String> present, List<String> absent) {
    }

    static final List<Case> CASES = List.of(
        new Case("handover-ended", "a new drawing thread after the first has ended takes the game over",
            List.of("handover: more=1 key=true ends=1 title=true paused=0"), List.of(" ignored: ")),
        new Case("handover-idle", "a new drawing thread while the first lives on, idle, takes the game over",
            List.of("handover: more=1 key=true ends=1 title=true paused=0"), List.of(" ignored: ")),
        new Case("back-in-callback", "the back key from inside a host callback is taken and pressed at the next frame",
            List.of("back: more=1 taken=true endsBefore=0 ends=1"), List.of(" ignored: ")),
        new Case("back-during-call", "the back key from another thread while a call runs is taken and pressed "
            + "at the next frame", List.of("back: more=1 taken=true endsBefore=0 ends=1"), List.of(" ignored: ")),
        new Case("back-between-calls", "the back key from another thread between calls is taken and pressed on "
            + "the drawing thread at its next frame",
            List.of("back: more=1 taken=true endsBefore=0 ends=1"), List.of(" ignored: ")),
        new Case("archive-race", ArchiveScenario.THREADS + " threads setting the archive with a nativeInit among them "
            + "keep the heap whole and each path with its own prefix",
            List.of("archive-race: started=true"), List.of("has no entry under", "cannot open the archive")),
        new Case("archive-nul", "archive paths and folders holding U+0000 or nothing are refused; the earlier "
            + "setting stands",
            List.of("nativeSetAssetArchive ignored: the archive path holds U+0000",
                "nativeSetAssetRoot ignored: the folder holds U+0000",
                "nativeSetAssetArchive ignored: the archive path is empty", "archive-nul: started=true"),
            List.of("missing asset")),
        new Case("archive-prefix", "a prefix under which the archive has no entry is said in one line",
            List.of("has no entry under \"nothing/\"; every asset is missing", "archive-prefix: started=true"),
            List.of()));

    private FreshVmCases() {
    }

    /** Runs one scenario inside this JVM; false when the name is none of them. */
    static boolean runScenario(String name) throws IOException, InterruptedException {
        switch (name) {
            case "handover-ended" -> ThreadScenario.handOver(false);
            case "handover-idle" -> ThreadScenario.handOver(true);
            case "back-in-callback" -> ThreadScenario.backKey(ThreadScenario.BackFrom.INSIDE_CALLBACK);
            case "back-during-call" -> ThreadScenario.backKey(ThreadScenario.BackFrom.OTHER_THREAD_DURING_CALL);
            case "back-between-calls" -> ThreadScenario.backKey(ThreadScenario.BackFrom.OTHER_THREAD_BETWEEN_CALLS);
            case "archive-race" -> ArchiveScenario.race();
            case "archive-nul" -> ArchiveScenario.nulInPath();
            case "archive-prefix" -> ArchiveScenario.prefixMatchingNothing();
            default -> {
                return false;
            }
        }
        return true;
    }

    /** Runs every case in a JVM of its own and checks its output. */
    static void run() throws IOException, InterruptedException {
        for (Case c : CASES) {
            Process child = JvmHostTest.freshVm(c.scenario());
            String out = JvmHostTest.readAll(child.getInputStream());
            int status = child.waitFor();
            String problem = status == 0 ? "" : "status " + status;
            for (String text : c.present()) {
                if (!out.contains(text)) {
                    problem += (problem.isEmpty() ? "" : "; ") + "no \"" + text + "\"";
                }
            }
            for (String text : c.absent()) {
                if (out.contains(text)) {
                    problem += (problem.isEmpty() ? "" : "; ") + "holds \"" + text + "\"";
                }
            }
            JvmHostTest.check(problem.isEmpty(), c.what() + (problem.isEmpty() ? "" : ": " + problem));
            if (!problem.isEmpty()) {
                out.lines().filter(line -> !line.contains("missing asset")).limit(40)
                    .forEach(line -> System.out.println("  " + c.scenario() + "| " + line));
            }
        }
    }
}

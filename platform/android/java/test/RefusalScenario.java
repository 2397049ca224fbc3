package test;

import app.letterhunt.GameBridge;

/**
 * Runs in its own JVM for JvmHostTest: calls that the library must refuse, before and after the
 * game starts. It prints what the calls returned; the library logs why it refused them. The parent
 * checks the combined output against EXPECTED.
 */
final class RefusalScenario {
    /** What the output must hold: a description, then the text. */
    static final String[][] EXPECTED = {
        {"nativeOnPause before nativeInit is refused", "nativeOnPause ignored: the game has not started"},
        {"nativeOnResume before nativeInit is refused", "nativeOnResume ignored: the game has not started"},
        {"nativeRender before nativeInit is refused", "nativeRender ignored: the game has not started"},
        {"nativeStep before nativeInit is refused", "nativeStep ignored: the game has not started"},
        {"nativeTouchesBegin before nativeInit is refused", "nativeTouchesBegin ignored: the game has not started"},
        {"nativeTouchesMove before nativeInit is refused", "nativeTouchesMove ignored: the game has not started"},
        {"nativeTouchesEnd before nativeInit is refused", "nativeTouchesEnd ignored: the game has not started"},
        {"nativeTouchesCancel before nativeInit is refused", "nativeTouchesCancel ignored: the game has not started"},
        {"nativeKeyDown before nativeInit is refused", "nativeKeyDown ignored: the game has not started"},
        {"nativeState before nativeInit is refused", "nativeState ignored: the game has not started"},
        {"refused calls answer false and an empty state", "refusals: before init key=false state=''"},
        {"a zero width is an invalid surface size", "invalid surface size 0x768"},
        {"a negative height is an invalid surface size", "invalid surface size 1024x-1"},
        {"a valid nativeInit after invalid ones starts the game", "refusals: started scene=HelloWorld "},
        {"the asset root cannot change after start-up", "nativeSetAssetRoot ignored: the game has already started"},
        {"nativeStep from another thread while a call runs is refused",
            "nativeStep ignored: called while another thread's call is running"},
        {"nativeOnPause from another thread while a call runs is refused",
            "nativeOnPause ignored: called while another thread's call is running"},
        {"nativeTouchesBegin from another thread while a call runs is refused",
            "nativeTouchesBegin ignored: called while another thread's call is running"},
        {"nativeState from another thread while a call runs is refused",
            "nativeState ignored: called while another thread's call is running"},
        {"nativeInit from another thread while a call runs is refused",
            "nativeInit ignored: called while another thread's call is running"},
        {"overlapping calls change nothing", "refusals: after overlapping thread state='' paused=0"},
        {"a call from another thread between calls is taken", "refusals: after later thread paused=1 state=scene=HelloWorld "},
        {"an exception from the listener is logged and cleared",
            "GameBridge.openURL threw java.lang.IllegalStateException: listener failure; ignored"},
        {"a native call from inside a callback is refused", "nativeStep ignored: called from inside a host callback"},
        {"the state can be read from inside a callback", "refusals: inside callback state=scene=HelloWorld "},
        {"touch arrays of different lengths are refused", "nativeTouchesMove ignored: the arrays differ in length"},
        {"null touch arrays are refused", "nativeTouchesCancel ignored: an array is null"},
        {"a negative step is refused", "nativeStep ignored: -1 is not a time"},
        {"a step that is not a number is refused", "nativeStep ignored: nan is not a time"},
        {"a step just over the limit names its own value", "nativeStep ignored: 600.0001 is not a time from 0 to 600 s"},
        {"a touch at a position that is not a number is dropped",
            "nativeTouchesBegin ignored: the touch 3 is at (nan, 1), not a place on the surface"},
        {"an infinite touch is dropped", "nativeTouchesEnd ignored: the touch 3 is at (1, -inf), not a place on the surface"},
        {"a touch set with one infinite touch is dropped",
            "nativeTouchesMove ignored: the touch 5 is at (inf, 2), not a place on the surface"},
        {"a touch far off any surface is dropped",
            "nativeTouchesCancel ignored: the touch 0 is at (1e+30, 0), not a place on the surface"},
        {"dropped touches change nothing", "refusals: after bad touches state=scene=HelloWorld "},
    };

    private RefusalScenario() {
    }

    static void run() throws InterruptedException {
        System.loadLibrary("letterhunt");
        GameBridge.nativeOnPause();
        GameBridge.nativeOnResume();
        GameBridge.nativeRender();
        GameBridge.nativeStep(1);
        GameBridge.nativeTouchesBegin(0, 1, 1);
        GameBridge.nativeTouchesMove(new int[] {0}, new float[] {1}, new float[] {1});
        GameBridge.nativeTouchesEnd(0, 1, 1);
        GameBridge.nativeTouchesCancel(new int[] {0}, new float[] {1}, new float[] {1});
        boolean key = GameBridge.nativeKeyDown(GameBridge.KEYCODE_BACK);
        say("before init key=" + key + " state='" + GameBridge.nativeState() + "'");

        GameBridge.nativeInit(0, 768);
        GameBridge.nativeInit(1024, -1);
        GameBridge.nativeSetAssetRoot(System.getProperty("letterhunt.assets"));
        GameBridge.nativeInit(1024, 768);
        say("started " + GameBridge.nativeState());
        GameBridge.nativeSetAssetRoot("/elsewhere");

        // Calls from another thread while one runs (here the callback of the "more" tap) are refused.
        String[] otherState = {null};
        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                Thread other = new Thread(() -> {
                    GameBridge.nativeStep(1);
                    GameBridge.nativeOnPause();
                    GameBridge.nativeTouchesBegin(0, 1, 1);
                    otherState[0] = GameBridge.nativeState();
                    GameBridge.nativeInit(1024, 768);
                });
                other.start();
                ThreadScenario.joinQuietly(other);
            }

            @Override
            public void endGame() {
            }
        });
        JvmHostTest.tapDesign(827, 258);
        GameBridge.nativeStep(0.5);
        say("after overlapping thread state='" + otherState[0] + "' " + pausedField(GameBridge.nativeState()));

        // Between calls another thread is let in: a host may replace its drawing thread.
        Thread later = new Thread(() -> {
            GameBridge.nativeOnPause();
            otherState[0] = GameBridge.nativeState();
        });
        later.start();
        later.join();
        say("after later thread " + pausedField(otherState[0]) + " state=" + otherState[0]);
        GameBridge.nativeOnResume();

        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                throw new IllegalStateException("listener failure");
            }

            @Override
            public void endGame() {
            }
        });
        JvmHostTest.tapDesign(827, 258);
        GameBridge.nativeStep(0.5);

        GameBridge.setListener(new GameBridge.Listener() {
            @Override
            public void openURL(String command) {
                GameBridge.nativeStep(1);
                say("inside callback state=" + GameBridge.nativeState());
            }

            @Override
            public void endGame() {
            }
        });
        JvmHostTest.tapDesign(827, 258);
        GameBridge.nativeStep(0.5);

        GameBridge.nativeTouchesMove(new int[] {0, 1}, new float[] {1}, new float[] {1, 2});
        GameBridge.nativeTouchesCancel(null, new float[] {1}, new float[] {1});
        GameBridge.nativeStep(-1);
        GameBridge.nativeStep(Double.NaN);
        GameBridge.nativeStep(600.0001);

        GameBridge.nativeTouchesBegin(3, Float.NaN, 1);
        GameBridge.nativeTouchesEnd(3, 1, Float.NEGATIVE_INFINITY);
        GameBridge.nativeTouchesMove(new int[] {4, 5}, new float[] {1, Float.POSITIVE_INFINITY}, new float[] {1, 2});
        GameBridge.nativeTouchesCancel(new int[] {0}, new float[] {1e30f}, new float[] {0});
        GameBridge.nativeStep(0.5);
        say("after bad touches state=" + GameBridge.nativeState());
        say("done");
    }

    static String pausedField(String state) {
        return state.contains(" paused=0 ") ? "paused=0" : "paused=1";
    }

    static void say(String text) {
        System.out.println("refusals: " + text);
        System.out.flush();
    }
}

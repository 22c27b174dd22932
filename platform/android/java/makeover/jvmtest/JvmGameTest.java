package makeover.jvmtest;

import java.util.ArrayList;
import java.util.List;

/**
 * Runs GameDrive in a JVM of its own with JNI checking on, then checks the game's log, which
 * only shows outside that JVM: the touch conversion, the back key, the reward callback, failed
 * lookups logged once, exceptions logged and cleared, and no JNI misuse.
 *
 * <p>Usage: {@code JvmGameTest full|lacking}, with the same properties as GameDrive.
 */
public final class JvmGameTest {
    /** A log text and how many lines contain it with the full and with the lacking host. */
    private static final class Expected {
        final String text;
        final int full;
        final int lacking;

        Expected(String text, int full, int lacking) {
            this.text = text;
            this.full = full;
            this.lacking = lacking;
        }
    }

    private static final String HIDDEN_PICTURE = "Cloud-1.png";

    private static final Expected[] EXPECTED = {
        new Expected("main: native_start_up", 1, 1),
        // Both touches end at surface pixels that are design point (384, 768) at their size.
        new Expected("x= 384.000000  y = 768.000000", 2, 2),
        new Expected("You pressed back button", 3, 3),
        new Expected("get_free_item_video callRewardedVideo", 10, 10),
        new Expected("Get Scale Height 0.900000", 1, 0),
        new Expected("host method not found: getScaleLevel ()F", 0, 1),
        // Each of the three calls throws: said once, since no call of it returned.
        new Expected("host method extiDialog threw java.lang.RuntimeException", 0, 1),
        new Expected("in native method", 0, 0),
        new Expected("ThreadSanitizer", 0, 0),
        // No GL context on this thread: the frames run undrawn, said once.
        new Expected("no GL context on the frame's thread", 1, 1),
        // The full host lacks one picture of the loading screen: said once, for all its clouds.
        new Expected("missing picture", 1, 0),
        new Expected("missing picture: " + HIDDEN_PICTURE, 1, 0),
        new Expected("host method not found: playMusic (Ljava/lang/String;Z)V", 0, 1),
        new Expected("host method not found: playEffect (Ljava/lang/String;ZFFF)I", 0, 1),
        new Expected("host method not found: readAsset", 0, 0),
    };

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: JvmGameTest full|lacking");
            System.exit(2);
        }
        boolean fullHost = args[0].equals("full");
        List<String> lines = new ArrayList<>();
        System.setProperty("makeover.hidden", HIDDEN_PICTURE);
        int exitCode = DriveProcess.run(GameDrive.class, List.of(args[0]), lines);

        List<String> failures = new ArrayList<>();
        if (exitCode != 0) {
            failures.add("the game drive exited with " + exitCode);
        }
        for (Expected expected : EXPECTED) {
            long found = lines.stream().filter(line -> line.contains(expected.text)).count();
            int wanted = fullHost ? expected.full : expected.lacking;
            if (found != wanted) {
                failures.add(
                    found + " log lines with \"" + expected.text + "\", expected " + wanted);
            }
        }
        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("JVM game test passed (" + args[0] + " host)");
    }
}

package makeover.jvmtest;

import java.util.ArrayList;
import java.util.List;

/**
 * Runs a CarelessHostDrive mode in a JVM of its own with JNI checking on, then checks the
 * game's log: the refused and the capped frame times said once each, one reward callback a
 * reward reported, no JNI misuse and no thread-sanitizer report.
 *
 * <p>Usage: {@code CarelessHostTest MODE}, with the modes and properties of CarelessHostDrive.
 */
public final class CarelessHostTest {
    private static final String REWARD_LINE = "get_free_item_video callRewardedVideo";
    private static final String REWARDS_REPORTED = "rewards reported ";
    private static final int EARLY_REWARD_RUNS = 3;

    /** A log text and how many lines contain it in a mode. */
    private static final class Expected {
        final String mode;
        final String text;
        final int count;

        Expected(String mode, String text, int count) {
            this.mode = mode;
            this.text = text;
            this.count = count;
        }
    }

    private static final Expected[] EXPECTED = {
        new Expected("frames", "frame time -1 s refused", 1),
        new Expected("frames", "refused", 1),
        new Expected("frames", "frame time inf s capped to 0.25 s", 1),
        new Expected("frames", "capped", 1),
        new Expected("granted-reward", "videos7", 1),
    };

    public static void main(String[] args) throws Exception {
        if (args.length != 1 || !CarelessHostDrive.MODES.contains(args[0])) {
            System.err.println(
                "usage: CarelessHostTest " + String.join("|", CarelessHostDrive.MODES));
            System.exit(2);
        }
        String mode = args[0];
        List<String> lines = new ArrayList<>();
        List<String> failures = new ArrayList<>();
        // The thread sanitizer sees a race of the start only in some runs: a few give it more.
        int runs = mode.equals("early-rewards") ? EARLY_REWARD_RUNS : 1;
        for (int run = 0; run < runs; run++) {
            int exitCode = DriveProcess.run(CarelessHostDrive.class, List.of(mode), lines);
            if (exitCode != 0) {
                failures.add("the drive exited with " + exitCode);
            }
        }
        for (Expected expected : EXPECTED) {
            if (expected.mode.equals(mode)) {
                checkCount(lines, expected.text, expected.count, failures);
            }
        }
        checkCount(lines, "in native method", 0, failures);
        // In a thread-sanitizer build: a report does not change the drive's exit code.
        checkCount(lines, "ThreadSanitizer", 0, failures);
        checkCount(lines, REWARD_LINE, rewardsReported(lines), failures);
        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("careless host test passed (" + mode + ")");
    }

    private static void checkCount(
        List<String> lines, String text, int wanted, List<String> failures) {
        long found = lines.stream().filter(line -> line.contains(text)).count();
        if (found != wanted) {
            failures.add(found + " log lines with \"" + text + "\", expected " + wanted);
        }
    }

    // The number of rewards the drive's runs say they reported; 0 when they say none.
    private static int rewardsReported(List<String> lines) {
        return lines.stream()
            .filter(line -> line.startsWith(REWARDS_REPORTED))
            .mapToInt(line -> Integer.parseInt(line.substring(REWARDS_REPORTED.length()).trim()))
            .sum();
    }
}

package makeover.jvmtest;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Random;
import java.util.Set;
import makeover.host.GrownUpGate;
import makeover.host.GrownUpGate.Outcome;
import makeover.host.LeavingGame;

/**
 * Checks the reference host's grown-up gate and what it guards, on a plain JVM: the gate's rules
 * (each digit of the answer held on its key passes, a tap or a wrong digit does not, cancel), the
 * share of random children who pass it, and that nothing leaves the game before the gate is
 * passed, the photo included.
 *
 * <p>Usage: {@code GateCheck}; exits 1 with the failures listed.
 */
public final class GateCheck {
    private static final List<String> failures = new ArrayList<>();
    private static final int CHILDREN = 20000;
    private static final int TOUCHES = 60;
    private static final long FRAME_MILLIS = 16;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures.add(what);
        }
    }

    /** A gate that waits for the test to answer. */
    private static final class HeldGate implements LeavingGame.Gate {
        final List<Runnable> asked = new ArrayList<>();

        @Override
        public void ask(Runnable passed) {
            asked.add(passed);
        }

        void pass() { asked.remove(0).run(); }
        void refuse() { asked.remove(0); }
    }

    /** The places outside, recording what was opened. */
    private static final class Recorder implements LeavingGame.Outside {
        final List<String> opened = new ArrayList<>();

        @Override
        public void rate() {
            opened.add("rate");
        }
        @Override
        public void shareApp() {
            opened.add("shareApp");
        }
        @Override
        public void sharePhoto(File photo) {
            opened.add("photo " + photo.getName());
        }
        @Override
        public void storePage(int game) {
            opened.add("store " + game);
        }
        @Override
        public void showGamesList() {
            opened.add("list");
        }
    }

    // The key of the next digit, or of another one.
    private static int key(GrownUpGate gate, boolean right) {
        int next = gate.digitKey(gate.entered());
        return right ? next : (next + 1) % GrownUpGate.KEYS;
    }

    private static void checkGate() {
        GrownUpGate gate = new GrownUpGate(new Random(5));
        for (int i = 0; i < 200; i++) {
            gate.ask("en");
            check(gate.answer() >= 10 && gate.answer() <= 18, "an answer of two digits");
            check(GrownUpGate.keyDigit(gate.digitKey(0)) == gate.answer() / 10
                    && GrownUpGate.keyDigit(gate.digitKey(1)) == gate.answer() % 10,
                "each digit of the answer on its key");
            check(!gate.sum().matches(".*[0-9].*"), "the sum is written in words: " + gate.sum());
        }
        Set<Integer> digits = new HashSet<>();
        for (int k = 0; k < GrownUpGate.KEYS; k++) {
            digits.add(GrownUpGate.keyDigit(k));
        }
        check(digits.size() == 10, "every digit has its key");

        gate.ask("en");
        gate.press(key(gate, true), 1000);
        gate.tick(2999);
        check(gate.entered() == 0, "a digit entered before two seconds");
        gate.release();
        gate.tick(9000);
        check(gate.entered() == 0, "a released hold entered a digit");
        gate.press(key(gate, true), 10000);
        gate.tick(12000);
        check(gate.entered() == 1 && gate.outcome() == Outcome.ASKING, "the first digit entered");
        gate.tick(20000);
        check(gate.outcome() == Outcome.ASKING, "one touch entered both digits");
        gate.release();
        gate.press(key(gate, true), 21000);
        gate.tick(23000);
        check(gate.outcome() == Outcome.PASSED, "both digits held two seconds did not pass");

        for (boolean afterTheFirst : new boolean[] {false, true}) {
            gate.ask("en");
            if (afterTheFirst) {
                gate.press(key(gate, true), 0);
                gate.tick(2000);
                gate.release();
            }
            gate.press(key(gate, false), 3000);
            gate.press(key(gate, true), 3010);
            gate.tick(9000);
            check(gate.outcome() == Outcome.FAILED, "a wrong digit did not fail the gate");
        }

        gate.ask("en");
        gate.press(key(gate, true), 0);
        gate.cancel();
        gate.tick(5000);
        check(gate.outcome() == Outcome.CANCELLED, "a cancelled gate passed");

        gate.ask("fr");
        check(gate.title().equals("Pour les adultes") && gate.sum().contains(" plus "),
            "the French question: " + gate.title() + " / " + gate.sum());
        gate.ask("ja");
        check(gate.title().equals("For grown-ups"), "a language without words asks in English");
    }

    /**
     * Children who cannot read, 20,000 of each kind, touching the keys and the cancel button at
     * random (held as long as the kind holds) until the gate closes or 60 touches have gone by:
     * fewer than one in a hundred pass.
     */
    private static void checkChildren() {
        long[][] kinds = {{50, 300}, {500, 6000}};
        String[] names = {"tapping", "holding 0.5-6 s"};
        for (int k = 0; k < kinds.length; k++) {
            Random child = new Random(1);
            int passed = 0;
            for (int c = 0; c < CHILDREN; c++) {
                GrownUpGate gate = new GrownUpGate(new Random(c));
                gate.ask("en");
                long now = 0;
                for (int t = 0; t < TOUCHES && gate.outcome() == Outcome.ASKING; t++) {
                    int target = child.nextInt(GrownUpGate.KEYS + 1);
                    long held =
                        kinds[k][0] + (long) (child.nextDouble() * (kinds[k][1] - kinds[k][0]));
                    if (target == GrownUpGate.KEYS) {
                        gate.cancel();
                        break;
                    }
                    gate.press(target, now);
                    for (long at = now; at <= now + held; at += FRAME_MILLIS) {
                        gate.tick(at);
                    }
                    gate.release();
                    now += held + 100 + child.nextInt(900);
                }
                passed += gate.outcome() == Outcome.PASSED ? 1 : 0;
            }
            double rate = (double) passed / CHILDREN;
            System.out.printf("children %s on the keys: %.2f %% passed%n", names[k], 100 * rate);
            check(rate < 0.01, "children " + names[k] + " passed " + 100 * rate + " %");
        }
    }

    private static void checkLeaving() throws IOException {
        File data = Files.createTempDirectory("makeover-gate").toFile();
        HeldGate gate = new HeldGate();
        Recorder outside = new Recorder();
        LeavingGame leaving = new LeavingGame(gate, outside, data, false);

        leaving.rateUs();
        leaving.shareApp();
        leaving.gameLink(3);
        leaving.sharePhoto();
        check(outside.opened.isEmpty(), "opened before the gate was passed: " + outside.opened);
        check(gate.asked.size() == 4, "every request asks the gate: " + gate.asked.size());
        gate.refuse();
        gate.pass();
        gate.pass();
        gate.pass();
        check(outside.opened.equals(List.of("shareApp", "store 3")),
            "only the passed requests, and no photo while none is saved: " + outside.opened);

        File photo = new File(data, LeavingGame.PHOTO);
        Files.write(photo.toPath(), new byte[] {1, 2, 3});
        leaving.sharePhoto();
        gate.pass();
        check(outside.opened.contains("photo " + LeavingGame.PHOTO), "the saved photo shared");

        leaving.moreGames();
        check(gate.asked.isEmpty() && outside.opened.contains("list"),
            "more games shows the in-game list without the gate and without a store page");
        boolean[] played = {false};
        leaving.beforeVideo(() -> played[0] = true);
        check(played[0] && gate.asked.isEmpty(), "a video is not gated unless the app asks so");
        LeavingGame asking = new LeavingGame(gate, outside, data, true);
        played[0] = false;
        asking.beforeVideo(() -> played[0] = true);
        check(!played[0] && gate.asked.size() == 1, "a video waits behind the gate when asked so");
        gate.pass();
        check(played[0], "the video plays once the gate is passed");
        photo.delete();
        data.delete();
    }

    public static void main(String[] args) throws IOException {
        checkGate();
        checkChildren();
        checkLeaving();
        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("the grown-up gate and what it guards hold");
    }
}

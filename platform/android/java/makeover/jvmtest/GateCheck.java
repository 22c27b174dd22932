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
 * (a held right answer passes, a tap or a wrong answer does not, cancel), and that nothing leaves
 * the game before the gate is passed, the photo included.
 *
 * <p>Usage: {@code GateCheck}; exits 1 with the failures listed.
 */
public final class GateCheck {
    private static final List<String> failures = new ArrayList<>();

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

    private static int index(GrownUpGate gate, boolean right) {
        for (int i = 0; i < GrownUpGate.CHOICES; i++) {
            if ((gate.choice(i) == gate.answer()) == right) {
                return i;
            }
        }
        return -1;
    }

    private static void checkGate() {
        GrownUpGate gate = new GrownUpGate(new Random(5));
        for (int i = 0; i < 200; i++) {
            gate.ask("en");
            Set<Integer> shown = new HashSet<>();
            for (int c = 0; c < GrownUpGate.CHOICES; c++) {
                shown.add(gate.choice(c));
            }
            check(shown.size() == GrownUpGate.CHOICES && shown.contains(gate.answer()),
                "four different answers with the right one among them");
            check(!gate.sum().matches(".*[0-9].*"), "the sum is written in words: " + gate.sum());
        }
        gate.ask("en");
        gate.press(index(gate, true), 1000);
        gate.tick(3999);
        check(gate.outcome() == Outcome.ASKING, "passed before three seconds");
        gate.release();
        gate.tick(9000);
        check(gate.outcome() == Outcome.ASKING, "a released hold passed");
        gate.press(index(gate, true), 10000);
        gate.tick(13000);
        check(gate.outcome() == Outcome.PASSED, "three seconds on the right answer did not pass");

        gate.ask("en");
        gate.press(index(gate, false), 0);
        gate.press(index(gate, true), 10);
        gate.tick(5000);
        check(gate.outcome() == Outcome.FAILED, "a wrong answer did not fail the gate");

        gate.ask("en");
        gate.press(index(gate, true), 0);
        gate.cancel();
        gate.tick(5000);
        check(gate.outcome() == Outcome.CANCELLED, "a cancelled gate passed");

        gate.ask("fr");
        check(gate.title().equals("Pour les adultes") && gate.sum().contains(" plus "),
            "the French question: " + gate.title() + " / " + gate.sum());
        gate.ask("ja");
        check(gate.title().equals("For grown-ups"), "a language without words asks in English");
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
        checkLeaving();
        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("the grown-up gate and what it guards hold");
    }
}

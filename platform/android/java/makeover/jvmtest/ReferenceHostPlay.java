package makeover.jvmtest;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.DialogInterface;
import android.opengl.GLSurfaceView;
import android.os.SystemClock;
import android.view.MotionEvent;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import makeover.fake.Trace;

/**
 * Plays the game through the reference host activity on the recording Android stand-ins, with
 * the module's library: the turns of the GL thread and the device's clock are the check's. It
 * checks what the host makes of the game's calls: the exit dialog of back on the loading and
 * home screens, the studio's games list only at the player's tap, the frame clock started again
 * by a resume, and low memory passed on to the game.
 *
 * <p>Usage: {@code ReferenceHostPlay CLASS}, with {@code -Djava.library.path=} the folder of
 * the module's library, {@code -Dandroid.files=} the files folder of an app's own folder, made
 * afresh, and {@code -Dandroid.assets=} the asset folders.
 */
public final class ReferenceHostPlay {
    private static final double FRAME_SECONDS = 1.0 / 60;
    // The surface has the design's size: design point (x, y) is surface pixel (x, 1024 - y).
    private static final int WIDTH = 768;
    private static final int HEIGHT = 1024;
    // The home settings panel at design (700, 200) opens upwards, 120 apart: the sound switch
    // at 440, more games at 680.
    private static final float[] SETTINGS = {700, 824};
    private static final float[] SOUND_SWITCH = {700, 584};
    private static final float[] MORE_GAMES = {700, 344};
    // The panel takes a tap again 1.0 s after the last one.
    private static final double PANEL_LOCK = 1.2;
    private static final int TRIM_MEMORY_UI_HIDDEN = 20;

    private final List<String> failures = new ArrayList<>();
    private final Activity activity;
    private final GLSurfaceView surface;
    private double played;

    private ReferenceHostPlay(Activity activity, GLSurfaceView surface) {
        this.activity = activity;
        this.surface = surface;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: ReferenceHostPlay CLASS");
            System.exit(2);
        }
        // A fresh install: the app's folder, with its files and shared_prefs, starts empty.
        Path app = Path.of(System.getProperty("android.files")).getParent();
        if (Files.exists(app)) {
            GameDrive.deleteTree(app);
        }
        Activity activity = (Activity) Class.forName(args[0]).getConstructor().newInstance();
        call(activity, "onCreate", android.os.Bundle.class, null);
        call(activity, "onResume", null, null);
        ReferenceHostPlay play = new ReferenceHostPlay(activity, surfaceOf(activity));
        play.surface.surfaceReady(WIDTH, HEIGHT);
        play.run();
        if (!play.failures.isEmpty()) {
            play.failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("the reference host plays the game as a device would");
    }

    private void run() throws Exception {
        runUntil(1.5);
        backStaying("back on the loading screen");
        pausedOneMinute(9.9);
        // The resume restarted the frame clock: the minute away did not end the loading screen.
        backStaying("back right after a resume at 9.9 s");
        int dialogs = AlertDialog.shown.size();
        // Home comes at 10 s, and asks for the games list by itself 0.8 s later.
        runUntil(11.3);
        check(AlertDialog.shown.size() == dialogs,
            "a dialog came unasked on the home screen: " + shownSince(dialogs));
        moreGamesAtTheTap();
        lowMemoryWhileAway();
        leaving();
    }

    private void backStaying(String moment) {
        AlertDialog exit = exitDialogAfterBack(moment);
        if (exit != null) {
            exit.click(DialogInterface.BUTTON_NEGATIVE);
            check(!activity.isFinishing() && activity.backCallbacks.size() == 1,
                moment + ": staying did not keep the game and its back callback");
        }
    }

    // Back, then back again before the question is answered: one question.
    private void leaving() {
        int before = AlertDialog.shown.size();
        back();
        back();
        check(AlertDialog.shown.size() == before + 1,
            "two backs on the home screen asked " + (AlertDialog.shown.size() - before) + " times");
        AlertDialog exit = last();
        if (exit == null || exit.items().length != 0) {
            failures.add("back on the home screen asked nothing");
            return;
        }
        Trace.take();
        exit.click(DialogInterface.BUTTON_POSITIVE);
        check(Trace.take().contains("activity finishes") && activity.backCallbacks.isEmpty(),
            "leaving did not finish the activity and give back to the system");
    }

    private AlertDialog exitDialogAfterBack(String moment) {
        int before = AlertDialog.shown.size();
        back();
        AlertDialog exit = AlertDialog.shown.size() == before + 1 ? last() : null;
        check(exit != null && exit.items().length == 0 && exit.isShowing(),
            moment + ": no exit dialog, dialogs " + shownSince(before));
        return exit;
    }

    // The settings panel's more-games button: the list, at the player's tap.
    private void moreGamesAtTheTap() {
        int before = AlertDialog.shown.size();
        tap(SETTINGS);
        runFor(PANEL_LOCK);
        tap(MORE_GAMES);
        AlertDialog list = AlertDialog.shown.size() == before + 1 ? last() : null;
        check(list != null
                && Arrays.asList(list.items())
                       .equals(List.of("Game 1", "Game 2", "Game 3", "Game 4")),
            "the more-games button did not show the games list: " + shownSince(before));
        if (list != null) {
            list.dismiss();
        }
        runFor(PANEL_LOCK);
    }

    // Sound off, away with low memory, back, sound on: the picture of the switch turned on was
    // let go, so it is read again.
    private void lowMemoryWhileAway() throws Exception {
        tap(SOUND_SWITCH);
        runFor(PANEL_LOCK);
        call(activity, "onPause", null, null);
        activity.onTrimMemory(TRIM_MEMORY_UI_HIDDEN);
        frame();
        call(activity, "onResume", null, null);
        frame();
        Trace.take();
        tap(SOUND_SWITCH);
        check(Trace.take().contains("asset opened Sound-On.png"),
            "low memory while away did not reach the game: the sound-on picture was kept");
        runFor(PANEL_LOCK);
    }

    private void pausedOneMinute(double at) throws Exception {
        runUntil(at);
        call(activity, "onPause", null, null);
        frame();
        SystemClock.advance(60);
        call(activity, "onResume", null, null);
        frame();
    }

    private void back() {
        activity.backCallbacks.get(0).onBackInvoked();
        frame();
        frame();
    }

    private void tap(float[] point) {
        surface.dispatchTouch(new MotionEvent(MotionEvent.ACTION_DOWN, point[0], point[1]));
        frame();
        surface.dispatchTouch(new MotionEvent(MotionEvent.ACTION_UP, point[0], point[1]));
        frame();
    }

    private void runFor(double seconds) { runUntil(played + seconds); }

    private void runUntil(double seconds) {
        while (played < seconds - FRAME_SECONDS / 2) {
            frame();
        }
    }

    private void frame() {
        SystemClock.advance(FRAME_SECONDS);
        surface.turn();
        played += FRAME_SECONDS;
    }

    // The words of the dialogs shown since the first {@code from}.
    private static List<String> shownSince(int from) {
        List<String> words = new ArrayList<>();
        for (AlertDialog dialog : AlertDialog.shown.subList(from, AlertDialog.shown.size())) {
            words.add(dialog.words());
        }
        return words;
    }

    private static AlertDialog last() {
        return AlertDialog.shown.isEmpty() ? null
                                           : AlertDialog.shown.get(AlertDialog.shown.size() - 1);
    }

    private void check(boolean ok, String failure) {
        if (!ok) {
            failures.add(failure);
        }
    }

    private static GLSurfaceView surfaceOf(Activity activity) throws Exception {
        return (GLSurfaceView) ReferenceHostCheck.field(activity, "surface");
    }

    private static void call(Object target, String name, Class<?> parameter, Object argument)
        throws Exception {
        ReferenceHostCheck.call(target, name, parameter, argument);
    }
}

package makeover.jvmtest;

import android.app.Activity;
import android.content.res.AssetManager;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import makeover.fake.Trace;
import makeover.host.MakeoverSound;
import makeover.host.MakeoverStore;

/**
 * Runs the reference host activity against the recording Android stand-ins, as a device would
 * call it, and checks what a real app needs of it: the store's own file, the window, the EGL
 * config, the back callback, the order of resume, every pointer of a cancelled gesture, and
 * music prepared off the GL thread that plays only with the audio focus.
 *
 * <p>Usage: {@code ReferenceHostCheck CLASS}, with {@code -Djava.library.path=} the folder of
 * the module's library and {@code -Dandroid.files=} an empty folder.
 */
public final class ReferenceHostCheck {
    private static final String DEFAULT_PREFERENCES = "com.quillora.makeover_preferences.xml";
    private static final String GL_EVENT = "GL event";
    private final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        if (args.length != 1) {
            System.err.println("usage: ReferenceHostCheck CLASS");
            System.exit(2);
        }
        ReferenceHostCheck check = new ReferenceHostCheck();
        check.store();
        check.activity(args[0]);
        check.sound();
        if (!check.failures.isEmpty()) {
            check.failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println("the reference host does what a real app needs");
    }

    private void check(boolean ok, String failure) {
        if (!ok) {
            failures.add(failure);
        }
    }

    // The app's default preferences file is taken over once, then never read again.
    private void store() throws Exception {
        Path files = Files.createDirectories(Path.of(System.getProperty("android.files")));
        Path folder = Files.createTempDirectory(files, "shared_prefs");
        String before = "<map><boolean name=\"makeuplens\" value=\"true\" /></map>";
        Files.writeString(folder.resolve(DEFAULT_PREFERENCES), before);
        String name = MakeoverStore.prepare(folder.toFile(), "com.quillora.makeover");
        check(!name.equals(DEFAULT_PREFERENCES), "the store uses the app's default file");
        check(Files.exists(folder.resolve(name))
                && Files.readString(folder.resolve(name)).equals(before),
            "the store did not take over the keys of the old file");
        Files.writeString(folder.resolve(DEFAULT_PREFERENCES), "<map />");
        MakeoverStore.prepare(folder.toFile(), "com.quillora.makeover");
        check(Files.readString(folder.resolve(name)).equals(before),
            "the store read the old file again");
    }

    private void activity(String className) throws Exception {
        Activity activity = (Activity) Class.forName(className).getConstructor().newInstance();
        call(activity, "onCreate", android.os.Bundle.class, null);
        List<String> created = Trace.take();
        for (String wanted : new String[] {"orientation 1", "volume keys 3", "cutout mode 1",
                 "EGL config 8 8 8 8 depth 0 stencil 0"}) {
            check(created.contains(wanted), "onCreate did not set " + wanted + ": " + created);
        }
        check(activity.backCallbacks.size() == 1, "no back callback registered on API 36");

        call(activity, "onResume", null, null);
        List<String> resumed = Trace.take();
        check(resumed.contains("hide bars 519") && resumed.contains("bars behaviour 2"),
            "the system bars were not hidden: " + resumed);
        check(resumed.indexOf(GL_EVENT) >= 0
                && resumed.indexOf(GL_EVENT) < resumed.indexOf("surface resumed: it may draw now"),
            "the surface may draw before the game resumes: " + resumed);

        if (!activity.backCallbacks.isEmpty()) {
            activity.backCallbacks.get(0).onBackInvoked();
            check(count(Trace.take(), GL_EVENT) == 2, "a back gesture is not a press and release");
        }

        GLSurfaceView surface = (GLSurfaceView) field(activity, "surface");
        surface.dispatchTouch(new MotionEvent(MotionEvent.ACTION_CANCEL, 0, 2, 5, 7));
        check(count(Trace.take(), GL_EVENT) == 3, "a cancelled gesture did not end every pointer");
    }

    private void sound() throws Exception {
        AudioManager audio = new AudioManager();
        MakeoverSound sound = new MakeoverSound(new AssetManager(), audio);
        Thread glThread =
            new Thread(() -> sound.playMusic("seaside_main_bg.mp3", true), "GLThread");
        glThread.start();
        glThread.join();
        check(Trace.take().isEmpty(), "the music was prepared or started on the GL thread");
        MediaPlayer.finishPreparing();
        expect("prepared", List.of("focus requested", "music start"));
        sound.pauseAll();
        expect("away", List.of("music pause", "focus given up"));
        sound.resumeAll();
        expect("back", List.of("focus requested", "music start"));
        audio.lastRequest.changeFocus(AudioManager.AUDIOFOCUS_LOSS_TRANSIENT);
        expect("focus lost", List.of("music pause"));
        audio.lastRequest.changeFocus(AudioManager.AUDIOFOCUS_GAIN);
        expect("focus back", List.of("focus requested", "music start"));
    }

    private void expect(String moment, List<String> wanted) {
        List<String> made = Trace.take();
        check(made.equals(wanted), moment + ": the sound did " + made + ", expected " + wanted);
    }

    private static int count(List<String> events, String event) {
        return (int) events.stream().filter(event::equals).count();
    }

    private static void call(Object target, String name, Class<?> parameter, Object argument)
        throws Exception {
        Method method = parameter == null ? target.getClass().getDeclaredMethod(name)
                                          : target.getClass().getDeclaredMethod(name, parameter);
        method.setAccessible(true);
        if (parameter == null) {
            method.invoke(target);
        } else {
            method.invoke(target, argument);
        }
    }

    private static Object field(Object target, String name) throws Exception {
        Field field = target.getClass().getDeclaredField(name);
        field.setAccessible(true);
        return field.get(target);
    }
}

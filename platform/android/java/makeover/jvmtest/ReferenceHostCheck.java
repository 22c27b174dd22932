package makeover.jvmtest;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.res.AssetManager;
import android.graphics.Color;
import android.graphics.Insets;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;
import android.view.View;
import android.view.ViewGroup;
import android.view.WindowInsets;
import java.io.File;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import javax.xml.parsers.DocumentBuilderFactory;
import makeover.fake.Trace;
import makeover.host.AndroidOutside;
import makeover.host.GateDialog;
import makeover.host.MakeoverScreen;
import makeover.host.MakeoverSound;
import makeover.host.MakeoverStore;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * Runs the reference host activity against the recording Android stand-ins, as a device would
 * call it, and checks what a real app needs of it: the store's own file, the window and the
 * surface inside its safe area, the EGL config kept through a pause, the back callback, the
 * order of resume, every pointer of a cancelled gesture, two activities of one process each with
 * its own sound, store pages and the gallery on a device that lacks them, and music prepared off
 * the GL thread that plays only with the audio focus, also when the focus comes late; and that
 * the shipped manifest declares what the host relies on.
 *
 * <p>Usage: {@code ReferenceHostCheck CLASS MANIFEST}, MANIFEST the manifest the build made, with
 * {@code -Djava.library.path=} the folder of the module's library and {@code -Dandroid.files=} an
 * empty folder.
 */
public final class ReferenceHostCheck {
    private static final String DEFAULT_PREFERENCES = "com.quillora.makeover_preferences.xml";
    private static final String GL_EVENT = "GL event";
    private static final String VIEW = "android.intent.action.VIEW ";
    private static final String ANDROID_NAMESPACE = "http://schemas.android.com/apk/res/android";
    private final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: ReferenceHostCheck CLASS MANIFEST");
            System.exit(2);
        }
        ReferenceHostCheck check = new ReferenceHostCheck();
        check.store();
        check.activity(args[0]);
        check.safeArea();
        check.twoActivities(args[0]);
        check.outsideLacking(args[0]);
        check.sound();
        check.manifest(args[0], Path.of(args[1]));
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
                 "EGL config 8 8 8 8 depth 0 stencil 0", "EGL context kept on pause true"}) {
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

        // Edge to edge with a cutout: the surface keeps clear of it and of the bars.
        View content = activity.contentView();
        check(content instanceof ViewGroup && ((ViewGroup) content).children.contains(surface)
                && content.background() == Color.BLACK,
            "the surface is not framed in black: " + content);
        if (content != null) {
            content.dispatchApplyWindowInsets(
                new WindowInsets(Insets.of(0, 63, 0, 48), Insets.of(0, 110, 0, 0)));
            check(Arrays.equals(content.padding(), new int[] {0, 110, 0, 48}),
                "the surface lies under the cutout or a bar: padding "
                    + Arrays.toString(content.padding()));
        }
        call(activity, "onDestroy", null, null);
        Trace.take();
    }

    // What the surface keeps clear of: the larger of a bar's place (shown or hidden) and the
    // cutout on each side; before API 28 there is no cutout to ask about.
    private void safeArea() {
        WindowInsets landscapeCutout =
            new WindowInsets(Insets.of(0, 63, 0, 48), Insets.of(90, 0, 0, 0));
        int[][] cases = {{36, 90, 63, 0, 48}, {30, 90, 63, 0, 48}, {29, 90, 63, 0, 48},
            {28, 90, 63, 0, 48}, {27, 0, 63, 0, 48}};
        for (int[] c : cases) {
            Insets safe = MakeoverScreen.safeInsets(landscapeCutout, c[0]);
            int[] found = {safe.left, safe.top, safe.right, safe.bottom};
            check(Arrays.equals(found, Arrays.copyOfRange(c, 1, 5)),
                "API " + c[0] + ": the safe area is " + Arrays.toString(found));
        }
    }

    // A relaunch starts the new activity before the old one ends: each releases its own sound,
    // and the module's calls reach the newer one.
    private void twoActivities(String className) throws Exception {
        Activity first = (Activity) Class.forName(className).getConstructor().newInstance();
        call(first, "onCreate", android.os.Bundle.class, null);
        String firstPool = poolMade(Trace.take());
        Activity second = (Activity) Class.forName(className).getConstructor().newInstance();
        call(second, "onCreate", android.os.Bundle.class, null);
        String secondPool = poolMade(Trace.take());
        call(first, "onDestroy", null, null);
        List<String> ended = Trace.take();
        check(ended.contains(firstPool + " released") && !ended.contains(secondPool + " released"),
            "the first activity's end released " + ended + " (its own: " + firstPool + ")");
        new HostClass(className).call("playEffect", "click.mp3", false, 1.0f, 0.0f, 1.0f);
        List<String> played = Trace.take();
        check(played.equals(List.of(secondPool + " loads")),
            "an effect after the first activity's end: " + played + ", wanted in " + secondPool);
        call(second, "onDestroy", null, null);
        check(Trace.take().contains(secondPool + " released"), "the second sound was kept");
    }

    private String poolMade(List<String> events) {
        for (String event : events) {
            if (event.startsWith("sound pool ") && event.endsWith(" made")) {
                return event.substring(0, event.length() - " made".length());
            }
        }
        failures.add("no sound pool made in " + events);
        return "no sound pool";
    }

    // A tablet with no store app and no browser, a media store that gives no stream: nothing
    // opens or is saved, nothing throws, and the half-made gallery item goes.
    private void outsideLacking(String className) throws Exception {
        Activity activity = (Activity) Class.forName(className).getConstructor().newInstance();
        activity.unopenedSchemes.addAll(List.of("market", "https"));
        AndroidOutside outside = new AndroidOutside(activity, new GateDialog(activity),
            new String[] {"a", "b", "c", "d"}, new String[] {"A", "B", "C", "D"});
        try {
            outside.rate();
            outside.storePage(2);
        } catch (RuntimeException e) {
            failures.add("a store page on a device without a store or a browser threw " + e);
        }
        List<String> wanted = new ArrayList<>();
        for (String game : new String[] {activity.getPackageName(), "b"}) {
            wanted.add("no activity for " + VIEW + "market://details?id=" + game);
            wanted.add("no activity for " + VIEW
                + "https://play.google.com/store/apps/details?id=" + game);
            wanted.add("log makeover: no app opens the store page of " + game);
        }
        List<String> opened = Trace.take();
        check(opened.equals(wanted), "the store pages did " + opened + ", expected " + wanted);

        File photo = Files.createTempFile("makeover-photo", ".png").toFile();
        Files.write(photo.toPath(), new byte[] {1, 2, 3});
        activity.getContentResolver().givesStreams = false;
        outside.sharePhoto(photo);
        AlertDialog choices = AlertDialog.shown.get(AlertDialog.shown.size() - 1);
        try {
            choices.click(1);
        } catch (RuntimeException e) {
            failures.add("saving to a gallery that gives no stream threw " + e);
        }
        check(Trace.take().contains("media item deleted"), "the gallery kept a photo it never got");
        Files.delete(photo.toPath());
    }

    private void sound() throws Exception {
        AudioManager audio = new AudioManager();
        MakeoverSound sound = new MakeoverSound(new AssetManager(), audio);
        Trace.take();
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

        // Back during a call: the focus comes when the call ends, and the music with it.
        sound.pauseAll();
        audio.callStarts();
        Trace.take();
        sound.resumeAll();
        expect("back during a call", List.of("focus requested"));
        audio.callEnds();
        expect("the call ended", List.of("focus requested", "music start"));
    }

    // What the host relies on, declared: OpenGL ES 2 for Play's device filter, the activity in
    // portrait keeping its surface, the back callback, the photo's FileProvider.
    private void manifest(String className, Path file) throws Exception {
        DocumentBuilderFactory factory = DocumentBuilderFactory.newInstance();
        factory.setNamespaceAware(true);
        Element manifest = factory.newDocumentBuilder().parse(file.toFile()).getDocumentElement();
        Element feature = only(manifest, "uses-feature");
        check(feature != null && attribute(feature, "glEsVersion").equals("0x00020000")
                && !attribute(feature, "required").equals("false"),
            "the manifest does not require OpenGL ES 2");
        Element application = only(manifest, "application");
        check(application != null
                && attribute(application, "enableOnBackInvokedCallback").equals("true"),
            "the manifest does not enable the back callback");
        Element activity = application == null ? null : only(application, "activity");
        check(activity != null && attribute(activity, "name").equals(className)
                && attribute(activity, "screenOrientation").equals("portrait")
                && List.of(attribute(activity, "configChanges").split("\\|"))
                       .containsAll(List.of("orientation", "screenSize", "screenLayout"))
                && attribute(activity, "exported").equals("true"),
            "the manifest's activity is not the host in portrait keeping its surface");
        Element provider = application == null ? null : only(application, "provider");
        check(provider != null
                && attribute(provider, "authorities")
                       .equals(AndroidOutside.photoAuthority("${applicationId}"))
                && attribute(provider, "grantUriPermissions").equals("true"),
            "the manifest's FileProvider is not the photo's");
    }

    private static Element only(Element parent, String tag) {
        NodeList found = parent.getElementsByTagName(tag);
        return found.getLength() == 1 ? (Element) found.item(0) : null;
    }

    private static String attribute(Element element, String name) {
        return element.getAttributeNS(ANDROID_NAMESPACE, name);
    }

    private void expect(String moment, List<String> wanted) {
        List<String> made = Trace.take();
        check(made.equals(wanted), moment + ": the sound did " + made + ", expected " + wanted);
    }

    private static int count(List<String> events, String event) {
        return (int) events.stream().filter(event::equals).count();
    }

    static void call(Object target, String name, Class<?> parameter, Object argument)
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

    static Object field(Object target, String name) throws Exception {
        Field field = target.getClass().getDeclaredField(name);
        field.setAccessible(true);
        return field.get(target);
    }
}

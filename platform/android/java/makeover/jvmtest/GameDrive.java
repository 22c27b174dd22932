package makeover.jvmtest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.Node;

/**
 * Drives the game module through the host class's native methods as an Android activity would:
 * start-up, frames on this thread, touches, the back key, the banner fraction, rewarded videos
 * reported from another thread, pause and resume. Checks the host calls and the store file.
 *
 * <p>Usage: {@code GameDrive full|lacking} with {@code -Dmakeover.library=} the JNI library,
 * {@code -Dmakeover.host=} the host class and {@code -Dmakeover.pack=} the asset folder. "full"
 * is the host with every method, which plays the sound and serves the assets ("readAsset");
 * "lacking" the one without "callRewardedVideo", "getScaleLevel" and any sound or asset method,
 * whose "extiDialog" throws, and which names the asset folder at start-up instead.
 */
public final class GameDrive {
    private static final int FRAMES_PER_SECOND = 60;
    private static final double FRAME_SECONDS = 1.0 / FRAMES_PER_SECOND;
    // Where an activity keeps its shared preferences, and the name of its default file.
    private static final String PREFERENCES_DIR = "shared_prefs";
    private static final String PREFERENCES_NAME = "com.quillora.makeover_preferences.xml";
    private static final Set<String> SOUND_METHODS = Set.of("playMusic", "pauseMusic",
        "resumeMusic", "stopMusic", "setMusicVolume", "playEffect", "stopEffect", "stopAllEffects",
        "setEffectsVolume", "pauseAllSounds", "resumeAllSounds");
    // The home screen's settings panel at design (700, 200) opens upwards, 120 apart; its third
    // button, at 440, is the sound switch. As surface pixels of 720 x 1280, and as they are on
    // the full host, whose banner fraction of 0.9 squeezes the screen towards its top:
    // 1024 - (1024 - y) * 0.9.
    private static final float[] SETTINGS_BUTTON = {656.25f, 1030f};
    private static final float[] SOUND_SWITCH = {656.25f, 730f};
    private static final float[] SQUEEZED_SETTINGS_BUTTON = {656.25f, 927f};
    private static final float[] SQUEEZED_SOUND_SWITCH = {656.25f, 657f};
    private static final String TAP = "playEffect tap_sound.mp3 false 1.0 0.0 1.0";
    private static final String[] SEEDED_KEYS = {"makeuplens", "makeuplash", "makeupshadow",
        "makeuphair", "makeuplips", "makeupblush", "makeupearing", "makeupneckless", "dress",
        "hair", "braclate", "earing", "neckless", "shoes"};

    private final HostClass host;
    private final boolean fullHost;
    private final Path dataDir;
    private int gameFrames;

    private GameDrive(HostClass host, boolean fullHost, Path dataDir) {
        this.host = host;
        this.fullHost = fullHost;
        this.dataDir = dataDir;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1 || !(args[0].equals("full") || args[0].equals("lacking"))) {
            System.err.println("usage: GameDrive full|lacking");
            System.exit(2);
        }
        System.load(System.getProperty("makeover.library"));
        HostClass host = new HostClass(System.getProperty("makeover.host"));
        Path dataDir = Files.createTempDirectory("makeover-jvm");
        String failure = null;
        try {
            new GameDrive(host, args[0].equals("full"), dataDir).run();
        } catch (CheckFailed e) {
            failure = e.getMessage();
        } finally {
            deleteTree(dataDir);
        }
        if (failure != null) {
            System.err.println("FAILED (" + args[0] + " host): " + failure);
            System.exit(1);
        }
        System.out.println("game drive passed (" + args[0] + " host)");
    }

    private void run() throws Exception {
        // GLSurfaceView's order: a context for the surface, then the surface's size.
        host.call("nativeSurfaceCreated");
        String assetDir = fullHost ? "" : System.getProperty("makeover.pack");
        host.call("nativeInit", dataDir.toString(), "fr",
            dataDir.resolve(PREFERENCES_DIR).toString(), PREFERENCES_NAME, assetDir, 1080, 1920);
        checkSeededStore();
        check(!Files.exists(dataDir.resolve("settings.xml")),
            "the store was not kept in the host's preferences file");
        check(!Files.exists(storeFile().resolveSibling(PREFERENCES_NAME + ".bak")),
            "the store wrote the name of Android's own backup");
        checkSounds(List.of(
            "playMusic seaside_main_bg.mp3 true", "setMusicVolume 0.5", "setEffectsVolume 1.0"));

        runUntil(1.0);
        touches();
        pressBack();
        check(host.calls("extiDialog") == 1,
            "the back key on the loading screen did not call extiDialog");
        rewardsFromAnotherThread();

        runUntil(4.9);
        check(host.calls("getScaleLevel") == 0, "getScaleLevel was called before 5 s");
        pausedFrames(11.0);

        runUntil(5.5);
        bannerPolling();

        runUntil(9.8);
        pressBack();
        check(host.calls("extiDialog") == 2,
            "a second back key on the loading screen did not call extiDialog");
        runUntil(10.2);
        pressBack();
        check(host.calls("extiDialog") == 2,
            "extiDialog was called at 10.2 s: the home screen did not replace the loading screen");
        runUntil(11.5);
        pressBack();
        check(host.calls("extiDialog") == 3,
            "the home screen's back key did not call extiDialog after its first second");

        rewardsFromAnotherThread();
        runUntil(12.0);
        checkSeededStore();
        // Low memory on the way: the game plays on (the sound switch below) as before.
        host.call("nativeTrimMemory", 80);
        runFrames(2);
        soundSwitch();
        checkAssets();
        relaunch();
    }

    // Sound off, then back and a relaunch in the same process: the new activity's sound starts
    // afresh at full volume, and the game tells it its own.
    private void relaunch() {
        runFrames(61);
        tapSurface(fullHost ? SQUEEZED_SOUND_SWITCH : SOUND_SWITCH);
        runFrames(61);
        host.call("nativePause");
        int before = host.callsOf(SOUND_METHODS).size();
        host.call("nativeResume");
        host.call("nativeSurfaceCreated");
        String assetDir = fullHost ? "" : System.getProperty("makeover.pack");
        host.call("nativeInit", dataDir.toString(), "fr",
            dataDir.resolve(PREFERENCES_DIR).toString(), PREFERENCES_NAME, assetDir, 720, 1280);
        runFrames(2);
        List<String> sounds = host.callsOf(SOUND_METHODS);
        checkSounds(sounds.subList(Math.min(before, sounds.size()), sounds.size()),
            List.of("resumeAllSounds", "setMusicVolume 0.0", "setEffectsVolume 0.0",
                "playMusic seaside_main_bg.mp3 true"));
    }

    // Off, then on again: the volumes follow the switch and every tap is heard.
    private void soundSwitch() {
        int before = host.callsOf(SOUND_METHODS).size();
        float[] settings = fullHost ? SQUEEZED_SETTINGS_BUTTON : SETTINGS_BUTTON;
        float[] soundSwitch = fullHost ? SQUEEZED_SOUND_SWITCH : SOUND_SWITCH;
        tapSurface(settings);
        runFrames(61);
        tapSurface(soundSwitch);
        runFrames(61);
        tapSurface(soundSwitch);
        List<String> sounds = host.callsOf(SOUND_METHODS);
        checkSounds(sounds.subList(Math.min(before, sounds.size()), sounds.size()),
            List.of(TAP, TAP, "setEffectsVolume 0.0", "setMusicVolume 0.0", TAP,
                "setEffectsVolume 1.0", "setMusicVolume 0.5", TAP));
    }

    // The sound calls so far are these (with the full host; none reach the lacking one).
    private void checkSounds(List<String> expected) {
        checkSounds(host.callsOf(SOUND_METHODS), expected);
    }

    private void checkSounds(List<String> made, List<String> expected) {
        List<String> wanted = fullHost ? expected : List.of();
        check(made.equals(wanted), "the sound calls were " + made + ", expected " + wanted);
    }

    // The full host served the pictures; the lacking one has no such method.
    private void checkAssets() {
        List<String> reads = host.callsOf(Set.of("readAsset"));
        if (fullHost) {
            check(reads.contains("readAsset Loading_Background.png"),
                "the loading screen's background was not read through the host: " + reads);
        } else {
            check(reads.isEmpty(), "the lacking host was asked for assets");
        }
    }

    private void tapSurface(float[] point) {
        touch("nativeTouchBegan", 0, point[0], point[1]);
        touch("nativeTouchEnded", 0, point[0], point[1]);
    }

    // A touch at the same design point before and after the surface changes size.
    private void touches() {
        touch("nativeTouchBegan", 0, 540f, 480f);
        touch("nativeTouchMoved", 0, 600f, 500f);
        touch("nativeTouchEnded", 0, 540f, 480f);
        touch("nativeTouchBegan", 1, 100f, 100f);
        touch("nativeTouchCancelled", 1, 100f, 100f);
        host.call("nativeSurfaceChanged", 720, 1280);
        touch("nativeTouchBegan", 2, 360f, 320f);
        touch("nativeTouchEnded", 2, 360f, 320f);
    }

    // Once a frame from 5 s on while the host answers 1.0; never again once it answered 0.9.
    private void bannerPolling() {
        int before = host.calls("getScaleLevel");
        runUntil(6.5);
        int asked = host.calls("getScaleLevel") - before;
        if (!fullHost) {
            check(host.calls("getScaleLevel") == 0, "a getScaleLevel of the wrong type was called");
            return;
        }
        check(asked == FRAMES_PER_SECOND,
            "getScaleLevel was asked " + asked + " times in one second while it answered 1.0");
        host.call("setBannerFraction", 0.9f);
        before = host.calls("getScaleLevel");
        runUntil(7.5);
        asked = host.calls("getScaleLevel") - before;
        check(asked == 1, "getScaleLevel was asked " + asked + " times after it answered 0.9");
    }

    // In the background frames don't advance the game: the 5 s and 10 s timers stay ahead.
    private void pausedFrames(double seconds) {
        host.call("nativePause");
        checkSounds(host.callsOf(Set.of("pauseAllSounds")), List.of("pauseAllSounds"));
        int callsBefore = host.allCalls();
        for (int i = 0; i < seconds * FRAMES_PER_SECOND; i++) {
            host.call("nativeFrame", FRAME_SECONDS);
        }
        check(host.allCalls() == callsBefore, "the host was called while the game was paused");
        host.call("nativeResume");
        checkSounds(host.callsOf(Set.of("resumeAllSounds")), List.of("resumeAllSounds"));
    }

    // The host reports rewarded videos from its own thread while frames go on; with no locked
    // item tapped, nothing is stored.
    private void rewardsFromAnotherThread() throws Exception {
        byte[] storeBefore = Files.readAllBytes(storeFile());
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread rewards = new Thread(() -> {
            try {
                for (int i = 0; i < 5; i++) {
                    host.call("callCppMethod");
                }
            } catch (Throwable e) {
                failure.set(e);
            }
        }, "host-rewards");
        rewards.start();
        runFrames(30);
        rewards.join();
        if (failure.get() != null) {
            throw new CheckFailed("callCppMethod from the host's thread: " + failure.get());
        }
        check(Arrays.equals(storeBefore, Files.readAllBytes(storeFile())),
            "a reward with no pending flag changed the store");
    }

    private void checkSeededStore() throws Exception {
        Map<String, String> expected = seededStore();
        Map<String, String> stored = preferenceEntries(storeFile());
        check(stored.equals(expected), "the store holds " + stored + ", expected " + expected);
    }

    /** A first run's store: exactly "temp" = 1 and the fourteen seeded booleans, all false. */
    static Map<String, String> seededStore() {
        Map<String, String> expected = new HashMap<>();
        expected.put("int temp", "1");
        for (String key : SEEDED_KEYS) {
            expected.put("boolean " + key, "false");
        }
        return expected;
    }

    /** Each element of an Android shared-preference file's <map> as "type name" -> value. */
    static Map<String, String> preferenceEntries(Path file) throws Exception {
        Element map = DocumentBuilderFactory.newInstance()
                          .newDocumentBuilder()
                          .parse(file.toFile())
                          .getDocumentElement();
        check(map.getTagName().equals("map"), "the store's root is <" + map.getTagName() + ">");
        Map<String, String> entries = new HashMap<>();
        for (Node node = map.getFirstChild(); node != null; node = node.getNextSibling()) {
            if (node instanceof Element) {
                Element entry = (Element) node;
                entries.put(entry.getTagName() + " " + entry.getAttribute("name"),
                    entry.getAttribute("value"));
            }
        }
        return entries;
    }

    private Path storeFile() { return dataDir.resolve(PREFERENCES_DIR).resolve(PREFERENCES_NAME); }

    private void touch(String phase, int pointer, float x, float y) {
        host.call(phase, pointer, x, y);
        frame();
    }

    private void pressBack() {
        host.call("nativeBackKey", true);
        frame();
        host.call("nativeBackKey", false);
        frame();
    }

    private void runUntil(double seconds) {
        runFrames((int) Math.round(seconds * FRAMES_PER_SECOND) - gameFrames);
    }

    private void runFrames(int count) {
        for (int i = 0; i < count; i++) {
            frame();
        }
    }

    private void frame() {
        host.call("nativeFrame", FRAME_SECONDS);
        gameFrames++;
    }

    /** Fails the drive with {@code failure} unless {@code condition} holds. */
    static void check(boolean condition, String failure) {
        if (!condition) {
            throw new CheckFailed(failure);
        }
    }

    static void deleteTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(path);
            }
        }
    }

    static final class CheckFailed extends RuntimeException {
        CheckFailed(String message) { super(message); }
    }
}

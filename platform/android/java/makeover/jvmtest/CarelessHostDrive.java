package makeover.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;

/**
 * Drives the game on the full host as a careless host would. "frames": frame times a wall
 * clock set back or a broken host gives. "granted-reward": a host that reports the reward from
 * inside "callRewardedVideo", for a locked lens reached by touches. "early-rewards": rewards
 * reported from another thread before and while the game starts. "any-thread": every entry
 * point from several host threads at once while this one runs frames, as a host that calls
 * them from onTouchEvent, onTrimMemory and its own callbacks instead of the GL thread.
 *
 * <p>Usage: {@code CarelessHostDrive frames|granted-reward|early-rewards|any-thread} with the
 * properties of GameDrive. Prints "rewards reported N" when it reported N rewards.
 */
public final class CarelessHostDrive {
    static final List<String> MODES =
        List.of("frames", "granted-reward", "early-rewards", "any-thread");

    private static final double FRAME_SECONDS = 1.0 / 60;
    private static final int SURFACE_WIDTH = 1080;
    private static final int SURFACE_HEIGHT = 1920;
    private static final float DESIGN_WIDTH = 768;
    private static final float DESIGN_HEIGHT = 1024;
    private static final String PREFERENCES_NAME = "com.quillora.makeover_preferences.xml";
    // Each hostile time is followed by a frame of 1/60 s; the infinite and the huge ones are
    // each taken as 0.25 s.
    private static final double[] HOSTILE_STEPS = {
        -1, Double.NaN, Double.POSITIVE_INFINITY, 1e30, -3600};
    private static final double CAPPED_SECONDS = 2 * 0.25;
    // Design points (768 x 1024, origin bottom left) and the waits after them, to lens 7 of the
    // makeup screen: the home screen's play button, the hub's makeup tile, the lens button, the
    // item panel's next page.
    private static final float[] PLAY_BUTTON = {134.410797f, 103.672005f};
    private static final float[] MAKEUP_TILE = {519.77655f, 450};
    private static final float[] LENS_BUTTON = {150, 180};
    private static final float[] PANEL_NEXT = {725.437134f, 370};
    private static final float[] LENS_7 = {715, 810};
    private static final String APPLIED = "playEffect texture_change.mp3";
    private static final int HOST_THREADS = 4;
    private static final int ROUNDS = 150;
    private static final int TRIM_LEVEL = 80;

    private final HostClass host;
    private final Path dataDir;
    private int frames;

    private CarelessHostDrive(HostClass host, Path dataDir) {
        this.host = host;
        this.dataDir = dataDir;
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 1 || !MODES.contains(args[0])) {
            System.err.println("usage: CarelessHostDrive " + String.join("|", MODES));
            System.exit(2);
        }
        System.load(System.getProperty("makeover.library"));
        CarelessHostDrive drive =
            new CarelessHostDrive(new HostClass(System.getProperty("makeover.host")),
                Files.createTempDirectory("makeover-careless"));
        String failure = null;
        try {
            if (args[0].equals("frames")) {
                drive.hostileFrames();
            } else if (args[0].equals("granted-reward")) {
                drive.grantedReward();
            } else if (args[0].equals("early-rewards")) {
                drive.earlyRewards();
            } else {
                drive.anyThread();
            }
        } catch (GameDrive.CheckFailed e) {
            failure = e.getMessage();
        } finally {
            GameDrive.deleteTree(drive.dataDir);
        }
        if (failure != null) {
            System.err.println("FAILED (" + args[0] + "): " + failure);
            System.exit(1);
        }
        System.out.println("careless host drive passed (" + args[0] + ")");
    }

    // The hostile times during the loading screen: its timers go on as if they were two
    // quarter seconds, the banner polling from 5 s and the home screen's more-games call 0.8 s
    // after it shows at 10 s; a touch then reaches the hub.
    private void hostileFrames() {
        start();
        runUntil(1.0);
        for (double step : HOSTILE_STEPS) {
            host.call("nativeFrame", step);
            frame();
        }
        runUntil(4.9 - CAPPED_SECONDS);
        GameDrive.check(
            host.calls("getScaleLevel") == 0, "the banner was polled before 5 s of play");
        runUntil(5.1 - CAPPED_SECONDS);
        GameDrive.check(
            host.calls("getScaleLevel") > 0, "the banner was not polled at 5 s of play");
        runUntil(10.7 - CAPPED_SECONDS);
        GameDrive.check(host.calls("moreGames") == 0, "moreGames was called before 10.8 s of play");
        runUntil(10.9 - CAPPED_SECONDS);
        GameDrive.check(host.calls("moreGames") == 1, "moreGames was not called at 10.8 s of play");
        tap(PLAY_BUTTON, 0.5);
        GameDrive.check(host.calls("showFullAd") == 1, "the play button did not lead to the hub");
    }

    // The reward reported within the host's call unlocks the lenses for good: lens 7 then
    // applies without asking again.
    private void grantedReward() throws Exception {
        host.call("setGrantsAtOnce", true);
        start();
        runUntil(11.2);
        tap(PLAY_BUTTON, 0.5);
        GameDrive.check(host.calls("showFullAd") == 1, "the play button did not lead to the hub");
        tap(MAKEUP_TILE, 1.2);
        tap(LENS_BUTTON, 1.1);
        tap(PANEL_NEXT, 1.0);
        tap(LENS_7, 1.0);
        GameDrive.check(
            host.calls("callRewardedVideo") == 1, "the locked lens 7 did not ask for a video");
        GameDrive.check(
            !host.callsOf(Set.of("playEffect")).stream().anyMatch(c -> c.startsWith(APPLIED)),
            "the locked lens 7 applied before the reward");
        String stored = storedEntries().get("boolean makeuplens");
        GameDrive.check(
            "true".equals(stored), "makeuplens is stored as " + stored + " after the reward");
        tap(LENS_7, 1.0);
        GameDrive.check(
            host.calls("callRewardedVideo") == 1, "the unlocked lens 7 asked for a video");
        GameDrive.check(
            host.callsOf(Set.of("playEffect")).stream().anyMatch(c -> c.startsWith(APPLIED)),
            "the unlocked lens 7 did not apply");
        System.out.println("rewards reported 1");
    }

    // Rewards from another thread from before the start until frames run: none has a pending
    // flag, so the store is the seeded one, whole.
    private void earlyRewards() throws Exception {
        AtomicBoolean stop = new AtomicBoolean();
        AtomicInteger reported = new AtomicInteger();
        AtomicReference<Throwable> failure = new AtomicReference<>();
        CountDownLatch firstReported = new CountDownLatch(1);
        Thread rewards = new Thread(() -> {
            try {
                while (!stop.get()) {
                    host.call("callCppMethod");
                    reported.incrementAndGet();
                    firstReported.countDown();
                }
            } catch (Throwable e) {
                failure.set(e);
                firstReported.countDown();
            }
        }, "host-rewards");
        rewards.start();
        firstReported.await();
        int beforeStart = reported.get();
        start();
        int duringStart = reported.get() - beforeStart;
        System.out.println("rewards during the start " + duringStart);
        runUntil(1.0);
        stop.set(true);
        rewards.join();
        if (failure.get() != null) {
            throw new GameDrive.CheckFailed(
                "callCppMethod from the host's thread: " + failure.get());
        }
        GameDrive.check(duringStart > 0, "no reward was reported while the game started");
        Map<String, String> stored = storedEntries();
        GameDrive.check(stored.equals(GameDrive.seededStore()),
            "the store holds " + stored + " after the early rewards");
        runUntil(10.9);
        GameDrive.check(host.calls("moreGames") == 1, "the game did not reach the home screen");
        System.out.println("rewards reported " + reported.get());
    }

    // Each host thread calls every entry point once a round, in an order of its own, with
    // touches (some not finite) anywhere and sizes of no area among the surface's; this thread
    // runs frames all the while. Afterwards the game plays on and its store is whole.
    private void anyThread() throws Exception {
        start();
        runUntil(1.0);
        AtomicInteger reported = new AtomicInteger();
        AtomicReference<Throwable> failure = new AtomicReference<>();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < HOST_THREADS; t++) {
            Random random = new Random(t);
            threads.add(new Thread(() -> {
                try {
                    for (int round = 0; round < ROUNDS && failure.get() == null; round++) {
                        everyEntryPoint(random, reported);
                    }
                } catch (Throwable e) {
                    failure.set(e);
                }
            }, "host-" + t));
        }
        threads.forEach(Thread::start);
        while (threads.stream().anyMatch(Thread::isAlive)) {
            frame();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        if (failure.get() != null) {
            throw new GameDrive.CheckFailed("an entry point from a host thread: " + failure.get());
        }
        host.call("nativeResume");
        host.call("nativeSurfaceChanged", SURFACE_WIDTH, SURFACE_HEIGHT);
        int callsBefore = host.allCalls();
        runUntil(frames * FRAME_SECONDS + 2.0);
        GameDrive.check(
            host.allCalls() > callsBefore, "the game made no host call in the two seconds after");
        Map<String, String> stored = storedEntries();
        GameDrive.check(stored.keySet().containsAll(GameDrive.seededStore().keySet()),
            "the store holds " + stored + " after the threads");
        System.out.println("rewards reported " + reported.get());
    }

    private void everyEntryPoint(Random random, AtomicInteger reported) {
        List<Runnable> calls = new ArrayList<>();
        int pointer = random.nextInt(3);
        float x = point(random, SURFACE_WIDTH), y = point(random, SURFACE_HEIGHT);
        calls.add(() -> host.call("nativeTouchBegan", pointer, x, y));
        calls.add(() -> host.call("nativeTouchMoved", pointer, point(random, SURFACE_WIDTH), y));
        calls.add(() -> host.call("nativeTouchEnded", pointer, point(random, SURFACE_WIDTH), y));
        calls.add(() -> host.call("nativeTouchCancelled", pointer, x, point(random, 0)));
        calls.add(() -> host.call("nativeBackKey", random.nextBoolean()));
        calls.add(() -> host.call("nativeTrimMemory", TRIM_LEVEL));
        calls.add(() -> host.call("nativeSurfaceCreated"));
        calls.add(()
                      -> host.call("nativeSurfaceChanged", random.nextInt(2) * SURFACE_WIDTH,
                          SURFACE_HEIGHT));
        calls.add(() -> host.call("nativePause"));
        calls.add(() -> host.call("nativeResume"));
        calls.add(() -> host.call("nativeFrame", FRAME_SECONDS));
        calls.add(() -> {
            host.call("callCppMethod");
            reported.incrementAndGet();
        });
        calls.add(()
                      -> host.call("nativeInit", dataDir.toString(), "en", dataDir.toString(),
                          PREFERENCES_NAME, "", SURFACE_WIDTH, SURFACE_HEIGHT));
        Collections.shuffle(calls, random);
        calls.forEach(Runnable::run);
    }

    // A pixel of a surface side, or now and then one that is no point at all.
    private static float point(Random random, int side) {
        return random.nextInt(20) == 0 ? Float.NaN : random.nextFloat() * side;
    }

    private void start() {
        host.call("nativeSurfaceCreated");
        host.call("nativeInit", dataDir.toString(), "en", dataDir.toString(), PREFERENCES_NAME, "",
            SURFACE_WIDTH, SURFACE_HEIGHT);
    }

    private Map<String, String> storedEntries() throws Exception {
        return GameDrive.preferenceEntries(dataDir.resolve(PREFERENCES_NAME));
    }

    // A touch at a design point, down one frame and up the next, then the frames of a wait.
    private void tap(float[] design, double waitSeconds) {
        float x = design[0] * SURFACE_WIDTH / DESIGN_WIDTH;
        float y = (DESIGN_HEIGHT - design[1]) * SURFACE_HEIGHT / DESIGN_HEIGHT;
        host.call("nativeTouchBegan", 0, x, y);
        frame();
        host.call("nativeTouchEnded", 0, x, y);
        frame();
        runUntil(frames * FRAME_SECONDS + waitSeconds);
    }

    private void runUntil(double seconds) {
        while (frames < Math.round(seconds / FRAME_SECONDS)) {
            frame();
        }
    }

    private void frame() {
        host.call("nativeFrame", FRAME_SECONDS);
        frames++;
    }
}

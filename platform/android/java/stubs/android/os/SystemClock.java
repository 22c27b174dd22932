package android.os;

/** Stand-in for the Android class of the same name: a clock that moves only when told. */
public final class SystemClock {
    private static long nanos = 1_000_000_000L;

    private SystemClock() {}

    /** Time passes on the device (a hook of the check). */
    public static synchronized void advance(double seconds) { nanos += Math.round(seconds * 1e9); }

    public static synchronized long uptimeMillis() { return nanos / 1_000_000; }
    public static synchronized long elapsedRealtimeNanos() { return nanos; }
}

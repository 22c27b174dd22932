package android.os;

/** Stand-in for the Android class of the same name. */
public final class SystemClock {
    private SystemClock() {}
    public static long uptimeMillis() { return System.nanoTime() / 1000000; }
    public static long elapsedRealtimeNanos() { return System.nanoTime(); }
}

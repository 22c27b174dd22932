package android.os;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class SystemClock {
    public static long uptimeMillis() { throw new RuntimeException("Stub!"); }
}

package android.os;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class Looper {
    public static Looper getMainLooper() { throw new RuntimeException("Stub!"); }
}

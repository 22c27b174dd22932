package android.os;

/** Stand-in for the Android class of the same name: only what the host uses. */
public final class Looper {
    private static final Looper MAIN = new Looper();

    public static Looper getMainLooper() { return MAIN; }
}

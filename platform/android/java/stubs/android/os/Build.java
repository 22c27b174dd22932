package android.os;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class Build {
    public static class VERSION {
        // Read from the device at run time, never folded in by the compiler.
        public static final int SDK_INT = Integer.valueOf(0);
    }
}

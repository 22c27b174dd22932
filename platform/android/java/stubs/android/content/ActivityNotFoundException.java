package android.content;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class ActivityNotFoundException extends RuntimeException {
    public ActivityNotFoundException() { throw new RuntimeException("Stub!"); }
}

package android.os;

/** Stand-in for the Android class of the same name: it can be made (the gate makes one). */
public class Handler {
    public Handler(Looper looper) {}
    public final boolean postDelayed(Runnable r, long delayMillis) {
        throw new RuntimeException("Stub!");
    }
    public final void removeCallbacks(Runnable r) { throw new RuntimeException("Stub!"); }
}

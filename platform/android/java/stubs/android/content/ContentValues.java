package android.content;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class ContentValues {
    public ContentValues() { throw new RuntimeException("Stub!"); }
    public void put(String key, String value) { throw new RuntimeException("Stub!"); }
}

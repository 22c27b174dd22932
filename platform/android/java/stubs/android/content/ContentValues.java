package android.content;

/** Stand-in for the Android class of the same name: what the host uses. */
public final class ContentValues {
    public ContentValues() {}
    public void put(String key, String value) {}
}

package android.view;

/** Stand-in for the Android class of the same name. */
public final class WindowInsets {
    public static final class Type {
        public static int systemBars() { return 519; }
    }
}

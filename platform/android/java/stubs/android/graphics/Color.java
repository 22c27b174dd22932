package android.graphics;

/** Stand-in for the Android class of the same name. */
public class Color {
    public static final int BLACK = 0xFF000000;
}

package android.content.pm;

/** Stand-in for the Android class of the same name. */
public class ActivityInfo {
    public static final int SCREEN_ORIENTATION_PORTRAIT = 1;
}

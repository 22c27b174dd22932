package android.view;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class KeyEvent {
    public static final int KEYCODE_BACK = 4;
}

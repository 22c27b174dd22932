package android.view;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    public int getActionMasked() { throw new RuntimeException("Stub!"); }
    public int getActionIndex() { throw new RuntimeException("Stub!"); }
    public int getPointerCount() { throw new RuntimeException("Stub!"); }
    public int getPointerId(int pointerIndex) { throw new RuntimeException("Stub!"); }
    public float getX(int pointerIndex) { throw new RuntimeException("Stub!"); }
    public float getY(int pointerIndex) { throw new RuntimeException("Stub!"); }
}

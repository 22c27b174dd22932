package android.view;

/** Stand-in for the Android class of the same name, made by the check. */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private final int action;
    private final int index;
    private final int[] ids;

    /** An event of the pointers with these ids, at (10 * id, 20 * id). */
    public MotionEvent(int action, int index, int... ids) {
        this.action = action;
        this.index = index;
        this.ids = ids;
    }

    public int getActionMasked() { return action; }
    public int getActionIndex() { return index; }
    public int getPointerCount() { return ids.length; }
    public int getPointerId(int pointerIndex) { return ids[pointerIndex]; }
    public float getX(int pointerIndex) { return 10 * ids[pointerIndex]; }
    public float getY(int pointerIndex) { return 20 * ids[pointerIndex]; }
}

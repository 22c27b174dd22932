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
    private final float[] xs;
    private final float[] ys;

    /** An event of the pointers with these ids, at (10 * id, 20 * id). */
    public MotionEvent(int action, int index, int... ids) {
        this.action = action;
        this.index = index;
        this.ids = ids;
        xs = new float[ids.length];
        ys = new float[ids.length];
        for (int i = 0; i < ids.length; i++) {
            xs[i] = 10 * ids[i];
            ys[i] = 20 * ids[i];
        }
    }

    /** An event of one finger, pointer 0, at a view pixel. */
    public MotionEvent(int action, float x, float y) {
        this.action = action;
        this.index = 0;
        this.ids = new int[] {0};
        this.xs = new float[] {x};
        this.ys = new float[] {y};
    }

    public int getActionMasked() { return action; }
    public int getActionIndex() { return index; }
    public int getPointerCount() { return ids.length; }
    public int getPointerId(int pointerIndex) { return ids[pointerIndex]; }
    public float getX(int pointerIndex) { return xs[pointerIndex]; }
    public float getY(int pointerIndex) { return ys[pointerIndex]; }
}

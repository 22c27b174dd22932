package android.view;

import android.content.Context;
import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: what the host uses, recorded. */
public class View {
    public static final int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    public static final int SYSTEM_UI_FLAG_FULLSCREEN = 4;
    public static final int SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
    public static final int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
    public static final int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
    public static final int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;

    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }

    public interface OnClickListener {
        void onClick(View view);
    }

    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View view, WindowInsets insets);
    }

    private OnTouchListener touchListener;
    private OnApplyWindowInsetsListener insetsListener;
    private final int[] padding = new int[4];
    private int background;

    public View(Context context) {}
    public void setOnTouchListener(OnTouchListener listener) { touchListener = listener; }
    public void setOnClickListener(OnClickListener listener) {}
    public void setSystemUiVisibility(int visibility) { Trace.add("system ui " + visibility); }
    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {
        insetsListener = listener;
    }
    public void setPadding(int left, int top, int right, int bottom) {
        padding[0] = left;
        padding[1] = top;
        padding[2] = right;
        padding[3] = bottom;
    }
    public void setBackgroundColor(int color) { background = color; }

    /** A touch as the system delivers it (a hook of the check). */
    public boolean dispatchTouch(MotionEvent event) {
        return touchListener != null && touchListener.onTouch(this, event);
    }

    /** The window's insets as the system hands them to the view (a hook of the check). */
    public WindowInsets dispatchApplyWindowInsets(WindowInsets insets) {
        return insetsListener != null ? insetsListener.onApplyWindowInsets(this, insets) : insets;
    }

    /** The padding, left, top, right, bottom (a hook of the check). */
    public int[] padding() { return padding.clone(); }

    /** The background colour set, 0 for none (a hook of the check). */
    public int background() { return background; }
}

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

    private OnTouchListener touchListener;

    public View(Context context) {}
    public void setOnTouchListener(OnTouchListener listener) { touchListener = listener; }
    public void setOnClickListener(OnClickListener listener) {}
    public void setSystemUiVisibility(int visibility) { Trace.add("system ui " + visibility); }

    /** A touch as the system delivers it (a hook of the check). */
    public boolean dispatchTouch(MotionEvent event) {
        return touchListener != null && touchListener.onTouch(this, event);
    }
}

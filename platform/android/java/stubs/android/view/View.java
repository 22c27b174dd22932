package android.view;

import android.content.Context;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class View {
    public interface OnTouchListener {
        boolean onTouch(View view, MotionEvent event);
    }

    public interface OnClickListener {
        void onClick(View view);
    }

    public View(Context context) { throw new RuntimeException("Stub!"); }
    public void setOnTouchListener(OnTouchListener listener) {
        throw new RuntimeException("Stub!");
    }
    public void setOnClickListener(OnClickListener listener) {
        throw new RuntimeException("Stub!");
    }
}

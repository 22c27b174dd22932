package android.view;

import android.content.Context;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public abstract class ViewGroup extends View {
    public ViewGroup(Context context) { super(context); }

    public void addView(View child) { throw new RuntimeException("Stub!"); }
}

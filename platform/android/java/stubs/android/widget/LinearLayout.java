package android.widget;

import android.content.Context;
import android.view.ViewGroup;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class LinearLayout extends ViewGroup {
    public static final int HORIZONTAL = 0;
    public static final int VERTICAL = 1;

    public LinearLayout(Context context) { super(context); }

    public void setOrientation(int orientation) { throw new RuntimeException("Stub!"); }
}

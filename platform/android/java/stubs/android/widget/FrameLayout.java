package android.widget;

import android.content.Context;
import android.view.ViewGroup;

/** Stand-in for the Android class of the same name: only what the host uses. */
public class FrameLayout extends ViewGroup {
    public FrameLayout(Context context) { super(context); }
}

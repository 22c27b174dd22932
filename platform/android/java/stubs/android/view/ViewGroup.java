package android.view;

import android.content.Context;
import java.util.ArrayList;
import java.util.List;

/** Stand-in for the Android class of the same name: its children. */
public abstract class ViewGroup extends View {
    /** The children added (a hook of the check). */
    public final List<View> children = new ArrayList<>();

    public ViewGroup(Context context) { super(context); }

    public void addView(View child) { children.add(child); }
}

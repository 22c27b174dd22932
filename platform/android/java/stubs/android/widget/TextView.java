package android.widget;

import android.content.Context;
import android.view.View;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class TextView extends View {
    public TextView(Context context) { super(context); }

    public void setText(CharSequence text) { throw new RuntimeException("Stub!"); }
    public void setTextSize(float size) { throw new RuntimeException("Stub!"); }
}

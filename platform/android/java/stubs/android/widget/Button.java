package android.widget;

import android.content.Context;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class Button extends TextView {
    public Button(Context context) { super(context); }
}

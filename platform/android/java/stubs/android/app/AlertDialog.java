package android.app;

import android.content.Context;
import android.content.DialogInterface;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class AlertDialog extends Dialog {
    protected AlertDialog(Context context) { super(context); }

    public static class Builder {
        public Builder(Context context) { throw new RuntimeException("Stub!"); }
        public Builder setTitle(CharSequence title) { throw new RuntimeException("Stub!"); }
        public Builder setItems(CharSequence[] items, DialogInterface.OnClickListener listener) {
            throw new RuntimeException("Stub!");
        }
        public AlertDialog show() { throw new RuntimeException("Stub!"); }
    }
}

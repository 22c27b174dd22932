package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class Dialog implements DialogInterface {
    public Dialog(Context context) { throw new RuntimeException("Stub!"); }
    public void setContentView(View view) { throw new RuntimeException("Stub!"); }
    public void setOnCancelListener(DialogInterface.OnCancelListener listener) {
        throw new RuntimeException("Stub!");
    }
    public void show() { throw new RuntimeException("Stub!"); }
    @Override
    public void cancel() {
        throw new RuntimeException("Stub!");
    }
    @Override
    public void dismiss() {
        throw new RuntimeException("Stub!");
    }
}

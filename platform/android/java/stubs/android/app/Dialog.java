package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.view.View;

/** Stand-in for the Android class of the same name: whether it shows. */
public class Dialog implements DialogInterface {
    private boolean showing;
    private DialogInterface.OnCancelListener cancelled;

    public Dialog(Context context) {}
    public void setContentView(View view) {}
    public void setOnCancelListener(DialogInterface.OnCancelListener listener) {
        cancelled = listener;
    }
    public void show() { showing = true; }
    public boolean isShowing() { return showing; }
    @Override
    public void cancel() {
        if (cancelled != null) {
            cancelled.onCancel(this);
        }
        dismiss();
    }
    @Override
    public void dismiss() {
        showing = false;
    }
}

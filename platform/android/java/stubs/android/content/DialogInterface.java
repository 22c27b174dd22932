package android.content;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public interface DialogInterface {
    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }

    interface OnCancelListener {
        void onCancel(DialogInterface dialog);
    }

    void cancel();
    void dismiss();
}

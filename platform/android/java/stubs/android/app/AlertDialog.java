package android.app;

import android.content.Context;
import android.content.DialogInterface;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: each dialog shown is recorded with its
 * words, and the check answers it as a player would.
 */
public class AlertDialog extends Dialog {
    /** The dialogs shown, latest last (a hook of the check). */
    public static final List<AlertDialog> shown = new ArrayList<>();

    private CharSequence title = "";
    private CharSequence message = "";
    private CharSequence[] items = {};
    private DialogInterface.OnClickListener itemClicked;
    private final CharSequence[] buttons = new CharSequence[2];
    private final DialogInterface.OnClickListener[] buttonClicked =
        new DialogInterface.OnClickListener[2];

    protected AlertDialog(Context context) { super(context); }

    /** A tap on an item of the list, or on BUTTON_POSITIVE or BUTTON_NEGATIVE (a hook). */
    public void click(int which) {
        DialogInterface.OnClickListener listener =
            which >= 0 ? itemClicked : buttonClicked[-1 - which];
        if (listener != null) {
            listener.onClick(this, which);
        }
        dismiss();
    }

    /** The list's items, none for a question (a hook of the check). */
    public CharSequence[] items() { return items.clone(); }

    /** What the dialog says: title, message, items and buttons (a hook). */
    public String words() {
        return title + " | " + message + " | " + Arrays.toString(items) + " | "
            + Arrays.toString(buttons);
    }

    public static class Builder {
        private final AlertDialog dialog;

        public Builder(Context context) { dialog = new AlertDialog(context); }
        public Builder setTitle(CharSequence title) {
            dialog.title = title;
            return this;
        }
        public Builder setMessage(CharSequence message) {
            dialog.message = message;
            return this;
        }
        public Builder setItems(CharSequence[] items, DialogInterface.OnClickListener listener) {
            dialog.items = items;
            dialog.itemClicked = listener;
            return this;
        }
        public Builder setPositiveButton(
            CharSequence text, DialogInterface.OnClickListener listener) {
            return button(DialogInterface.BUTTON_POSITIVE, text, listener);
        }
        public Builder setNegativeButton(
            CharSequence text, DialogInterface.OnClickListener listener) {
            return button(DialogInterface.BUTTON_NEGATIVE, text, listener);
        }
        public Builder setOnCancelListener(DialogInterface.OnCancelListener listener) {
            dialog.setOnCancelListener(listener);
            return this;
        }
        public AlertDialog show() {
            dialog.show();
            shown.add(dialog);
            Trace.add("dialog shown: " + dialog.words());
            return dialog;
        }

        private Builder button(
            int which, CharSequence text, DialogInterface.OnClickListener listener) {
            dialog.buttons[-1 - which] = text;
            dialog.buttonClicked[-1 - which] = listener;
            return this;
        }
    }
}

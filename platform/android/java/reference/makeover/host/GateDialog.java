package makeover.host;

import android.app.Activity;
import android.app.Dialog;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.view.MotionEvent;
import android.view.View;
import android.widget.Button;
import android.widget.LinearLayout;
import android.widget.TextView;
import java.util.Locale;
import java.util.Random;

/**
 * Shows the grown-up gate as a dialog over the game: the question in the device language, the
 * digits entered so far, a keypad of the ten digits in two rows and a cancel button. Called on
 * the UI thread; the back key cancels it. The game goes on where it was whatever the answer.
 */
public final class GateDialog implements LeavingGame.Gate {
    private static final float TITLE_SIZE = 24;
    private static final float TEXT_SIZE = 18;
    private static final float KEY_SIZE = 32;
    private static final int KEYS_A_ROW = 5;

    private final Activity activity;
    private final GrownUpGate gate = new GrownUpGate(new Random());
    private final Handler handler = new Handler(Looper.getMainLooper());

    public GateDialog(Activity activity) { this.activity = activity; }

    /** The gate's language: the device's. */
    public GrownUpGate gate() { return gate; }

    @Override
    public void ask(Runnable passed) {
        gate.ask(Locale.getDefault().getLanguage());
        Dialog dialog = new Dialog(activity);
        LinearLayout column = new LinearLayout(activity);
        column.setOrientation(LinearLayout.VERTICAL);
        column.addView(text(gate.title(), TITLE_SIZE));
        column.addView(text(gate.before(), TEXT_SIZE));
        column.addView(text(gate.sum(), TITLE_SIZE));
        column.addView(text(gate.after(), TEXT_SIZE));
        TextView entry = text(entered(), TITLE_SIZE);
        column.addView(entry);
        Runnable check = () -> {
            gate.tick(SystemClock.uptimeMillis());
            entry.setText(entered());
            if (gate.outcome() == GrownUpGate.Outcome.PASSED) {
                dialog.dismiss();
                passed.run();
            }
        };
        LinearLayout row = null;
        for (int i = 0; i < GrownUpGate.KEYS; i++) {
            if (i % KEYS_A_ROW == 0) {
                row = new LinearLayout(activity);
                row.setOrientation(LinearLayout.HORIZONTAL);
                column.addView(row);
            }
            Button key = new Button(activity);
            key.setText(String.valueOf(GrownUpGate.keyDigit(i)));
            key.setTextSize(KEY_SIZE);
            int index = i;
            key.setOnTouchListener((view, event) -> held(index, event, dialog, check));
            row.addView(key);
        }
        Button cancel = new Button(activity);
        cancel.setText(gate.cancelText());
        cancel.setOnClickListener(view -> dialog.cancel());
        column.addView(cancel);
        dialog.setOnCancelListener(d -> {
            handler.removeCallbacks(check);
            gate.cancel();
        });
        dialog.setContentView(column);
        dialog.show();
    }

    // A finger on a key: the next digit's starts its two seconds, another one ends the gate.
    private boolean held(int index, MotionEvent event, Dialog dialog, Runnable check) {
        int action = event.getActionMasked();
        if (action == MotionEvent.ACTION_DOWN) {
            gate.press(index, SystemClock.uptimeMillis());
            if (gate.outcome() == GrownUpGate.Outcome.FAILED) {
                dialog.dismiss();
            } else {
                handler.postDelayed(check, GrownUpGate.HOLD_MILLIS);
            }
        } else if (action == MotionEvent.ACTION_UP || action == MotionEvent.ACTION_CANCEL) {
            handler.removeCallbacks(check);
            gate.release();
        }
        return true;
    }

    // The digits entered so far, and a mark for each one still to enter.
    private String entered() {
        StringBuilder shown = new StringBuilder();
        for (int i = 0; i < GrownUpGate.DIGITS; i++) {
            shown.append(i < gate.entered() ? String.valueOf(gate.digit(i)) : "_");
        }
        return shown.toString();
    }

    private TextView text(String words, float size) {
        TextView view = new TextView(activity);
        view.setText(words);
        view.setTextSize(size);
        return view;
    }
}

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
 * Shows the grown-up gate as a dialog over the game: the question in the device language, four
 * answers and a cancel button. Called on the UI thread; the back key cancels it. The game goes on
 * where it was whatever the answer.
 */
public final class GateDialog implements LeavingGame.Gate {
    private static final float TITLE_SIZE = 24;
    private static final float TEXT_SIZE = 18;
    private static final float ANSWER_SIZE = 32;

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
        LinearLayout answers = new LinearLayout(activity);
        answers.setOrientation(LinearLayout.HORIZONTAL);
        Runnable check = () -> {
            gate.tick(SystemClock.uptimeMillis());
            if (gate.outcome() == GrownUpGate.Outcome.PASSED) {
                dialog.dismiss();
                passed.run();
            }
        };
        for (int i = 0; i < GrownUpGate.CHOICES; i++) {
            Button answer = new Button(activity);
            answer.setText(String.valueOf(gate.choice(i)));
            answer.setTextSize(ANSWER_SIZE);
            int index = i;
            answer.setOnTouchListener((view, event) -> held(index, event, dialog, check));
            answers.addView(answer);
        }
        column.addView(answers);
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

    // A finger on an answer: the right one starts the three seconds, a wrong one ends the gate.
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

    private TextView text(String words, float size) {
        TextView view = new TextView(activity);
        view.setText(words);
        view.setTextSize(size);
        return view;
    }
}

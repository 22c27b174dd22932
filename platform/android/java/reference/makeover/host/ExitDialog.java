package makeover.host;

import android.app.Activity;
import android.app.AlertDialog;
import java.util.Locale;

/**
 * The exit dialog the module asks for ("extiDialog") when back is pressed on its loading and
 * home screens: the question in the device language, to leave or to stay. Called on the UI
 * thread; the game goes on under it, and staying (or back) leaves it where it was.
 */
public final class ExitDialog {
    // Language, question, leave, stay. The first row is the language of a device without a row
    // of its own.
    private static final String[][] WORDS = {
        {"en", "Leave the game?", "Leave", "Stay"},
        {"fr", "Quitter le jeu ?", "Quitter", "Rester"},
        {"de", "Das Spiel verlassen?", "Verlassen", "Bleiben"},
        {"es", "¿Salir del juego?", "Salir", "Quedarse"},
        {"it", "Uscire dal gioco?", "Esci", "Resta"},
        {"pt", "Sair do jogo?", "Sair", "Ficar"},
        {"ru", "Выйти из игры?", "Выйти", "Остаться"},
    };

    private final Activity activity;
    private final Runnable leave;
    private AlertDialog shown;

    /** {@code leave} runs when the player chooses to leave. */
    public ExitDialog(Activity activity, Runnable leave) {
        this.activity = activity;
        this.leave = leave;
    }

    /** Asks, unless the question is up already (back pressed again before it showed). */
    public void ask() {
        if (shown != null && shown.isShowing()) {
            return;
        }
        String[] words = words(Locale.getDefault().getLanguage());
        shown = new AlertDialog.Builder(activity)
                    .setMessage(words[1])
                    .setPositiveButton(words[2], (dialog, which) -> leave.run())
                    .setNegativeButton(words[3], null)
                    .show();
    }

    private static String[] words(String language) {
        for (String[] row : WORDS) {
            if (row[0].equals(language)) {
                return row;
            }
        }
        return WORDS[0];
    }
}

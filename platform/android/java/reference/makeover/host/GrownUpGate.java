package makeover.host;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.Random;

/**
 * The check a grown-up passes before the host opens anything outside the game (a store page, a
 * share, the rating): a sum of two numbers written as words in the device language, and its
 * answer, among four numerals, held for three seconds. A child who cannot read yet cannot pass it
 * by tapping: a tap on a wrong answer fails it and a quick tap on the right one does nothing.
 * Plain Java, so that its rules are checked on any JVM; {@link GateDialog} shows it.
 */
public final class GrownUpGate {
    /** Where an asked gate stands. */
    public enum Outcome { ASKING, PASSED, FAILED, CANCELLED }

    public static final int CHOICES = 4;
    public static final long HOLD_MILLIS = 3000;

    private static final int LOWEST = 2;
    private static final int HIGHEST = 9;

    /** The words of one language; only 2..9 are written out, the sum's two terms. */
    private static final class Words {
        final String language, title, before, plus, after, cancel, share, save;
        final String[] numbers;

        Words(String language, String[] texts, String... numbers) {
            this.language = language;
            this.title = texts[0];
            this.before = texts[1];
            this.plus = texts[2];
            this.after = texts[3];
            this.cancel = texts[4];
            this.share = texts[5];
            this.save = texts[6];
            this.numbers = numbers;
        }
    }

    // The first row is the language of a device without a row of its own.
    // Title, the question around the sum, "plus", cancel, and what the photo may go to once
    // the gate is passed. The first row is the language of a device without a row of its own.
    private static final Words[] WORDS = {
        new Words("en",
            new String[] {"For grown-ups", "Hold the answer to", "plus", "for 3 seconds", "Cancel",
                "Share the photo", "Save it in the gallery"},
            "two", "three", "four", "five", "six", "seven", "eight", "nine"),
        new Words("fr",
            new String[] {"Pour les adultes", "Maintenez la réponse à", "plus",
                "pendant 3 secondes", "Annuler", "Partager la photo",
                "L'enregistrer dans la galerie"},
            "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"),
        new Words("de",
            new String[] {"Für Erwachsene", "Halten Sie die Antwort auf", "plus",
                "3 Sekunden lang gedrückt", "Abbrechen", "Foto teilen", "In der Galerie speichern"},
            "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"),
        new Words("es",
            new String[] {"Para adultos", "Mantén pulsada la respuesta a", "más",
                "durante 3 segundos", "Cancelar", "Compartir la foto", "Guardarla en la galería"},
            "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"),
        new Words("it",
            new String[] {"Per gli adulti", "Tieni premuta la risposta a", "più", "per 3 secondi",
                "Annulla", "Condividi la foto", "Salvala nella galleria"},
            "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"),
        new Words("pt",
            new String[] {"Para adultos", "Mantenha premida a resposta a", "mais",
                "durante 3 segundos", "Cancelar", "Partilhar a foto", "Guardar na galeria"},
            "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"),
        new Words("ru",
            new String[] {"Для взрослых", "Удерживайте ответ на", "плюс", "3 секунды", "Отмена",
                "Поделиться фото", "Сохранить в галерею"},
            "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"),
    };

    private final Random random;
    private Words words = WORDS[0];
    private int first = LOWEST, second = LOWEST;
    private final int[] choices = new int[CHOICES];
    private Outcome outcome = Outcome.CANCELLED;
    private long holdStart = -1;

    public GrownUpGate(Random random) { this.random = random; }

    /** Asks a new question in a language ("fr"); one without words of its own asks in English. */
    public void ask(String language) {
        words = WORDS[0];
        for (Words w : WORDS) {
            if (w.language.equals(language)) {
                words = w;
            }
        }
        first = between(LOWEST, HIGHEST);
        second = between(LOWEST, HIGHEST);
        // The right answer among three near ones, so that no button stands out.
        int lowest = Math.max(2 * LOWEST, answer() - between(0, CHOICES - 1));
        int start = Math.min(lowest, 2 * HIGHEST - CHOICES + 1);
        List<Integer> shown = new ArrayList<>();
        for (int i = 0; i < CHOICES; i++) {
            shown.add(start + i);
        }
        Collections.shuffle(shown, random);
        for (int i = 0; i < CHOICES; i++) {
            choices[i] = shown.get(i);
        }
        outcome = Outcome.ASKING;
        holdStart = -1;
    }

    /** A finger down on answer button {@code index} at {@code nowMillis}. */
    public void press(int index, long nowMillis) {
        if (outcome != Outcome.ASKING) {
            return;
        }
        if (choices[index] != answer()) {
            outcome = Outcome.FAILED;
            return;
        }
        holdStart = nowMillis;
    }

    /** The finger lifted: a hold starts again from nothing on the next press. */
    public void release() { holdStart = -1; }

    /** The time now; the right answer held long enough passes the gate. */
    public void tick(long nowMillis) {
        if (outcome == Outcome.ASKING && holdStart >= 0 && nowMillis - holdStart >= HOLD_MILLIS) {
            outcome = Outcome.PASSED;
        }
    }

    /** Gives up without passing, as the cancel button and the back key do. */
    public void cancel() {
        if (outcome == Outcome.ASKING) {
            outcome = Outcome.CANCELLED;
        }
    }

    public Outcome outcome() { return outcome; }
    public int answer() { return first + second; }
    /** The answer shown on button {@code index}, left to right. */
    public int choice(int index) { return choices[index]; }

    public String title() { return words.title; }
    public String before() { return words.before; }
    public String sum() {
        return words.numbers[first - LOWEST] + " " + words.plus + " "
            + words.numbers[second - LOWEST];
    }
    public String after() { return words.after; }
    public String cancelText() { return words.cancel; }
    /** Once passed for a photo: the share sheet, and the gallery. */
    public String shareText() { return words.share; }
    public String saveText() { return words.save; }

    private int between(int low, int high) { return low + random.nextInt(high - low + 1); }
}

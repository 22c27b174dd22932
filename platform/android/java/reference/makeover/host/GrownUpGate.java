package makeover.host;

import java.util.Random;

/**
 * The check a grown-up passes before the host opens anything outside the game (a store page, a
 * share, the rating): a sum of two numbers written as words in the device language, whose answer
 * (10 to 18) is entered digit by digit on a keypad of the ten digits, each digit's key held for
 * two seconds. A child who cannot read yet passes it by chance less than once in a hundred: a
 * key other than the next digit's fails it, a quick touch on the right one does nothing, and each
 * digit asks for a touch of its own. Plain Java, so that its rules are checked on any JVM;
 * {@link GateDialog} shows it.
 */
public final class GrownUpGate {
    /** Where an asked gate stands. */
    public enum Outcome { ASKING, PASSED, FAILED, CANCELLED }

    public static final int KEYS = 10;
    public static final int DIGITS = 2;
    /** How long each digit's key is held. */
    public static final long HOLD_MILLIS = 2000;

    private static final int LOWEST = 2;
    private static final int HIGHEST = 9;
    // Answers of two digits only: the shortest entry asks two touches.
    private static final int LEAST_ANSWER = 10;
    // The digits of the keys: 1 to 5 in the top row, 6 to 9 and 0 below.
    private static final int[] KEY_DIGITS = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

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

    // Title, the question around the sum, "plus", cancel, and what the photo may go to once
    // the gate is passed. The first row is the language of a device without a row of its own.
    private static final Words[] WORDS = {
        new Words("en",
            new String[] {"For grown-ups", "Hold the answer to", "plus",
                "digit by digit, 2 seconds each", "Cancel", "Share the photo",
                "Save it in the gallery"},
            "two", "three", "four", "five", "six", "seven", "eight", "nine"),
        new Words("fr",
            new String[] {"Pour les adultes", "Maintenez la réponse à", "plus",
                "chiffre par chiffre, 2 secondes chacun", "Annuler", "Partager la photo",
                "L'enregistrer dans la galerie"},
            "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"),
        new Words("de",
            new String[] {"Für Erwachsene", "Halten Sie die Antwort auf", "plus",
                "Ziffer für Ziffer je 2 Sekunden gedrückt", "Abbrechen", "Foto teilen",
                "In der Galerie speichern"},
            "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"),
        new Words("es",
            new String[] {"Para adultos", "Mantén pulsada la respuesta a", "más",
                "cifra a cifra, 2 segundos cada una", "Cancelar", "Compartir la foto",
                "Guardarla en la galería"},
            "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"),
        new Words("it",
            new String[] {"Per gli adulti", "Tieni premuta la risposta a", "più",
                "cifra per cifra, 2 secondi ciascuna", "Annulla", "Condividi la foto",
                "Salvala nella galleria"},
            "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"),
        new Words("pt",
            new String[] {"Para adultos", "Mantenha premida a resposta a", "mais",
                "algarismo a algarismo, 2 segundos cada", "Cancelar", "Partilhar a foto",
                "Guardar na galeria"},
            "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"),
        new Words("ru",
            new String[] {"Для взрослых", "Удерживайте ответ на", "плюс",
                "по цифре, 2 секунды каждую", "Отмена", "Поделиться фото", "Сохранить в галерею"},
            "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"),
    };

    private final Random random;
    private Words words = WORDS[0];
    private int first = 5, second = 5;
    private Outcome outcome = Outcome.CANCELLED;
    private int entered = 0;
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
        second = between(Math.max(LOWEST, LEAST_ANSWER - first), HIGHEST);
        outcome = Outcome.ASKING;
        entered = 0;
        holdStart = -1;
    }

    /** A finger down on key {@code index} (0..9) at {@code nowMillis}. */
    public void press(int index, long nowMillis) {
        if (outcome != Outcome.ASKING) {
            return;
        }
        if (index != digitKey(entered)) {
            outcome = Outcome.FAILED;
            return;
        }
        holdStart = nowMillis;
    }

    /** The finger lifted: a hold starts again from nothing on the next press. */
    public void release() { holdStart = -1; }

    /**
     * The time now: the next digit's key held long enough enters that digit, the last one passes
     * the gate. The next digit asks for a touch of its own, even on the same key.
     */
    public void tick(long nowMillis) {
        if (outcome != Outcome.ASKING || holdStart < 0 || nowMillis - holdStart < HOLD_MILLIS) {
            return;
        }
        holdStart = -1;
        entered++;
        if (entered == DIGITS) {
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
    /** The digits entered so far, 0..DIGITS. */
    public int entered() { return entered; }
    /** The digit shown on key {@code index}. */
    public static int keyDigit(int index) { return KEY_DIGITS[index]; }
    /** The answer's digit {@code index} (0: the tens). */
    public int digit(int index) { return index == 0 ? answer() / 10 : answer() % 10; }
    /** The key of the answer's digit {@code index}. */
    public int digitKey(int index) {
        for (int key = 0; key < KEYS; key++) {
            if (KEY_DIGITS[key] == digit(index)) {
                return key;
            }
        }
        return -1;
    }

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

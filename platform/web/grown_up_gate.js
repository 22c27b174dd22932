// The check a grown-up passes before the page lets anything leave the game (the photo, the
// page's address), with the rules and words of the desktop host's and the reference Android
// host's gates: a sum of two numbers written as words in the device language, whose answer
// (10 to 18) is entered digit by digit on a keypad of the ten digits, each digit's key held for
// two seconds. A child who cannot read yet passes it by chance less than once in a hundred: a
// key other than the next digit's fails it, a quick touch on the right one does nothing, and
// each digit asks for a touch of its own. Time passes only through advance(); host.js shows it.
class MakeoverGate {
  // `random` answers numbers in [0, 1); it makes the questions repeatable.
  constructor(random) {
    this.random = random || Math.random;
    this.words = MakeoverGate.wordsOf("en");
    this.first = 5;
    this.second = 5;
    this.outcome = "cancelled";
    this.entered = 0;
    this.holding = false;
    this.held = 0;
  }

  // The words of a language ("fr", or the browser's "fr-FR"); one without a row asks in English.
  static wordsOf(language) {
    const code = String(language || "").split("-")[0].toLowerCase();
    const row = MakeoverGate.kWords.find(function (r) { return r[0] === code; }) ||
      MakeoverGate.kWords[0];
    return { language: row[0], title: row[1], before: row[2], plus: row[3], after: row[4],
             cancel: row[5], numbers: row[6], share: row[7], download: row[8], shareGame: row[9] };
  }

  // The key (0..9) that shows a digit.
  static keyOf(digit) {
    return MakeoverGate.kKeyDigits.indexOf(digit);
  }

  // Asks a new question in a language.
  ask(language) {
    this.words = MakeoverGate.wordsOf(language);
    this.first = this.between(MakeoverGate.kLowest, MakeoverGate.kHighest);
    this.second = this.between(Math.max(MakeoverGate.kLowest,
                                        MakeoverGate.kLeastAnswer - this.first),
                               MakeoverGate.kHighest);
    this.outcome = "asking";
    this.entered = 0;
    this.holding = false;
    this.held = 0;
  }

  answer() {
    return this.first + this.second;
  }

  // The key of the answer's digit `index` (0: the tens).
  digitKey(index) {
    return MakeoverGate.keyOf(index === 0 ? Math.floor(this.answer() / 10) : this.answer() % 10);
  }

  // A finger down on key `key` (0..9): the next digit's key starts being held, another fails.
  press(key) {
    if (this.outcome !== "asking")
      return;
    this.holding = key === this.digitKey(this.entered);
    this.held = 0;
    if (!this.holding)
      this.outcome = "failed";
  }

  // The finger lifted: holding starts again from nothing on the next press.
  release() {
    this.holding = false;
    this.held = 0;
  }

  // Lets time pass (a step that is not a finite number of seconds above 0 is none); the next
  // digit's key held long enough enters that digit, the last one passes the gate.
  advance(seconds) {
    if (this.outcome !== "asking" || !this.holding || !Number.isFinite(seconds) || seconds <= 0)
      return;
    this.held = Math.min(MakeoverGate.kHoldSeconds, this.held + seconds);
    // Frames of 1/60 s add up to a hair under two seconds.
    if (this.held + 1e-9 < MakeoverGate.kHoldSeconds)
      return;
    // The next digit asks for a touch of its own, even on the same key.
    this.release();
    if (++this.entered === MakeoverGate.kDigits)
      this.outcome = "passed";
  }

  // Gives up without passing, as the cancel button and the back key do.
  cancel() {
    if (this.outcome === "asking")
      this.outcome = "cancelled";
  }

  // How much of the entry is done, the digit being held included, 0..1.
  holdProgress() {
    return (this.entered + this.held / MakeoverGate.kHoldSeconds) / MakeoverGate.kDigits;
  }

  // The sum asked, in words.
  sum() {
    const number = (n) => this.words.numbers[n - MakeoverGate.kLowest];
    return number(this.first) + " " + this.words.plus + " " + number(this.second);
  }

  between(low, high) {
    return low + Math.floor(this.random() * (high - low + 1));
  }
}

MakeoverGate.kKeys = 10;
MakeoverGate.kDigits = 2;
MakeoverGate.kHoldSeconds = 2;
// The sum's two terms; answers of two digits only, so that the shortest entry asks two touches.
MakeoverGate.kLowest = 2;
MakeoverGate.kHighest = 9;
MakeoverGate.kLeastAnswer = 10;
// The digits of the keys: 1 to 5 in the top row, 6 to 9 and 0 below.
MakeoverGate.kKeyDigits = [1, 2, 3, 4, 5, 6, 7, 8, 9, 0];
// By language: the title, the question around the sum, "plus", cancel, the numbers 2..9, then
// what a passed gate offers: the photo to the share sheet, or downloaded, and the page's
// address to the share sheet. The first row is the language of a browser without a row.
MakeoverGate.kWords = [
  ["en", "For grown-ups", "Hold the answer to", "plus", "digit by digit, 2 seconds each",
   "Cancel", ["two", "three", "four", "five", "six", "seven", "eight", "nine"],
   "Share the photo", "Download the photo", "Share the game"],
  ["fr", "Pour les adultes", "Maintenez la réponse à", "plus",
   "chiffre par chiffre, 2 secondes chacun", "Annuler",
   ["deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"],
   "Partager la photo", "Télécharger la photo", "Partager le jeu"],
  ["de", "Für Erwachsene", "Halten Sie die Antwort auf", "plus",
   "Ziffer für Ziffer je 2 Sekunden gedrückt", "Abbrechen",
   ["zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"],
   "Foto teilen", "Foto herunterladen", "Spiel teilen"],
  ["es", "Para adultos", "Mantén pulsada la respuesta a", "más",
   "cifra a cifra, 2 segundos cada una", "Cancelar",
   ["dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"],
   "Compartir la foto", "Descargar la foto", "Compartir el juego"],
  ["it", "Per gli adulti", "Tieni premuta la risposta a", "più",
   "cifra per cifra, 2 secondi ciascuna", "Annulla",
   ["due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove"],
   "Condividi la foto", "Scarica la foto", "Condividi il gioco"],
  ["pt", "Para adultos", "Mantenha premida a resposta a", "mais",
   "algarismo a algarismo, 2 segundos cada", "Cancelar",
   ["dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"],
   "Partilhar a foto", "Descarregar a foto", "Partilhar o jogo"],
  ["ru", "Для взрослых", "Удерживайте ответ на", "плюс", "по цифре, 2 секунды каждую", "Отмена",
   ["два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"],
   "Поделиться фото", "Скачать фото", "Поделиться игрой"],
];

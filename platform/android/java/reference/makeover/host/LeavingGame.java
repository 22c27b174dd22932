package makeover.host;

import java.io.File;

/**
 * What the module asks of the host that leaves the game (the rating, shares, store pages), each
 * behind the grown-up gate, and the more-games list, which stays in the game. Plain Java: the
 * gate and the outside world are interfaces, so that the rule "nothing leaves before a grown-up
 * allows it" is checked on any JVM.
 */
public final class LeavingGame {
    /** Asks a grown-up; runs {@code passed} only once the gate is passed. */
    public interface Gate {
        void ask(Runnable passed);
    }

    /** The places outside the game, on a phone: the store, the share sheet, the gallery. */
    public interface Outside {
        void rate();
        void shareApp();
        /** Offers the saved photo to the share sheet or the gallery. */
        void sharePhoto(File photo);
        /** The store page of one of the studio's games, 1..4. */
        void storePage(int game);
        /** The studio's games, listed inside the game; its entries ask the gate themselves. */
        void showGamesList();
    }

    /** The photo the game saves in its data folder. */
    public static final String PHOTO = "Image_Save_pelvido.png";

    private final Gate gate;
    private final Outside outside;
    private final File dataDir;
    private final boolean askBeforeVideos;

    /** {@code askBeforeVideos}: rewarded videos wait behind the gate too (the app's choice). */
    public LeavingGame(Gate gate, Outside outside, File dataDir, boolean askBeforeVideos) {
        this.gate = gate;
        this.outside = outside;
        this.dataDir = dataDir;
        this.askBeforeVideos = askBeforeVideos;
    }

    public void rateUs() { gate.ask(outside::rate); }
    public void shareApp() { gate.ask(outside::shareApp); }

    /**
     * shareFb and shareTwitter: the saved photo, as it is when the grown-up allows it; nothing
     * while there is none.
     */
    public void sharePhoto() {
        gate.ask(() -> {
            File photo = savedPhoto(dataDir);
            if (photo != null) {
                outside.sharePhoto(photo);
            }
        });
    }

    public void gameLink(int game) { gate.ask(() -> outside.storePage(game)); }

    /** At the player's tap on a more-games button: the list, never a store page by itself. */
    public void moreGames() { outside.showGamesList(); }

    /** Before the app's rewarded video: a child asks for it, so the gate only when so chosen. */
    public void beforeVideo(Runnable play) {
        if (askBeforeVideos) {
            gate.ask(play);
        } else {
            play.run();
        }
    }

    /** The saved photo, or null while there is none (no photo taken, or only an empty file). */
    public static File savedPhoto(File dataDir) {
        File photo = new File(dataDir, PHOTO);
        return photo.isFile() && photo.length() > 0 ? photo : null;
    }
}

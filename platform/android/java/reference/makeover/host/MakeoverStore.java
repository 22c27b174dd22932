package makeover.host;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

/**
 * The module's store file: a preferences file of its own name in the app's shared_prefs folder,
 * which no Java code may open. Android caches every preferences file once per process and writes
 * the whole map back on each apply or commit, so sharing a file with Java code loses keys both
 * ways. Older hosts pointed the store at the app's default file; its keys are taken over once.
 */
public final class MakeoverStore {
    /** The store's file name. */
    public static final String FILE_NAME = "makeover_store.xml";

    private MakeoverStore() {}

    /**
     * Takes over the keys of the app's default preferences file when the store has no file of
     * its own yet (the first start after an update), and returns the store's file name.
     */
    public static String prepare(File preferencesDir, String packageName) {
        Path own = preferencesDir.toPath().resolve(FILE_NAME);
        Path old = preferencesDir.toPath().resolve(packageName + "_preferences.xml");
        if (Files.exists(own) || !Files.isRegularFile(old)) {
            return FILE_NAME;
        }
        Path copy = preferencesDir.toPath().resolve(FILE_NAME + ".adopting");
        try {
            Files.copy(old, copy, StandardCopyOption.REPLACE_EXISTING);
            Files.move(copy, own, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            // The store starts afresh; the old file is left as it was.
        }
        return FILE_NAME;
    }
}

package makeover.host;

import android.content.res.AssetManager;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;

/** The host method "readAsset": the bytes of a file packaged in the APK's assets folder. */
public final class MakeoverAssets {
    private static final int CHUNK = 64 * 1024;
    private final AssetManager assets;

    public MakeoverAssets(AssetManager assets) { this.assets = assets; }

    /** The whole file, or null when the APK has no such asset (the module logs it once). */
    public byte[] read(String name) {
        try (InputStream in = assets.open(name)) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            byte[] chunk = new byte[CHUNK];
            for (int n = in.read(chunk); n >= 0; n = in.read(chunk)) {
                out.write(chunk, 0, n);
            }
            return out.toByteArray();
        } catch (IOException e) {
            return null;
        }
    }
}

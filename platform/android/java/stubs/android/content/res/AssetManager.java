package android.content.res;

import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;

/** Stand-in for the Android class of the same name: every file can be opened for sound. */
public final class AssetManager {
    public InputStream open(String fileName) throws IOException {
        throw new FileNotFoundException(fileName);
    }
    public AssetFileDescriptor openFd(String fileName) throws IOException {
        return new AssetFileDescriptor();
    }
}

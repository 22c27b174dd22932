package android.content.res;

import java.io.IOException;
import java.io.InputStream;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class AssetManager {
    public InputStream open(String fileName) throws IOException {
        throw new RuntimeException("Stub!");
    }
    public AssetFileDescriptor openFd(String fileName) throws IOException {
        throw new RuntimeException("Stub!");
    }
}

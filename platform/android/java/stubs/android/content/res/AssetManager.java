package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: the APK's assets are the folders of the
 * property "android.assets" (first one first), every file can be opened for sound, and each
 * file opened is recorded.
 */
public final class AssetManager {
    public InputStream open(String fileName) throws IOException {
        String folders = System.getProperty("android.assets", "");
        for (String folder : folders.split(File.pathSeparator)) {
            File file = new File(folder, fileName);
            if (!folder.isEmpty() && file.isFile()) {
                Trace.add("asset opened " + fileName);
                return new FileInputStream(file);
            }
        }
        throw new FileNotFoundException(fileName);
    }
    public AssetFileDescriptor openFd(String fileName) throws IOException {
        return new AssetFileDescriptor();
    }
}

package android.content;

import android.content.res.AssetManager;
import java.io.File;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public abstract class Context {
    public AssetManager getAssets() { throw new RuntimeException("Stub!"); }
    public File getFilesDir() { throw new RuntimeException("Stub!"); }
    public String getPackageName() { throw new RuntimeException("Stub!"); }
    public ContentResolver getContentResolver() { throw new RuntimeException("Stub!"); }
    public void startActivity(Intent intent) { throw new RuntimeException("Stub!"); }
}

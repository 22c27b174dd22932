package android.content;

import android.content.res.AssetManager;
import java.io.File;

/**
 * Stand-in for the Android class of the same name: the files folder is the property
 * "android.files", the package "com.quillora.makeover".
 */
public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";

    public AssetManager getAssets() { return new AssetManager(); }
    public File getFilesDir() { return new File(System.getProperty("android.files")); }
    public String getPackageName() { return "com.quillora.makeover"; }
    public ContentResolver getContentResolver() { throw new RuntimeException("Stub!"); }
    public void startActivity(Intent intent) { throw new RuntimeException("Stub!"); }
}

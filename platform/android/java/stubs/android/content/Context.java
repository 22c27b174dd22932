package android.content;

import android.content.res.AssetManager;
import java.io.File;
import java.util.HashSet;
import java.util.Set;
import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: the files folder is the property
 * "android.files", the package "com.quillora.makeover"; the activities started are recorded.
 */
public abstract class Context {
    public static final String AUDIO_SERVICE = "audio";

    /** The URI schemes no installed app opens, as on a device without them (a hook). */
    public final Set<String> unopenedSchemes = new HashSet<>();
    private final ContentResolver resolver = new ContentResolver();

    public AssetManager getAssets() { return new AssetManager(); }
    public File getFilesDir() { return new File(System.getProperty("android.files")); }
    public String getPackageName() { return "com.quillora.makeover"; }
    public ContentResolver getContentResolver() { return resolver; }
    public void startActivity(Intent intent) {
        String uri = intent.getData() == null ? "" : intent.getData().toString();
        if (unopenedSchemes.contains(uri.replaceFirst(":.*", ""))) {
            Trace.add("no activity for " + intent);
            throw new ActivityNotFoundException("No Activity found to handle " + intent);
        }
        Trace.add("started " + intent);
    }
}

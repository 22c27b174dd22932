package android.provider;

import android.net.Uri;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public final class MediaStore {
    public interface MediaColumns {
        String DISPLAY_NAME = "_display_name";
        String MIME_TYPE = "mime_type";
        String RELATIVE_PATH = "relative_path";
    }

    public static final class Images {
        public static final class Media { public static final Uri EXTERNAL_CONTENT_URI = null; }
    }
}

package android.content;

import android.net.Uri;
import java.io.ByteArrayOutputStream;
import java.io.FileNotFoundException;
import java.io.OutputStream;
import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: a media store that makes every item and,
 * unless told otherwise, gives a stream for it; what it is asked is recorded.
 */
public class ContentResolver {
    /** Whether openOutputStream gives a stream or, as a provider may, null (a hook). */
    public boolean givesStreams = true;

    public final Uri insert(Uri url, ContentValues values) {
        Trace.add("media item made");
        return Uri.parse("content://media/external/images/media/1");
    }
    public final OutputStream openOutputStream(Uri uri) throws FileNotFoundException {
        return givesStreams ? new ByteArrayOutputStream() : null;
    }
    public final int delete(Uri url, String where, String[] selectionArgs) {
        Trace.add("media item deleted");
        return 1;
    }
}

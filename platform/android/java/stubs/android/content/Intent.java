package android.content;

import android.net.Uri;
import android.os.Parcelable;

/** Stand-in for the Android class of the same name: its action and data, for the record. */
public class Intent {
    public static final String ACTION_SEND = "android.intent.action.SEND";
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String EXTRA_STREAM = "android.intent.extra.STREAM";
    public static final String EXTRA_TEXT = "android.intent.extra.TEXT";
    public static final int FLAG_GRANT_READ_URI_PERMISSION = 0x00000001;

    private final String action;
    private final Uri data;

    public Intent(String action) { this(action, null); }
    public Intent(String action, Uri uri) {
        this.action = action;
        this.data = uri;
    }
    public Intent setType(String type) { return this; }
    public Intent putExtra(String name, String value) { return this; }
    public Intent putExtra(String name, Parcelable value) { return this; }
    public Intent addFlags(int flags) { return this; }
    public String getAction() { return action; }
    public Uri getData() { return data; }
    public static Intent createChooser(Intent target, CharSequence title) {
        return new Intent("android.intent.action.CHOOSER");
    }

    @Override
    public String toString() {
        return data == null ? action : action + " " + data;
    }
}

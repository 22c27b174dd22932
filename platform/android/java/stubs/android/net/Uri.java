package android.net;

import android.os.Parcelable;

/** Stand-in for the Android class of the same name: a URI is its text. */
public abstract class Uri implements Parcelable {
    private static final class Text extends Uri {
        private final String text;

        Text(String text) { this.text = text; }

        @Override
        public String toString() {
            return text;
        }
    }

    public static Uri parse(String uriString) { return new Text(uriString); }
}

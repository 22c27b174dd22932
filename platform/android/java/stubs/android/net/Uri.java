package android.net;

import android.os.Parcelable;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public abstract class Uri implements Parcelable {
    public static Uri parse(String uriString) { throw new RuntimeException("Stub!"); }
}

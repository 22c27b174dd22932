package android.util;

import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: what the host logs, recorded. */
public final class Log {
    private Log() {}

    public static int w(String tag, String message) {
        Trace.add("log " + tag + ": " + message);
        return 0;
    }
}

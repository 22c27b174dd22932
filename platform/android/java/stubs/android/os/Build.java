package android.os;

/** Stand-in for the Android class of the same name: the API level is the property "android.sdk". */
public class Build {
    public static class VERSION {
        public static final int SDK_INT = Integer.getInteger("android.sdk", 36);
    }
}

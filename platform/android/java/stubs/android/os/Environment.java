package android.os;

/** Compile-time stand-in for the Android class of the same name: only what the host uses. */
public class Environment {
    public static final String DIRECTORY_PICTURES = "Pictures";
}

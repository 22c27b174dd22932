package android.os;

/** Compile-time stand-in for the Android class of the same name. */
public final class Bundle {}

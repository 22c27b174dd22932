package javax.microedition.khronos.opengles;

/** Compile-time stand-in for the Android interface of the same name. */
public interface GL10 {}

package javax.microedition.khronos.egl;

/** Compile-time stand-in for the Android class of the same name. */
public abstract class EGLConfig {}

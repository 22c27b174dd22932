package android.opengl;

import android.content.Context;
import android.view.View;
import java.util.ArrayList;
import java.util.List;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;
import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: records what the host asks; queued events
 * wait in a list until the check plays the GL thread, in GLSurfaceView's order: the queued
 * events, then a frame while resumed.
 */
public class GLSurfaceView extends View {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }

    /** The events queued for the GL thread (a hook of the check). */
    public final List<Runnable> queued = new ArrayList<>();
    private Renderer renderer;
    private boolean resumed;

    public GLSurfaceView(Context context) { super(context); }
    public void setEGLContextClientVersion(int version) {}
    public void setEGLConfigChooser(
        int red, int green, int blue, int alpha, int depth, int stencil) {
        Trace.add("EGL config " + red + " " + green + " " + blue + " " + alpha + " depth " + depth
            + " stencil " + stencil);
    }
    public void setPreserveEGLContextOnPause(boolean preserve) {
        Trace.add("EGL context kept on pause " + preserve);
    }
    public void setRenderer(Renderer renderer) { this.renderer = renderer; }
    public void queueEvent(Runnable event) {
        queued.add(event);
        Trace.add("GL event");
    }
    public void onPause() {
        resumed = false;
        Trace.add("surface paused");
    }
    public void onResume() {
        resumed = true;
        Trace.add("surface resumed: it may draw now");
    }

    /** Runs the events queued so far, as the GL thread does before each frame (a hook). */
    public void runQueued() {
        while (!queued.isEmpty()) {
            queued.remove(0).run();
        }
    }

    /** A new context and surface of this size (a hook of the check). */
    public void surfaceReady(int width, int height) {
        runQueued();
        renderer.onSurfaceCreated(null, null);
        renderer.onSurfaceChanged(null, width, height);
    }

    /** One turn of the GL thread: the queued events, then a frame unless paused (a hook). */
    public void turn() {
        runQueued();
        if (resumed) {
            renderer.onDrawFrame(null);
        }
    }
}

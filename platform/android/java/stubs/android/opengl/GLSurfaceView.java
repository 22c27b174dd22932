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
 * wait in a list (the check runs no GL thread).
 */
public class GLSurfaceView extends View {
    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);
        void onSurfaceChanged(GL10 gl, int width, int height);
        void onDrawFrame(GL10 gl);
    }

    /** The events queued for the GL thread (a hook of the check). */
    public final List<Runnable> queued = new ArrayList<>();

    public GLSurfaceView(Context context) { super(context); }
    public void setEGLContextClientVersion(int version) {}
    public void setEGLConfigChooser(
        int red, int green, int blue, int alpha, int depth, int stencil) {
        Trace.add("EGL config " + red + " " + green + " " + blue + " " + alpha + " depth " + depth
            + " stencil " + stencil);
    }
    public void setPreserveEGLContextOnPause(boolean preserve) {}
    public void setRenderer(Renderer renderer) {}
    public void queueEvent(Runnable event) {
        queued.add(event);
        Trace.add("GL event");
    }
    public void onPause() { Trace.add("surface paused"); }
    public void onResume() { Trace.add("surface resumed: it may draw now"); }
}

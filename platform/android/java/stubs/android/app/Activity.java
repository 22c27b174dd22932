package android.app;

import android.content.Context;
import android.media.AudioManager;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;
import android.view.Window;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;
import java.util.ArrayList;
import java.util.List;
import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: what the host uses, recorded. */
public class Activity extends Context {
    /** The back callbacks registered (a hook of the check). */
    public final List<OnBackInvokedCallback> backCallbacks = new ArrayList<>();
    private final Window window = new Window();
    private final OnBackInvokedDispatcher backDispatcher = new OnBackInvokedDispatcher() {
        @Override
        public void registerOnBackInvokedCallback(int priority, OnBackInvokedCallback callback) {
            backCallbacks.add(callback);
        }
        @Override
        public void unregisterOnBackInvokedCallback(OnBackInvokedCallback callback) {
            backCallbacks.remove(callback);
        }
    };
    private final AudioManager audio = new AudioManager();
    private View contentView;
    private boolean finishing;

    protected void onCreate(Bundle savedInstanceState) {}
    protected void onPause() {}
    protected void onResume() {}
    protected void onDestroy() {}
    public void onWindowFocusChanged(boolean hasFocus) {}
    public void setContentView(View view) { contentView = view; }
    /** The view set as the content (a hook of the check). */
    public View contentView() { return contentView; }
    public void finish() {
        finishing = true;
        Trace.add("activity finishes");
    }
    public boolean isFinishing() { return finishing; }
    public final void runOnUiThread(Runnable action) { action.run(); }
    public boolean onKeyDown(int keyCode, KeyEvent event) { return false; }
    public boolean onKeyUp(int keyCode, KeyEvent event) { return false; }
    public void onTrimMemory(int level) {}
    public Window getWindow() { return window; }
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return backDispatcher; }
    public void setRequestedOrientation(int orientation) {
        Trace.add("orientation " + orientation);
    }
    public final void setVolumeControlStream(int stream) { Trace.add("volume keys " + stream); }
    public Object getSystemService(String name) {
        return name.equals(AUDIO_SERVICE) ? audio : null;
    }
}

package android.view;

import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: what the host uses, recorded. */
public class Window {
    private final WindowManager.LayoutParams attributes = new WindowManager.LayoutParams();
    private final View decor = new View(null);
    private final WindowInsetsController insets = new WindowInsetsController() {
        @Override
        public void hide(int types) {
            Trace.add("hide bars " + types);
        }
        @Override
        public void setSystemBarsBehavior(int behavior) {
            Trace.add("bars behaviour " + behavior);
        }
    };

    public WindowManager.LayoutParams getAttributes() { return attributes; }
    public void setAttributes(WindowManager.LayoutParams params) {
        Trace.add("cutout mode " + params.layoutInDisplayCutoutMode);
    }
    public void setDecorFitsSystemWindows(boolean fits) { Trace.add("decor fits " + fits); }
    public WindowInsetsController getInsetsController() { return insets; }
    public View getDecorView() { return decor; }
}

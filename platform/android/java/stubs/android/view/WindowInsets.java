package android.view;

import android.graphics.Insets;

/**
 * Stand-in for the Android class of the same name: a window with system bars (shown or hidden,
 * their size is the same) and a display cutout, made by the check.
 */
public final class WindowInsets {
    public static final class Type {
        public static int systemBars() { return 519; }
        public static int displayCutout() { return 128; }
    }

    private final Insets bars;
    private final Insets cutout;

    /** The bars' and the cutout's insets, in pixels (a hook of the check). */
    public WindowInsets(Insets bars, Insets cutout) {
        this.bars = bars;
        this.cutout = cutout;
    }

    public Insets getInsetsIgnoringVisibility(int typeMask) {
        Insets insets = Insets.NONE;
        if ((typeMask & Type.systemBars()) != 0) {
            insets = Insets.max(insets, bars);
        }
        if ((typeMask & Type.displayCutout()) != 0) {
            insets = Insets.max(insets, cutout);
        }
        return insets;
    }
    public int getStableInsetLeft() { return bars.left; }
    public int getStableInsetTop() { return bars.top; }
    public int getStableInsetRight() { return bars.right; }
    public int getStableInsetBottom() { return bars.bottom; }
    public DisplayCutout getDisplayCutout() { return new DisplayCutout(cutout); }
}

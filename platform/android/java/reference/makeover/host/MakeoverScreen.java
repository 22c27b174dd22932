package makeover.host;

import android.app.Activity;
import android.content.pm.ActivityInfo;
import android.graphics.Color;
import android.graphics.Insets;
import android.media.AudioManager;
import android.os.Build;
import android.view.DisplayCutout;
import android.view.View;
import android.view.Window;
import android.view.WindowInsets;
import android.view.WindowInsetsController;
import android.view.WindowManager;
import android.widget.FrameLayout;

/**
 * The activity's window as the game needs it: portrait, the system bars hidden, the game's
 * surface inside the safe area (no button under the cutout, the status or the gesture bar), and
 * the volume keys on the music stream.
 */
public final class MakeoverScreen {
    @SuppressWarnings("deprecation")
    private static final int IMMERSIVE_FLAGS =
        View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY | View.SYSTEM_UI_FLAG_FULLSCREEN
        | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION | View.SYSTEM_UI_FLAG_LAYOUT_STABLE
        | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION;

    private MakeoverScreen() {}

    /** In onCreate, before the content view. */
    public static void prepare(Activity activity) {
        activity.setRequestedOrientation(ActivityInfo.SCREEN_ORIENTATION_PORTRAIT);
        activity.setVolumeControlStream(AudioManager.STREAM_MUSIC);
        Window window = activity.getWindow();
        if (Build.VERSION.SDK_INT >= 28) {
            WindowManager.LayoutParams attributes = window.getAttributes();
            attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            window.setAttributes(attributes);
        }
    }

    /**
     * The content view: the surface in a black frame padded by the cutout and the system bars,
     * shown or hidden. The window is edge to edge (enforced at target API 35, with the cutout
     * mode "always"), and the design stretched over the surface must lie under none of them:
     * home's top buttons are within 11 design points of the top edge.
     */
    public static View framed(Activity activity, View surface) {
        FrameLayout frame = new FrameLayout(activity);
        frame.setBackgroundColor(Color.BLACK);
        frame.addView(surface);
        frame.setOnApplyWindowInsetsListener((view, insets) -> {
            Insets safe = safeInsets(insets, Build.VERSION.SDK_INT);
            view.setPadding(safe.left, safe.top, safe.right, safe.bottom);
            return insets;
        });
        return frame;
    }

    /** What the game must keep clear of on that API level: the bars' places and the cutout. */
    @SuppressWarnings("deprecation")
    public static Insets safeInsets(WindowInsets insets, int sdk) {
        if (sdk >= 30) {
            return insets.getInsetsIgnoringVisibility(
                WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
        }
        Insets bars = Insets.of(insets.getStableInsetLeft(), insets.getStableInsetTop(),
            insets.getStableInsetRight(), insets.getStableInsetBottom());
        DisplayCutout cutout = sdk >= 28 ? insets.getDisplayCutout() : null;
        if (cutout == null) {
            return bars;
        }
        return Insets.max(bars,
            Insets.of(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                cutout.getSafeInsetRight(), cutout.getSafeInsetBottom()));
    }

    /** In onResume and whenever the window regains focus: the bars come back on a swipe only. */
    @SuppressWarnings("deprecation")
    public static void hideSystemBars(Activity activity) {
        Window window = activity.getWindow();
        if (Build.VERSION.SDK_INT >= 30) {
            window.setDecorFitsSystemWindows(false);
            WindowInsetsController controller = window.getInsetsController();
            controller.hide(WindowInsets.Type.systemBars());
            controller.setSystemBarsBehavior(
                WindowInsetsController.BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE);
        } else {
            window.getDecorView().setSystemUiVisibility(IMMERSIVE_FLAGS);
        }
    }
}

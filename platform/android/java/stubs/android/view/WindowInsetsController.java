package android.view;

/** Stand-in for the Android interface of the same name (API 30). */
public interface WindowInsetsController {
    int BEHAVIOR_SHOW_TRANSIENT_BARS_BY_SWIPE = 2;
    void hide(int types);
    void setSystemBarsBehavior(int behavior);
}

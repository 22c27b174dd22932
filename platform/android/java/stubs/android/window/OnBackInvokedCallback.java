package android.window;

/** Stand-in for the Android interface of the same name (API 33). */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}

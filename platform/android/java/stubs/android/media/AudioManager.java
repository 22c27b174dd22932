package android.media;

import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: every request is granted, and recorded. */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    /** The last focus asked for (a hook of the check). */
    public AudioFocusRequest lastRequest;

    public int requestAudioFocus(AudioFocusRequest request) {
        lastRequest = request;
        Trace.add("focus requested");
        return AUDIOFOCUS_REQUEST_GRANTED;
    }

    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        Trace.add("focus given up");
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}

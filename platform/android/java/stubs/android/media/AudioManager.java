package android.media;

import makeover.fake.Trace;

/**
 * Stand-in for the Android class of the same name: every request is granted, and recorded,
 * except during a call, when a request that accepts a delayed gain waits for the call's end and
 * any other is refused.
 */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int AUDIOFOCUS_GAIN = 1;
    public static final int AUDIOFOCUS_LOSS = -1;
    public static final int AUDIOFOCUS_LOSS_TRANSIENT = -2;
    public static final int AUDIOFOCUS_REQUEST_FAILED = 0;
    public static final int AUDIOFOCUS_REQUEST_GRANTED = 1;
    public static final int AUDIOFOCUS_REQUEST_DELAYED = 2;

    public interface OnAudioFocusChangeListener {
        void onAudioFocusChange(int focusChange);
    }

    /** The last focus asked for (a hook of the check). */
    public AudioFocusRequest lastRequest;
    private boolean inCall;
    private AudioFocusRequest delayed;

    /** A phone call holds the focus (a hook of the check). */
    public void callStarts() { inCall = true; }

    /** The call ends: a delayed request gains the focus (a hook of the check). */
    public void callEnds() {
        inCall = false;
        AudioFocusRequest waiting = delayed;
        delayed = null;
        if (waiting != null) {
            waiting.changeFocus(AUDIOFOCUS_GAIN);
        }
    }

    public int requestAudioFocus(AudioFocusRequest request) {
        lastRequest = request;
        Trace.add("focus requested");
        if (!inCall) {
            return AUDIOFOCUS_REQUEST_GRANTED;
        }
        if (!request.acceptsDelayedFocusGain()) {
            return AUDIOFOCUS_REQUEST_FAILED;
        }
        delayed = request;
        return AUDIOFOCUS_REQUEST_DELAYED;
    }

    public int abandonAudioFocusRequest(AudioFocusRequest request) {
        if (delayed == request) {
            delayed = null;
        }
        Trace.add("focus given up");
        return AUDIOFOCUS_REQUEST_GRANTED;
    }
}

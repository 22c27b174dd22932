package android.media;

/** Stand-in for the Android class of the same name (API 26). */
public final class AudioFocusRequest {
    private final AudioManager.OnAudioFocusChangeListener listener;
    private final boolean acceptsDelayedFocusGain;

    private AudioFocusRequest(
        AudioManager.OnAudioFocusChangeListener listener, boolean acceptsDelayedFocusGain) {
        this.listener = listener;
        this.acceptsDelayedFocusGain = acceptsDelayedFocusGain;
    }

    /** Another app takes or gives back the sound (a hook of the check). */
    public void changeFocus(int change) { listener.onAudioFocusChange(change); }

    public boolean acceptsDelayedFocusGain() { return acceptsDelayedFocusGain; }

    public static final class Builder {
        private AudioManager.OnAudioFocusChangeListener listener;
        private boolean acceptsDelayedFocusGain;

        public Builder(int focusGain) {}
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public Builder setAcceptsDelayedFocusGain(boolean accepts) {
            acceptsDelayedFocusGain = accepts;
            return this;
        }
        public Builder setOnAudioFocusChangeListener(
            AudioManager.OnAudioFocusChangeListener listener) {
            this.listener = listener;
            return this;
        }
        public AudioFocusRequest build() {
            return new AudioFocusRequest(listener, acceptsDelayedFocusGain);
        }
    }
}

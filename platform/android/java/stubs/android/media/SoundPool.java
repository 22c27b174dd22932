package android.media;

import android.content.res.AssetFileDescriptor;
import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: plays nothing; each pool has a number. */
public class SoundPool {
    private static int made;
    private final int number = ++made;
    private boolean released;

    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    public static class Builder {
        public Builder setMaxStreams(int maxStreams) { return this; }
        public Builder setAudioAttributes(AudioAttributes attributes) { return this; }
        public SoundPool build() { return new SoundPool(); }
    }

    public SoundPool() { Trace.add("sound pool " + number + " made"); }

    public int load(AssetFileDescriptor afd, int priority) {
        Trace.add("sound pool " + number + (released ? " loads after its release" : " loads"));
        return 1;
    }
    public int load(String path, int priority) { return 1; }
    public final int play(
        int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        return 1;
    }
    public final void stop(int streamID) {}
    public final void setVolume(int streamID, float leftVolume, float rightVolume) {}
    public final void autoPause() {}
    public final void autoResume() {}
    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {}
    public final void release() {
        released = true;
        Trace.add("sound pool " + number + " released");
    }
}

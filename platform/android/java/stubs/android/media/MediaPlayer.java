package android.media;

import java.io.FileDescriptor;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import makeover.fake.Trace;

/** Stand-in for the Android class of the same name: what the host uses, recorded. */
public class MediaPlayer {
    public interface OnPreparedListener {
        void onPrepared(MediaPlayer player);
    }

    private static final List<MediaPlayer> preparing = new ArrayList<>();
    private OnPreparedListener prepared;
    private boolean playing;

    /** Ends every preparation under way, as the player's own thread would (a hook). */
    public static void finishPreparing() {
        List<MediaPlayer> players;
        synchronized (preparing) {
            players = new ArrayList<>(preparing);
            preparing.clear();
        }
        for (MediaPlayer player : players) {
            player.prepared.onPrepared(player);
        }
    }

    public void setDataSource(FileDescriptor fd, long offset, long length) throws IOException {}
    public void setDataSource(String path) throws IOException {}
    public void setOnPreparedListener(OnPreparedListener listener) { prepared = listener; }
    public void prepare() throws IOException {
        Trace.add("music prepared on thread " + Thread.currentThread().getName());
    }
    public void prepareAsync() {
        synchronized (preparing) {
            preparing.add(this);
        }
    }
    public void start() {
        playing = true;
        Trace.add("music start");
    }
    public void pause() {
        playing = false;
        Trace.add("music pause");
    }
    public void stop() { playing = false; }
    public void release() {}
    public boolean isPlaying() { return playing; }
    public void setLooping(boolean looping) {}
    public void setVolume(float left, float right) {}
}

package makeover.host;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.media.MediaPlayer;
import android.media.SoundPool;
import java.io.IOException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The host's sound methods: background music with a MediaPlayer, effects with a SoundPool, both
 * read from the APK's assets by the names the module gives. The module calls these on its GL
 * thread, which never waits for a file to be prepared; SoundPool and MediaPlayer report on
 * threads of their own, hence the locking. The music plays only with the audio focus, asked
 * for before it starts and given up while the activity is away; a loss of focus pauses it. A
 * request the system cannot grant yet (during a call) waits, and the music starts when the
 * system gives the focus; a refused one is asked again whenever the music is wanted anew.
 */
public final class MakeoverSound {
    private static final int MAX_STREAMS = 8;
    private static final float MIN_RATE = 0.5f;
    private static final float MAX_RATE = 2.0f;
    // Effects played once are forgotten, oldest first, beyond this many.
    private static final int KEPT_EFFECTS = 64;

    /** An effect the module started: its stream once playing, its own gain and pan. */
    private static final class Effect {
        final int sample;
        final boolean loop;
        final float rate;
        final float pan;
        final float gain;
        int stream;

        Effect(int sample, boolean loop, float rate, float pan, float gain) {
            this.sample = sample;
            this.loop = loop;
            this.rate = rate;
            this.pan = pan;
            this.gain = gain;
        }
    }

    private final AssetManager assets;
    private final SoundPool pool;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Set<Integer> loadedSamples = new HashSet<>();
    private final Map<Integer, Effect> effects = new LinkedHashMap<>();
    private final AudioManager audio;
    private final AudioFocusRequest focus;
    private MediaPlayer music;
    private boolean musicPrepared;
    private boolean musicWanted;
    private boolean away;
    private boolean focusLost;
    private float musicVolume = 1.0f;
    private float effectsVolume = 1.0f;
    private int nextEffect = 1;

    public MakeoverSound(AssetManager assets, AudioManager audio) {
        this.assets = assets;
        this.audio = audio;
        AudioAttributes game = new AudioAttributes.Builder()
                                   .setUsage(AudioAttributes.USAGE_GAME)
                                   .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                                   .build();
        pool = new SoundPool.Builder().setMaxStreams(MAX_STREAMS).setAudioAttributes(game).build();
        pool.setOnLoadCompleteListener((soundPool, sample, status) -> loaded(sample, status == 0));
        focus = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                    .setAudioAttributes(game)
                    .setAcceptsDelayedFocusGain(true)
                    .setOnAudioFocusChangeListener(this::focusChanged)
                    .build();
    }

    /** "playMusic": replaces the music, which starts once prepared; a missing file is silent. */
    public synchronized void playMusic(String name, boolean loop) {
        stopMusic();
        MediaPlayer player = new MediaPlayer();
        try (AssetFileDescriptor file = assets.openFd(name)) {
            player.setDataSource(file.getFileDescriptor(), file.getStartOffset(), file.getLength());
        } catch (IOException e) {
            player.release();
            return;
        }
        player.setLooping(loop);
        player.setVolume(musicVolume, musicVolume);
        player.setOnPreparedListener(this::prepared);
        music = player;
        musicWanted = true;
        player.prepareAsync();
    }

    public synchronized void pauseMusic() {
        musicWanted = false;
        updateMusic();
    }

    public synchronized void resumeMusic() {
        musicWanted = music != null;
        updateMusic();
    }

    public synchronized void stopMusic() {
        if (music != null) {
            music.stop();
            music.release();
            music = null;
        }
        musicPrepared = false;
        musicWanted = false;
    }

    public synchronized void setMusicVolume(float volume) {
        musicVolume = volume;
        if (music != null) {
            music.setVolume(volume, volume);
        }
    }

    /**
     * "playEffect": starts an effect and returns its id, 0 when the file cannot be played. A
     * file heard for the first time plays as soon as SoundPool has loaded it.
     */
    public synchronized int playEffect(
        String name, boolean loop, float pitch, float pan, float gain) {
        Integer sample = samples.get(name);
        if (sample == null) {
            try (AssetFileDescriptor file = assets.openFd(name)) {
                sample = pool.load(file, 1);
            } catch (IOException e) {
                return 0;
            }
            samples.put(name, sample);
        }
        float rate = Math.max(MIN_RATE, Math.min(MAX_RATE, pitch));
        Effect effect = new Effect(sample, loop, rate, pan, gain);
        int id = nextEffect++;
        forgetOldEffects();
        effects.put(id, effect);
        if (loadedSamples.contains(sample)) {
            start(effect);
        }
        return id;
    }

    public synchronized void stopEffect(int id) {
        Effect effect = effects.remove(id);
        if (effect != null && effect.stream != 0) {
            pool.stop(effect.stream);
        }
    }

    public synchronized void stopAllEffects() {
        for (Effect effect : effects.values()) {
            if (effect.stream != 0) {
                pool.stop(effect.stream);
            }
        }
        effects.clear();
    }

    public synchronized void setEffectsVolume(float volume) {
        effectsVolume = volume;
        for (Effect effect : effects.values()) {
            if (effect.stream != 0) {
                pool.setVolume(effect.stream, left(effect), right(effect));
            }
        }
    }

    /** "pauseAllSounds": the activity is leaving the screen and gives the focus up. */
    public synchronized void pauseAll() {
        away = true;
        updateMusic();
        pool.autoPause();
        audio.abandonAudioFocusRequest(focus);
    }

    /** "resumeAllSounds": the activity is back. */
    public synchronized void resumeAll() {
        away = false;
        focusLost = false;
        updateMusic();
        pool.autoResume();
    }

    public synchronized void release() {
        stopMusic();
        pool.release();
    }

    private synchronized void prepared(MediaPlayer player) {
        if (player == music) {
            musicPrepared = true;
            updateMusic();
        }
    }

    // Another app took the sound (a call, a video): paused until the focus comes back.
    private synchronized void focusChanged(int change) {
        focusLost = change != AudioManager.AUDIOFOCUS_GAIN;
        updateMusic();
    }

    // Plays the music when it is prepared, wanted, on screen and holds the focus.
    private void updateMusic() {
        if (music == null || !musicPrepared) {
            return;
        }
        boolean play = musicWanted && !away && !focusLost;
        if (play && !music.isPlaying()
            && audio.requestAudioFocus(focus) == AudioManager.AUDIOFOCUS_REQUEST_GRANTED) {
            music.start();
        } else if (!play && music.isPlaying()) {
            music.pause();
        }
    }

    private synchronized void loaded(int sample, boolean ok) {
        if (!ok) {
            return;
        }
        loadedSamples.add(sample);
        List<Effect> waiting = new ArrayList<>();
        for (Effect effect : effects.values()) {
            if (effect.sample == sample && effect.stream == 0) {
                waiting.add(effect);
            }
        }
        for (Effect effect : waiting) {
            start(effect);
        }
    }

    private void forgetOldEffects() {
        Iterator<Effect> oldest = effects.values().iterator();
        while (effects.size() >= KEPT_EFFECTS && oldest.hasNext()) {
            if (!oldest.next().loop) {
                oldest.remove();
            }
        }
    }

    private void start(Effect effect) {
        effect.stream = pool.play(
            effect.sample, left(effect), right(effect), 1, effect.loop ? -1 : 0, effect.rate);
    }

    // Balance: the centre keeps both sides at full level, a side fades the other out.
    private float left(Effect effect) {
        return effectsVolume * effect.gain * Math.min(1.0f, 1.0f - effect.pan);
    }

    private float right(Effect effect) {
        return effectsVolume * effect.gain * Math.min(1.0f, 1.0f + effect.pan);
    }
}

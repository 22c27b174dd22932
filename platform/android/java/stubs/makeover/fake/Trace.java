package makeover.fake;

import java.util.ArrayList;
import java.util.List;

/** What the fake Android classes were asked to do, in order, for the reference host check. */
public final class Trace {
    private static final List<String> events = new ArrayList<>();

    private Trace() {}

    public static synchronized void add(String event) { events.add(event); }

    /** The events so far, and forgets them. */
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(events);
        events.clear();
        return taken;
    }
}

package makeover.jvmtest;

import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;

/**
 * Checks the reference host activity, compiled against the Android stubs, against what the
 * module calls: every host method read from standard input ("name signature" per line) is a
 * public static method of the reference class with that JNI signature, and its native methods
 * are those of the stand-in host that the JVM tests drive.
 *
 * <p>Usage: {@code SignatureCheck REFERENCE_CLASSPATH STAND_IN_CLASSPATH CLASS}.
 */
public final class SignatureCheck {
    private static final Map<Class<?>, String> TYPES =
        Map.of(boolean.class, "Z", int.class, "I", float.class, "F", double.class, "D", long.class,
            "J", void.class, "V", String.class, "Ljava/lang/String;", byte[].class, "[B");

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println(
                "usage: SignatureCheck REFERENCE_CLASSPATH STAND_IN_CLASSPATH CLASS");
            System.exit(2);
        }
        Class<?> reference = load(args[0], args[2]);
        Class<?> standIn = load(args[1], args[2]);
        Set<String> offered = methods(reference, false);
        List<String> failures = new ArrayList<>();
        BufferedReader wanted =
            new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        int checked = 0;
        for (String line = wanted.readLine(); line != null; line = wanted.readLine()) {
            if (line.isBlank()) {
                continue;
            }
            checked++;
            if (!offered.contains(line.trim())) {
                failures.add("the reference host has no static method " + line.trim());
            }
        }
        if (checked == 0) {
            failures.add("no host method was read");
        }
        Set<String> natives = methods(reference, true);
        Set<String> tested = methods(standIn, true);
        if (!natives.equals(tested)) {
            failures.add("native methods " + natives + " differ from the tested host's " + tested);
        }
        if (!failures.isEmpty()) {
            failures.forEach(failure -> System.err.println("FAILED: " + failure));
            System.exit(1);
        }
        System.out.println(checked + " host methods and " + natives.size()
            + " native methods match the reference host");
    }

    // The class from its own class path, not initialised (its library is not loaded here).
    private static Class<?> load(String classpath, String name) throws Exception {
        List<URL> urls = new ArrayList<>();
        for (String entry : classpath.split(File.pathSeparator)) {
            urls.add(new File(entry).toURI().toURL());
        }
        ClassLoader loader = new URLClassLoader(urls.toArray(new URL[0]), null);
        return Class.forName(name, false, loader);
    }

    // "name signature" of the public static methods, native or not.
    private static Set<String> methods(Class<?> type, boolean natives) {
        Set<String> found = new TreeSet<>();
        for (Method method : type.getDeclaredMethods()) {
            int modifiers = method.getModifiers();
            if (Modifier.isPublic(modifiers) && Modifier.isStatic(modifiers)
                && Modifier.isNative(modifiers) == natives) {
                found.add(method.getName() + " " + signature(method));
            }
        }
        return found;
    }

    private static String signature(Method method) {
        StringBuilder text = new StringBuilder("(");
        for (Class<?> parameter : method.getParameterTypes()) {
            text.append(TYPES.getOrDefault(parameter, "?" + parameter.getName()));
        }
        return text.append(")").append(TYPES.getOrDefault(method.getReturnType(), "?")).toString();
    }
}

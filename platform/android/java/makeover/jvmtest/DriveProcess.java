package makeover.jvmtest;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;

/**
 * A drive run in a JVM of its own with JNI checking on, so that the game's log, which only
 * shows outside the drive's JVM, can be checked.
 */
final class DriveProcess {
    private DriveProcess() {}

    /**
     * Runs the main class with the arguments and this JVM's "makeover." properties, echoing
     * and keeping every line it prints; returns its exit code.
     */
    static int run(Class<?> drive, List<String> arguments, List<String> lines) throws Exception {
        List<String> command = new ArrayList<>(List.of(
            Path.of(System.getProperty("java.home"), "bin", "java").toString(), "-Xcheck:jni"));
        System.getProperties()
            .stringPropertyNames()
            .stream()
            .filter(name -> name.startsWith("makeover."))
            .sorted()
            .forEach(name -> command.add("-D" + name + "=" + System.getProperty(name)));
        command.addAll(List.of("-cp", System.getProperty("java.class.path"), drive.getName()));
        command.addAll(arguments);
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        try (BufferedReader output = new BufferedReader(
                 new InputStreamReader(process.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line = output.readLine(); line != null; line = output.readLine()) {
                System.out.println(line);
                lines.add(line);
            }
        }
        return process.waitFor();
    }
}

package makeover.jvmtest;

import java.io.IOException;
import java.net.URI;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Iterator;
import java.util.jar.JarEntry;
import java.util.jar.JarOutputStream;
import java.util.stream.Stream;

/**
 * Writes the classes of the running Java's base module into a jar, the library that ProGuard
 * resolves the host classes against. ProGuard 6.2, which stands in for R8 here, reads class files
 * up to Java 13 and this Java's are newer, so each is written with the version of Java 11, which
 * the hosts are compiled for: of a library class ProGuard reads only its names, members and
 * hierarchy, which the version does not change.
 *
 * <p>Usage: {@code ShrinkerLibrary JAR}.
 */
public final class ShrinkerLibrary {
    private static final byte JAVA_11 = 55;

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.err.println("usage: ShrinkerLibrary JAR");
            System.exit(2);
        }
        Path base = FileSystems.getFileSystem(URI.create("jrt:/")).getPath("modules", "java.base");
        try (JarOutputStream jar = new JarOutputStream(Files.newOutputStream(Path.of(args[0])));
             Stream<Path> files = Files.walk(base)) {
            Iterator<Path> classes = files.filter(ShrinkerLibrary::isClass).iterator();
            while (classes.hasNext()) {
                Path file = classes.next();
                byte[] bytes = Files.readAllBytes(file);
                // The major version, after the magic number and the minor version.
                bytes[6] = 0;
                bytes[7] = JAVA_11;
                jar.putNextEntry(new JarEntry(base.relativize(file).toString()));
                jar.write(bytes);
                jar.closeEntry();
            }
        }
    }

    private static boolean isClass(Path file) {
        String name = file.getFileName().toString();
        return name.endsWith(".class") && !name.equals("module-info.class");
    }
}

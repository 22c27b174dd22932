package makeover.jvmtest;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.stream.Collectors;

/** The host activity class, reached by reflection since its name is a build setting. */
final class HostClass {
    private final Class<?> type;

    HostClass(String binaryName) throws ClassNotFoundException { type = Class.forName(binaryName); }

    /** Calls the class's static method of that name with the arguments. */
    Object call(String name, Object... arguments) {
        for (Method method : type.getMethods()) {
            if (method.getName().equals(name) && method.getParameterCount() == arguments.length) {
                return invoke(method, arguments);
            }
        }
        throw new IllegalArgumentException(type.getName() + " has no method " + name);
    }

    /** How many times the game called the host method. */
    int calls(String hostMethod) {
        return (int) Arrays.stream((String[]) call("calls")).filter(hostMethod::equals).count();
    }

    /** The recorded calls (method and arguments) of the host methods with these names. */
    List<String> callsOf(Set<String> hostMethods) {
        return Arrays.stream((String[]) call("calls"))
            .filter(entry -> hostMethods.contains(entry.split(" ")[0]))
            .collect(Collectors.toList());
    }

    /** How many host method calls the game made. */
    int allCalls() { return ((String[]) call("calls")).length; }

    private static Object invoke(Method method, Object[] arguments) {
        try {
            return method.invoke(null, arguments);
        } catch (IllegalAccessException e) {
            throw new IllegalStateException(e);
        } catch (InvocationTargetException e) {
            throw new IllegalStateException(method.getName() + " threw", e.getCause());
        }
    }
}

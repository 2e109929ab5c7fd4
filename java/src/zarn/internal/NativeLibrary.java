package zarn.internal;

import java.io.File;

/**
 * Loads a native library of zarn: from the file named by a system property when it is set,
 * otherwise by name from {@code java.library.path}.
 */
public final class NativeLibrary {
    private NativeLibrary() {}

    /**
     * @param name the library name, as for {@link System#loadLibrary(String)}
     * @param property the system property that may name the library file explicitly
     */
    public static void load(String name, String property) {
        String file = System.getProperty(property);
        if (file != null && !file.isEmpty()) {
            System.load(new File(file).getAbsolutePath());
        } else {
            System.loadLibrary(name);
        }
    }
}
